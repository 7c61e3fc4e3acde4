#include "file_dialogs.h"

#include "qt_text.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QQueue>
#include <QWidget>

namespace splicora
{

namespace
{

QQueue<QStringList>& queuedAnswers()
{
    static QQueue<QStringList> answers;
    return answers;
}

QList<FileDialogHook::ShownDialog>& shownDialogs()
{
    static QList<FileDialogHook::ShownDialog> dialogs;
    return dialogs;
}

// Takes the next queued answer, if any, and records the dialog it stands for.
bool takeQueuedAnswer(FileDialogHook::Kind Kind, const FileDialogSettings& Settings, QStringList& Answer)
{
    if (queuedAnswers().isEmpty())
        return false;
    shownDialogs().append({Kind, Settings});
    Answer = queuedAnswers().dequeue();
    return true;
}

void prepareDialog(QFileDialog& Dialog)
{
    // Qt's own dialog: the same filters and letter-case rules on every system.
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setSizeGripEnabled(true);
}

// "*.*" is every file on Windows; here a name need not have a dot.
QString qtPattern(const std::string& Pattern)
{
    return Pattern == "*.*" ? QStringLiteral("*") : TextToQString(Pattern);
}

void applyFileFilters(QFileDialog& Dialog, const FileDialogSettings& Settings)
{
    QStringList nameFilters;
    for (const FileFilter& filter : Settings.Filters)
        nameFilters.append(TextToQString(filter.Description) + QStringLiteral(" (") +
                           qtPattern(filter.Pattern) + QLatin1Char(')'));
    Dialog.setNameFilters(nameFilters);
    if (Settings.FilterIndex >= 0 && Settings.FilterIndex < nameFilters.size())
        Dialog.selectNameFilter(nameFilters.at(Settings.FilterIndex));

    // File names are case-sensitive here, but "*.VOB" must still list x.vob.
    Dialog.setFilter(Dialog.filter() & ~QDir::CaseSensitive);

    // Qt shows "description (pattern)"; the user sees each description as it stands.
    if (auto* types = Dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < static_cast<int>(Settings.Filters.size()) && i < types->count(); ++i)
            types->setItemText(i, TextToQString(Settings.Filters[static_cast<std::size_t>(i)].Description));
    }
}

std::vector<std::string> paths(const QStringList& Names)
{
    std::vector<std::string> result;
    result.reserve(static_cast<std::size_t>(Names.size()));
    for (const QString& name : Names)
        result.push_back(PathFromQString(name));
    return result;
}

// The first chosen path of a dialog that ran, or none.
bool firstChosen(QFileDialog& Dialog, std::string& Path)
{
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return false;
    Path = PathFromQString(Dialog.selectedFiles().first());
    return true;
}

} // namespace

void PrepareOpenDialog(QFileDialog& Dialog, const FileDialogSettings& Settings)
{
    prepareDialog(Dialog);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setFileMode(QFileDialog::ExistingFiles);
    applyFileFilters(Dialog, Settings);
}

void PrepareSaveDialog(QFileDialog& Dialog, const FileDialogSettings& Settings)
{
    prepareDialog(Dialog);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    // No question when the file exists, no extension added.
    Dialog.setOption(QFileDialog::DontConfirmOverwrite);
    Dialog.setDefaultSuffix(QString());
    applyFileFilters(Dialog, Settings);
}

bool QtDialogs::ChooseFiles(const FileDialogSettings& Settings, std::vector<std::string>& Files)
{
    QStringList answer;
    if (takeQueuedAnswer(FileDialogHook::Kind::Open, Settings, answer)) {
        Files = paths(answer);
        return !answer.isEmpty();
    }
    QFileDialog dialog(FOwner);
    PrepareOpenDialog(dialog, Settings);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Files = paths(dialog.selectedFiles());
    return !Files.empty();
}

bool QtDialogs::ChooseSaveFile(const FileDialogSettings& Settings, std::string& File)
{
    QStringList answer;
    if (takeQueuedAnswer(FileDialogHook::Kind::Save, Settings, answer)) {
        if (answer.isEmpty())
            return false;
        File = PathFromQString(answer.first());
        return true;
    }
    QFileDialog dialog(FOwner);
    PrepareSaveDialog(dialog, Settings);
    return firstChosen(dialog, File);
}

bool QtDialogs::ChooseFolder(std::string& Folder)
{
    QStringList answer;
    if (takeQueuedAnswer(FileDialogHook::Kind::Folder, {}, answer)) {
        if (answer.isEmpty())
            return false;
        Folder = PathFromQString(answer.first());
        return true;
    }
    QFileDialog dialog(FOwner);
    prepareDialog(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (auto* newFolder = dialog.findChild<QWidget*>(QStringLiteral("newFolderButton")))
        newFolder->hide();
    return firstChosen(dialog, Folder);
}

namespace FileDialogHook
{

void setNextAnswer(const QStringList& Paths)
{
    queuedAnswers().enqueue(Paths);
}

int pendingAnswers()
{
    return static_cast<int>(queuedAnswers().size());
}

QList<ShownDialog> takeShownDialogs()
{
    return std::exchange(shownDialogs(), {});
}

void reset()
{
    queuedAnswers().clear();
    shownDialogs().clear();
}

} // namespace FileDialogHook

} // namespace splicora
