// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file on Windows when ReplaceFileW or the moves after it fail: the system's calls are
// played through the platform layer's seam, on real files, and every case must leave the old file
// or the join (or both) on the volume, with the error box saying where. The POSIX build runs none.
#include "box_recorder.h"
#include "file_io.h"
#include "merge_engine.h"
#include "messages.h"
#include "platform.h"
#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

#ifdef _WIN32
#include "replace_calls_win32.h"
#include "wide_text_win32.h"

#include <windows.h>

namespace splicora
{
namespace
{

namespace fs = std::filesystem;
using test::Bytes;
using test::Pattern;
using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;

// What the played ReplaceFileW does before it answers.
enum class PlayedReplace {
    // The system's own call.
    System,
    // The old file is deleted, the join keeps its unfinished name: ERROR_UNABLE_TO_MOVE_REPLACEMENT.
    DeletesOldThen1176,
    // The old file is moved to the backup name, then ERROR_UNABLE_TO_MOVE_REPLACEMENT.
    MovesOldAsideThen1176,
    // The old file is moved to the backup name: ERROR_UNABLE_TO_MOVE_REPLACEMENT_2.
    MovesOldAsideThen1177,
    // Nothing changes: ERROR_ACCESS_DENIED.
    DeniesAccess,
};
// What the played MoveFileExW does.
enum class PlayedMove { System, FailsForTheJoin, FailsAlways };

PlayedReplace playedReplace = PlayedReplace::System;
PlayedMove playedMove = PlayedMove::System;
std::wstring backupHanded;

BOOL WINAPI PlayReplace(LPCWSTR Replaced, LPCWSTR Replacement, LPCWSTR Backup, DWORD Flags, LPVOID Exclude,
                        LPVOID Reserved)
{
    backupHanded = Backup ? Backup : L"";
    DWORD error = ERROR_SUCCESS;
    switch (playedReplace) {
    case PlayedReplace::System:
        return ReplaceFileW(Replaced, Replacement, Backup, Flags, Exclude, Reserved);
    case PlayedReplace::DeletesOldThen1176:
        DeleteFileW(Replaced);
        error = ERROR_UNABLE_TO_MOVE_REPLACEMENT;
        break;
    case PlayedReplace::MovesOldAsideThen1176:
    case PlayedReplace::MovesOldAsideThen1177:
        if (!Backup || !MoveFileExW(Replaced, Backup, 0))
            return FALSE;
        error = playedReplace == PlayedReplace::MovesOldAsideThen1176 ? ERROR_UNABLE_TO_MOVE_REPLACEMENT
                                                                      : ERROR_UNABLE_TO_MOVE_REPLACEMENT_2;
        break;
    case PlayedReplace::DeniesAccess:
        error = ERROR_ACCESS_DENIED;
        break;
    }
    SetLastError(error);
    return FALSE;
}

BOOL WINAPI PlayMove(LPCWSTR From, LPCWSTR To, DWORD Flags)
{
    const std::wstring from = From;
    const std::wstring joinEnding = L".unfinished-merge";
    const bool movesTheJoin =
        from.size() >= joinEnding.size() &&
        from.compare(from.size() - joinEnding.size(), joinEnding.size(), joinEnding) == 0;
    if (playedMove == PlayedMove::FailsAlways ||
        (playedMove == PlayedMove::FailsForTheJoin && movesTheJoin)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return MoveFileExW(From, To, Flags);
}

// Plays the calls for one test and puts the system's back.
class PlayedCalls
{
public:
    PlayedCalls(PlayedReplace Replace, PlayedMove Move)
    {
        playedReplace = Replace;
        playedMove = Move;
        backupHanded.clear();
        win32::CurrentReplaceCalls().Replace = &PlayReplace;
        win32::CurrentReplaceCalls().Move = &PlayMove;
    }
    ~PlayedCalls() { win32::CurrentReplaceCalls() = win32::ReplaceCalls{}; }
    PlayedCalls(const PlayedCalls&) = delete;
    PlayedCalls& operator=(const PlayedCalls&) = delete;
};

// What a name in the test's folder holds: the old target, the join, or nothing.
enum class Holds { Nothing, Old, Join };

void PrintTo(Holds What, std::ostream* Out)
{
    *Out << (What == Holds::Old ? "the old file" : What == Holds::Join ? "the join" : "nothing");
}

const Bytes OldContent = Pattern(3000, 1);
const Bytes JoinContent = Pattern(5000, 2);
// A file of the user's that has the first backup name already: it is never touched.
const Bytes UsersOwn = Pattern(700, 3);

Holds WhatIsAt(const std::string& Path)
{
    if (!fs::exists(test::ToPath(Path)))
        return Holds::Nothing;
    const Bytes content = ReadBytes(Path);
    if (content == OldContent)
        return Holds::Old;
    if (content == JoinContent)
        return Holds::Join;
    ADD_FAILURE() << Path << " holds neither file";
    return Holds::Nothing;
}

// The backups beside the target, the user's own file left out.
std::vector<std::string> Backups(const TempDir& Dir)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(Dir.Path())) {
        const std::string name = test::PathText(entry.path().filename());
        if (name.rfind("target.mpg.before-merge-", 0) == 0)
            found.push_back(test::PathText(entry.path()));
    }
    return found;
}

TEST(Win32ReplaceFileWith, EveryFailureKeepsTheOldFileOrTheJoinAndSaysWhere)
{
    const struct {
        const char* Name;
        PlayedReplace Replace;
        PlayedMove Move;
        // Someone else holds the old file open without sharing it while the replace runs.
        bool OldHeldOpen;
        IoCode Code;
        Holds AtTarget;
        Holds AtUnfinished;
        Holds InBackup;
        bool JoinKeptNamed;
        bool BackupNamed;
    } cases[] = {
        {"success", PlayedReplace::System, PlayedMove::System, false, IoCode::None, Holds::Join,
         Holds::Nothing, Holds::Nothing, false, false},
        {"1176, then the move puts the join in place", PlayedReplace::DeletesOldThen1176, PlayedMove::System,
         false, IoCode::None, Holds::Join, Holds::Nothing, Holds::Nothing, false, false},
        {"1176 with the old file aside, then the move", PlayedReplace::MovesOldAsideThen1176,
         PlayedMove::System, false, IoCode::None, Holds::Join, Holds::Nothing, Holds::Nothing, false, false},
        {"1176, and the move fails too", PlayedReplace::DeletesOldThen1176, PlayedMove::FailsForTheJoin,
         false, static_cast<IoCode>(ERROR_UNABLE_TO_MOVE_REPLACEMENT), Holds::Nothing, Holds::Join,
         Holds::Nothing, true, false},
        {"1176 with the old file aside, the move fails, the old file goes back",
         PlayedReplace::MovesOldAsideThen1176, PlayedMove::FailsForTheJoin, false,
         static_cast<IoCode>(ERROR_UNABLE_TO_MOVE_REPLACEMENT), Holds::Old, Holds::Join, Holds::Nothing,
         false, false},
        {"1177, the old file goes back", PlayedReplace::MovesOldAsideThen1177, PlayedMove::System, false,
         static_cast<IoCode>(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2), Holds::Old, Holds::Join, Holds::Nothing,
         false, false},
        {"1177, and no move works", PlayedReplace::MovesOldAsideThen1177, PlayedMove::FailsAlways, false,
         static_cast<IoCode>(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2), Holds::Nothing, Holds::Join, Holds::Old,
         true, true},
        {"access denied", PlayedReplace::DeniesAccess, PlayedMove::System, false, IoCode::AccessDenied,
         Holds::Old, Holds::Join, Holds::Nothing, false, false},
        {"the old file in use", PlayedReplace::System, PlayedMove::System, true,
         static_cast<IoCode>(ERROR_SHARING_VIOLATION), Holds::Old, Holds::Join, Holds::Nothing, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const std::string target = dir.File("target.mpg");
        const std::string unfinished = dir.File("target.mpg.unfinished-merge");
        WriteBytes(target, OldContent);
        WriteBytes(unfinished, JoinContent);
        WriteBytes(dir.File("target.mpg.before-merge"), UsersOwn);
        const HANDLE held = c.OldHeldOpen
                                ? CreateFileW(test::ToPath(target).c_str(), GENERIC_READ, 0, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
                                : INVALID_HANDLE_VALUE;
        ASSERT_EQ(c.OldHeldOpen, held != INVALID_HANDLE_VALUE);
        platform::ReplaceOutcome outcome;
        std::vector<std::string> backups;
        {
            const PlayedCalls played(c.Replace, c.Move);
            outcome = platform::ReplaceFileWith(target, unfinished);
            // What a backup holds is read while the file beside it is still held.
            backups = Backups(dir);
        }
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);

        EXPECT_EQ(NumberOf(outcome.Code), NumberOf(c.Code));
        EXPECT_EQ(WhatIsAt(target), c.AtTarget);
        EXPECT_EQ(WhatIsAt(unfinished), c.AtUnfinished);
        // One backup at most, and never in the user's file's name.
        ASSERT_LE(backups.size(), 1u);
        EXPECT_EQ(backups.empty() ? Holds::Nothing : WhatIsAt(backups[0]), c.InBackup);
        EXPECT_EQ(ReadBytes(dir.File("target.mpg.before-merge")), UsersOwn);
        // The backup the system was offered: beside the target, under a name nothing had.
        EXPECT_EQ(win32::Narrow(backupHanded).substr(4), dir.File("target.mpg.before-merge-2"));
        EXPECT_EQ(outcome.ReplacementKeptAt, c.JoinKeptNamed ? unfinished : "");
        EXPECT_EQ(outcome.ReplacedKeptAt, c.BackupNamed ? dir.File("target.mpg.before-merge-2") : "");
    }
}

// Through the whole job: the join that could not take the target's place stays, under the name
// the box gives, and a job that left the old file in place leaves no unfinished file behind.
TEST(Win32ReplaceFileWith, MergeShowsWhereTheJoinAndTheOldFileAre)
{
    const struct {
        const char* Name;
        PlayedReplace Replace;
        PlayedMove Move;
        Holds AtTarget;
        Holds AtUnfinished;
        // The error box's lines after the error's own.
        std::vector<std::string> Kept;
    } cases[] = {
        {"1176, and the move fails too",
         PlayedReplace::DeletesOldThen1176,
         PlayedMove::FailsForTheJoin,
         Holds::Nothing,
         Holds::Join,
         {"The merged file could not replace the target file and is kept as \"%J\""}},
        {"1177, and no move works",
         PlayedReplace::MovesOldAsideThen1177,
         PlayedMove::FailsAlways,
         Holds::Nothing,
         Holds::Join,
         {"The merged file could not replace the target file and is kept as \"%J\"",
          "The old target file is kept as \"%B\""}},
        {"1177, the old file goes back",
         PlayedReplace::MovesOldAsideThen1177,
         PlayedMove::System,
         Holds::Old,
         Holds::Nothing,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        const std::string first = dir.File("a.vob");
        const std::string second = dir.File("b.vob");
        WriteBytes(first, Bytes(JoinContent.begin(), JoinContent.begin() + 1234));
        WriteBytes(second, Bytes(JoinContent.begin() + 1234, JoinContent.end()));
        const std::string target = dir.File("target.mpg");
        const std::string unfinished = dir.File("target.mpg.unfinished-merge");
        WriteBytes(target, OldContent);
        std::string boxes;
        {
            const PlayedCalls played(c.Replace, c.Move);
            boxes = test::BoxesOfMerge({WholeFileSources({first, second}), target, false});
        }
        const std::string code = c.Replace == PlayedReplace::DeletesOldThen1176 ? "1176" : "1177";
        const IoError error(static_cast<IoCode>(std::stoi(code)), target);
        std::string expected = "error " + StandardErrorText(error.what(), target);
        for (std::string line : c.Kept) {
            if (const auto at = line.find("%J"); at != std::string::npos)
                line.replace(at, 2, unfinished);
            if (const auto at = line.find("%B"); at != std::string::npos)
                line.replace(at, 2, dir.File("target.mpg.before-merge"));
            expected += "\r\n\r\n" + line;
        }
        if (c.Kept.empty())
            expected = "standard error " + std::string(error.what());
        EXPECT_EQ(boxes, expected + "\n");
        EXPECT_EQ(WhatIsAt(target), c.AtTarget);
        EXPECT_EQ(WhatIsAt(unfinished), c.AtUnfinished);
    }
}

} // namespace
} // namespace splicora

#else

TEST(Win32ReplaceFileWith, WindowsBuildOnly)
{
    GTEST_SKIP() << "the Win32 replace is tested in the Windows build";
}

#endif
