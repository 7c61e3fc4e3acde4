// SPDX-License-Identifier: GPL-3.0-or-later
// The open-file dialog for the sources, the save-file dialog for the target and the folder browser.
#pragma once

#include "ports.h"

#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace splicora::win32
{

// The filter pairs as the common dialogs want them: texts ended by NULs, one more NUL at the end.
std::wstring DialogFilter(const FileDialogSettings& Settings);

// The open-file dialog with multiple selection, resizable, read-only box hidden. The chosen files'
// full paths, or nothing when the user cancels.
std::optional<std::vector<std::string>> ChooseSourceFiles(HWND Owner, const FileDialogSettings& Settings);

// The save-file dialog: no question when the file exists and no extension added.
std::optional<std::string> ChooseTargetFile(HWND Owner, const FileDialogSettings& Settings);

// The system folder browser from the desktop: file-system folders only, new style, no "new folder" button.
std::optional<std::string> ChooseFolder(HWND Owner);

// The paths an open dialog returned with multiple selection: one full path, or a folder followed by names.
std::vector<std::string> SelectedPaths(const wchar_t* Buffer);

} // namespace splicora::win32
