// SPDX-License-Identifier: GPL-3.0-or-later
// The front layer's ports as Windows offers them: MessageBoxW, the common dialogs and the folder
// browser, CompareStringEx, ShellExecuteW.
#pragma once

#include "message_box_table.h"
#include "ports.h"

#include <windows.h>

namespace splicora::win32
{

// The MB_ flags of a box: its buttons, its icon and its default button.
UINT MessageBoxFlags(const MessageBoxData& Box);

// Modal over the application's active window.
class MessageBoxPort : public BoxPort
{
public:
    BoxAnswer ShowBox(const MessageBoxData& Box) override;
};

class CommonDialogPort : public DialogPort
{
public:
    std::optional<std::vector<std::string>> ChooseFiles(const FileDialogSettings& Settings) override;
    std::optional<std::string> ChooseSaveFile(const FileDialogSettings& Settings) override;
    std::optional<std::string> ChooseFolder() override;
};

// The user's locale, case ignored, digits compared as numbers.
class LocaleCollation : public PathCollation
{
public:
    int Compare(const std::string& A, const std::string& B) override;
};

class ShellLinkPort : public LinkPort
{
public:
    bool OpenLink(const std::string& Target) override;
};

} // namespace splicora::win32
