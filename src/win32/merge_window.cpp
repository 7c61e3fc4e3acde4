// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge_window.h"

#include "dpi_scaling.h"
#include "message_box_table.h"
#include "modal_loop.h"
#include "window_placement.h"

#include <algorithm>
#include <commctrl.h>

namespace splicora::win32
{

namespace
{

} // namespace

BoxAnswer MergeWindow::TaskbarMarkingBoxes::ShowBox(const MessageBoxData& Box)
{
    if (Box.Kind == BoxKind::StandardError)
        taskbar.SetState(TaskbarState::Error);
    else if (Box.Kind == BoxKind::Warning)
        taskbar.SetState(TaskbarState::Paused);
    return boxes.ShowBox(Box);
}

MergeWindow::MergeWindow(HWND MainWindow, const Ports& SystemPorts)
    : owner(MainWindow), taskbar(MainWindow), boxes(SystemPorts.Boxes, taskbar),
      session(*this, boxes, SystemPorts.Clock)
{
    // No system menu: no close, minimise or maximise button.
    CreateFrame(MergeWindowClass, WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME,
                WindowText(MainWindow), MainWindow);
    HWND window = Handle();
    // Cancel is the only control that takes the focus: the bars are no tab stops.
    CreateDesignedControls(window, ProgressWindowDesign(), MergeIds);
    web.emplace(GetDlgItem(window, MergeIds[progress_role::HomePageLink]), SystemPorts.Links);
    Layout(WindowDpi(window));
}

void MergeWindow::StartMerge(const MergeSources& Sources, const std::string& TargetFile)
{
    session.StartMerge(Sources, TargetFile);
}

void MergeWindow::Layout(UINT Dpi)
{
    KeepDrawing(LayOutDesignedControls(Handle(), ProgressWindowDesign(), MergeIds, Dpi));
}

void MergeWindow::PlaceFirstTime()
{
    if (placed)
        return;
    placed = true;
    // Centred over the main window, inside its monitor's work area; later shows keep wherever
    // the user moved it.
    CentreOverOwner(Handle(), owner);
}

void MergeWindow::SetBarPositions(std::int64_t FileFigure, std::int64_t TotalFigure)
{
    fileFigure = static_cast<int>(FileFigure);
    totalFigure = static_cast<int>(TotalFigure);
    if (!barsHeld)
        ShowBarPositions();
}

void MergeWindow::HoldBarPainting(bool Hold)
{
    barsHeld = Hold;
    if (!Hold)
        ShowBarPositions();
}

// A bar paints itself at once on each new position, at the cost of several calls to the window
// system: while painting is held, the positions wait here.
void MergeWindow::ShowBarPositions()
{
    SendDlgItemMessageW(Handle(), MergeIds[progress_role::FileBar], PBM_SETPOS,
                        static_cast<WPARAM>(fileFigure), 0);
    SendDlgItemMessageW(Handle(), MergeIds[progress_role::TotalBar], PBM_SETPOS,
                        static_cast<WPARAM>(totalFigure), 0);
    if (jobShown)
        taskbar.SetValue(totalFigure);
}

std::int64_t MergeWindow::FileBarMaximum()
{
    return SendDlgItemMessageW(Handle(), MergeIds[progress_role::FileBar], PBM_GETRANGE, FALSE, 0);
}

std::int64_t MergeWindow::TotalBarMaximum()
{
    return SendDlgItemMessageW(Handle(), MergeIds[progress_role::TotalBar], PBM_GETRANGE, FALSE, 0);
}

void MergeWindow::ShowSourcePath(const std::string& Path)
{
    SetControlText(GetDlgItem(Handle(), MergeIds[progress_role::SourceShown]), Path);
}

void MergeWindow::ShowTargetPath(const std::string& Path)
{
    SetControlText(GetDlgItem(Handle(), MergeIds[progress_role::TargetShown]), Path);
}

void MergeWindow::HandleWaitingMessages()
{
    win32::HandleWaitingMessages();
}

void MergeWindow::ShowModal()
{
    modalResult = ModalResult::None;
    PlaceFirstTime();
    jobShown = true;
    RunModalLoop(Handle(), [this] { return modalResult != ModalResult::None; });
    jobShown = false;
    taskbar.Clear();
}

void MergeWindow::PostStartMessage()
{
    PostMessageW(Handle(), WM_STARTMERGE, StartMergeTag, StartMergeTag);
}

void MergeWindow::EndModal(ModalResult Result)
{
    modalResult = Result;
}

LRESULT MergeWindow::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (LRESULT result = 0; web && web->HandleParentMessage(Message, WParam, LParam, result))
        return result;
    switch (Message) {
    case WM_STARTMERGE:
        if (WParam == StartMergeTag && LParam == StartMergeTag)
            session.RunJob();
        return 0;
    case WM_SHOWWINDOW:
        // Only its own showing (lParam 0), not one that follows its owner's restoring.
        if (WParam && LParam == 0)
            session.PostJobStart();
        break;
    case WM_PAINT:
        session.PaintHeldBars();
        break;
    case WM_COMMAND:
        // Cancel only asks the engine to stop; Esc (IDCANCEL) is bound to nothing.
        if (LOWORD(WParam) == MergeIds[progress_role::Cancel] && HIWORD(WParam) == BN_CLICKED)
            session.RequestCancel();
        return 0;
    case WM_CLOSE:
        // The window closes only when the engine is done.
        return 0;
    case WM_DPICHANGED: {
        Layout(HIWORD(WParam));
        return 0;
    }
    }
    return DefaultHandling(Message, WParam, LParam);
}

} // namespace splicora::win32
