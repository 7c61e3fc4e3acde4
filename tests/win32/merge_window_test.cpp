// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window: layout, the start protocol, Cancel mid-job, close requests and the taskbar.
#include "dpi_scaling.h"
#include "messages.h"
#include "test_support.h"
#include "window_test_support.h"

#include <commctrl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>

using namespace splicora;
using namespace splicora::test;

namespace
{

constexpr std::size_t KiB = 1024;
// The jobs here move blocks of 10 KiB: files of a few KiB show what files of tens of MiB show with
// the real blocks, which the main window's join keeps.
constexpr std::size_t Block = 10 * KiB;

// The action RunMidJob waits to run, and whether its message is on its way.
struct MidJobAction {
    std::function<void()> Action;
    bool Posted = false;
};

constexpr UINT RunMidJobAction = WM_APP + 100;

LRESULT CALLBACK WatchTotalBar(HWND Bar, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Id,
                               DWORD_PTR Data)
{
    auto* watch = reinterpret_cast<MidJobAction*>(Data);
    if (Message == PBM_SETPOS && WParam > 0 && !watch->Posted) {
        watch->Posted = true;
        PostMessageW(Bar, RunMidJobAction, 0, 0);
    } else if (Message == RunMidJobAction) {
        RemoveWindowSubclass(Bar, &WatchTotalBar, Id);
        const std::unique_ptr<MidJobAction> done(watch);
        done->Action();
        return 0;
    }
    return DefSubclassProc(Bar, Message, WParam, LParam);
}

// Runs Action once, from inside the job of Window: at the first painting of a total figure above
// 0, from the events the job handles next. A timer would come too late for jobs this small.
void RunMidJob(const win32::MergeWindow& Window, std::function<void()> Action)
{
    SetWindowSubclass(GetDlgItem(Window.Handle(), win32::MergeIds[progress_role::TotalBar]), &WatchTotalBar,
                      1, reinterpret_cast<DWORD_PTR>(new MidJobAction{std::move(Action)}));
}

// Records the taskbar button's state at each box the job shows.
class TaskbarWatchingBoxes : public FakeBoxes
{
public:
    const win32::MergeWindow* Window = nullptr;
    std::vector<win32::TaskbarState> States;
    std::vector<int> Values;
    BoxAnswer ShowBox(const MessageBoxData& Box) override
    {
        States.push_back(Window->Taskbar().State());
        Values.push_back(Window->Taskbar().Value());
        return FakeBoxes::ShowBox(Box);
    }
};

std::vector<std::string> ThreeSources(const WorkFolder& Folder, std::size_t Size)
{
    return {Folder.Write("1.vob", Size, 1), Folder.Write("2.vob", Size, 2), Folder.Write("3.vob", Size, 3)};
}

// Lists three sources of 24 KiB, sets a target in Folder and merges; Action runs from inside the
// job once the total bar has moved. Returns the target.
std::string MergeActingMidJob(ProgramWindows& Windows, const WorkFolder& Folder, std::function<void()> Action)
{
    Windows.Merge->Session().BlockLength = Block;
    Windows.Dialogs.Answers.push_back(ThreeSources(Folder, 24 * KiB));
    Windows.Click(main_role::AddFiles);
    const std::string target = Folder.File("out.mpg");
    Windows.SetTarget(target);
    RunMidJob(*Windows.Merge, std::move(Action));
    Windows.Click(main_role::MergeFiles);
    return target;
}

// Counts the shows a window gets because its owner is restored.
LRESULT CALLBACK CountOwnerRestores(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                                    DWORD_PTR Count)
{
    if (Message == WM_SHOWWINDOW && WParam && LParam == SW_PARENTOPENING)
        ++*reinterpret_cast<int*>(Count);
    return DefSubclassProc(Window, Message, WParam, LParam);
}

} // namespace

TEST(MergeWindowLayout, ControlsFollowTheDesignAt96And144Dpi)
{
    ProgramWindows windows;
    HWND merge = windows.Merge->Handle();
    EXPECT_EQ(TextOf(merge), TextOf(windows.Main->Handle()));
    EXPECT_FALSE(GetWindowLongPtrW(merge, GWL_STYLE) & WS_SYSMENU);
    EXPECT_TRUE(GetWindowLongPtrW(GetDlgItem(merge, win32::MergeIds[progress_role::SourceShown]), GWL_STYLE) &
                SS_RIGHT);
    // Cancel is the only control that takes the focus.
    for (const ControlDesign& control : ProgressWindowDesign().Controls)
        EXPECT_EQ((GetWindowLongPtrW(GetDlgItem(merge, win32::MergeIds[control.Role]), GWL_STYLE) &
                   WS_TABSTOP) != 0,
                  control.Role == progress_role::Cancel)
            << control.Name;
    for (UINT dpi : {96u, 144u}) {
        MoveToDpi(merge, dpi);
        ExpectClientSize(merge, ProgressWindowDesign().ClientWidth, ProgressWindowDesign().ClientHeight, dpi);
        ExpectDesign(merge, ProgressWindowDesign(), win32::MergeIds, dpi);
    }
}

TEST(MergeWindowJob, StartMessageWithAnotherPayloadStartsNothing)
{
    ProgramWindows windows;
    WorkFolder folder;
    const std::string target = folder.File("out.mpg");
    windows.Dialogs.Answers.push_back({folder.Write("a.vob", 1000)});
    windows.Click(main_role::AddFiles);
    windows.SetTarget(target);
    // The message the job's start once had, and the start message with wrong tags.
    const UINT tag = win32::StartMergeTag;
    for (auto [message, wParam, lParam] :
         {std::tuple{2662u, tag, tag}, std::tuple{win32::WM_STARTMERGE, 1u, tag},
          std::tuple{win32::WM_STARTMERGE, tag, 0u}})
        SendMessageW(windows.Merge->Handle(), message, wParam, lParam);
    PumpWaiting();
    EXPECT_TRUE(windows.Boxes.Shown.empty());
    EXPECT_FALSE(std::filesystem::exists(ToPath(target)));
}

TEST(MergeWindowJob, CancelClickedMidJobGivesOneNoticeAndDeletesTheTarget)
{
    ProgramWindows windows;
    WorkFolder folder;
    HWND merge = windows.Merge->Handle();
    bool closedEarly = false;
    const std::string target = MergeActingMidJob(windows, folder, [&] {
        // Esc and close requests are ignored while the job runs; Cancel twice is one Cancel.
        PostMessageW(merge, WM_CLOSE, 0, 0);
        SendMessageW(merge, WM_COMMAND, IDCANCEL, 0);
        closedEarly = !IsWindowVisible(merge);
        HWND cancel = GetDlgItem(merge, win32::MergeIds[progress_role::Cancel]);
        SendMessageW(cancel, BM_CLICK, 0, 0);
        SendMessageW(cancel, BM_CLICK, 0, 0);
    });

    EXPECT_FALSE(closedEarly);
    const auto shown = windows.Boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kind, BoxKind::Warning);
    EXPECT_FALSE(std::filesystem::exists(ToPath(target)));
    EXPECT_FALSE(IsWindowVisible(merge));
    EXPECT_TRUE(windows.Merge->Job().Cancelled);

    // The next job starts afresh: the flag cleared, and it runs to its end.
    windows.Click(main_role::MergeFiles);
    const auto second = windows.Boxes.Take();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Kind, BoxKind::Information);
    EXPECT_EQ(std::filesystem::file_size(ToPath(target)), 3u * 24 * KiB);
}

TEST(MergeWindowJob, MainWindowMinimisedAndRestoredMidJobRunsOneJob)
{
    ProgramWindows windows;
    WorkFolder folder;
    HWND main = windows.Main->Handle();
    HWND merge = windows.Merge->Handle();
    int ownerRestores = 0;
    SetWindowSubclass(merge, &CountOwnerRestores, 1, reinterpret_cast<DWORD_PTR>(&ownerRestores));
    const std::string target = MergeActingMidJob(windows, folder, [main] {
        // What the system does when the user minimises the main window and restores it.
        ShowOwnedPopups(main, FALSE);
        ShowWindow(main, SW_MINIMIZE);
        ShowWindow(main, SW_RESTORE);
        ShowOwnedPopups(main, TRUE);
    });
    RemoveWindowSubclass(merge, &CountOwnerRestores, 1);

    EXPECT_EQ(ownerRestores, 1);
    const auto shown = windows.Boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kind, BoxKind::Information);
    EXPECT_EQ(std::filesystem::file_size(ToPath(target)), 3u * 24 * KiB);
    EXPECT_FALSE(IsWindowVisible(merge));
}

TEST(MergeWindowJob, TaskbarShowsTheErrorStateWhenAJobFails)
{
    ProgramWindows windows;
    TaskbarWatchingBoxes boxes;
    boxes.Window = windows.Merge.get();
    // A progress window over the watching boxes, as start-up makes it.
    Ports ports{boxes, windows.Dialogs, windows.Collation, windows.Links, windows.Clock};
    windows.Merge = std::make_unique<win32::MergeWindow>(windows.Main->Handle(), ports);
    windows.Main->SetMergeWindow(windows.Merge.get());
    boxes.Window = windows.Merge.get();
    WorkFolder folder;
    windows.Dialogs.Answers.push_back({folder.Write("a.vob", 1000)});
    windows.Click(main_role::AddFiles);
    windows.SetTarget(folder.File("missing folder\\out.mpg"));
    windows.Click(main_role::MergeFiles);

    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Kind, BoxKind::StandardError);
    EXPECT_EQ(boxes.States, std::vector<win32::TaskbarState>{win32::TaskbarState::Error});
    EXPECT_EQ(windows.Merge->Taskbar().State(), win32::TaskbarState::None);
}

TEST(MergeWindowJob, OpensInsideTheMainWindowsMonitorAndTaskbarFollowsWhileMinimised)
{
    ProgramWindows windows;
    TaskbarWatchingBoxes boxes;
    Ports ports{boxes, windows.Dialogs, windows.Collation, windows.Links, windows.Clock};
    windows.Merge = std::make_unique<win32::MergeWindow>(windows.Main->Handle(), ports);
    windows.Main->SetMergeWindow(windows.Merge.get());
    boxes.Window = windows.Merge.get();
    windows.Merge->Session().BlockLength = Block;
    WorkFolder folder;
    windows.Dialogs.Answers.push_back(ThreeSources(folder, 12 * KiB));
    windows.Click(main_role::AddFiles);
    windows.SetTarget(folder.File("out.mpg"));
    // The main window mostly off the left and top edges of its monitor.
    HWND main = windows.Main->Handle();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor));
    SetWindowPos(main, nullptr, monitor.rcWork.left - 700, monitor.rcWork.top - 500, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    HWND merge = windows.Merge->Handle();
    RECT opened{};
    int valueWhenMinimised = -1;
    RunMidJob(*windows.Merge, [&] {
        GetWindowRect(merge, &opened);
        // Windows hides the progress window with its minimised owner (Wine leaves it shown, so the
        // test hides it as Windows would); the taskbar is all the user sees then.
        ShowWindow(main, SW_MINIMIZE);
        ShowWindow(merge, SW_HIDE);
        valueWhenMinimised = windows.Merge->Taskbar().Value();
    });
    windows.Click(main_role::MergeFiles);

    EXPECT_GE(opened.left, monitor.rcWork.left);
    EXPECT_GE(opened.top, monitor.rcWork.top);
    EXPECT_LE(opened.right, monitor.rcWork.right);
    EXPECT_LE(opened.bottom, monitor.rcWork.bottom);
    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Kind, BoxKind::Information);
    EXPECT_LT(valueWhenMinimised, 100);
    EXPECT_EQ(boxes.Values, std::vector<int>{100});
}
