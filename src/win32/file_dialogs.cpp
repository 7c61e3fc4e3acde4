// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_dialogs.h"

#include "wide_text_win32.h"

#include <commdlg.h>
#include <shlobj.h>

namespace splicora::win32
{

namespace
{

// Room for a few thousand chosen files with long paths.
constexpr DWORD SelectionBufferChars = 512 * 1024;

// The returned settings point into Filter and Buffer, so both must outlive the dialog call.
OPENFILENAMEW DialogSettings(HWND Owner, const std::wstring& Filter, std::vector<wchar_t>& Buffer,
                             int FilterIndex)
{
    OPENFILENAMEW settings{};
    settings.lStructSize = sizeof settings;
    settings.hwndOwner = Owner;
    settings.lpstrFilter = Filter.c_str();
    // FilterIndex 0 selects the first filter pair.
    settings.nFilterIndex = static_cast<DWORD>(FilterIndex + 1); // counted from 1 here
    settings.lpstrFile = Buffer.data();
    // nMaxFile counts characters, not bytes.
    settings.nMaxFile = static_cast<DWORD>(Buffer.size());
    // The program's current folder stays where it was: a target typed without a folder lands there.
    settings.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING | OFN_NOCHANGEDIR;
    return settings;
}

} // namespace

std::wstring DialogFilter(const FileDialogSettings& Settings)
{
    std::wstring filter;
    for (const auto& pair : Settings.Filters) {
        filter += Widen(pair.Description);
        filter += L'\0';
        filter += Widen(pair.Pattern);
        filter += L'\0';
    }
    // The last NUL ends the list. For instance {"Video", "*.mpg"} becomes Video, NUL, *.mpg, NUL,
    // NUL.
    return filter + L'\0';
}

std::vector<std::string> SelectedPaths(const wchar_t* Buffer)
{
    std::vector<std::wstring> parts;
    // Parts are divided by single NULs and end at an empty part. A buffer that starts with a NUL
    // gives no parts and so no paths.
    for (const wchar_t* part = Buffer; *part; part += wcslen(part) + 1)
        parts.emplace_back(part);
    std::vector<std::string> paths;
    // A single part is one chosen file, already a full path.
    if (parts.size() == 1) {
        paths.push_back(Narrow(parts[0]));
        return paths;
    }
    // With several parts, the first is the folder and the rest are names inside it.
    std::wstring folder = parts.empty() ? std::wstring() : parts[0];
    // A backslash is added unless one is already there, as with a drive root: "C:\Clips" and
    // "a.mpg" give "C:\Clips\a.mpg".
    if (!folder.empty() && folder.back() != L'\\')
        folder += L'\\';
    for (std::size_t i = 1; i < parts.size(); ++i)
        paths.push_back(Narrow(folder + parts[i]));
    return paths;
}

std::optional<std::vector<std::string>> ChooseSourceFiles(HWND Owner, const FileDialogSettings& Settings)
{
    const std::wstring filter = DialogFilter(Settings);
    // The zeroed buffer makes the dialog start with an empty file name.
    std::vector<wchar_t> buffer(SelectionBufferChars, L'\0');
    OPENFILENAMEW settings = DialogSettings(Owner, filter, buffer, Settings.FilterIndex);
    // Multiple selection applies only to the open dialog.
    settings.Flags |= OFN_ALLOWMULTISELECT;
    // Cancel and failure alike give nullopt.
    if (!GetOpenFileNameW(&settings))
        return std::nullopt;
    return SelectedPaths(buffer.data());
}

std::optional<std::string> ChooseTargetFile(HWND Owner, const FileDialogSettings& Settings)
{
    const std::wstring filter = DialogFilter(Settings);
    std::vector<wchar_t> buffer(MAX_PATH * 8, L'\0');
    OPENFILENAMEW settings = DialogSettings(Owner, filter, buffer, Settings.FilterIndex);
    if (!GetSaveFileNameW(&settings))
        return std::nullopt;
    // With no multiple selection, the buffer holds exactly one path.
    return Narrow(buffer.data());
}

std::optional<std::string> ChooseFolder(HWND Owner)
{
    BROWSEINFOW settings{};
    settings.hwndOwner = Owner;
    settings.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_NONEWFOLDERBUTTON;
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&settings);
    if (!chosen)
        return std::nullopt;
    // 32768 characters leaves room for long paths.
    std::vector<wchar_t> path(32768, L'\0');
    const bool isFolder =
        SHGetPathFromIDListEx(chosen, path.data(), static_cast<DWORD>(path.size()), GPFIDL_DEFAULT);
    // The item list is freed whether or not the path could be had from it.
    CoTaskMemFree(chosen);
    // A chosen item with no file-system path makes the conversion fail, which gives nullopt.
    if (!isFolder)
        return std::nullopt;
    return Narrow(path.data());
}

} // namespace splicora::win32
