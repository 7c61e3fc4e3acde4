// SPDX-License-Identifier: GPL-3.0-or-later
#include "graph_outcomes.h"

#include <algorithm>
#include <dshow.h>

namespace splicora::win32
{

namespace
{

constexpr HRESULT FromWin32(DWORD Code)
{
    return static_cast<HRESULT>((Code & 0x0000FFFF) | (FACILITY_WIN32 << 16) | 0x80000000);
}

constexpr HresultOutcome Outcomes[] = {
    // The splitter or the source found nothing it can parse.
    {VFW_E_UNSUPPORTED_STREAM, PreviewOutcome::NotPlayable},
    {VFW_E_CANNOT_RENDER, PreviewOutcome::NotPlayable},
    {VFW_E_UNKNOWN_FILE_TYPE, PreviewOutcome::NotPlayable},
    {VFW_E_INVALID_FILE_FORMAT, PreviewOutcome::NotPlayable},
    {VFW_E_INVALID_FILE_VERSION, PreviewOutcome::NotPlayable},
    {VFW_E_FILE_TOO_SHORT, PreviewOutcome::NotPlayable},
    {VFW_E_CANNOT_CONNECT, PreviewOutcome::NotPlayable},
    {VFW_E_NO_ACCEPTABLE_TYPES, PreviewOutcome::NotPlayable},
    {VFW_E_TYPE_NOT_ACCEPTED, PreviewOutcome::NotPlayable},
    {VFW_E_NO_TYPES, PreviewOutcome::NotPlayable},
    {VFW_E_INVALIDMEDIATYPE, PreviewOutcome::NotPlayable},
    {VFW_E_INVALIDSUBTYPE, PreviewOutcome::NotPlayable},
    {VFW_E_INVALID_MEDIA_TYPE, PreviewOutcome::NotPlayable},
    {VFW_E_BAD_VIDEOCD, PreviewOutcome::NotPlayable},
    // A filter the graph needs is not installed: on Windows 8 and later the MPEG-2 video decoder
    // may be missing altogether.
    {VFW_E_UNSUPPORTED_VIDEO, PreviewOutcome::MissingDecoder},
    {VFW_E_UNSUPPORTED_AUDIO, PreviewOutcome::MissingDecoder},
    {VFW_E_DVD_DECNOTENOUGH, PreviewOutcome::MissingDecoder},
    {VFW_E_CANNOT_LOAD_SOURCE_FILTER, PreviewOutcome::MissingDecoder},
    {VFW_S_VIDEO_NOT_RENDERED, PreviewOutcome::MissingDecoder},
    {REGDB_E_CLASSNOTREG, PreviewOutcome::MissingDecoder},
    {CO_E_DLLNOTFOUND, PreviewOutcome::MissingDecoder},
    {CO_E_ERRORINDLL, PreviewOutcome::MissingDecoder},
    {FromWin32(ERROR_MOD_NOT_FOUND), PreviewOutcome::MissingDecoder},
    // The file went away, is locked or cannot be read: opening it or reading it while playing.
    {FromWin32(ERROR_FILE_NOT_FOUND), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_PATH_NOT_FOUND), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_ACCESS_DENIED), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_SHARING_VIOLATION), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_LOCK_VIOLATION), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_INVALID_NAME), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_BAD_PATHNAME), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_NOT_READY), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_READ_FAULT), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_CRC), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_SECTOR_NOT_FOUND), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_HANDLE_EOF), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_DEV_NOT_EXIST), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_BAD_NETPATH), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_NETNAME_DELETED), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_UNEXP_NET_ERR), PreviewOutcome::FileUnreadable},
    {FromWin32(ERROR_FILE_INVALID), PreviewOutcome::FileUnreadable},
    {STG_E_FILENOTFOUND, PreviewOutcome::FileUnreadable},
    {STG_E_PATHNOTFOUND, PreviewOutcome::FileUnreadable},
    {STG_E_SHAREVIOLATION, PreviewOutcome::FileUnreadable},
    {STG_E_LOCKVIOLATION, PreviewOutcome::FileUnreadable},
    {STG_E_READFAULT, PreviewOutcome::FileUnreadable},
    {STG_E_ACCESSDENIED, PreviewOutcome::FileUnreadable},
};

std::optional<PreviewOutcome> TableOutcome(HRESULT Code)
{
    const auto found = std::find_if(std::begin(Outcomes), std::end(Outcomes),
                                    [&](const auto& Row) { return Row.Code == Code; });
    if (found == std::end(Outcomes))
        return std::nullopt;
    return found->Outcome;
}

} // namespace

std::span<const HresultOutcome> HresultOutcomes()
{
    return Outcomes;
}

PreviewOutcome BuildOutcome(const GraphBuild& Build)
{
    if (Build.VideoShown)
        return PreviewOutcome::None;
    if (Build.VideoLeft)
        return PreviewOutcome::MissingDecoder;
    const PreviewOutcome coded =
        TableOutcome(Build.Code)
            .value_or(SUCCEEDED(Build.Code) ? PreviewOutcome::NoVideo : PreviewOutcome::NotPlayable);
    if (coded != PreviewOutcome::NotPlayable)
        return coded;
    // The stream holds MPEG video packets the system could do nothing with: its decoder is missing
    // (the splitter of some systems then offers nothing at all).
    if (Build.VideoFound)
        return PreviewOutcome::MissingDecoder;
    // The stream was read and holds sound alone: that its sound found no way out (no sound device)
    // is no reason to say the stream cannot be played.
    if (Build.AudioFound)
        return PreviewOutcome::NoVideo;
    return coded;
}

PreviewOutcome RunErrorOutcome(HRESULT Code)
{
    return TableOutcome(Code).value_or(PreviewOutcome::FileUnreadable);
}

std::optional<PreviewOutcome> EventOutcome(long EventCode, LONG_PTR Param1)
{
    switch (EventCode) {
    case EC_COMPLETE:
        return PreviewOutcome::EndOfFile;
    case EC_ERRORABORT:
    case EC_ERRORABORTEX:
    case EC_STREAM_ERROR_STOPPED:
        return RunErrorOutcome(static_cast<HRESULT>(Param1));
    case EC_FILE_CLOSED:
        // The source closed its file: the medium went away.
        return PreviewOutcome::FileUnreadable;
    }
    return std::nullopt;
}

} // namespace splicora::win32
