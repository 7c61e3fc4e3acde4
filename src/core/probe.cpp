// SPDX-License-Identifier: GPL-3.0-or-later
#include "probe.h"

#include "file_io.h"

#include <algorithm>

namespace splicora
{

namespace
{

// Read in pieces so a header near the start costs little; the results are those of one read of
// the whole window.
constexpr std::size_t ProbePieceSize = 64 * 1024;

constexpr std::size_t StartCodeSize = 4;
// The start code and the seven bytes behind it that hold the five fields.
constexpr std::size_t HeaderSize = StartCodeSize + 7;

// The window of every probe, for the life of the program, as the merge buffer is: adding
// thousands of files allocates nothing per file. The probe runs on one thread, one file at a time.
// Room for field bytes behind a start code at the window's very end: nothing beyond the window
// is read. Never zero-filled, so that a small file costs no mebibyte of zeros: the bytes past
// what was read are zeroed where a header's fields reach them.
alignas(4096) std::uint8_t ProbeWindow[ProbeWindowSize + HeaderSize - StartCodeSize];

bool IsSequenceHeaderCode(const std::uint8_t* Bytes)
{
    return Bytes[0] == 0x00 && Bytes[1] == 0x00 && Bytes[2] == 0x01 && Bytes[3] == 0xB3;
}

// First start code that begins at From or later and lies wholly inside the first Filled bytes.
std::size_t FindSequenceHeader(const std::uint8_t* Window, std::size_t From, std::size_t Filled)
{
    for (std::size_t at = From; at + StartCodeSize <= Filled; ++at) {
        if (IsSequenceHeaderCode(&Window[at]))
            return at;
    }
    return Filled;
}

PictureInfo ReadFields(const std::uint8_t* Header)
{
    const std::uint8_t* b = Header;
    PictureInfo info;
    info.Width = static_cast<std::uint16_t>(b[4] * 16 + (b[5] >> 4));
    info.Height = static_cast<std::uint16_t>((b[5] & 0x0F) * 256 + b[6]);
    info.AspectRatio = static_cast<std::uint8_t>(b[7] >> 4);
    info.FrameRate = static_cast<std::uint8_t>(b[7] & 0x0F);
    info.BitRate = b[8] * 1024 + b[9] * 4 + (b[10] >> 6);
    return info;
}

// The probe over any source of bytes: ReadUpTo(Buffer, Size) reads the next bytes, fewer than
// asked only at the end.
template <typename Reader>
std::optional<PictureInfo> ProbeWindowOf(Reader&& ReadUpTo)
{
    std::uint8_t* const window = ProbeWindow;
    std::size_t filled = 0;
    std::size_t scanned = 0; // start positions below this hold no start code
    std::size_t found = ProbeWindowSize;
    bool endOfFile = false;

    while (!endOfFile && filled < ProbeWindowSize) {
        // Once a start code is found, read only as far as its field bytes reach.
        const std::size_t wanted =
            found < ProbeWindowSize ? std::min(found + HeaderSize, ProbeWindowSize) : ProbeWindowSize;
        if (filled >= wanted)
            break;
        const std::size_t ask = std::min(ProbePieceSize, wanted - filled);
        const std::size_t got = ReadUpTo(&window[filled], ask);
        filled += got;
        endOfFile = got < ask;

        if (found == ProbeWindowSize) {
            found = FindSequenceHeader(window, scanned, filled);
            if (found == filled)
                found = ProbeWindowSize;
            // A start code may straddle two pieces: rescan the last three bytes with the next one.
            scanned = filled >= StartCodeSize - 1 ? filled - (StartCodeSize - 1) : 0;
        }
    }

    std::optional<PictureInfo> info;
    if (found < ProbeWindowSize) {
        // Bytes past the end of the file or of the window read as 0.
        if (filled < found + HeaderSize)
            std::fill(&window[filled], &window[found + HeaderSize], std::uint8_t{0});
        info = ReadFields(&window[found]);
    }
    return info;
}

} // namespace

std::optional<PictureInfo> ProbeVideoHeader(const std::string& FileName)
{
    InputFile file(FileName);
    auto info =
        ProbeWindowOf([&file](void* Buffer, std::size_t Size) { return file.ReadUpTo(Buffer, Size); });
    file.Close();
    return info;
}

std::optional<PictureInfo> ProbeVideoHeader(const PieceList& Pieces)
{
    PieceReader reader(Pieces);
    std::int64_t offset = 0;
    return ProbeWindowOf([&](void* Buffer, std::size_t Size) {
        const std::size_t got = reader.ReadAt(offset, Buffer, Size);
        offset += static_cast<std::int64_t>(got);
        return got;
    });
}

} // namespace splicora
