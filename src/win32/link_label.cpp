#include "link_label.h"

#include "wide_text_win32.h"
#include "window_base.h"

namespace splicora::win32
{

LinkLabel::LinkLabel(HWND Parent, int Id, const std::string& Text, LinkPort& Links,
                     std::function<std::string(const std::string&)> Target)
    : label(CreateControl(Parent, L"STATIC", Text, SS_NOTIFY | SS_NOPREFIX, Id)), id(Id), links(Links),
      target(std::move(Target))
{
}

void LinkLabel::Place(int Left, int Top, UINT Dpi, const FontSpec& Font)
{
    FontSpec spec = Font;
    spec.Underline = true;
    spec.Bold = false;
    font = MakeFont(spec, Dpi);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    SetWindowPos(label, nullptr, Scale(Left, Dpi), Scale(Top, Dpi), 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
    FitStaticToText(label);
}

bool LinkLabel::HandleParentMessage(UINT Message, WPARAM WParam, LPARAM LParam, LRESULT& Result)
{
    switch (Message) {
    case WM_COMMAND:
        if (reinterpret_cast<HWND>(LParam) != label || LOWORD(WParam) != id || HIWORD(WParam) != STN_CLICKED)
            return false;
        // The shell's answer is not looked at: a link that cannot be opened does nothing visible.
        links.OpenLink(target ? target(WindowText(label)) : WindowText(label));
        Result = 0;
        return true;
    case WM_CTLCOLORSTATIC: {
        if (reinterpret_cast<HWND>(LParam) != label)
            return false;
        const auto dc = reinterpret_cast<HDC>(WParam);
        SetTextColor(dc, RGB(0, 0, 255));
        SetBkMode(dc, TRANSPARENT);
        Result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        return true;
    }
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(WParam) != label)
            return false;
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        Result = TRUE;
        return true;
    }
    return false;
}

} // namespace splicora::win32
