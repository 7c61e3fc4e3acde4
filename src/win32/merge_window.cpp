#include "merge_window.h"

#include "dpi_scaling.h"
#include "message_box_table.h"
#include "modal_loop.h"
#include "program_info.h"

#include <algorithm>
#include <commctrl.h>

namespace splicora::win32
{

namespace
{

constexpr int ClientWidth = 600;
constexpr int ClientHeight = 152;

constexpr ControlPlace Places[] = {
    {idMergeFileLabel, {16, 16, 0, 13}},  {idMergeFileBar, {16, 32, 569, 17}},
    {idMergeTotalLabel, {16, 64, 0, 13}}, {idMergeTotalBar, {16, 80, 569, 17}},
    {idMergeSource, {112, 16, 473, 13}},  {idMergeTarget, {112, 64, 473, 13}},
    {idMergeCancel, {512, 112, 73, 25}},
};
constexpr int WebLeft = 16, WebTop = 120;

int Bounded(std::int64_t Figure)
{
    return static_cast<int>(std::clamp<std::int64_t>(Figure, 0, 100));
}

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
    // Made in tab order: the bars first, then Cancel, the only control that takes the focus.
    CreateControl(window, PROGRESS_CLASSW, "", 0, idMergeFileBar);
    CreateControl(window, PROGRESS_CLASSW, "", 0, idMergeTotalBar);
    CreateControl(window, L"BUTTON", "Cancel", WS_TABSTOP | BS_PUSHBUTTON, idMergeCancel);
    CreateControl(window, L"STATIC", "File progress:", SS_NOPREFIX, idMergeFileLabel);
    CreateControl(window, L"STATIC", "Total progress:", SS_NOPREFIX, idMergeTotalLabel);
    CreateControl(window, L"STATIC", "", SS_RIGHT | SS_PATHELLIPSIS | SS_NOPREFIX, idMergeSource);
    CreateControl(window, L"STATIC", "", SS_RIGHT | SS_PATHELLIPSIS | SS_NOPREFIX, idMergeTarget);
    web.emplace(window, idMergeWeb, HomePageUrl, SystemPorts.Links);
    Layout(WindowDpi(window));
}

void MergeWindow::StartMerge(const TArrayOfString& SourceFiles, const std::string& TargetFile)
{
    session.StartMerge(SourceFiles, TargetFile);
}

void MergeWindow::Layout(UINT Dpi)
{
    HWND window = Handle();
    font = MakeFont({}, Dpi);
    SetFontOnChildren(window, font.get());
    PlaceControls(window, Places, Dpi);
    web->Place(WebLeft, WebTop, Dpi);
    SetClientSize(window, ClientWidth, ClientHeight, Dpi);
}

void MergeWindow::PlaceFirstTime()
{
    if (placed)
        return;
    placed = true;
    // Centred over the main window, its top-left corner kept on the desktop; later shows keep
    // wherever the user moved it.
    RECT frame, over, desktop;
    GetWindowRect(Handle(), &frame);
    GetWindowRect(owner, &over);
    GetWindowRect(GetDesktopWindow(), &desktop);
    const int left = over.left + ((over.right - over.left) - (frame.right - frame.left)) / 2;
    const int top = over.top + ((over.bottom - over.top) - (frame.bottom - frame.top)) / 2;
    SetWindowPos(Handle(), nullptr, std::max(left, static_cast<int>(desktop.left)),
                 std::max(top, static_cast<int>(desktop.top)), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void MergeWindow::SetBarPositions(std::int64_t FileFigure, std::int64_t TotalFigure)
{
    SendDlgItemMessageW(Handle(), idMergeFileBar, PBM_SETPOS, static_cast<WPARAM>(Bounded(FileFigure)), 0);
    SendDlgItemMessageW(Handle(), idMergeTotalBar, PBM_SETPOS, static_cast<WPARAM>(Bounded(TotalFigure)), 0);
    if (IsWindowVisible(Handle()))
        taskbar.SetValue(Bounded(TotalFigure));
}

void MergeWindow::HoldBarPainting(bool Hold)
{
    for (int id : {idMergeFileBar, idMergeTotalBar}) {
        HWND bar = GetDlgItem(Handle(), id);
        SendMessageW(bar, WM_SETREDRAW, Hold ? FALSE : TRUE, 0);
        if (!Hold)
            RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

std::int64_t MergeWindow::FileBarMaximum()
{
    return SendDlgItemMessageW(Handle(), idMergeFileBar, PBM_GETRANGE, FALSE, 0);
}

std::int64_t MergeWindow::TotalBarMaximum()
{
    return SendDlgItemMessageW(Handle(), idMergeTotalBar, PBM_GETRANGE, FALSE, 0);
}

void MergeWindow::ShowSourcePath(const std::string& Path)
{
    SetControlText(GetDlgItem(Handle(), idMergeSource), Path);
}

void MergeWindow::ShowTargetPath(const std::string& Path)
{
    SetControlText(GetDlgItem(Handle(), idMergeTarget), Path);
}

void MergeWindow::HandleWaitingMessages()
{
    win32::HandleWaitingMessages();
}

void MergeWindow::ShowModal()
{
    modalResult = 0;
    PlaceFirstTime();
    RunModalLoop(Handle(), [this] { return modalResult != 0; });
    taskbar.Clear();
}

void MergeWindow::PostStartMessage(int WParam, int LParam)
{
    PostMessageW(Handle(), WM_STARTMERGE, static_cast<WPARAM>(WParam), static_cast<LPARAM>(LParam));
}

void MergeWindow::EndModal(int Result)
{
    modalResult = Result;
}

LRESULT MergeWindow::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam)
{
    if (LRESULT result = 0; web && web->HandleParentMessage(Message, WParam, LParam, result))
        return result;
    switch (Message) {
    case WM_STARTMERGE:
        session.WMStartMerge(static_cast<int>(WParam), static_cast<int>(LParam));
        return 0;
    case WM_SHOWWINDOW:
        // Only its own showing (lParam 0), not one that follows its owner's restoring.
        if (WParam && LParam == 0)
            session.FormShow();
        break;
    case WM_PAINT:
        session.WindowPainting();
        break;
    case WM_COMMAND:
        // Cancel only asks the engine to stop; Esc (IDCANCEL) is bound to nothing.
        if (LOWORD(WParam) == idMergeCancel && HIWORD(WParam) == BN_CLICKED)
            session.BBCancelClick();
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
