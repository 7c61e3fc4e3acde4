// The progress window: layout, the start protocol, Cancel mid-job, close requests and the taskbar.
#include "dpi_scaling.h"
#include "messages.h"
#include "test_support.h"
#include "window_test_support.h"

#include <commctrl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

using namespace splicora;
using namespace splicora::test;

namespace
{

const std::vector<TablePlace> MergeTable{
    {win32::idMergeFileLabel, "LFile", 16, 16, 0, 13},   {win32::idMergeFileBar, "PBFile", 16, 32, 569, 17},
    {win32::idMergeTotalLabel, "LTotal", 16, 64, 0, 13}, {win32::idMergeTotalBar, "PBTotal", 16, 80, 569, 17},
    {win32::idMergeSource, "LSource", 112, 16, 473, 13}, {win32::idMergeTarget, "LTarget", 112, 64, 473, 13},
    {win32::idMergeWeb, "LWeb", 16, 120, 0, 13},         {win32::idMergeCancel, "BBCancel", 512, 112, 73, 25},
};

// Records the taskbar button's state at each box the job shows.
class TaskbarWatchingBoxes : public FakeBoxes
{
public:
    const win32::MergeWindow* Window = nullptr;
    std::vector<win32::TaskbarState> States;
    BoxAnswer ShowBox(const MessageBoxData& Box) override
    {
        States.push_back(Window->Taskbar().State());
        return FakeBoxes::ShowBox(Box);
    }
};

std::vector<std::string> ThreeSources(const WorkFolder& Folder, std::size_t Size)
{
    return {Folder.Write("1.vob", Size, 1), Folder.Write("2.vob", Size, 2), Folder.Write("3.vob", Size, 3)};
}

// Lists three sources of 24 MiB, sets a target in Folder and merges; Action runs from inside the
// job once the total bar has moved. Returns the target.
std::string MergeActingMidJob(ProgramWindows& Windows, const WorkFolder& Folder, std::function<void()> Action)
{
    Windows.Dialogs.Answers.push_back(ThreeSources(Folder, 24 * 1024 * 1024));
    Windows.Click(win32::idBBAddFile);
    const std::string target = Folder.File("out.mpg");
    Windows.SetTarget(target);
    HWND merge = Windows.Merge->Handle();
    RunWhen(
        [merge] {
            return IsWindowVisible(merge) &&
                   SendDlgItemMessageW(merge, win32::idMergeTotalBar, PBM_GETPOS, 0, 0) > 0;
        },
        std::move(Action));
    Windows.Click(win32::idBBMerge);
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

TEST(MergeWindowLayout, ControlsSitWhereTheTablePutsThemAt96And144Dpi)
{
    ProgramWindows windows;
    HWND merge = windows.Merge->Handle();
    EXPECT_EQ(TextOf(merge), TextOf(windows.Main->Handle()));
    EXPECT_FALSE(GetWindowLongPtrW(merge, GWL_STYLE) & WS_SYSMENU);
    EXPECT_TRUE(GetWindowLongPtrW(GetDlgItem(merge, win32::idMergeSource), GWL_STYLE) & SS_RIGHT);
    EXPECT_EQ(TextOf(GetDlgItem(merge, win32::idMergeCancel)), "Cancel");
    for (UINT dpi : {96u, 144u}) {
        MoveToDpi(merge, dpi);
        ExpectClientSize(merge, 600, 152, dpi);
        ExpectPlaces(merge, MergeTable, dpi);
    }
}

TEST(MergeWindowJob, StartMessageWithAnotherPayloadStartsNothing)
{
    ProgramWindows windows;
    for (auto [wParam, lParam] : {std::pair{1, 2662}, std::pair{2662, 0}})
        SendMessageW(windows.Merge->Handle(), 2662, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
    PumpWaiting();
    EXPECT_TRUE(windows.Boxes.Shown.empty());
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
        HWND cancel = GetDlgItem(merge, win32::idMergeCancel);
        SendMessageW(cancel, BM_CLICK, 0, 0);
        SendMessageW(cancel, BM_CLICK, 0, 0);
    });

    EXPECT_FALSE(closedEarly);
    const auto shown = windows.Boxes.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kind, BoxKind::Warning);
    EXPECT_FALSE(std::filesystem::exists(ToPath(target)));
    EXPECT_FALSE(IsWindowVisible(merge));
    EXPECT_TRUE(windows.Merge->Job().FCancelled);

    // The next job starts afresh: the flag cleared, and it runs to its end.
    windows.Click(win32::idBBMerge);
    const auto second = windows.Boxes.Take();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].Kind, BoxKind::Information);
    EXPECT_EQ(std::filesystem::file_size(ToPath(target)), 3u * 24 * 1024 * 1024);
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
    EXPECT_EQ(std::filesystem::file_size(ToPath(target)), 3u * 24 * 1024 * 1024);
    EXPECT_FALSE(IsWindowVisible(merge));
}

TEST(MergeWindowJob, TaskbarShowsTheErrorStateWhenAJobFails)
{
    ProgramWindows windows;
    TaskbarWatchingBoxes boxes;
    boxes.Window = windows.Merge.get();
    // A progress window over the watching boxes, as start-up makes it.
    win32::Ports ports{boxes, windows.Dialogs, windows.Collation, windows.Links, windows.Clock};
    windows.Merge = std::make_unique<win32::MergeWindow>(windows.Main->Handle(), ports);
    windows.Main->SetMergeWindow(windows.Merge.get());
    boxes.Window = windows.Merge.get();
    WorkFolder folder;
    windows.Dialogs.Answers.push_back({folder.Write("a.vob", 1000)});
    windows.Click(win32::idBBAddFile);
    windows.SetTarget(folder.File("missing folder\\out.mpg"));
    windows.Click(win32::idBBMerge);

    ASSERT_EQ(boxes.Shown.size(), 1u);
    EXPECT_EQ(boxes.Shown[0].Kind, BoxKind::StandardError);
    EXPECT_EQ(boxes.States, std::vector<win32::TaskbarState>{win32::TaskbarState::Error});
    EXPECT_EQ(windows.Merge->Taskbar().State(), win32::TaskbarState::None);
}
