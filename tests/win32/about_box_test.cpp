// SPDX-License-Identifier: GPL-3.0-or-later
// F1 and the About box: layout, texts, links; the captions in the system's language.
#include "about_box.h"
#include "about_lines.h"
#include "dpi_scaling.h"
#include "messages.h"
#include "program_info.h"
#include "splicora_version.h"
#include "translations.h"
#include "window_designs.h"
#include "window_test_support.h"

#include <gtest/gtest.h>

using namespace splicora;
using namespace splicora::test;
using win32::Scale;

namespace
{

// The texts of one opened About box as the test reads them: the window caption, then the text of
// each line, both links and the OK button.
struct AboutView {
    std::string Caption, Title, Version, Freeware, Copyright, Web, Email, Ok;
};

// Presses F1 (with the given key message) on Target and reads the About box that opens; Inspect
// sees the open box first.
AboutView OpenAboutWith(ProgramWindows& Windows, UINT KeyMessage, HWND Target, int Presses = 1,
                        const std::function<void(HWND)>& Inspect = {})
{
    AboutView view;
    int opened = 0;
    // Polls until the box is visible; while it is missing or still hidden, the lambda schedules
    // itself again with RunSoon and returns without counting.
    std::function<void()> readAndClose = [&] {
        HWND box = FindWindowW(win32::AboutBoxClass, nullptr);
        if (!box || !IsWindowVisible(box)) {
            RunSoon(readAndClose, 5);
            return;
        }
        // One count per box seen, so the pump below can tell that the press it made has opened its
        // own box.
        ++opened;
        auto text = [box](int Id) {
            return TextOf(GetDlgItem(box, Id));
        };
        // The view is overwritten on every press, so with several presses the caller gets the
        // texts of the last box.
        view = {TextOf(box),
                text(win32::AboutIds[about_role::TitleLine]),
                text(win32::AboutIds[about_role::VersionLine]),
                text(win32::AboutIds[about_role::FreewareLine]),
                text(win32::AboutIds[about_role::CopyrightLine]),
                text(win32::AboutIds[about_role::WebLink]),
                text(win32::AboutIds[about_role::EmailLink]),
                text(win32::AboutIds[about_role::Ok])};
        // Inspect runs before the links are clicked and Esc is posted, so it sees the box as it
        // opened.
        if (Inspect)
            Inspect(box);
        // Both links, then Esc closes the box.
        for (int id : {win32::AboutIds[about_role::WebLink], win32::AboutIds[about_role::EmailLink]})
            SendMessageW(box, WM_COMMAND, MAKEWPARAM(id, STN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
        HWND ok = GetDlgItem(box, win32::AboutIds[about_role::Ok]);
        // Posted, not sent: the box closes from the message loop after this lambda has returned,
        // not while it is still reading.
        PostMessageW(ok, WM_KEYDOWN, VK_ESCAPE, 0);
    };
    for (int i = 0; i < Presses; ++i) {
        // The reader is scheduled before F1 is posted, so it is already waiting when the box opens
        // and runs its own loop.
        RunSoon(readAndClose, 5);
        PostMessageW(Target, KeyMessage, VK_F1, 0);
        // Waits until this press has been counted and the box is gone again; a press that opens no
        // box fails here instead of hanging.
        EXPECT_TRUE(PumpUntil([&] { return opened == i + 1 && !FindWindowW(win32::AboutBoxClass, nullptr); },
                              Windows.Main.get()));
        // Drains what is left, so the next press starts with no messages still queued.
        PumpWaiting(Windows.Main.get());
    }
    return view;
}

} // namespace

TEST(AboutBox, F1OnAnyControlOpensAFreshBoxWithTheTextsAndLinks)
{
    ProgramWindows windows;
    // With AboutPage set, the box's web link becomes HomePageUrl plus "/splicora"; it is cleared
    // afterwards so later tests see the plain home page.
    AboutPage = "splicora";
    // The main window sees F1 first: the grid and the edit box never do; Alt+F1 counts too.
    const AboutView view = OpenAboutWith(windows, WM_KEYDOWN, windows.Control(main_role::SourceGrid));
    // The second box clicks its two links as well, which is why four links are opened in all.
    OpenAboutWith(windows, WM_SYSKEYDOWN, windows.Control(main_role::TargetPath));
    AboutPage.clear();

    EXPECT_EQ(view.Caption, std::string(Translated(TextId::AboutCaption)) + "...");
    EXPECT_EQ(view.Title, ApplicationTitle);
    EXPECT_EQ(view.Version, std::string(Translated(TextId::VersionWord)) + " " + SPLICORA_VERSION_TEXT);
    EXPECT_EQ(view.Freeware, Translated(TextId::FreewareLine));
    EXPECT_EQ(
        view.Copyright.rfind(std::string(Translated(TextId::CopyrightWords)) + " " + AuthorName + " ", 0),
        0u);
    // The tail after the author's name is 4 characters: 6 is the two spaces plus those 4.
    EXPECT_EQ(view.Copyright.size(),
              std::string(Translated(TextId::CopyrightWords)).size() + std::string(AuthorName).size() + 6);
    EXPECT_EQ(view.Web, std::string(HomePageUrl) + "/splicora");
    EXPECT_EQ(view.Email, AuthorEmail);
    const std::vector<std::string> opened{std::string(HomePageUrl) + "/splicora",
                                          std::string("mailto:") + AuthorEmail};
    // The first box opened the web link and then the mail link, in that order.
    EXPECT_EQ(std::vector<std::string>(windows.Links.Opened.begin(), windows.Links.Opened.begin() + 2),
              opened);
    EXPECT_EQ(windows.Links.Opened.size(), 4u);
}

// The box in every language at 96 and 144 DPI: the controls where the table puts them (the button
// in the middle of any growth), and the widest line with as much room on its right as the icon
// has on its left. Russian runs longest.
TEST(AboutBox, FollowsTheDesignAndGrowsToItsWidestLineAt96And144Dpi)
{
    ProgramWindows windows;
    AboutPage = "splicora";
    const std::uint8_t savedIndex = LanguageIndex;
    for (std::uint8_t language = 0; language < LanguageCount; ++language) {
        LanguageIndex = language;
        // Opening the box again for each language rebuilds its texts in that language.
        OpenAboutWith(windows, WM_KEYDOWN, windows.Main->Handle(), 1, [&](HWND Box) {
            for (UINT dpi : {96u, 144u}) {
                SCOPED_TRACE("language " + std::to_string(language));
                MoveToDpi(Box, dpi);
                const WindowDesign& design = AboutBoxDesign();
                // The right edge of the widest line that is sized to its text, in pixels at this
                // DPI.
                int widest = 0;
                for (const ControlDesign& control : design.Controls)
                    if (control.FitsText)
                        widest = std::max<int>(widest,
                                               PlaceOf(GetDlgItem(Box, win32::AboutIds[control.Role])).right);
                // FitAboutBox works in 96-DPI units, so the edge is unscaled first; it returns the
                // client width and where OK goes.
                const AboutFit fit = FitAboutBox(win32::Unscale(widest, dpi));
                ExpectClientSize(Box, fit.ClientWidth, design.ClientHeight, dpi);
                // Every control must sit where the table puts it, except OK, whose left edge comes
                // from the fit.
                ExpectDesign(Box, design, win32::AboutIds, dpi, [&](const ControlDesign& Control) {
                    DesignPlace place = Control.Place;
                    if (Control.Role == about_role::Ok)
                        place.Left = fit.OkLeft;
                    return place;
                });
                RECT client;
                GetClientRect(Box, &client);
                // The icon's left offset, scaled, is the margin the widest line must keep on its
                // right.
                const int margin = Scale(design.Control(about_role::ProgramIcon).Place.Left, dpi);
                EXPECT_LE(widest, client.right - margin);
                // Only a box that grew beyond the table's width must end its widest line exactly
                // at that margin; 2 pixels allow for rounding.
                if (client.right > Scale(design.ClientWidth, dpi)) {
                    EXPECT_NEAR(widest, client.right - margin, 2);
                }
            }
        });
    }
    // Restores the language for the tests that follow.
    LanguageIndex = savedIndex;
    AboutPage.clear();
}

TEST(AboutBox, MainWindowLinkOpensTheHomePage)
{
    ProgramWindows windows;
    HWND link = windows.Control(main_role::HomePageLink);
    // A click on the link is sent to the main window as a STN_CLICKED command.
    SendMessageW(windows.Main->Handle(), WM_COMMAND,
                 MAKEWPARAM(win32::MainIds[main_role::HomePageLink], STN_CLICKED),
                 reinterpret_cast<LPARAM>(link));
    // AboutPage is empty here, so exactly the bare home page is opened.
    EXPECT_EQ(windows.Links.Opened, std::vector<std::string>{HomePageUrl});
    EXPECT_EQ(TextOf(link), HomePageUrl);
}

// Run once per LANG by ctest: Wine takes the system language from it.
TEST(Language, CaptionsFollowTheSystemLanguage)
{
    struct Expected {
        const char* LangPrefix;
        const char* ErrorCaption;
        const char* AboutCaption;
    };
    // Each row is chosen when LANG starts with its prefix; an unset LANG counts as "C".
    const Expected table[] = {
        {"de", "Fehler", "Über das Programm..."},
        {"ru", "Ошибка", "О программе..."},
        {"C", "Error", "About..."},
    };
    const char* lang = getenv("LANG");
    const std::string language = lang ? lang : "C";
    const Expected* expected = nullptr;
    // The loop does not stop at a match, so when several prefixes match, the last matching row
    // wins.
    for (const auto& row : table)
        if (language.rfind(row.LangPrefix, 0) == 0)
            expected = &row;
    // Any other language fails here rather than being checked against the wrong texts.
    ASSERT_NE(expected, nullptr) << language;

    const std::uint8_t savedIndex = LanguageIndex;
    // DetectLanguage sets LanguageIndex from the system; the saved index is put back once the box
    // has been read.
    DetectLanguage();
    ProgramWindows windows(false, true);
    std::string caption;
    // Answers the error box that the merge click below is expected to show: it records the caption
    // and presses OK.
    DialogAnswers answers({[&](HWND box) {
        caption = TextOf(box);
        PressButton(box, IDOK);
    }});
    windows.Click(main_role::MergeFiles);
    const AboutView view = OpenAboutWith(windows, WM_KEYDOWN, windows.Main->Handle());
    LanguageIndex = savedIndex;

    EXPECT_EQ(caption, expected->ErrorCaption);
    EXPECT_EQ(view.Caption, expected->AboutCaption);
}
