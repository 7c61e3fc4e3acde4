// The open-file, save-file and folder dialogs as Qt draws them, the front layer's dialogs port,
// and a test hook that answers the next dialog.
#pragma once

#include "ports.h"

#include <QList>
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace splicora
{

// Gives Dialog the settings of an open dialog for several existing files, or of a save dialog
// that asks no question when the file exists and adds no extension. Filters show each
// description as it stands and match their patterns without regard to letter case.
void PrepareOpenDialog(QFileDialog& Dialog, const FileDialogSettings& Settings);
void PrepareSaveDialog(QFileDialog& Dialog, const FileDialogSettings& Settings);

// The files an accepted open dialog stands for: the names in its file name box taken as typed,
// whatever the filter shown lists, else the files selected in its list.
QStringList ChosenFiles(const QFileDialog& Dialog);

// The dialogs port, owned by Owner's window.
class QtDialogs : public DialogPort
{
public:
    explicit QtDialogs(QWidget* Owner) : FOwner(Owner) {}

    bool ChooseFiles(const FileDialogSettings& Settings, std::vector<std::string>& Files) override;
    bool ChooseSaveFile(const FileDialogSettings& Settings, std::string& File) override;
    bool ChooseFolder(std::string& Folder) override;

private:
    QWidget* FOwner;
};

// Gives Dialog the settings of the folder browser: existing folders only, no button for making a
// new one, starting at the desktop.
void PrepareFolderBrowser(QFileDialog& Dialog);

// The user's desktop folder (XDG's, else ~/Desktop) when it exists, else the home folder.
QString DesktopFolder();

// Test hook: a queued answer makes the next dialog return it at once, without showing anything.
// An empty answer is a cancelled dialog. Every dialog answered that way is recorded.
namespace FileDialogHook
{
enum class Kind { Open, Save, Folder };
struct ShownDialog {
    Kind DialogKind = Kind::Open;
    FileDialogSettings Settings;
};
void setNextAnswer(const QStringList& Paths);
int pendingAnswers();
QList<ShownDialog> takeShownDialogs();
void reset();
} // namespace FileDialogHook

} // namespace splicora
