// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "about_box.h"
#include "about_lines.h"
#include "application.h"
#include "dpi_scaling.h"
#include "file_helpers.h"
#include "merge_window.h"
#include "preview_window.h"

#include <algorithm>
#include <commctrl.h>

namespace splicora::win32
{

// Members are built in declaration order: intake uses list, dvdIntake uses intake and dvdTitles,
// buttons uses them all. Reordering the members would hand them unbuilt objects.
MainWindow::MainWindow(const Ports& SystemPorts)
    : ports(SystemPorts), intake(list, SystemPorts.Dialogs, SystemPorts.Boxes, SystemPorts.Collation),
      dvdIntake(intake, SystemPorts.Dialogs, SystemPorts.Boxes, dvdTitles),
      buttons(list, intake, dvdIntake, SystemPorts, *this)
{
    // The caption takes the short version of the executable's own version block.
    const std::string caption = MainWindowCaption(ExecutableVersionText());
    CreateFrame(MainWindowClass, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                0, caption, nullptr);
    // DVD windows asked for later are owned by this frame, which exists only from here on.
    dvdTitles.SetOwner(Handle());
    CreateDesignedControls(Handle(), MainWindowDesign(), MainIds);
    // The grid and the link are optional because they need control handles, which exist only after
    // CreateDesignedControls.
    grid.emplace(Control(main_role::SourceGrid), list, intake);
    web.emplace(Control(main_role::HomePageLink), ports.Links);
    // Layout calls grid->Layout, so it must come after the grid is made.
    Layout(WindowDpi(Handle()));
    // Only a window that was made whole becomes the main window.
    if (!application::MainWindow())
        application::SetMainWindow(Handle());
}

HWND MainWindow::Control(int Role) const
{
    return GetDlgItem(Handle(), MainIds[Role]);
}

MainWindow::~MainWindow()
{
    if (application::MainWindow() == Handle())
        application::SetMainWindow(nullptr);
    // The main-window slot is cleared before the frame goes, so the WM_DESTROY this brings does
    // not post a quit.
    DestroyFrame();
}

void MainWindow::Layout(UINT NewDpi)
{
    // Stored for WM_GETMINMAXINFO, which scales the design size by it.
    dpi = NewDpi;
    DrawingResources drawing = LayOutDesignedControls(Handle(), MainWindowDesign(), MainIds, dpi);
    // The grid lays itself out with the same drawing resources before they are kept.
    grid->Layout(dpi, drawing);
    KeepDrawing(std::move(drawing));
}

bool MainWindow::PreTranslate(const MSG& Message)
{
    const bool isKey = Message.message == WM_KEYDOWN || Message.message == WM_SYSKEYDOWN;
    if (!isKey || Message.wParam != VK_F1)
        return false;
    // Only F1 aimed at this window or one of its children opens About; F1 in other windows is left
    // alone.
    if (Message.hwnd != Handle() && !IsChild(Handle(), Message.hwnd))
        return false;
    ShowAbout(ports.Links);
    return true;
}

std::string MainWindow::TargetText()
{
    return WindowText(Control(main_role::TargetPath));
}

void MainWindow::SetTargetText(const std::string& Text)
{
    SetControlText(Control(main_role::TargetPath), Text);
}

void MainWindow::StartMerge(const MergeSources& Sources, const std::string& Target)
{
    // Until SetMergeWindow is called, a merge request does nothing.
    if (mergeWindow)
        mergeWindow->StartMerge(Sources, Target);
}

void MainWindow::ShowPreview(const PreviewSubject& Subject)
{
    ShowPreviewWindow(Handle(), Subject);
}

void MainWindow::DrawBevel(const DRAWITEMSTRUCT& Item)
{
    // The line's rectangle is filled with the button face, then given an etched edge along its
    // bottom.
    RECT line = Item.rcItem;
    FillRect(Item.hDC, &line, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(Item.hDC, &line, EDGE_ETCHED, BF_BOTTOM);
}

LRESULT MainWindow::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam)
{
    // The link label sees every message first and keeps its click, colour and cursor.
    if (LRESULT result = 0; web && web->HandleParentMessage(Message, WParam, LParam, result))
        return result;
    switch (Message) {
    case WM_COMMAND:
        // A non-zero LParam marks a control's click, not a menu or accelerator; RoleOf turns the
        // control number back into its role.
        if (HIWORD(WParam) == BN_CLICKED && LParam)
            buttons.Click(MainIds.RoleOf(MainWindowDesign(), LOWORD(WParam)));
        return 0;
    case WM_NOTIFY: {
        auto& header = *reinterpret_cast<NMHDR*>(LParam);
        // Only the source grid's notifications go to the grid.
        if (header.idFrom == MainIds[main_role::SourceGrid] && grid)
            return grid->HandleNotify(header);
        break;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(LParam);
        if (item.CtlID == MainIds[main_role::ListRule] || item.CtlID == MainIds[main_role::TargetRule]) {
            DrawBevel(item);
            // TRUE tells the system the item was drawn.
            return TRUE;
        }
        break;
    }
    case WM_DPICHANGED: {
        Layout(HIWORD(WParam));
        const auto& suggested = *reinterpret_cast<const RECT*>(LParam);
        // Only the suggested position is used; SWP_NOSIZE leaves the size as it stands.
        SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_GETMINMAXINFO: {
        // The fixed size may exceed a small screen at a high DPI; the system would clip it.
        auto& limits = *reinterpret_cast<MINMAXINFO*>(LParam);
        const WindowDesign& design = MainWindowDesign();
        // The largest tracking size becomes four times the design size at this DPI, never less
        // than the system's own limit.
        limits.ptMaxTrackSize.x = std::max<LONG>(limits.ptMaxTrackSize.x, 4 * Scale(design.ClientWidth, dpi));
        limits.ptMaxTrackSize.y =
            std::max<LONG>(limits.ptMaxTrackSize.y, 4 * Scale(design.ClientHeight, dpi));
        return 0;
    }
    case WM_DESTROY:
        // Only destroying the main window posts the quit message.
        if (application::MainWindow() == Handle())
            PostQuitMessage(0);
        return 0;
    }
    return DefaultHandling(Message, WParam, LParam);
}

} // namespace splicora::win32
