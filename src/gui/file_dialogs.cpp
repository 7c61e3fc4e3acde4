// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_dialogs.h"

#include "qt_text.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>
#include <QWidget>

namespace splicora
{

namespace
{

void PrepareDialog(QFileDialog& Dialog)
{
    // Qt's own dialog: the same filters and letter-case rules on every system.
    Dialog.setOption(QFileDialog::DontUseNativeDialog);
    Dialog.setSizeGripEnabled(true);
}

// "*.*" is every file on Windows; here a name need not have a dot.
QString QtPattern(const std::string& Pattern)
{
    return Pattern == "*.*" ? QStringLiteral("*") : TextToQString(Pattern);
}

void ApplyFileFilters(QFileDialog& Dialog, const FileDialogSettings& Settings)
{
    QStringList nameFilters;
    for (const FileFilter& filter : Settings.Filters)
        nameFilters.append(TextToQString(filter.Description) + QStringLiteral(" (") +
                           QtPattern(filter.Pattern) + QLatin1Char(')'));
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

// The names in a file name box: each between double quotes when there are quotes, else the whole
// text; blanks around a name dropped.
QStringList TypedNames(const QString& Text)
{
    if (!Text.contains(QLatin1Char('"'))) {
        const QString name = Text.trimmed();
        return name.isEmpty() ? QStringList() : QStringList{name};
    }
    QStringList names;
    const QStringList parts = Text.split(QLatin1Char('"'));
    // Odd parts stand between a pair of quotes.
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        const QString name = parts.at(i).trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// The first chosen path of a dialog that ran, or none.
std::optional<std::string> FirstChosen(QFileDialog& Dialog)
{
    if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return PathFromQString(Dialog.selectedFiles().first());
}

} // namespace

void PrepareOpenDialog(QFileDialog& Dialog, const FileDialogSettings& Settings)
{
    PrepareDialog(Dialog);
    Dialog.setAcceptMode(QFileDialog::AcceptOpen);
    Dialog.setFileMode(QFileDialog::ExistingFiles);
    ApplyFileFilters(Dialog, Settings);
}

void PrepareSaveDialog(QFileDialog& Dialog, const FileDialogSettings& Settings)
{
    PrepareDialog(Dialog);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    Dialog.setFileMode(QFileDialog::AnyFile);
    // No question when the file exists, no extension added.
    Dialog.setOption(QFileDialog::DontConfirmOverwrite);
    Dialog.setDefaultSuffix(QString());
    ApplyFileFilters(Dialog, Settings);
}

QStringList ChosenFiles(const QFileDialog& Dialog)
{
    // Qt keeps only the typed names its list shows once one of them is selected there: a name the
    // filter shown hides would be dropped without a word. What the box holds is what the user
    // chose; a name that is not there is reported by the intake.
    const auto* nameBox = Dialog.findChild<const QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QStringList typed = nameBox ? TypedNames(nameBox->text()) : QStringList();
    if (typed.isEmpty())
        return Dialog.selectedFiles();
    QStringList files;
    for (const QString& name : typed)
        files.append(QDir::cleanPath(Dialog.directory().absoluteFilePath(name)));
    return files;
}

std::optional<std::vector<std::string>> QtDialogs::ChooseFiles(const FileDialogSettings& Settings)
{
    QFileDialog dialog(QApplication::activeWindow());
    PrepareOpenDialog(dialog, Settings);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<std::string> files = PathsFromQStrings(ChosenFiles(dialog));
    if (files.empty())
        return std::nullopt;
    return files;
}

std::optional<std::string> QtDialogs::ChooseSaveFile(const FileDialogSettings& Settings)
{
    QFileDialog dialog(QApplication::activeWindow());
    PrepareSaveDialog(dialog, Settings);
    return FirstChosen(dialog);
}

std::optional<std::string> QtDialogs::ChooseFolder()
{
    QFileDialog dialog(QApplication::activeWindow());
    PrepareFolderBrowser(dialog);
    return FirstChosen(dialog);
}

void PrepareFolderBrowser(QFileDialog& Dialog)
{
    PrepareDialog(Dialog);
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

} // namespace splicora
