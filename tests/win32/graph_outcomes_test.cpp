// SPDX-License-Identifier: GPL-3.0-or-later
// The preview's notices for what DirectShow answers while a graph is built and while it plays.
#include "graph_outcomes.h"

#include <dshow.h>
#include <gtest/gtest.h>
#include <set>

namespace splicora::win32
{
namespace
{

// Lets Win32 error numbers such as ERROR_FILE_NOT_FOUND sit in the HRESULT column of the tables
// below; HRESULT_FROM_WIN32 turns each one into a failure code of the Win32 facility.
HRESULT Win32Code(DWORD Code)
{
    return HRESULT_FROM_WIN32(Code);
}

// Walks the whole table that HresultOutcomes returns. A code seen twice makes set::insert report
// false. Each row must map to a real notice, never None, and that notice's text must not be empty.
// The code is printed in hex so a failing row can be found.
TEST(GraphOutcomes, EveryCodeHasOneRowAndATextOfItsOwn)
{
    std::set<HRESULT> seen;
    for (const HresultOutcome& row : HresultOutcomes()) {
        EXPECT_TRUE(seen.insert(row.Code).second) << std::hex << row.Code;
        EXPECT_NE(row.Outcome, PreviewOutcome::None) << std::hex << row.Code;
        EXPECT_FALSE(PreviewOutcomeText(row.Outcome).empty()) << std::hex << row.Code;
    }
}

TEST(GraphOutcomes, FailedBuildsAndErrorsWhilePlaying)
{
    struct Case {
        HRESULT Code;
        PreviewOutcome Built;
        PreviewOutcome Playing;
    };
    using enum PreviewOutcome;
    // Built is what a failed build with no stream flags gives; Playing is what the same code gives
    // once the graph runs. They match for every code that has a row and differ only for the last
    // three, which have none: E_FAIL, for instance, reads as NotPlayable when building but
    // FileUnreadable while playing.
    const Case cases[] = {
        {VFW_E_UNSUPPORTED_STREAM, NotPlayable, NotPlayable},
        {VFW_E_CANNOT_RENDER, NotPlayable, NotPlayable},
        {VFW_E_UNKNOWN_FILE_TYPE, NotPlayable, NotPlayable},
        {VFW_E_INVALID_FILE_FORMAT, NotPlayable, NotPlayable},
        {VFW_E_FILE_TOO_SHORT, NotPlayable, NotPlayable},
        {REGDB_E_CLASSNOTREG, MissingDecoder, MissingDecoder},
        {VFW_E_UNSUPPORTED_VIDEO, MissingDecoder, MissingDecoder},
        {VFW_E_CANNOT_LOAD_SOURCE_FILTER, MissingDecoder, MissingDecoder},
        {Win32Code(ERROR_FILE_NOT_FOUND), FileUnreadable, FileUnreadable},
        {Win32Code(ERROR_PATH_NOT_FOUND), FileUnreadable, FileUnreadable},
        {Win32Code(ERROR_ACCESS_DENIED), FileUnreadable, FileUnreadable},
        {Win32Code(ERROR_SHARING_VIOLATION), FileUnreadable, FileUnreadable},
        {Win32Code(ERROR_READ_FAULT), FileUnreadable, FileUnreadable},
        {Win32Code(ERROR_NETNAME_DELETED), FileUnreadable, FileUnreadable},
        {STG_E_FILENOTFOUND, FileUnreadable, FileUnreadable},
        // Codes of no row: building failed on something in the stream; playing stopped reading it.
        {E_FAIL, NotPlayable, FileUnreadable},
        {E_OUTOFMEMORY, NotPlayable, FileUnreadable},
        {E_UNEXPECTED, NotPlayable, FileUnreadable},
    };
    // Each code goes through all four ways a failure reaches the preview: the build result, a
    // failed run call, and the two error-abort events, which must agree with the run call.
    for (const Case& test : cases) {
        EXPECT_EQ(BuildOutcome({.Code = test.Code}), test.Built) << std::hex << test.Code;
        EXPECT_EQ(RunErrorOutcome(test.Code), test.Playing) << std::hex << test.Code;
        EXPECT_EQ(EventOutcome(EC_ERRORABORT, test.Code), test.Playing) << std::hex << test.Code;
        EXPECT_EQ(EventOutcome(EC_ERRORABORTEX, test.Code), test.Playing) << std::hex << test.Code;
    }
}

TEST(GraphOutcomes, WhatTheBuiltGraphHoldsDecides)
{
    struct Case {
        GraphBuild Build;
        PreviewOutcome Expected;
    };
    using enum PreviewOutcome;
    // Here the stream flags outrank the code. VFW_S_PARTIAL_RENDER gives None when video was shown
    // but MissingDecoder when video was left unrendered. S_OK with no flags at all is NoVideo, yet
    // VFW_E_CANNOT_RENDER with none is NotPlayable. A read fault still yields FileUnreadable
    // although video was found.
    const Case cases[] = {
        {{.Code = S_OK, .VideoShown = true, .AudioFound = true}, None},
        // No sound device, or no sound decoder: the picture plays silently.
        {{.Code = VFW_S_PARTIAL_RENDER, .VideoShown = true, .AudioFound = true}, None},
        {{.Code = VFW_S_AUDIO_NOT_RENDERED, .VideoShown = true}, None},
        // The splitter offered video and no decoder took it: Windows without its MPEG-2 decoder,
        // with or without the sound rendered.
        {{.Code = VFW_S_PARTIAL_RENDER, .VideoLeft = true, .AudioFound = true}, MissingDecoder},
        {{.Code = VFW_E_CANNOT_RENDER, .VideoLeft = true}, MissingDecoder},
        {{.Code = VFW_S_VIDEO_NOT_RENDERED}, MissingDecoder},
        // Or the splitter offered nothing, yet the stream's packets carry MPEG video.
        {{.Code = VFW_E_CANNOT_RENDER, .AudioFound = true, .VideoFound = true}, MissingDecoder},
        {{.Code = VFW_E_UNSUPPORTED_STREAM, .VideoFound = true}, MissingDecoder},
        {{.Code = HRESULT_FROM_WIN32(ERROR_READ_FAULT), .VideoFound = true}, FileUnreadable},
        // Sound alone, played or without a device to play it on.
        {{.Code = S_OK, .AudioFound = true}, NoVideo},
        {{.Code = VFW_E_CANNOT_RENDER, .AudioFound = true}, NoVideo},
        {{.Code = VFW_E_UNSUPPORTED_AUDIO, .AudioFound = true}, MissingDecoder},
        {{.Code = S_OK}, NoVideo},
        {{.Code = VFW_E_CANNOT_RENDER}, NotPlayable},
    };
    for (const Case& test : cases)
        EXPECT_EQ(BuildOutcome(test.Build), test.Expected)
            << std::hex << test.Build.Code << " video " << test.Build.VideoShown << " left "
            << test.Build.VideoLeft << " audio " << test.Build.AudioFound;
}

TEST(GraphOutcomes, EventsThatEndOrBreakPlayingAndThoseThatDoNot)
{
    // EC_COMPLETE alone ends playing normally. A stopped stream and a closed file both break it as
    // FileUnreadable, the latter even with 0 as its parameter. The listed events give nullopt with
    // E_FAIL, so pauses, repaints and errors that keep playing never end the preview.
    EXPECT_EQ(EventOutcome(EC_COMPLETE, S_OK), PreviewOutcome::EndOfFile);
    EXPECT_EQ(EventOutcome(EC_STREAM_ERROR_STOPPED, Win32Code(ERROR_READ_FAULT)),
              PreviewOutcome::FileUnreadable);
    EXPECT_EQ(EventOutcome(EC_FILE_CLOSED, 0), PreviewOutcome::FileUnreadable);
    for (const long code : {EC_PAUSED, EC_USERABORT, EC_REPAINT, EC_VIDEO_SIZE_CHANGED, EC_CLOCK_CHANGED,
                            EC_ERROR_STILLPLAYING, EC_STREAM_ERROR_STILLPLAYING})
        EXPECT_EQ(EventOutcome(code, E_FAIL), std::nullopt) << code;
}

} // namespace
} // namespace splicora::win32
