// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's buttons as both front ends run them: which operation each role starts.
#include "front_fakes.h"
#include "main_buttons.h"
#include "test_support.h"
#include "window_designs.h"

#include <gtest/gtest.h>

namespace splicora
{
namespace
{

// Keeps the target text and records each merge it is asked to start instead of running one.
class FakeMainWindow : public MainWindowPort
{
public:
    std::string Target;
    std::vector<std::pair<PathList, std::string>> Merges;

    std::string TargetText() override { return Target; }
    void SetTargetText(const std::string& Text) override { Target = Text; }
    void StartMerge(const PathList& Files, const std::string& Target) override
    {
        Merges.emplace_back(Files, Target);
    }
};

// The members are built in the order they are declared, and each is built from those above it: the
// intake over the list and the fake ports, the DVD intake over the intake, and the buttons over
// all of them and the window.
struct MainButtonsTest : ::testing::Test {
    test::FakePorts Ports;
    SourceList List;
    SourceIntake Intake{List, Ports.Dialogs, Ports.Boxes, Ports.Collation};
    test::FakeTitleSets TitleSets;
    DvdIntake Dvds{Intake, Ports.Dialogs, Ports.Boxes, TitleSets};
    FakeMainWindow Window;
    MainButtons Buttons{List, Intake, Dvds, Ports.Bundle, Window};
    test::TempDir Dir;

    // a, b and c in the list, b current.
    void ListThree()
    {
        // The three files get 10 pattern bytes each, so the intake finds them on disk.
        for (const char* name : {"a.vob", "b.vob", "c.vob"})
            test::WriteBytes(Dir.File(name), test::Pattern(10, 1));
        Intake.AddSourceFiles({Dir.File("a.vob"), Dir.File("b.vob"), Dir.File("c.vob")});
        List.SetRow(2);
    }
};

TEST_F(MainButtonsTest, ListButtonsRunTheListsOperations)
{
    struct Case {
        int Role;
        PathList Expected;
    };
    for (const Case& test :
         {Case{main_role::MoveUp, {"b.vob", "a.vob", "c.vob"}},
          Case{main_role::MoveDown, {"a.vob", "c.vob", "b.vob"}},
          Case{main_role::RemoveFile, {"a.vob", "c.vob"}}, Case{main_role::ClearList, {}}}) {
        // Clearing first lets each case start from the same three rows, whatever the case before
        // it left.
        List.ClearList();
        ListThree();
        EXPECT_TRUE(Buttons.Click(test.Role));
        PathList names;
        for (const std::string& file : List.CollectSourceFiles())
            names.push_back(file.substr(file.size() - 5));
        EXPECT_EQ(names, test.Expected) << test.Role;
    }
}

TEST_F(MainButtonsTest, IntakeButtonsOpenTheirDialogs)
{
    EXPECT_TRUE(Buttons.Click(main_role::AddFiles));
    EXPECT_TRUE(Buttons.Click(main_role::AddFolder));
    EXPECT_TRUE(Buttons.Click(main_role::AddDvd));
    ASSERT_EQ(Ports.Dialogs.ShownDialogs.size(), 3u);
    EXPECT_EQ(Ports.Dialogs.ShownDialogs[0].DialogKind, test::FakeDialogs::Kind::Open);
    EXPECT_EQ(Ports.Dialogs.ShownDialogs[1].DialogKind, test::FakeDialogs::Kind::Folder);
    EXPECT_EQ(Ports.Dialogs.ShownDialogs[2].DialogKind, test::FakeDialogs::Kind::Folder);
}

TEST_F(MainButtonsTest, BrowseSetsTheTargetOnlyWhenAFileIsChosen)
{
    Window.Target = "before";
    // The first answer is empty, so the first dialog acts as cancelled and leaves the target as it
    // was; the second answer is the file that gets chosen.
    Ports.Dialogs.Answers = {{}, {"/videos/joined.mpg"}};
    EXPECT_TRUE(Buttons.Click(main_role::BrowseTarget));
    EXPECT_EQ(Window.Target, "before");
    EXPECT_TRUE(Buttons.Click(main_role::BrowseTarget));
    EXPECT_EQ(Window.Target, "/videos/joined.mpg");
    // ShownDialogs[1] is the second Browse dialog, the one that returned a file.
    EXPECT_EQ(Ports.Dialogs.ShownDialogs[1].Settings.Filters, TargetDialogSettings().Filters);
}

TEST_F(MainButtonsTest, MergeChecksTheTargetTextThenStartsTheJob)
{
    EXPECT_TRUE(Buttons.Click(main_role::MergeFiles));
    // With neither a target nor any files, the click shows one error box and starts nothing.
    ASSERT_EQ(Ports.Boxes.Take().size(), 1u); // "Target file is not specified"
    ListThree();
    // The blanks around the target are trimmed before the merge starts.
    Window.Target = " " + Dir.File("joined.mpg") + " ";
    EXPECT_TRUE(Buttons.Click(main_role::MergeFiles));
    ASSERT_EQ(Window.Merges.size(), 1u);
    EXPECT_EQ(Window.Merges[0].first, List.CollectSourceFiles());
    EXPECT_EQ(Window.Merges[0].second, Dir.File("joined.mpg"));
    EXPECT_TRUE(Ports.Boxes.Take().empty());
}

TEST_F(MainButtonsTest, ControlsThatAreNoButtonsStartNothing)
{
    ListThree();
    // Click returns false for controls that have a role but no operation, and changes neither the
    // list nor the dialogs.
    for (int role : {main_role::SourceGrid, main_role::TargetPath, main_role::HomePageLink})
        EXPECT_FALSE(Buttons.Click(role)) << role;
    EXPECT_EQ(List.CollectSourceFiles().size(), 3u);
    EXPECT_TRUE(Ports.Dialogs.ShownDialogs.empty());
}

} // namespace
} // namespace splicora
