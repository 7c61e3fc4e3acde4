// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"

#include "about_lines.h"
#include "application.h"
#include "dpi_scaling.h"
#include "link_label.h"
#include "modal_loop.h"
#include "window_base.h"
#include "window_placement.h"

#include <algorithm>
#include <optional>

namespace splicora::win32
{

namespace
{

// A WindowBase whose constructor builds the frame, the controls and both links; HandleMessage only
// sets the closed flag, and ShowModal's loop polls that flag to know when to return.
class AboutWindow : public WindowBase
{
public:
    AboutWindow(const AboutLines& Lines, LinkPort& Links)
    {
        // The main window becomes the box's owner, and CentreOverOwner at the end of the
        // constructor places the box over that same window.
        HWND owner = application::MainWindow();
        CreateFrame(AboutBoxClass, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME,
                    Lines.Caption, owner);
        HWND box = Handle();
        CreateDesignedControls(box, AboutBoxDesign(), AboutIds,
                               [&](const ControlDesign& Control) { return AboutText(Lines, Control.Role); });
        // The button is the default button (Enter) and the cancel button (Esc) at once.
        SendDlgItemMessageW(box, AboutIds[about_role::Ok], BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
        web.emplace(GetDlgItem(box, AboutIds[about_role::WebLink]), Links);
        // The mail link ignores the text it is given and always takes its target from Lines, which
        // the lambda holds by value because the link outlives this constructor's argument.
        email.emplace(GetDlgItem(box, AboutIds[about_role::EmailLink]), Links,
                      [Lines](const std::string&) { return EmailLinkTarget(Lines); });
        // Centring comes after layout because only then does the box have its final size.
        Layout(WindowDpi(box));
        CentreOverOwner(box, owner);
    }

    void ShowModal()
    {
        RunModalLoop(Handle(), [this] { return closed; });
    }

private:
    // Runs once at construction and again on each WM_DPICHANGED. The new fonts and image lists are
    // handed to KeepDrawing only after the controls have been given them.
    void Layout(UINT Dpi)
    {
        HWND box = Handle();
        DrawingResources drawing = LayOutDesignedControls(box, AboutBoxDesign(), AboutIds, Dpi);
        HWND icon = GetDlgItem(box, AboutIds[about_role::ProgramIcon]);
        // application::Icon keeps one icon per pixel size, so every DPI gets a sharp icon and
        // nothing has to free it.
        SendMessageW(icon, STM_SETICON,
                     reinterpret_cast<WPARAM>(application::Icon(
                         Scale(AboutBoxDesign().Control(about_role::ProgramIcon).Place.Width, Dpi))),
                     0);
        // This reads the rectangles that LayOutDesignedControls has just given, so it must come
        // after it.
        FitToTexts(Dpi);
        KeepDrawing(std::move(drawing));
    }

    // The links follow a caption that a wide font made longer, and the box grows to its widest
    // line, with the button in the middle of the growth.
    void FitToTexts(UINT Dpi)
    {
        // Despite its name, this returns a control's whole rectangle, mapped from screen
        // coordinates into the box's client coordinates.
        const auto right = [this](int Id) {
            RECT place;
            GetWindowRect(GetDlgItem(Handle(), Id), &place);
            MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&place), 2);
            return place;
        };
        // The right edge of the wider caption, in design pixels. Unscale rounds up: at 144 DPI, an
        // edge at 151 device pixels becomes 101 design pixels.
        const int captions = Unscale(std::max(right(AboutIds[about_role::WebCaption]).right,
                                              right(AboutIds[about_role::EmailCaption]).right),
                                     Dpi);
        // Each link moves sideways only and keeps its current top.
        for (int id : {AboutIds[about_role::WebLink], AboutIds[about_role::EmailLink]})
            SetWindowPos(GetDlgItem(Handle(), id), nullptr, Scale(AboutLinkLeft(captions), Dpi),
                         right(id).top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        int widest = 0;
        for (const ControlDesign& control : AboutBoxDesign().Controls)
            if (control.FitsText)
                widest = std::max(widest, static_cast<int>(right(AboutIds[control.Role]).right));
        // FitAboutBox turns the widest right edge, in design pixels, into the client width and the
        // left edge of the OK button.
        const AboutFit fit = FitAboutBox(Unscale(widest, Dpi));
        SetWindowPos(GetDlgItem(Handle(), AboutIds[about_role::Ok]), nullptr, Scale(fit.OkLeft, Dpi),
                     right(AboutIds[about_role::Ok]).top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The box grows only in width; its height stays the design height.
        SetClientSize(Handle(), fit.ClientWidth, AboutBoxDesign().ClientHeight, Dpi);
    }

    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override
    {
        LRESULT result = 0;
        // The links exist once the constructor has made them; the frame's first messages come before.
        if ((web && web->HandleParentMessage(Message, WParam, LParam, result)) ||
            (email && email->HandleParentMessage(Message, WParam, LParam, result)))
            return result;
        switch (Message) {
        case WM_COMMAND:
            // Any of the three ids closes the box.
            if (LOWORD(WParam) == IDOK || LOWORD(WParam) == IDCANCEL ||
                LOWORD(WParam) == AboutIds[about_role::Ok])
                closed = true;
            return 0;
        case WM_CLOSE:
            closed = true;
            return 0;
        case WM_DPICHANGED:
            // For WM_DPICHANGED, the high word of WParam holds the new vertical DPI. The box keeps
            // its top-left corner and does not move to the rectangle the system suggests.
            Layout(HIWORD(WParam));
            return 0;
        }
        return DefaultHandling(Message, WParam, LParam);
    }

    std::optional<LinkLabel> web;
    std::optional<LinkLabel> email;
    // Set by HandleMessage and read by ShowModal's loop.
    bool closed = false;
};

} // namespace

void ShowAbout(LinkPort& Links)
{
    // The window is destroyed when this ends, also when building it fails half-way.
    AboutWindow box(ExecutableAboutLines(), Links);
    box.ShowModal();
}

} // namespace splicora::win32
