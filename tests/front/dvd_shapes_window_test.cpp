// SPDX-License-Identifier: GPL-3.0-or-later
// "Add DVD" on the discs whose longest title set is not the film (trailers ahead of it, a decoy
// loop, a film chained over three titles, a series, the film in set 9 over three VOB files): the
// window checks the main feature's titles and notes what matters, and OK with those checks adds
// one row whose join holds the film's clips and nothing else.
#include "box_recorder.h"
#include "dvd_intake.h"
#include "dvd_shapes_support.h"
#include "front_fakes.h"

#include <gtest/gtest.h>

namespace splicora
{
namespace
{

class DvdShapesWindowTest : public ::testing::Test, protected test::FakeFront
{
};

TEST_F(DvdShapesWindowTest, TheMainFeatureCheckedNotedAndJoinedAsItsClips)
{
    struct Case {
        const char* Shape;
        // Notes expected on rows, by title number.
        std::vector<std::pair<int, std::string>> Notes;
    };
    const Case cases[] = {
        {"trailers", {{1, ""}, {2, ""}, {3, ""}}},
        {"decoy", {{1, "plays a 2 s piece 30 times"}}},
        {"chained", {{1, ""}, {2, "continues in titles 3\u20134"}, {3, "continues in title 4"}, {4, ""}}},
        {"series", {}},
        {"set9", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Shape);
        const auto shape = test::ReadDvdShape(c.Shape);
        if (!shape)
            GTEST_SKIP() << test::NoDvdShapes;
        Titles.ShownWindows.clear();
        List.ClearList();
        Dvd.AddDvdFolder(shape->Folder);
        ASSERT_EQ(Titles.ShownWindows.size(), 1u);
        const DvdWindowRows& shown = Titles.ShownWindows[0];
        ASSERT_EQ(shown.Rows.size(), shape->TitleClips.size());
        std::vector<int> checked;
        for (std::size_t i = 0; i < shown.Rows.size(); ++i) {
            EXPECT_EQ(shown.Rows[i].Title, static_cast<int>(i) + 1);
            if (shown.Checked[i])
                checked.push_back(shown.Rows[i].Title);
        }
        std::vector<int> mainInOrder = shape->MainFeature;
        std::sort(mainInOrder.begin(), mainInOrder.end());
        EXPECT_EQ(checked, mainInOrder);
        ASSERT_FALSE(checked.empty());
        EXPECT_EQ(shown.Rows[static_cast<std::size_t>(shown.CurrentRow)].Title, checked.front());
        for (const auto& [title, note] : c.Notes)
            EXPECT_EQ(shown.Rows[static_cast<std::size_t>(title - 1)].Texts[dvd_column::Note], note) << title;

        // One row: the film, named for its titles; its join is its clips, sector for sector.
        const std::vector<std::string> expectedNames{TitleSourceName(shape->VideoTs, shape->MainFeature)};
        const MergeSources sources = List.CollectSources();
        ASSERT_EQ(sources.size(), 1u);
        EXPECT_EQ(sources[0].Name, expectedNames[0]);
        EXPECT_TRUE(Boxes.Take().empty());
        std::vector<std::string> clips;
        for (const int title : shape->MainFeature)
            for (const std::string& clip : shape->TitleClips.at(title))
                clips.push_back(clip);
        test::TempDir out;
        const std::string target = out.File("film.mpg");
        EXPECT_EQ(test::BoxesOfMerge({sources, target}).substr(0, 12), "information ");
        EXPECT_EQ(test::DifferenceFromClips(target, clips), "");
    }
}

} // namespace
} // namespace splicora
