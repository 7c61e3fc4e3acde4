// SPDX-License-Identifier: GPL-3.0-or-later
#include "folder_scan.h"
#include "platform.h"
#include "test_support.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;
using test::TempDir;

std::vector<std::string> Sorted(std::vector<std::string> List)
{
    std::sort(List.begin(), List.end());
    return List;
}

std::vector<std::string> Scan(const std::string& Folder)
{
    std::vector<std::string> list;
    ScanFolder(Folder, list);
    return list;
}

// The text after the last dot must equal Ext ignoring case; a separator or a colon after that dot,
// or a longer or shorter extension, does not count.
TEST(HasExtension, FromTheLastDotIgnoringCase)
{
    const struct {
        const char* FileName;
        const char* Ext;
        bool Result;
    } cases[] = {
        {"x.VOB", "vob", true},
        {"y.Mpg", "mpg", true},
        {"z.mpeg", "MPEG", true},
        {".vob", "vob", true},
        {"a.b.vob", "vob", true},
        {"x.vob.bak", "vob", false},
        {"x.mpe", "mpeg", false},
        {"x.mpeg", "mpe", false},
        {"x.m2v", "mpg", false},
        {"vob", "vob", false},
        {"x.", "vob", false},
        {"x.", "", true},
        {"dir.vob\\file", "vob", false},
        {"dir.vob/file", "vob", false},
        {"c.vob:stream", "vob", false},
        {"x.v\xC3\xB6"
         "b",
         "vob", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasExtension(c.FileName, c.Ext), c.Result) << c.FileName << " " << c.Ext;
}

TEST(ScanFolder, FindsEveryMpegFileOfTheTree)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "sub" / "deeper");
    // Only vob, mpg and mpeg count, in any case and even with a leading dot; "vob" with no dot,
    // x.vob.bak, x.m2v, x.mpe and notes.txt are all left out.
    for (const char* name : {"x.VOB", "y.Mpg", "z.mpeg", ".w.vob", ".vob", "sub/v.mpg", "sub/deeper/u.MPEG",
                             "x.vob.bak", "x.m2v", "x.mpe", "vob", "sub/notes.txt"})
        test::WriteBytes(dir.File(name), {1});
    // A folder whose name looks like a file is walked, not listed.
    fs::create_directories(dir.Path() / "folder.vob");
    test::WriteBytes(dir.File("folder.vob/in.vob"), {1});

    const std::string root = test::PathText(dir.Path());
    // Expected paths are joined with the platform's delimiter, just as ScanFolder builds them.
    const char d = platform::PathDelimiter();
    const std::vector<std::string> expected = Sorted({
        root + d + "x.VOB",
        root + d + "y.Mpg",
        root + d + "z.mpeg",
        root + d + ".w.vob",
        root + d + ".vob",
        root + d + "sub" + d + "v.mpg",
        root + d + "sub" + d + "deeper" + d + "u.MPEG",
        root + d + "folder.vob" + d + "in.vob",
    });
    EXPECT_EQ(Sorted(Scan(root)), expected);
    // A folder given with its delimiter gets no second one.
    EXPECT_EQ(Sorted(Scan(root + d)), expected);
}

TEST(ScanFolder, PosixOnlyNamesDifferingInCaseAreTwoFiles)
{
    TempDir dir;
    test::WriteBytes(dir.File("A.vob"), {1});
    test::WriteBytes(dir.File("a.vob"), {2});
    // If A.vob now reads 2, writing a.vob overwrote it, so the file system ignores case.
    if (fs::exists(dir.Path() / "a.vob") && test::ReadBytes(dir.File("A.vob")) == test::Bytes{2})
        GTEST_SKIP() << "file names ignore case here";
    EXPECT_EQ(Scan(test::PathText(dir.Path())).size(), 2u);
}

TEST(ScanFolder, CycleOfLinksIsCutWhereItCloses)
{
    TempDir dir;
    fs::create_directories(dir.Path() / "tree" / "sub");
    test::WriteBytes(dir.File("tree/sub/v.vob"), {1});
    fs::create_directories(dir.Path() / "elsewhere");
    test::WriteBytes(dir.File("elsewhere/e.mpg"), {1});
    std::error_code error;
    // A link back to an ancestor, and one to a folder outside the tree.
    fs::create_directory_symlink(dir.Path() / "tree", dir.Path() / "tree" / "sub" / "up", error);
    if (error)
        GTEST_SKIP() << "no symbolic links here";
    fs::create_directory_symlink(dir.Path() / "elsewhere", dir.Path() / "tree" / "out", error);

    const std::string tree = test::PathText(dir.Path() / "tree");
    const char d = platform::PathDelimiter();
    // Nothing under "up" is listed, while the link to a folder outside the tree is walked.
    EXPECT_EQ(Sorted(Scan(tree)), Sorted({tree + d + "sub" + d + "v.vob", tree + d + "out" + d + "e.mpg"}));
}

TEST(ScanFolder, FolderReachedTwiceWithoutACycleIsListedUnderBothPaths)
{
    // a/x.vob, c/y.vob, b -> a, a/toc -> c: every folder is met more than once, none inside itself.
    TempDir dir;
    fs::create_directories(dir.Path() / "a");
    fs::create_directories(dir.Path() / "c");
    test::WriteBytes(dir.File("a/x.vob"), {1});
    test::WriteBytes(dir.File("c/y.vob"), {2});
    std::error_code error;
    fs::create_directory_symlink(dir.Path() / "a", dir.Path() / "b", error);
    if (error)
        GTEST_SKIP() << "no symbolic links here";
    fs::create_directory_symlink(dir.Path() / "c", dir.Path() / "a" / "toc", error);

    const std::string root = test::PathText(dir.Path());
    const char d = platform::PathDelimiter();
    const std::vector<std::string> expected = Sorted({
        root + d + "a" + d + "x.vob",
        root + d + "a" + d + "toc" + d + "y.vob",
        root + d + "b" + d + "x.vob",
        root + d + "b" + d + "toc" + d + "y.vob",
        root + d + "c" + d + "y.vob",
    });
    // The same folder is listed under every path that reaches it; only a return into an ancestor
    // is cut.
    EXPECT_EQ(Sorted(Scan(root)), expected);
}

TEST(ScanFolder, FolderThatCannotBeSearchedAddsNothing)
{
    TempDir dir;
    test::WriteBytes(dir.File("file.vob"), {1});
    std::vector<std::string> list = {"kept"};
    // A missing folder, a plain file and an empty path are each scanned in turn.
    for (const std::string& folder : {dir.File("missing"), dir.File("file.vob"), std::string()})
        ScanFolder(folder, list);
    // The list still holds only "kept", so ScanFolder appends and never clears what it is given.
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
}

} // namespace
} // namespace splicora
