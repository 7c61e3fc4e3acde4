// SPDX-License-Identifier: GPL-3.0-or-later
// The process limits a user may set: open files and file size. Each case lowers a limit in a
// child process, so neither the limit nor a signal it brings reaches the other tests.
#include "box_recorder.h"
#include "child_process_posix.h"
#include "folder_scan.h"
#include "merge_engine.h"
#include "platform.h"
#include "test_support.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;
using test::RunInChild;
using test::TempDir;

// Only the soft limit changes; the hard limit read by getrlimit is written back as it was. False
// when either call fails, and the callers then return "<no limit>", which matches no expected
// text, so the test fails instead of passing unlimited.
bool LowerSoftLimit(int Resource, rlim_t Value)
{
    rlimit limit{};
    if (getrlimit(Resource, &limit) != 0)
        return false;
    limit.rlim_cur = Value;
    return setrlimit(Resource, &limit) == 0;
}

std::string Lines(std::vector<std::string> List)
{
    // Sorting a copy makes the text independent of the order the scan or the folder listing yields
    // names in; each name ends with a newline, so an empty list gives an empty string.
    std::sort(List.begin(), List.end());
    std::string text;
    for (const auto& line : List)
        text += line + "\n";
    return text;
}

TEST(ResourceLimits, TreeDeeperThanTheOpenFileLimitIsWalkedWhole)
{
    // Forty levels under a limit of sixteen open files stand for a thousand under 1,024.
    TempDir dir;
    fs::path deepest = dir.Path();
    // Forty nested folders each named "d", so the path depth, not the name length, is what tests
    // the limit.
    for (int level = 0; level < 40; ++level)
        deepest /= "d";
    fs::create_directories(deepest);
    test::WriteBytes(dir.File("top.vob"), {1});
    test::WriteBytes(test::PathText(deepest / "bottom.vob"), {2});

    const std::string root = test::PathText(dir.Path());
    // The path is made into text before the child runs; the lambda captures it by reference and
    // returns only the joined lines.
    const std::string found = RunInChild([&] {
        if (!LowerSoftLimit(RLIMIT_NOFILE, 16))
            return std::string("<no limit>");
        std::vector<std::string> list;
        ScanFolder(root, list);
        return Lines(list);
    });
    EXPECT_EQ(found, Lines({dir.File("top.vob"), test::PathText(deepest / "bottom.vob")}));
}

TEST(ResourceLimits, FileSizeLimitIsADiskFullAndKeepsWhatWasWritten)
{
    // 1 << 20 is 1,048,576 bytes. The source is three times that, so the write must stop at
    // exactly this size, which the size check below expects.
    constexpr std::size_t Limit = 1 << 20;
    TempDir dir;
    test::WriteBytes(dir.File("a.vob"), test::Pattern(3 * Limit, 1));
    const std::string target = dir.File("t.mpg");
    const std::string boxes = RunInChild([&] {
        if (!LowerSoftLimit(RLIMIT_FSIZE, Limit))
            return std::string("<no limit>");
        // As the program does at start-up.
        platform::IgnoreFileSizeLimitSignal();
        return test::BoxesOfMerge({WholeFileSources({dir.File("a.vob")}), target, false});
    });
    EXPECT_EQ(boxes, "standard error Disk full\n");
    EXPECT_EQ(GetFileSize64(target), static_cast<std::int64_t>(Limit));
}

TEST(ResourceLimits, FileSizeLimitWhileReplacingLeavesTheOldFileWhole)
{
    // 64 << 10 is 65,536 bytes, a third of the 196,608-byte source.
    constexpr std::size_t Limit = 64 << 10;
    TempDir dir;
    test::WriteBytes(dir.File("a.vob"), test::Pattern(3 * Limit, 1));
    const std::string target = dir.File("t.mpg");
    const test::Bytes old = test::Pattern(1000, 2);
    test::WriteBytes(target, old);
    const std::string boxes = RunInChild([&] {
        if (!LowerSoftLimit(RLIMIT_FSIZE, Limit))
            return std::string("<no limit>");
        platform::IgnoreFileSizeLimitSignal();
        return test::BoxesOfMerge({WholeFileSources({dir.File("a.vob")}), target, false, 16 << 10});
    });
    EXPECT_EQ(boxes, "standard error Disk full\n");
    EXPECT_EQ(test::ReadBytes(target), old);
    // Only the source and the untouched old target may remain; sorting through Lines makes the
    // check order-free.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        names.push_back(test::PathText(entry.path().filename()));
    EXPECT_EQ(Lines(names), "a.vob\nt.mpg\n") << "the unfinished file is gone";
}

} // namespace
} // namespace splicora
