// SPDX-License-Identifier: GPL-3.0-or-later
#include "designed_window.h"

#include "button_pictures.h"
#include "dpi_scaling.h"
#include "window_base.h"

#include <commctrl.h>
#include <map>
#include <tuple>

namespace splicora::win32
{

namespace
{

// The window class and the styles used to create one kind of control.
struct ControlClass {
    const wchar_t* Name;
    DWORD Style;
    DWORD ExStyle = 0;
};

ControlClass ClassOf(ControlKind Kind)
{
    switch (Kind) {
    case ControlKind::Label:
        // SS_NOPREFIX makes an ampersand in the text show as itself.
        return {L"STATIC", SS_NOPREFIX};
    case ControlKind::PathLabel:
        return {L"STATIC", SS_RIGHT | SS_PATHELLIPSIS | SS_NOPREFIX};
    case ControlKind::LinkLabel:
        // SS_NOTIFY lets the static text report clicks to its parent, which the link needs.
        return {L"STATIC", SS_NOTIFY | SS_NOPREFIX};
    case ControlKind::PictureButton:
    case ControlKind::Button:
        return {L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON};
    case ControlKind::SourceGrid:
        // The program owns the grid's image list: the control must not destroy it too.
        return {WC_LISTVIEWW,
                WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS |
                    LVS_SHAREIMAGELISTS,
                WS_EX_CLIENTEDGE};
    // Unlike the source grid, whose LVS_OWNERDATA means the program supplies items on request,
    // this list holds its own items.
    case ControlKind::TitleSetGrid:
        return {WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER,
                WS_EX_CLIENTEDGE};
    case ControlKind::TextBox:
        return {L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Rule:
        return {L"STATIC", SS_OWNERDRAW};
    case ControlKind::ProgressBar:
        return {PROGRESS_CLASSW, 0};
    case ControlKind::ProgramIcon:
        return {L"STATIC", SS_ICON};
    case ControlKind::VideoArea:
        return {L"STATIC", SS_BLACKRECT};
    case ControlKind::PositionBar:
        return {TRACKBAR_CLASSW, WS_TABSTOP | TBS_HORZ | TBS_NOTICKS};
    }
    // Any kind not listed above becomes a plain static text.
    return {L"STATIC", 0};
}

} // namespace

HFONT DrawingResources::Keep(UniqueFont Font)
{
    fonts.push_back(std::move(Font));
    // The raw handle stays valid as long as this object lives: moving the owners within the vector
    // does not change the handle values.
    return fonts.back().get();
}

HIMAGELIST DrawingResources::Keep(UniqueImageList List)
{
    imageLists.push_back(std::move(List));
    return imageLists.back().get();
}

void CreateDesignedControls(HWND Window, const WindowDesign& Design, ControlIds Ids,
                            const std::function<std::string(const ControlDesign&)>& Caption)
{
    for (const ControlDesign& control : Design.Controls) {
        const ControlClass kind = ClassOf(control.Kind);
        // When Caption is given, it supplies the text of every control, not only of those without
        // a caption in the table.
        const std::string text = Caption ? Caption(control) : std::string(control.Caption);
        CreateControl(Window, kind.Name, text, kind.Style | (control.Enabled ? 0 : WS_DISABLED),
                      Ids[control.Role], kind.ExStyle);
    }
    // Each control in turn goes to the bottom of the stacking order, below the one before, so the
    // order from top to bottom matches TabOrder.
    for (const ControlDesign* control : Design.TabOrder())
        SetWindowPos(GetDlgItem(Window, Ids[control->Role]), HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

DrawingResources LayOutDesignedControls(HWND Window, const WindowDesign& Design, ControlIds Ids, UINT Dpi)
{
    DrawingResources drawing;
    // One font per combination of points, bold and underline, so controls with the same style
    // share a single HFONT.
    std::map<std::tuple<int, bool, bool>, HFONT> fonts;
    for (const ControlDesign& control : Design.Controls) {
        const FontDesign& own = control.Font;
        HFONT& font = fonts[{own.Points, own.Bold, own.Underline}];
        if (!font)
            font = drawing.Keep(
                MakeFont({Design.FontFace, own.Points ? PointsToDesignHeight(own.Points) : -Design.FontPixels,
                          own.Bold, own.Underline},
                         Dpi));
        HWND made = GetDlgItem(Window, Ids[control.Role]);
        SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        PlaceControl(made, control.Place, Dpi);
        // Fitting comes after placing and setting the font, because it measures in the current
        // font and keeps the top-left corner just set.
        if (control.FitsText)
            FitStaticToText(made);
        if (control.Kind == ControlKind::PictureButton)
            drawing.Keep(SetButtonPicture(made, control.Picture, Dpi));
    }
    SetClientSize(Window, Design.ClientWidth, Design.ClientHeight, Dpi);
    return drawing;
}

} // namespace splicora::win32
