// SPDX-License-Identifier: GPL-3.0-or-later
// Adding files: the dialog's batch, the folder scan, a drop, the probe's texts, files that are
// missing or cannot be read, and a name that is not UTF-8.
#include "file_io.h"
#include "front_fakes.h"
#include "intake.h"
#include "io_outcome.h"
#include "messages.h"
#include "mpeg_streams.h"
#include "path_batch.h"
#include "platform.h"
#include "quantity_texts.h"
#include "source_list.h"
#include "test_support.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;

// Each test gets its own List, Intake, Dialogs, Boxes and Collation through test::FakeFront, and
// its own temporary folder dir, under which the helpers below name files.
class IntakeTest : public ::testing::Test, protected test::FakeFront
{
protected:
    std::string File(const std::string& Name) const { return dir.File(Name); }
    // Writes Size pattern bytes, 5 by default; the probe reads no stream in such a file, so its
    // probe columns show "?".
    void Plain(const std::string& Name, std::size_t Size = 5)
    {
        test::WriteBytes(File(Name), test::Pattern(Size, 2));
    }

    // Starts at row 1 and stops before RowCount(), so it gives the data rows only; a list with no
    // files still gives {""}, its one blank row, as the tests below expect.
    std::vector<std::string> Column(int Col) const
    {
        std::vector<std::string> texts;
        for (int r = 1; r < List.RowCount(); ++r)
            texts.push_back(List.Cell(Col, r));
        return texts;
    }
    // Names is taken by value and rewritten in place, so the caller's order is kept and each name
    // becomes its full path in dir.
    std::vector<std::string> Files(std::vector<std::string> Names) const
    {
        for (std::string& name : Names)
            name = File(name);
        return Names;
    }

    test::TempDir dir;
};

// Each case is sorted from its given order and from the reverse, which shows that the result does
// not depend on where a path started: ties under the collation are broken by the exact text.
TEST(PathBatch, SortsByTheCollationThenByExactText)
{
    test::FakeCollation collation;
    struct Case {
        std::vector<std::string> Given;
        std::vector<std::string> Sorted;
    };
    // In the third case the collation calls a.vob and A.vob equal, and a01.vob and a1.vob equal;
    // the exact text then puts "A" before "a" and "a01" before "a1", since '0' sorts before '1'.
    const Case cases[] = {
        {{"c.vob", "A.vob", "b.VOB"}, {"A.vob", "b.VOB", "c.vob"}},
        {{"clip10.vob", "clip2.vob", "clip1.vob"}, {"clip1.vob", "clip2.vob", "clip10.vob"}},
        // Paths the collation calls equal still come out in one defined order.
        {{"a.vob", "A.vob", "a01.vob", "a1.vob"}, {"A.vob", "a.vob", "a01.vob", "a1.vob"}},
        {{"/m/b/x.vob", "/m/a/y.vob", "/m/A/x.vob"}, {"/m/A/x.vob", "/m/a/y.vob", "/m/b/x.vob"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> paths = c.Given;
        SortPaths(paths, collation);
        EXPECT_EQ(paths, c.Sorted);
        paths.assign(c.Given.rbegin(), c.Given.rend());
        SortPaths(paths, collation);
        EXPECT_EQ(paths, c.Sorted);
    }
    // Only the exact repeat of b.vob goes; a.vob and A.vob differ in text, so both stay.
    std::vector<std::string> scanned{"b.vob", "A.vob", "b.vob", "a.vob"};
    SortPathsDroppingDuplicates(scanned, collation);
    EXPECT_EQ(scanned, (std::vector<std::string>{"A.vob", "a.vob", "b.vob"}));
}

TEST_F(IntakeTest, DialogBatchIsSorted)
{
    for (const char* name : {"c.vob", "A.vob", "b.VOB"})
        Plain(name, 10);
    // The fake open dialog returns this batch, unsorted, on its next show.
    Dialogs.Answers.push_back(Files({"c.vob", "A.vob", "b.VOB"}));
    Intake.AddFiles();

    EXPECT_EQ(Column(source_column::FileName), Files({"A.vob", "b.VOB", "c.vob"}));
    EXPECT_EQ(Column(source_column::FileSize), std::vector<std::string>(3, FormatByteSize(10)));
    // Row 3 is the last of the three rows added.
    EXPECT_EQ(List.Row(), 3);
    ASSERT_EQ(Dialogs.ShownDialogs.size(), 1u);
    const auto& shown = Dialogs.ShownDialogs[0];
    EXPECT_EQ(shown.DialogKind, test::FakeDialogs::Kind::Open);
    EXPECT_EQ(shown.Settings.FilterIndex, 0);
    EXPECT_EQ(shown.Settings.Filters, (std::vector<FileFilter>{{"VOB Files (*.VOB)", "*.VOB"},
                                                               {"MPG Files (*.MPG)", "*.MPG"},
                                                               {"MPEG Files (*.MPEG)", "*.MPEG"},
                                                               {"All files", "*.*"}}));
    // The target dialog offers the same four filters but starts on index 1, the MPG entry, while
    // the open dialog starts on VOB.
    EXPECT_EQ(TargetDialogSettings().Filters, shown.Settings.Filters);
    EXPECT_EQ(TargetDialogSettings().FilterIndex, 1);
}

// With no answers queued, both dialogs act as cancelled: each is shown, but no row is added and no
// box appears.
TEST_F(IntakeTest, CancelledDialogsChangeNothing)
{
    Intake.AddFiles();
    Intake.AddFolder();
    EXPECT_EQ(Column(source_column::FileName), std::vector<std::string>{""});
    EXPECT_EQ(Dialogs.ShownDialogs.size(), 2u);
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(IntakeTest, ProbeTexts)
{
    ASSERT_TRUE(test::WriteMpegFile(File("1 pal.vob")));
    ASSERT_TRUE(test::WriteMpegFile(File("2 ntsc.mpg"), {720, 480, "4:3", "30000/1001"}));
    Plain("3 plain.mpeg", 3000);

    // The names start with 1, 2 and 3, so the sorted batch is the reverse of this order and the
    // expected columns follow the names.
    Intake.AddSourceFiles(Files({"3 plain.mpeg", "2 ntsc.mpg", "1 pal.vob"}));

    EXPECT_EQ(Column(source_column::Resolution), (std::vector<std::string>{"720x576", "720x480", "?"}));
    EXPECT_EQ(Column(source_column::AspectRatio), (std::vector<std::string>{"16:9", "4:3", "?"}));
    // 30000/1001 is about 29.97, which the text rounds to two decimals.
    EXPECT_EQ(Column(source_column::FrameRate), (std::vector<std::string>{"25 fps", "29.97 fps", "?"}));
    // The samples carry a maximum of 6 Mbit/s: 15000 units of 400 bit/s.
    EXPECT_EQ(Column(source_column::BitRate), (std::vector<std::string>{"6000 kbps", "6000 kbps", "?"}));
    EXPECT_EQ(Column(source_column::FileSize)[2], FormatByteSize(3000));
    // The size of a written MPEG file is read back from disk, since the sample's length is not
    // fixed here.
    EXPECT_EQ(Column(source_column::FileSize)[0], FormatByteSize(GetFileSize64(File("1 pal.vob"))));
}

TEST_F(IntakeTest, FolderTree)
{
    fs::create_directories(dir.Path() / "tree" / "sub");
    // The extension vob, mpg or mpeg counts in any letter case, in a subfolder, on a name starting
    // with a dot, and even as the whole name ".vob".
    std::vector<std::string> accepted{"tree/x.VOB",  "tree/y.Mpg",  "tree/z.mpeg",
                                      "tree/.w.vob", "tree/.vob",   "tree/sub/v.mpg",
                                      "tree/a.vob",  "tree/a1.vob", "tree/a01.vob"};
    // Two names that differ only in letter case are two files where names are bytes.
    if (!test::IsWindows())
        accepted.push_back("tree/A.vob");
    // Refused: another extension after .vob, m2v and mpe, and names such as "vob" that have no
    // dot.
    const std::vector<std::string> refused{"tree/x.vob.bak", "tree/x.m2v", "tree/x.mpe", "tree/vob",
                                           "tree/sub/mpg"};
    for (const auto& name : accepted)
        Plain(name);
    for (const auto& name : refused)
        Plain(name);
    if (!test::IsWindows()) {
        // A link back to an ancestor: the walk must end, and meet each file once.
        fs::create_directory_symlink(dir.Path() / "tree", dir.Path() / "tree" / "sub" / "loop");
    }
    // The scan reports paths with the platform's delimiter, so the expected paths swap '/' for it
    // and are sorted with the same collation the intake uses.
    const char delimiter = platform::PathDelimiter();
    std::vector<std::string> expected;
    for (std::string name : accepted) {
        std::replace(name.begin(), name.end(), '/', delimiter);
        expected.push_back(File(name));
    }
    SortPaths(expected, Collation);

    // Blanks and control characters around the folder are trimmed.
    Dialogs.Answers.push_back({"  " + File("tree") + " \t"});
    Intake.AddFolder();

    EXPECT_EQ(Column(source_column::FileName), expected);
    EXPECT_EQ(Dialogs.ShownDialogs.at(0).DialogKind, test::FakeDialogs::Kind::Folder);
    EXPECT_TRUE(Boxes.Shown.empty());
}

// A blank answer trims to nothing and a missing folder scans to nothing; neither adds a row or
// shows a box.
TEST_F(IntakeTest, BlankOrMissingFolderAddsNothing)
{
    for (const std::string& folder : {std::string("   "), File("missing")}) {
        Dialogs.Answers.push_back({folder});
        Intake.AddFolder();
    }
    EXPECT_EQ(Column(source_column::FileName), std::vector<std::string>{""});
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(IntakeTest, DropIsOneSortedBatchOfFilesAndScannedFolders)
{
    fs::create_directories(dir.Path() / "d" / "sub");
    for (const char* name : {"b.vob", "d/a.mpg", "d/sub/c.VOB", "d/notes.txt", "e.txt"})
        Plain(name);
    std::vector<std::string> expected{File("b.vob"), File("d/a.mpg"), File("d/sub/c.VOB"), File("e.txt")};
    const char delimiter = platform::PathDelimiter();
    // Only the part after dir is rewritten, because dir.File("") already gives the folder in the
    // platform's own form.
    for (std::string& path : expected)
        std::replace(path.begin() + static_cast<std::ptrdiff_t>(dir.File("").size()), path.end(), '/',
                     delimiter);
    SortPaths(expected, Collation);

    Intake.AddDroppedPaths({File("e.txt"), File("d"), File("b.vob")});

    // A dropped file is taken whatever its extension; a folder gives its accepted files.
    EXPECT_EQ(Column(source_column::FileName), expected);
    // Four rows were added, so the last of them, row 4, is current.
    EXPECT_EQ(List.Row(), 4);
    EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(IntakeTest, BatchGoesOnPastFilesThatFailAndOneBoxNamesThem)
{
    for (const char* name : {"x.vob", "y.vob", "z.vob", "a.vob", "c.vob", "e.vob"})
        Plain(name, 100);
    std::vector<std::string> batch = Files({"e.vob", "c.vob", "b.vob", "a.vob"});
    // x, y and z are in the list already; the sorted batch goes in after y, the current row, which
    // moves z to the end.
    std::vector<std::string> expected = Files({"x.vob", "y.vob", "a.vob", "c.vob", "e.vob", "z.vob"});
    // Each file with what became of it.
    std::string boxText =
        "The specified file was not found.\r\n" + File("b.vob") + "\r\n" + english::FileNotAdded;
    int failedRow = 0;
    // The unreadable file is only tried where one can be made. It sorts between c and e (index 4),
    // and, counting data rows from 1, it is row 5.
    if (test::MakeUnreadableFile(File("d.vob"))) {
        batch.push_back(File("d.vob"));
        expected.insert(expected.begin() + 4, File("d.vob"));
        boxText += "\r\n\r\nFile access denied.\r\n" + File("d.vob") + "\r\n" + english::FileKeptUnknown;
        failedRow = 5;
    }
    // A link to nothing counts as missing.
    std::error_code noLinks;
    // The error is ignored: whether or not the dangling link is made, b.vob cannot be opened and
    // counts as missing.
    fs::create_symlink(dir.Path() / "gone.vob", dir.Path() / "b.vob", noLinks);
    Intake.AddSourceFiles(Files({"x.vob", "y.vob", "z.vob"}));
    List.SetRow(2);

    // A drop, as in a file manager: the missing file sorts between the good ones.
    Intake.AddDroppedPaths(batch);

    // The missing file gets no row; the rest land as one block below the current row.
    EXPECT_EQ(Column(source_column::FileName), expected);
    // The current row ends on the last row of the added block, just above z: with d.vob there are
    // seven rows and e.vob is row 6.
    EXPECT_EQ(List.Row(), static_cast<int>(expected.size()) - 1);
    if (failedRow) {
        // The unreadable file keeps its row: path, size, "?" in the other cells.
        EXPECT_NE(Column(source_column::FileSize)[failedRow - 1], "");
        // The probe columns run from Resolution to BitRate in one range.
        for (int col = source_column::Resolution; col <= source_column::BitRate; ++col)
            EXPECT_EQ(Column(col)[failedRow - 1], "?");
    }
    // Take hands over the boxes shown so far; all the failures of the batch share this one box.
    const auto boxes = Boxes.Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Kind, BoxKind::StandardError);
    EXPECT_EQ(boxes[0].Caption, "Splicora");
    EXPECT_EQ(boxes[0].Text, boxText);
}

TEST_F(IntakeTest, AddSourceFileThrowsNamingTheFile)
{
    // A single file reports its failure by throwing an IO error that carries the code and the
    // path, instead of showing a box.
    const auto error = test::IoErrorOf([&] { Intake.AddSourceFile(File("missing.vob")); });
    ASSERT_TRUE(error) << "no error";
    EXPECT_EQ(error->Code(), IoCode::FileNotFound);
    EXPECT_EQ(error->Path(), File("missing.vob"));
    EXPECT_EQ(Column(source_column::FileName), std::vector<std::string>{""}) << "no row for a missing file";
}

TEST_F(IntakeTest, NameThatIsNotUtf8IsAddedLikeAnyOther)
{
    if (test::IsWindows())
        GTEST_SKIP() << "Windows names are UTF-16";
    // Byte 0xFF never occurs in UTF-8.
    const std::string odd = "clip\xff.vob";
    ASSERT_TRUE(test::WriteMpegFile(File(odd)));
    fs::create_directory(dir.Path() / "folder");
    // 0xFE is not UTF-8 either; this file is found by the folder scan, not given by name.
    test::WriteBytes(File("folder/\xfe.vob"), test::Pattern(77, 3));

    Intake.AddSourceFiles({File(odd)});
    Intake.AddSourceFolder(File("folder"));

    EXPECT_EQ(Column(source_column::FileName), Files({odd, "folder/\xfe.vob"}));
    EXPECT_EQ(Column(source_column::FileSize),
              (std::vector<std::string>{FormatByteSize(GetFileSize64(File(odd))), FormatByteSize(77)}));
    EXPECT_NE(Column(source_column::FileSize)[0], FormatByteSize(-1));
    // The probe opened the file by its non-UTF-8 name.
    EXPECT_EQ(Column(source_column::Resolution)[0], "720x576");
    EXPECT_EQ(List.CollectSourceFiles(), Files({odd, "folder/\xfe.vob"}));
    EXPECT_TRUE(Boxes.Shown.empty());
}

} // namespace
} // namespace splicora
