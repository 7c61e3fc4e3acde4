// SPDX-License-Identifier: GPL-3.0-or-later
// What "Merge files" checks before a job starts, with real files: the target text, the list, an
// existing file, a folder and devices as the target.
#include "front_fakes.h"
#include "merge_checks.h"
#include "messages.h"
#include "platform.h"
#include "source_list.h"
#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;

using test::Bytes;
using test::Pattern;

// Runs the "Merge files" checks over a list holding File (or nothing) and records what would start.
struct CheckAndStartMergeRun {
    test::FakeBoxes Boxes;
    std::vector<std::pair<MergeSources, std::string>> Started;

    CheckAndStartMergeRun(const std::string& Target, const std::string& File)
    {
        SourceList list;
        if (!File.empty()) {
            const int row = list.ReserveRow();
            list.SetCell(source_column::FileName, row, File);
            list.SetCell(source_column::FileSize, row, "10 B");
        }
        CheckAndStartMerge(Target, list, Boxes, [&](const MergeSources& Sources, const std::string& Target) {
            Started.emplace_back(Sources, Target);
        });
    }
};

TEST(CheckAndStartMerge, ChecksTheTargetFirstThenTheList)
{
    test::TempDir dir;
    const std::string file = dir.File("a.vob");
    test::WriteBytes(file, Pattern(10, 1));
    const std::string full = dir.File("joined.mpg");
    // Relative targets are made full against the current folder.
    const std::string inCurrentFolder = test::PathText(fs::current_path() / "out.mpg");
    struct Case {
        std::string Target;
        bool Listed;
        const char* Error;
        std::string Started;
    };
    const Case cases[] = {
        {"", false, english::TargetNotSpecified, ""},
        {"   ", true, english::TargetNotSpecified, ""},
        {"\t\x01 \x1f\n", true, english::TargetNotSpecified, ""},
        {full, false, english::NoFileInList, ""},
        {full, true, nullptr, full},
        // Blanks around the target are dropped; a name without a folder lands in the current one.
        {" " + full + " ", true, nullptr, full},
        {" out.mpg ", true, nullptr, inCurrentFolder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Target);
        const CheckAndStartMergeRun run(c.Target, c.Listed ? file : "");
        if (c.Error) {
            ASSERT_EQ(run.Boxes.Shown.size(), 1u);
            EXPECT_EQ(run.Boxes.Shown[0].Kind, BoxKind::Error);
            EXPECT_EQ(run.Boxes.Shown[0].Text, c.Error);
            EXPECT_TRUE(run.Started.empty());
        } else {
            EXPECT_TRUE(run.Boxes.Shown.empty());
            ASSERT_EQ(run.Started.size(), 1u);
            EXPECT_EQ(run.Started[0].first, WholeFileSources({file}));
            EXPECT_EQ(run.Started[0].second, c.Started);
            // The free-space check then asks a real volume, never an empty drive.
            EXPECT_FALSE(TargetDrive(run.Started[0].second).empty());
            EXPECT_GE(GetDiskFree(TargetDrive(run.Started[0].second)), 0);
        }
    }
}

TEST(CheckAndStartMerge, AsksBeforeReplacingAnExistingFileAndRefusesAFolder)
{
    test::TempDir dir;
    const std::string source = dir.File("a.vob");
    const std::string existing = dir.File("important.txt");
    const Bytes kept = Pattern(33, 4);
    test::WriteBytes(source, Pattern(10, 1));
    test::WriteBytes(existing, kept);
    const std::string folder = dir.File("");
    const std::string question =
        std::string(english::TargetExists) + "\r\n" + existing + "\r\n\r\n" + english::ReplaceTarget;
    struct Case {
        std::string Target;
        BoxAnswer Answer;
        // The box shown, if any, and whether the job starts.
        BoxKind Kind;
        std::string Text;
        bool Starts;
    };
    const Case cases[] = {
        {existing, BoxAnswer::No, BoxKind::Question, question, false},
        {existing, BoxAnswer::None, BoxKind::Question, question, false},
        {existing, BoxAnswer::Yes, BoxKind::Question, question, true},
        {dir.File("new.mpg"), BoxAnswer::None, BoxKind::Error, "", true},
        // Left to the engine, which refuses it; asking first would mislead.
        {source, BoxAnswer::None, BoxKind::Error, "", true},
        {folder, BoxAnswer::Yes, BoxKind::Error, std::string(english::TargetIsFolder) + "\r\n" + folder,
         false},
        {dir.Path().string(), BoxAnswer::Yes, BoxKind::Error,
         std::string(english::TargetIsFolder) + "\r\n" + dir.Path().string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Target);
        SourceList list;
        const int row = list.ReserveRow();
        list.SetCell(source_column::FileName, row, source);
        list.SetCell(source_column::FileSize, row, "10 B");
        test::FakeBoxes taken;
        taken.Answers.push_back(c.Answer);
        bool started = false;
        CheckAndStartMerge(c.Target, list, taken,
                           [&](const MergeSources&, const std::string&) { started = true; });

        EXPECT_EQ(started, c.Starts);
        if (c.Text.empty()) {
            EXPECT_TRUE(taken.Shown.empty());
            continue;
        }
        ASSERT_EQ(taken.Shown.size(), 1u);
        EXPECT_EQ(taken.Shown[0].Kind, c.Kind);
        EXPECT_EQ(taken.Shown[0].Text, c.Text);
        if (c.Kind == BoxKind::Question) {
            EXPECT_EQ(taken.Shown[0].DefaultButton, BoxAnswer::No);
        }
    }
    EXPECT_EQ(test::ReadBytes(existing), kept);
}

TEST(CheckAndStartMerge, DeviceNamesAreRefusedOnWindows)
{
    test::TempDir dir;
    const std::string file = dir.File("a.vob");
    test::WriteBytes(file, Pattern(10, 1));
    // Devices on Windows, any case, with an extension or a folder in front; plain names elsewhere.
    const char* devices[] = {"NUL",      "con",       "aux.vob",    "C:\\dir\\nul.mpg", "COM1",
                             "lpt1.mpg", " Nul .vob", "prn.tar.gz", "\\\\.\\COM1"};
    for (const char* target : devices) {
        SCOPED_TRACE(target);
        const CheckAndStartMergeRun run(target, file);
        if (test::IsWindows()) {
            ASSERT_EQ(run.Boxes.Shown.size(), 1u);
            EXPECT_EQ(run.Boxes.Shown[0].Kind, BoxKind::Error);
            EXPECT_EQ(run.Boxes.Shown[0].Text, english::TargetIsDevice);
            EXPECT_TRUE(run.Started.empty());
        } else {
            EXPECT_TRUE(run.Boxes.Shown.empty());
            EXPECT_EQ(run.Started.size(), 1u);
        }
    }
    for (const char* target : {"nullity.vob", "com10.vob", "console.mpg", "my nul.mpg"}) {
        SCOPED_TRACE(target);
        const CheckAndStartMergeRun run(dir.File(target), file);
        EXPECT_TRUE(run.Boxes.Shown.empty());
        EXPECT_EQ(run.Started.size(), 1u);
    }
    EXPECT_EQ(test::ReadBytes(file), Pattern(10, 1));
}

// /dev/null would be asked "replace?" and then swallow the join; a disk would be overwritten.
TEST(CheckAndStartMerge, DeviceNodesAreRefusedBeforeAnyQuestionOnPosix)
{
    if (test::IsWindows())
        GTEST_SKIP() << "no device nodes there";
    test::TempDir dir;
    const std::string file = dir.File("a.vob");
    test::WriteBytes(file, Pattern(10, 1));
    fs::create_symlink("/dev/null", dir.Path() / "null.mpg");
    for (const std::string& target : {std::string("/dev/null"), dir.File("null.mpg")}) {
        SCOPED_TRACE(target);
        const CheckAndStartMergeRun run(target, file);
        ASSERT_EQ(run.Boxes.Shown.size(), 1u);
        EXPECT_EQ(run.Boxes.Shown[0].Kind, BoxKind::Error);
        EXPECT_EQ(run.Boxes.Shown[0].Text, english::TargetIsDevice);
        EXPECT_TRUE(run.Started.empty());
    }
}

// A drive's file spelled in the device namespace is a file, and its drive has free space to ask.
TEST(CheckAndStartMerge, DeviceNamespaceSpellingOfAFileIsAFileOnWindows)
{
    if (!test::IsWindows())
        GTEST_SKIP() << "a Windows spelling";
    test::TempDir dir;
    const std::string file = dir.File("a.vob");
    test::WriteBytes(file, Pattern(10, 1));
    const std::string target = "\\\\.\\" + dir.File("joined.mpg");
    const CheckAndStartMergeRun run(target, file);
    EXPECT_TRUE(run.Boxes.Shown.empty());
    ASSERT_EQ(run.Started.size(), 1u);
    EXPECT_EQ(run.Started[0].second, target);
    EXPECT_GT(GetDiskFree(TargetDrive(target)), 0);
}

} // namespace
} // namespace splicora
