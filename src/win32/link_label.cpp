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

bool LinkLabel::OnCommand(WPARAM WParam, LPARAM LParam)
{
    if (reinterpret_cast<HWND>(LParam) != label || LOWORD(WParam) != id || HIWORD(WParam) != STN_CLICKED)
        return false;
    const std::string text = WindowText(label);
    // The shell's answer is not looked at: a link that cannot be opened does nothing visible.
    links.OpenLink(target ? target(text) : text);
    return true;
}

bool LinkLabel::OnControlColour(HWND Control, HDC Dc, LRESULT& Brush)
{
    if (Control != label)
        return false;
    SetTextColor(Dc, RGB(0, 0, 255));
    SetBkMode(Dc, TRANSPARENT);
    Brush = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    return true;
}

bool LinkLabel::OnSetCursor(HWND Control)
{
    if (Control != label)
        return false;
    SetCursor(LoadCursorW(nullptr, IDC_HAND));
    return true;
}

void FitStaticToText(HWND Label)
{
    const std::wstring text = Widen(WindowText(Label));
    HDC dc = GetDC(Label);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(Label, WM_GETFONT, 0, 0)));
    RECT bounds{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(Label, dc);
    SetWindowPos(Label, nullptr, 0, 0, bounds.right, bounds.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace splicora::win32
