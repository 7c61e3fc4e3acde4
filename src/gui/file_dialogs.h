// The open-file, save-file and folder dialogs, with a test hook that answers the next one.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace splicora
{

// One description|pattern pair of a dialog's filter list.
struct FileFilter {
    QString Description;
    QString Pattern;
};

// Applies Filters to Dialog, showing each description as it stands and matching its pattern
// without regard to letter case, and shows the filter at FilterIndex (0-based).
void ApplyFileFilters(QFileDialog& Dialog, const QList<FileFilter>& Filters, int FilterIndex);

// An open-file dialog for several existing files.
class TOpenDialog
{
public:
    QList<FileFilter> Filters;
    int FilterIndex = 0;
    // The chosen files once Execute returned true.
    QStringList Files;

    bool Execute(QWidget* Owner);
    // Gives Dialog this dialog's settings; Execute uses it, tests look at the result.
    void Prepare(QFileDialog& Dialog) const;
};

// A save-file dialog that asks no question when the file exists and adds no extension.
class TSaveDialog
{
public:
    QList<FileFilter> Filters;
    int FilterIndex = 0;
    QString FileName;

    bool Execute(QWidget* Owner);
    void Prepare(QFileDialog& Dialog) const;
};

// The folder browser: existing folders only, no button for making a new one, starting at the desktop.
bool BrowseForFolder(QWidget* Owner, QString& Folder);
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
    QList<FileFilter> Filters;
    int FilterIndex = 0;
};
void setNextAnswer(const QStringList& Paths);
int pendingAnswers();
QList<ShownDialog> takeShownDialogs();
void reset();
} // namespace FileDialogHook

} // namespace splicora
