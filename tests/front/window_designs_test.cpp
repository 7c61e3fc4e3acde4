// SPDX-License-Identifier: GPL-3.0-or-later
// The window descriptions' own rules: each table's roles, the About box's growth, the caption,
// and what start-up settles.
#include "about_lines.h"
#include "list_columns.h"
#include "program_info.h"
#include "start_up_settings.h"
#include "translations.h"
#include "window_designs.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace splicora;

// Covers every shown window design: lookup by role, bounds within the client area, and tab order.
TEST(WindowDesigns, EveryControlLiesInsideItsWindowAndTabOrderIsUnbroken)
{
    for (const WindowDesign* design : {&MainWindowDesign(), &ProgressWindowDesign(), &AboutBoxDesign(),
                                       &DvdTitleSetsDesign(), &PreviewWindowDesign()}) {
        SCOPED_TRACE(design->Name);
        for (const ControlDesign& control : design->Controls) {
            SCOPED_TRACE(control.Name);
            // Lookup by role returns this very entry, so no two controls share a role.
            EXPECT_EQ(&design->Control(control.Role), &control);
            EXPECT_GE(control.Place.Left, 0);
            EXPECT_LE(control.Place.Left + control.Place.Width, design->ClientWidth);
            EXPECT_LE(control.Place.Top + control.Place.Height, design->ClientHeight);
        }
        // Sorted by tab order, the controls must number 0, 1, 2 and so on with no gap or repeat.
        const auto tabOrder = design->TabOrder();
        for (std::size_t i = 0; i < tabOrder.size(); ++i)
            EXPECT_EQ(tabOrder[i]->TabOrder, static_cast<int>(i));
        // A role one past the last control index is refused with std::out_of_range.
        EXPECT_THROW(design->Control(static_cast<int>(design->Controls.size())), std::out_of_range);
    }
}

TEST(WindowDesigns, AboutBoxGrowsToItsWidestLineWithTheLeftMarginOnTheRight)
{
    struct Case {
        int WidestRight, Width, OkLeft;
    };
    // The width is the greater of 280 and the widest line's right edge plus the 16-pixel left
    // margin; the OK button moves by half the growth, rounding down (36 wider moves it 18, 1 wider
    // moves it 0).
    const Case cases[] = {
        {200, 280, 96}, // narrower than the box: the layout's size
        {264, 280, 96}, // exactly the margin left
        {265, 281, 96},
        {300, 316, 114}, // the button stays in the middle of the growth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.WidestRight);
        const AboutFit fit = FitAboutBox(c.WidestRight);
        EXPECT_EQ(fit.ClientWidth, c.Width);
        EXPECT_EQ(fit.OkLeft, c.OkLeft);
    }
    EXPECT_EQ(AboutLinkLeft(80), 104);
    EXPECT_EQ(AboutLinkLeft(110), 114);
}

TEST(WindowDesigns, CaptionAndAboutTextsComeFromTheFrontLayer)
{
    // Only the first two parts of the version appear, and an empty version still leaves the
    // trailing space.
    EXPECT_EQ(MainWindowCaption("1.2.3.4"), "Splicora 1.2");
    EXPECT_EQ(MainWindowCaption(""), "Splicora ");

    // Start-up settings change the global about page and language, so both are restored at the
    // end.
    const std::string savedPage = AboutPage;
    const std::uint8_t savedLanguage = LanguageIndex;
    ApplyStartUpSettings();
    EXPECT_EQ(AboutPage, ProgramAboutPage);
    const AboutLines lines = MakeAboutLines("1.2.3.4", 2024);
    EXPECT_EQ(AboutText(lines, about_role::WebLink), std::string(HomePageUrl) + "/" + ProgramAboutPage);
    EXPECT_EQ(AboutText(lines, about_role::CopyrightLine), lines.Copyright);
    EXPECT_EQ(AboutText(lines, about_role::ProgramIcon), "");
    AboutPage = savedPage;
    LanguageIndex = savedLanguage;
}

// The column widths plus two pixels of edge on each side must equal the title-set grid's width.
TEST(WindowDesigns, DvdColumnsFillTheGridInsideItsEdges)
{
    int widths = 0;
    for (const DvdColumnDesign& column : DvdColumns)
        widths += column.Width;
    // A sunken edge of two pixels on each side.
    EXPECT_EQ(widths + 4, DvdTitleSetsDesign().Control(dvd_role::TitleSetGrid).Place.Width);
}
