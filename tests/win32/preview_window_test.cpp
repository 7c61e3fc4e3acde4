// SPDX-License-Identifier: GPL-3.0-or-later
// The preview window, created for real and driven with window messages from inside its modal loop,
// playing real streams through the system's DirectShow filters.
#include "dpi_scaling.h"
#include "preview_test_support.h"
#include "preview_window.h"
#include "window_test_support.h"

#include <commctrl.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace splicora::test
{
namespace
{

using namespace std::chrono_literals;
using win32::PreviewWindow;

struct Step {
    std::function<bool()> Ready;
    std::function<void()> Action;
    std::string What;
};

// Runs the steps one after the other inside the window's modal loop, each once its Ready holds;
// when one does not come within the limit, the test fails and the window closes. The last step
// closes the window.
void RunSteps(PreviewWindow& Window, std::vector<Step> Steps)
{
    struct Run {
        std::vector<Step> Steps;
        std::size_t Next = 0;
        std::chrono::steady_clock::time_point Until;
    };
    auto run = std::make_shared<Run>(Run{std::move(Steps), 0, {}});
    auto next = std::make_shared<std::function<void()>>();
    *next = [run, next, &Window] {
        if (run->Next >= run->Steps.size())
            return;
        run->Until = std::chrono::steady_clock::now() + 15s;
        RunWhen(
            [run] { return run->Steps[run->Next].Ready() || std::chrono::steady_clock::now() > run->Until; },
            [run, next, &Window] {
                const Step& step = run->Steps[run->Next++];
                if (!step.Ready()) {
                    ADD_FAILURE() << "never came: " << step.What;
                    Window.Close();
                    return;
                }
                step.Action();
                (*next)();
            });
    };
    (*next)();
}

// Adds the step of Action, once Ready holds, to Steps.
void When(std::vector<Step>& Steps, std::function<bool()> Ready, std::function<void()> Action,
          std::string What)
{
    Steps.push_back({std::move(Ready), std::move(Action), std::move(What)});
}

BOOL CALLBACK FindShownPreview(HWND Window, LPARAM Found)
{
    wchar_t name[64] = {};
    GetClassNameW(Window, name, 64);
    if (std::wstring(name) == win32::PreviewWindowClass && IsWindowVisible(Window)) {
        *reinterpret_cast<HWND*>(Found) = Window;
        return FALSE;
    }
    return TRUE;
}

// This thread's visible preview window; other test programs on the same Wine desktop have their own.
HWND ShownPreview()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindShownPreview, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The process's handle count once the system's threads have stopped opening and closing handles
// after the last graph: the same over a third of a second.
int SettledHandleCount()
{
    int count = HandleCount();
    for (int wait = 0; wait < 20; ++wait) {
        PumpUntil([] { return false; }, nullptr, 330ms);
        const int now = HandleCount();
        if (now == count)
            break;
        count = now;
    }
    return count;
}

// A key as the keyboard sends it, through the modal loop, to the control with the focus.
void Key(HWND Target, WPARAM VirtualKey)
{
    PostMessageW(Target, WM_KEYDOWN, VirtualKey, 1);
    PostMessageW(Target, WM_KEYUP, VirtualKey, 0xC0000001);
}

bool Playing(PreviewWindow& Window)
{
    return Window.Graph().Running() && Window.Graph().PositionMs() > 300;
}

std::string PalStream()
{
    return PreviewStream("pal_16-9.vob");
}

int Width(const RECT& Place)
{
    return Place.right - Place.left;
}

int Height(const RECT& Place)
{
    return Place.bottom - Place.top;
}

void SetClientSize(HWND Window, int Width, int Height)
{
    RECT frame{0, 0, Width, Height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(Window, GWL_EXSTYLE)));
    SetWindowPos(Window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TEST(PreviewWindow, OpensPlayingLetterboxedAndFollowsTheWindowsSize)
{
    VideoHost owner;
    PreviewWindow window(owner.Handle(), {.Name = "pal_16-9.vob", .Path = PalStream()});
    const UINT dpi = win32::WindowDpi(window.Handle());
    EXPECT_EQ(TextOf(window.Handle()), PreviewWindowCaption("pal_16-9.vob"));
    EXPECT_EQ(TextOf(window.Handle()), "Preview - pal_16-9.vob");
    // At its start size every control stands where the table puts it.
    for (const ControlDesign& control : PreviewWindowDesign().Controls) {
        const RECT place = PlaceOf(window.Control(control.Role));
        EXPECT_EQ(place.left, win32::Scale(control.Place.Left, dpi)) << control.Name;
        EXPECT_EQ(place.top, win32::Scale(control.Place.Top, dpi)) << control.Name;
        EXPECT_EQ(Width(place), win32::Scale(control.Place.Width, dpi)) << control.Name;
        EXPECT_EQ(Height(place), win32::Scale(control.Place.Height, dpi)) << control.Name;
    }
    bool checked = false;
    std::vector<Step> steps;
    When(
        steps, [&] { return Playing(window); },
        [&] {
            HWND play = window.Control(preview_role::PlayPause);
            EXPECT_EQ(TextOf(play), PlayPauseText(true));
            EXPECT_FALSE(IsWindowVisible(window.NoticeLabel()));
            EXPECT_TRUE(TextOf(window.Control(preview_role::TimeText))
                            .ends_with(PreviewTimeText(0, window.Graph().DurationMs()).substr(7)));
            EXPECT_NEAR(static_cast<double>(window.Graph().DurationMs()), 3000.0, 100.0);
            // 16:9 in the 16:9 area at the start size: the whole area.
            RECT area{};
            GetClientRect(window.Control(preview_role::VideoArea), &area);
            EXPECT_EQ(Width(window.PicturePlace()), area.right);
            EXPECT_EQ(Height(window.PicturePlace()), area.bottom);

            // Wider: bars left and right; the strip below stretches its position bar.
            const RECT barBefore = PlaceOf(window.Control(preview_role::PositionBar));
            const int wider = win32::Scale(260, dpi);
            RECT client{};
            GetClientRect(window.Handle(), &client);
            SetClientSize(window.Handle(), client.right + wider, client.bottom);
            GetClientRect(window.Control(preview_role::VideoArea), &area);
            const RECT picture = window.PicturePlace();
            EXPECT_EQ(Height(picture), area.bottom);
            EXPECT_NEAR(Width(picture) * 9.0 / Height(picture), 16.0, 0.1);
            EXPECT_NEAR(picture.left, (area.right - Width(picture)) / 2, 1);
            const RECT barAfter = PlaceOf(window.Control(preview_role::PositionBar));
            EXPECT_NEAR(Width(barAfter) - Width(barBefore), wider, 2);
            EXPECT_EQ(PlaceOf(play).left, PlaceOf(play).left);

            // Taller: bars above and below.
            SetClientSize(window.Handle(), client.right, client.bottom + win32::Scale(200, dpi));
            GetClientRect(window.Control(preview_role::VideoArea), &area);
            EXPECT_EQ(Width(window.PicturePlace()), area.right);
            EXPECT_NEAR(window.PicturePlace().top, (area.bottom - Height(window.PicturePlace())) / 2, 1);
            checked = true;
            Key(play, VK_ESCAPE);
        },
        "playing");
    RunSteps(window, std::move(steps));
    window.ShowModal();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(IsWindowVisible(window.Handle()));
    EXPECT_FALSE(window.Graph().Built());
}

TEST(PreviewWindow, MovedToA144DpiMonitorItsControlsAndPictureScale)
{
    VideoHost owner;
    PreviewWindow window(owner.Handle(), {.Name = "pal", .Path = PalStream()});
    HWND play = window.Control(preview_role::PlayPause);
    const LONG fontBefore = std::abs(FontOf(play).lfHeight);
    MoveToDpi(window.Handle(), 144);
    const ControlDesign& button = PreviewWindowDesign().Control(preview_role::PlayPause);
    EXPECT_NEAR(Height(PlaceOf(play)), win32::Scale(button.Place.Height, 144), 1);
    EXPECT_NEAR(Width(PlaceOf(play)), win32::Scale(button.Place.Width, 144), 1);
    EXPECT_GT(std::abs(FontOf(play).lfHeight), fontBefore);
    // The strip keeps to the bottom edge, the picture to the area's shape.
    RECT client{};
    GetClientRect(window.Handle(), &client);
    EXPECT_NEAR(
        client.bottom - PlaceOf(play).bottom,
        win32::Scale(PreviewWindowDesign().ClientHeight - button.Place.Top - button.Place.Height, 144), 2);
    RECT area{};
    GetClientRect(window.Control(preview_role::VideoArea), &area);
    const RECT picture = window.PicturePlace();
    EXPECT_TRUE(Width(picture) == area.right || Height(picture) == area.bottom);
    EXPECT_NEAR(Width(picture) * 9.0 / Height(picture), 16.0, 0.1);
}

TEST(PreviewWindow, KeysAndTheBarPauseSeekAndPlayToTheEndAndAgain)
{
    VideoHost owner;
    PreviewWindow window(owner.Handle(), {.Name = "pal", .Path = PalStream()});
    HWND play = window.Control(preview_role::PlayPause);
    HWND bar = window.Control(preview_role::PositionBar);
    win32::PreviewGraph& graph = window.Graph();
    std::int64_t pausedAt = 0;
    bool ended = false;
    bool again = false;
    std::vector<Step> steps;
    When(
        steps, [&] { return Playing(window); }, [&] { Key(play, VK_SPACE); }, "playing");
    When(
        steps, [&] { return !graph.Running(); },
        [&] {
            EXPECT_EQ(TextOf(play), PlayPauseText(false));
            pausedAt = graph.PositionMs();
            Key(play, VK_RIGHT);
        },
        "paused by Space");
    When(
        steps, [&] { return graph.PositionMs() != pausedAt; },
        [&] {
            // 5 s on from about half a second: held at the three-second end.
            EXPECT_NEAR(static_cast<double>(graph.PositionMs()), static_cast<double>(graph.DurationMs()),
                        100.0);
            EXPECT_FALSE(graph.Running());
            Key(play, VK_HOME);
        },
        "moved by Right");
    When(
        steps, [&] { return graph.PositionMs() < 100; },
        [&] {
            EXPECT_EQ(TextOf(window.Control(preview_role::TimeText)), PreviewTimeText(0, graph.DurationMs()));
            // A click in the middle of the bar moves there, not one page.
            RECT channel{};
            SendMessageW(bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
            const LPARAM middle =
                MAKELPARAM((channel.left + channel.right) / 2, (channel.top + channel.bottom) / 2);
            SendMessageW(bar, WM_LBUTTONDOWN, MK_LBUTTON, middle);
            SendMessageW(bar, WM_LBUTTONUP, 0, middle);
            EXPECT_NEAR(static_cast<double>(graph.PositionMs()), 1500.0, 250.0);
            EXPECT_NEAR(static_cast<double>(SendMessageW(bar, TBM_GETPOS, 0, 0)), 15.0, 3.0);
            Key(play, VK_SPACE);
        },
        "back at the start by Home");
    When(
        steps, [&] { return window.Notice().Outcome() == PreviewOutcome::EndOfFile; },
        [&] {
            ended = true;
            EXPECT_TRUE(IsWindowVisible(window.NoticeLabel()));
            EXPECT_EQ(TextOf(window.NoticeLabel()), PreviewOutcomeText(PreviewOutcome::EndOfFile));
            EXPECT_EQ(TextOf(play), PlayPauseText(false));
            EXPECT_FALSE(graph.Running());
            // The picture stays, under the notice.
            EXPECT_GT(Width(window.PicturePlace()), 0);
            EXPECT_TRUE(IsWindowEnabled(play));
            SendMessageW(play, BM_CLICK, 0, 0);
            // Read at once: a loaded machine may play on for seconds before the next look.
            EXPECT_LT(graph.PositionMs(), 1000) << "from the start again";
        },
        "the end");
    When(
        steps, [&] { return Playing(window); },
        [&] {
            again = true;
            EXPECT_FALSE(IsWindowVisible(window.NoticeLabel()));
            EXPECT_EQ(window.Notice().Outcome(), PreviewOutcome::None);
            // A click on the picture pauses.
            RECT area{};
            GetWindowRect(window.Control(preview_role::VideoArea), &area);
            SetCursorPos((area.left + area.right) / 2, (area.top + area.bottom) / 2);
            PostMessageW(window.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
        },
        "playing again from the start");
    When(
        steps, [&] { return !graph.Running(); }, [&] { PostMessageW(window.Handle(), WM_CLOSE, 0, 0); },
        "paused by a click on the picture");
    RunSteps(window, std::move(steps));
    window.ShowModal();
    EXPECT_TRUE(ended);
    EXPECT_TRUE(again);
}

TEST(PreviewWindow, BadInputsShowTheirNoticesInTheVideoArea)
{
    WorkFolder folder;
    const std::string random = folder.Write("random.vob", 200 * 1024, 3);
    const std::string vanished = folder.File("vanished.vob");
    CopyStream("pal_16-9.vob", vanished);
    const std::string cut = folder.File("cut.vob");
    CopyStream("pal_16-9.vob", cut, 150 * 1024);
    struct Case {
        std::string Path;
        PreviewOutcome Expected;
        bool Plays;
    };
    const Case cases[] = {
        {random, PreviewOutcome::NotPlayable, false},
        {PreviewStream("audio_only.mpg"), PreviewOutcome::NoVideo, false},
        // Listed, then deleted before the preview opens.
        {vanished, PreviewOutcome::FileUnreadable, false},
        // Plays what it holds, then stops at its end.
        {cut, PreviewOutcome::EndOfFile, true},
    };
    std::filesystem::remove(ToPath(vanished));
    VideoHost owner;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Path);
        PreviewWindow window(owner.Handle(), {.Name = "bad", .Path = test.Path});
        std::vector<Step> steps;
        When(
            steps, [&] { return window.Notice().Outcome() != PreviewOutcome::None; },
            [&] {
                EXPECT_EQ(window.Notice().Outcome(), test.Expected);
                EXPECT_TRUE(IsWindowVisible(window.NoticeLabel()));
                EXPECT_EQ(TextOf(window.NoticeLabel()), PreviewOutcomeText(test.Expected));
                EXPECT_EQ(IsWindowEnabled(window.Control(preview_role::PlayPause)) != FALSE, test.Plays);
                EXPECT_EQ(Width(window.PicturePlace()) > 0, test.Plays);
                window.Close();
            },
            "a notice");
        RunSteps(window, std::move(steps));
        window.ShowModal();
    }
}

TEST(PreviewWindow, PreviewOfTheMainWindowPlaysTheCurrentRow)
{
    WorkFolder folder;
    const std::string file = folder.File("clip.vob");
    CopyStream("pal_16-9.vob", file);
    ProgramWindows windows;
    windows.Main->Intake().AddDroppedPaths({file});
    ASSERT_EQ(windows.GridPaths().size(), 1u);
    std::string caption;
    bool played = false;
    RunWhen([] { return ShownPreview() != nullptr; },
            [&] {
                HWND preview = ShownPreview();
                caption = TextOf(preview);
                EXPECT_FALSE(IsWindowEnabled(windows.Main->Handle()));
                RunWhen(
                    [preview] {
                        return TextOf(GetDlgItem(preview, win32::PreviewIds[preview_role::PlayPause])) ==
                               PlayPauseText(true);
                    },
                    [preview, &played] {
                        played = true;
                        Key(GetDlgItem(preview, win32::PreviewIds[preview_role::PlayPause]), VK_ESCAPE);
                    });
            });
    windows.Click(main_role::Preview);
    EXPECT_EQ(caption, PreviewWindowCaption("clip.vob"));
    EXPECT_TRUE(played);
    EXPECT_TRUE(IsWindowEnabled(windows.Main->Handle()));
    EXPECT_EQ(ShownPreview(), nullptr);
    EXPECT_TRUE(windows.Boxes.Shown.empty());
}

TEST(PreviewWindow, ATitleMadeOfPiecesOfFilesPlaysItsOwnBytes)
{
    WorkFolder folder;
    const SplitStream split(PathText(folder.Path()));
    VideoHost owner;
    PreviewWindow window(owner.Handle(), {.Name = "Title 1", .Path = {}, .Pieces = split.Pieces});
    EXPECT_EQ(TextOf(window.Handle()), PreviewWindowCaption("Title 1"));
    bool played = false;
    std::vector<Step> steps;
    When(
        steps, [&] { return Playing(window); },
        [&] {
            played = true;
            EXPECT_EQ(window.Notice().Outcome(), PreviewOutcome::None);
            EXPECT_NEAR(static_cast<double>(window.Graph().DurationMs()), 3000.0, 150.0);
            RECT area{};
            GetClientRect(window.Control(preview_role::VideoArea), &area);
            EXPECT_EQ(Width(window.PicturePlace()), area.right);
            window.Close();
        },
        "playing");
    RunSteps(window, std::move(steps));
    window.ShowModal();
    EXPECT_TRUE(played);
}

// Wine 8's GStreamer bridge keeps about a hundred handles of every graph it played, a bare graph of
// the system's own filters as much as the program's, and hangs in the release of about the
// hundredth graph of a process. So the window's opening and closing is measured against as many
// bare graphs, and both are kept to twenty, well below that.
TEST(PreviewWindow, OpeningAndClosingLeavesNoThreadHandleOrMemoryOfItsOwn)
{
    constexpr int Times = 20;
    VideoHost owner;
    const auto open = [&] {
        PreviewWindow window(owner.Handle(), {.Name = "pal", .Path = PalStream()});
        std::vector<Step> steps;
        When(
            steps, [&] { return window.Graph().Running() && window.Graph().PositionMs() > 0; },
            [&] { Key(window.Control(preview_role::PlayPause), VK_ESCAPE); }, "playing");
        RunSteps(window, std::move(steps));
        window.ShowModal();
        EXPECT_FALSE(window.Graph().Built());
    };
    // The first previews load the system's filters and start what stays for the process.
    open();
    PlayBareGraph(PalStream());
    const int threads = ThreadCount();
    ASSERT_GT(threads, 0);

    const int handlesBefore = SettledHandleCount();
    const std::size_t memoryBefore = PrivateBytes();
    for (int time = 0; time < Times; ++time)
        ASSERT_TRUE(PlayBareGraph(PalStream()));
    const int bareHandles = SettledHandleCount() - handlesBefore;
    const std::ptrdiff_t bareMemory = PrivateBytes() - memoryBefore;

    const int handlesBetween = SettledHandleCount();
    const std::size_t memoryBetween = PrivateBytes();
    for (int time = 0; time < Times; ++time)
        open();
    const int windowHandles = SettledHandleCount() - handlesBetween;
    const std::ptrdiff_t windowMemory = PrivateBytes() - memoryBetween;

    // The graphs' threads end on their own a moment after their release.
    EXPECT_TRUE(PumpUntil([&] { return ThreadCount() <= threads; }, nullptr, 5s))
        << ThreadCount() << " threads, " << threads << " before";
    // Wine's count wanders by a few handles over twenty graphs; one handle kept by each opening
    // would be twenty.
    EXPECT_LE(windowHandles, bareHandles + Times / 2) << "bare graphs kept " << bareHandles;
    // A window with its graph and buffers is several megabytes: twenty kept would be far more.
    EXPECT_LT(windowMemory, bareMemory + 16 * 1024 * 1024) << "bare graphs kept " << bareMemory;
}

// Run by ctest on a GStreamer without gstreamer1.0-libav: a valid DVD stream whose decoders the
// system lacks, as Windows 8 and later without their MPEG-2 decoder.
TEST(PreviewWithoutDecoders, AStreamWhoseDecoderIsMissingSaysSo)
{
    if (!std::getenv("SPLICORA_PREVIEW_WITHOUT_DECODERS"))
        GTEST_SKIP() << "ctest runs this with a GStreamer plug-in folder that lacks the decoders";
    VideoHost owner;
    PreviewWindow window(owner.Handle(), {.Name = "pal", .Path = PalStream()});
    EXPECT_EQ(window.Notice().Outcome(), PreviewOutcome::MissingDecoder);
    EXPECT_EQ(TextOf(window.NoticeLabel()), PreviewOutcomeText(PreviewOutcome::MissingDecoder));
    EXPECT_FALSE(window.Graph().Built());
    std::vector<Step> steps;
    When(
        steps, [&] { return IsWindowVisible(window.Handle()) != FALSE; },
        [&] {
            EXPECT_TRUE(IsWindowVisible(window.NoticeLabel()));
            EXPECT_FALSE(IsWindowEnabled(window.Control(preview_role::PlayPause)));
            Key(window.Handle(), VK_ESCAPE);
        },
        "shown");
    RunSteps(window, std::move(steps));
    window.ShowModal();
}

} // namespace
} // namespace splicora::test
