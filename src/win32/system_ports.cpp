// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_ports.h"

#include "application.h"
#include "file_dialogs.h"
#include "file_helpers.h"
#include "message_box_table.h"
#include "wide_text_win32.h"

namespace splicora::win32
{

UINT MessageBoxFlags(const MessageBoxData& Box)
{
    // Any Buttons value other than YesNo gets a lone OK button.
    UINT flags = Box.Buttons == BoxButtons::YesNo ? MB_YESNO : MB_OK;
    // An icon value outside these four adds no icon flag.
    switch (Box.Icon) {
    case BoxIcon::Error:
        flags |= MB_ICONERROR;
        break;
    case BoxIcon::Information:
        flags |= MB_ICONINFORMATION;
        break;
    case BoxIcon::Warning:
        flags |= MB_ICONWARNING;
        break;
    case BoxIcon::Question:
        flags |= MB_ICONQUESTION;
        break;
    }
    // The first button is the default unless the box names the second.
    if (Box.Buttons == BoxButtons::YesNo && Box.DefaultButton == BoxAnswer::No)
        flags |= MB_DEFBUTTON2;
    return flags;
}

BoxAnswer MessageBoxPort::ShowBox(const MessageBoxData& Box)
{
    // MessageBoxW disables its owner until it closes, which keeps the program's windows from input.
    const int answer = MessageBoxW(application::ModalOwner(), Widen(Box.Text).c_str(),
                                   Widen(Box.Caption).c_str(), MessageBoxFlags(Box));
    // A 0 from a failed MessageBoxW, and any button not listed here, maps to None.
    switch (answer) {
    case IDOK:
        return BoxAnswer::Ok;
    case IDYES:
        return BoxAnswer::Yes;
    case IDNO:
        return BoxAnswer::No;
    default:
        return BoxAnswer::None;
    }
}

// Each dialog uses the application's modal owner as its parent, so it is modal over the active
// window as the boxes are.
std::optional<std::vector<std::string>> CommonDialogPort::ChooseFiles(const FileDialogSettings& Settings)
{
    return ChooseSourceFiles(application::ModalOwner(), Settings);
}

std::optional<std::string> CommonDialogPort::ChooseSaveFile(const FileDialogSettings& Settings)
{
    return ChooseTargetFile(application::ModalOwner(), Settings);
}

std::optional<std::string> CommonDialogPort::ChooseFolder()
{
    return win32::ChooseFolder(application::ModalOwner());
}

int LocaleCollation::Compare(const std::string& A, const std::string& B)
{
    const std::wstring a = Widen(A);
    const std::wstring b = Widen(B);
    // The lengths are given explicitly. CompareStringEx returns CSTR_LESS_THAN, CSTR_EQUAL or
    // CSTR_GREATER_THAN (1, 2, 3), so subtracting CSTR_EQUAL gives -1, 0 or 1; for example,
    // "clip2" against "Clip10" is -1, because case is ignored and 2 < 10.
    return CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE | SORT_DIGITSASNUMBERS, a.c_str(),
                           static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), nullptr,
                           nullptr, 0) -
           CSTR_EQUAL;
}

bool ShellLinkPort::OpenLink(const std::string& Target)
{
    // The namespace is named explicitly so the call goes to the free function and not to this
    // member.
    return splicora::OpenLink(Target);
}

} // namespace splicora::win32
