// SPDX-License-Identifier: GPL-3.0-or-later
// The open-file, save-file and folder dialogs as Qt draws them, and the front layer's dialogs port.
#pragma once

#include "ports.h"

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

// The dialogs port: each dialog is modal over the application's active window.
class QtDialogs : public DialogPort
{
public:
    std::optional<std::vector<std::string>> ChooseFiles(const FileDialogSettings& Settings) override;
    std::optional<std::string> ChooseSaveFile(const FileDialogSettings& Settings) override;
    std::optional<std::string> ChooseFolder() override;
};

// Gives Dialog the settings of the folder browser: existing folders only, no button for making a
// new one, starting at the desktop.
void PrepareFolderBrowser(QFileDialog& Dialog);

// The user's desktop folder (XDG's, else ~/Desktop) when it exists, else the home folder.
QString DesktopFolder();

} // namespace splicora
