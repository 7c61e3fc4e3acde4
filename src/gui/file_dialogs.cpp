#include "file_dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QQueue>
#include <QStandardPaths>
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
bool takeQueuedAnswer(FileDialogHook::Kind Kind, const QList<FileFilter>& Filters, int FilterIndex,
                      QStringList& Answer)
{
    if (queuedAnswers().isEmpty())
        return false;
    shownDialogs().append({Kind, Filters, FilterIndex});
    Answer = queuedAnswers().dequeue();
    return true;
}

void prepareDialog(QFileDialog& Dialog)
{
    // Qt's own dialog: the same filters and letter-case rules on every system.
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setSizeGripEnabled(true);
}

} // namespace

void ApplyFileFilters(QFileDialog& Dialog, const QList<FileFilter>& Filters, int FilterIndex)
{
    QStringList nameFilters;
    for (const FileFilter& filter : Filters)
        nameFilters.append(filter.Description + QStringLiteral(" (") + filter.Pattern + QLatin1Char(')'));
    Dialog.setNameFilters(nameFilters);
    if (FilterIndex >= 0 && FilterIndex < nameFilters.size())
        Dialog.selectNameFilter(nameFilters.at(FilterIndex));

    // File names are case-sensitive here, but "*.VOB" must still list x.vob.
    Dialog.setFilter(Dialog.filter() & ~QDir::CaseSensitive);

    // Qt shows "description (pattern)"; the user sees each description as it stands.
    if (auto* types = Dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < Filters.size() && i < types->count(); ++i)
            types->setItemText(i, Filters.at(i).Description);
    }
}

bool TOpenDialog::Execute(QWidget* Owner)
{
    QStringList answer;
    if (takeQueuedAnswer(FileDialogHook::Kind::Open, Filters, FilterIndex, answer)) {
        Files = answer;
        return !answer.isEmpty();
    }
    QFileDialog dialog(Owner);
    Prepare(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    Files = dialog.selectedFiles();
    return !Files.isEmpty();
}

void TOpenDialog::Prepare(QFileDialog& Dialog) const
{
    prepareDialog(Dialog);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setFileMode(QFileDialog::ExistingFiles);
    ApplyFileFilters(Dialog, Filters, FilterIndex);
}

void TSaveDialog::Prepare(QFileDialog& Dialog) const
{
    prepareDialog(Dialog);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    // No question when the file exists, no extension added.
    Dialog.setOption(QFileDialog::DontConfirmOverwrite);
    Dialog.setDefaultSuffix(QString());
    ApplyFileFilters(Dialog, Filters, FilterIndex);
}

bool TSaveDialog::Execute(QWidget* Owner)
{
    QStringList answer;
    if (takeQueuedAnswer(FileDialogHook::Kind::Save, Filters, FilterIndex, answer)) {
        if (answer.isEmpty())
            return false;
        FileName = answer.first();
        return true;
    }
    QFileDialog dialog(Owner);
    Prepare(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().first();
    return true;
}

bool BrowseForFolder(QWidget* Owner, QString& Folder)
{
    QStringList answer;
    if (takeQueuedAnswer(FileDialogHook::Kind::Folder, {}, 0, answer)) {
        if (answer.isEmpty())
            return false;
        Folder = answer.first();
        return true;
    }
    QFileDialog dialog(Owner);
    PrepareFolderBrowser(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    Folder = dialog.selectedFiles().first();
    return true;
}

void PrepareFolderBrowser(QFileDialog& Dialog)
{
    prepareDialog(Dialog);
    Dialog.setFileMode(QFileDialog::Directory);
    Dialog.setOption(QFileDialog::ShowDirsOnly);
    if (auto* newFolder = Dialog.findChild<QWidget*>(QStringLiteral("newFolderButton")))
        newFolder->hide();
    // Not the working folder, which means nothing to someone who started the program from a menu.
    Dialog.setDirectory(DesktopFolder());
}

QString DesktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!desktop.isEmpty() && QFileInfo(desktop).isDir())
        return desktop;
    return QDir::homePath();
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
