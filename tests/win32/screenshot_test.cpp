// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the Windows program for the README, taken by `make screenshot-windows` under Xvfb
// (Wine's X11 driver); skipped in the ordinary runs.
#include "about_box.h"
#include "about_lines.h"
#include "dvd_shapes_support.h"
#include "dvd_test_support.h"
#include "dvd_window.h"
#include "preview_window.h"
#include "wide_text_win32.h"
#include "window_test_support.h"

#include <commctrl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace splicora;
using namespace splicora::test;

namespace
{

// The variable's value, or an empty string when it is unset; every test here takes empty as the
// sign to skip.
std::string PictureFolder()
{
    const char* folder = std::getenv("SPLICORA_SCREENSHOT_DIR");
    return folder ? folder : "";
}

// Asks the script that runs this test to photograph Window, frame included, from the X screen
// (Wine's own read-back of the screen misses text), and handles messages until it has.
void SaveWindowPicture(HWND Window, const std::string& Name)
{
    // Repaints the frame and all children at once, so the photograph shows what the window holds
    // now rather than a paint still waiting.
    RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    RECT frame;
    GetWindowRect(Window, &frame);
    const std::filesystem::path folder(win32::Widen(PictureFolder()));
    {
        // Written in its own scope so the stream is flushed and closed before the rename. The line
        // is the name, then left, top, width and height of the frame, for example
        // "windows-main-window 10 20 800 600".
        std::ofstream request(folder / "request.tmp");
        request << Name << ' ' << frame.left << ' ' << frame.top << ' ' << frame.right - frame.left << ' '
                << frame.bottom - frame.top << '\n';
    }
    // The rename makes the finished request appear at once under the name the script watches, so
    // it never reads a half-written file.
    std::filesystem::rename(folder / "request.tmp", folder / "request");
    // Messages keep being handled while the script photographs the window; the wait ends when Name
    // plus ".png" appears, or fails after 30 seconds.
    EXPECT_TRUE(PumpUntil([&] { return std::filesystem::exists(folder / (Name + ".png")); }, nullptr,
                          std::chrono::seconds(30)));
}

} // namespace

TEST(Screenshots, MainWindowProgressWindowAndAboutBox)
{
    if (PictureFolder().empty())
        GTEST_SKIP() << "SPLICORA_SCREENSHOT_DIR names the folder for the pictures";
    ProgramWindows windows;
    WorkFolder folder("C:\\"); // short paths in the pictures
    std::vector<std::string> files;
    // Sizes grow by 3 MiB from file to file: i = 1 gives 43 MiB and i = 5 gives 55 MiB.
    for (int i = 1; i <= 5; ++i)
        files.push_back(folder.Write("DVD\\VIDEO_TS\\VTS_01_" + std::to_string(i) + ".VOB",
                                     (40 + 3 * i) * 1024 * 1024, 0));
    // The queued answer is what the open dialog returns when Add Files is clicked next.
    windows.Dialogs.Answers.push_back(files);
    windows.Click(main_role::AddFiles);
    windows.SetTarget(folder.File("DVD\\joined.mpg"));
    // Selects and focuses the second row (index 1), so the picture shows a highlighted row.
    ListView_SetItemState(windows.Control(main_role::SourceGrid), 1, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    PumpWaiting();
    SaveWindowPicture(windows.Main->Handle(), "windows-main-window");

    HWND merge = windows.Merge->Handle();
    // Armed before the Merge click. Once the total bar reads 45 or more, the window is
    // photographed and Cancel is clicked, which ends the merge.
    RunWhen(
        [&] {
            return SendDlgItemMessageW(merge, win32::MergeIds[progress_role::TotalBar], PBM_GETPOS, 0, 0) >=
                   45;
        },
        [&] {
            SaveWindowPicture(merge, "windows-progress-window");
            SendDlgItemMessageW(merge, win32::MergeIds[progress_role::Cancel], BM_CLICK, 0, 0);
        });
    windows.Click(main_role::MergeFiles);

    // Set only for this capture and cleared at the end, so later tests do not see it.
    AboutPage = "splicora";
    bool taken = false;
    RunWhen([] { return FindWindowW(win32::AboutBoxClass, nullptr) != nullptr; },
            [&] {
                HWND box = FindWindowW(win32::AboutBoxClass, nullptr);
                SaveWindowPicture(box, "windows-about-box");
                taken = true;
                // Escape is posted to the OK button to close the box. The wait below needs the box
                // gone as well as the picture taken.
                PostMessageW(GetDlgItem(box, win32::AboutIds[about_role::Ok]), WM_KEYDOWN, VK_ESCAPE, 0);
            });
    // F1 in the main window opens the about box, which the RunWhen above is waiting for.
    PostMessageW(windows.Main->Handle(), WM_KEYDOWN, VK_F1, 0);
    EXPECT_TRUE(
        PumpUntil([&] { return taken && !FindWindowW(win32::AboutBoxClass, nullptr); }, windows.Main.get()));
    AboutPage.clear();
}

TEST(Screenshots, DvdWindow)
{
    if (PictureFolder().empty())
        GTEST_SKIP() << "SPLICORA_SCREENSHOT_DIR names the folder for the pictures";
    ProgramWindows windows;
    // The tests' disc of a film chained over three titles where the script wrote it, so that the
    // checks and notes of a chain show; else the tests' dvdauthor disc; else a short warning, the
    // movie in three parts and an extra, listed by their files.
    WorkFolder folder("C:\\");
    // Picks the first source that exists: the chained disc's VIDEO_TS, then the fixture folder.
    // The files are written only when neither is there.
    const auto chained = ReadDvdShape("chained");
    const auto fixture = chained ? std::optional<std::string>(chained->VideoTs) : DvdFixtureFolder();
    // Title 1 is a 2 MiB part, title 2 the movie in three parts (48 + 48 + 20 MiB), and title 3 a
    // 9 MiB extra.
    const std::pair<const char*, std::size_t> parts[] = {{"VTS_01_1.VOB", 2 * 1024 * 1024},
                                                         {"VTS_02_1.VOB", 48 * 1024 * 1024},
                                                         {"VTS_02_2.VOB", 48 * 1024 * 1024},
                                                         {"VTS_02_3.VOB", 20 * 1024 * 1024},
                                                         {"VTS_03_1.VOB", 9 * 1024 * 1024}};
    if (!fixture)
        for (const auto& [name, size] : parts)
            folder.Write(std::string("DVD\\VIDEO_TS\\") + name, size, 0);
    windows.Dialogs.Answers.push_back({fixture ? *fixture : folder.File("DVD")});
    bool taken = false;
    // Armed before Add DVD is clicked. Escape on the title grid closes the DVD window, and `taken`
    // is checked once the click returns.
    RunWhen([] { return FindWindowW(win32::DvdWindowClass, nullptr) != nullptr; },
            [&] {
                HWND window = FindWindowW(win32::DvdWindowClass, nullptr);
                SaveWindowPicture(window, "windows-dvd-window");
                taken = true;
                PostMessageW(GetDlgItem(window, win32::DvdIds[dvd_role::TitleGrid]), WM_KEYDOWN, VK_ESCAPE,
                             0);
            });
    windows.Click(main_role::AddDvd);
    EXPECT_TRUE(taken);
}

TEST(Screenshots, PreviewWindow)
{
    // Both variables are needed: the folder for the pictures and the folder holding pal_16-9.vob.
    const char* streams = std::getenv("SPLICORA_PREVIEW_STREAMS");
    if (PictureFolder().empty() || !streams)
        GTEST_SKIP() << "SPLICORA_SCREENSHOT_DIR names the folder for the pictures, SPLICORA_PREVIEW_STREAMS "
                        "the streams";
    ProgramWindows windows;
    WorkFolder folder("C:\\");
    const std::string file = folder.File("VTS_01_1.VOB");
    std::filesystem::copy_file(win32::Widen(std::string(streams) + "/pal_16-9.vob"), win32::Widen(file));
    // Added as a dropped file rather than through a dialog, so no dialog answer has to be queued.
    windows.Main->Intake().AddDroppedPaths({file});
    bool taken = false;
    // Waits until the preview is visible and its time text begins "0:00:01".
    RunWhen(
        [] {
            HWND preview = FindWindowW(win32::PreviewWindowClass, nullptr);
            // Paused a second and a half in, the time text showing it.
            return preview && IsWindowVisible(preview) &&
                   TextOf(GetDlgItem(preview, win32::PreviewIds[preview_role::TimeText]))
                       .starts_with("0:00:01");
        },
        [&] {
            HWND preview = FindWindowW(win32::PreviewWindowClass, nullptr);
            HWND play = GetDlgItem(preview, win32::PreviewIds[preview_role::PlayPause]);
            // The click pauses playback. The photograph is taken 700 ms later, and Escape then
            // closes the preview so the Preview click can return.
            SendMessageW(play, BM_CLICK, 0, 0);
            RunSoon(
                [&taken, preview, play] {
                    SaveWindowPicture(preview, "windows-preview-window");
                    taken = true;
                    PostMessageW(play, WM_KEYDOWN, VK_ESCAPE, 0);
                },
                700);
        });
    windows.Click(main_role::Preview);
    EXPECT_TRUE(taken);
}
