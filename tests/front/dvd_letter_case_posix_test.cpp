// SPDX-License-Identifier: GPL-3.0-or-later
// Two DVD folders, or two parts of a set, whose names differ only in letter case: the upper-case
// one is read whatever order the folder lists them in, and the other is named for the window.
#include "dvd_title_sets.h"
#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;

TEST(DvdLetterCase, UpperCaseFirstTheTwinNamed)
{
    struct Case {
        const char* What;
        std::vector<std::string> Files;
        std::string Folder;             // where the parts are read, below the disc
        std::vector<std::string> Parts; // the names read, set 1, in part order
        std::vector<DvdCaseTwin> Twins;
    };
    const Case cases[] = {
        {"two VIDEO_TS folders",
         {"video_ts/vts_01_1.vob", "VIDEO_TS/VTS_01_1.VOB", "Video_Ts/VTS_01_1.VOB"},
         "VIDEO_TS",
         {"VTS_01_1.VOB"},
         {{"VIDEO_TS", "Video_Ts", 0}, {"VIDEO_TS", "video_ts", 0}}},
        {"the upper-case folder empty: the other is read, the empty one named",
         {"video_ts/VTS_01_1.VOB", "VIDEO_TS/VIDEO_TS.IFO"},
         "video_ts",
         {"VTS_01_1.VOB"},
         {{"video_ts", "VIDEO_TS", 0}}},
        {"one part in two cases",
         {"VIDEO_TS/vts_01_1.vob", "VIDEO_TS/VTS_01_1.VOB", "VIDEO_TS/vts_01_2.vob"},
         "VIDEO_TS",
         {"VTS_01_1.VOB", "vts_01_2.vob"},
         {{"VTS_01_1.VOB", "vts_01_1.vob", 1}}},
        {"fewer lower-case letters win, then byte order",
         {"VIDEO_TS/vts_01_1.VOB", "VIDEO_TS/Vts_01_1.vob", "VIDEO_TS/vtS_01_1.VOB"},
         "VIDEO_TS",
         {"vtS_01_1.VOB"},
         {{"vtS_01_1.VOB", "vts_01_1.VOB", 1}, {"vtS_01_1.VOB", "Vts_01_1.vob", 1}}},
        {"twins in both",
         {"VIDEO_TS/VTS_01_1.VOB", "VIDEO_TS/vts_01_1.vob", "video_ts/VTS_01_1.VOB"},
         "VIDEO_TS",
         {"VTS_01_1.VOB"},
         {{"VIDEO_TS", "video_ts", 0}, {"VTS_01_1.VOB", "vts_01_1.vob", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Written in both orders, so that the order of the folder's listing cannot decide.
        for (const bool reversed : {false, true}) {
            test::TempDir disc;
            std::vector<std::string> files = c.Files;
            if (reversed)
                std::reverse(files.begin(), files.end());
            for (const std::string& name : files) {
                fs::create_directories((disc.Path() / name).parent_path());
                test::WriteBytes(test::PathText(disc.Path() / name), {1});
            }
            const DvdFolder found = FindDvdTitleSets(test::PathText(disc.Path()));
            EXPECT_EQ(found.Folder, test::PathText(disc.Path() / c.Folder));
            ASSERT_EQ(found.Sets.size(), 1u);
            std::vector<std::string> parts;
            for (const DvdPart& part : found.Sets[0].Parts)
                parts.push_back(fs::path(part.Path).filename().string());
            EXPECT_EQ(parts, c.Parts);
            EXPECT_EQ(found.CaseTwins, c.Twins);
        }
    }
}

} // namespace
} // namespace splicora
