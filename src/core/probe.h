// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the first MPEG video sequence header in a file's first mebibyte, or in a piece list's.
#pragma once

#include "file_pieces.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace splicora
{

// The bytes at the start of a file that are searched: 1 MiB.
inline constexpr std::size_t ProbeWindowSize = 1024 * 1024;

struct PictureInfo {
    std::uint16_t Width = 0;
    std::uint16_t Height = 0;
    std::uint8_t AspectRatio = 0;
    std::uint8_t FrameRate = 0;
    std::int32_t BitRate = 0; // bit_rate_value as stored, in units of 400 bit/s
};

// The five fields behind the window's first 00 00 01 B3 (bytes past the end of the file or of the
// window read as 0); none when the window holds no such start code. Throws IoError when the file
// cannot be opened, read or closed. One call at a time: every call reads into the same buffer.
std::optional<PictureInfo> ProbeVideoHeader(const std::string& FileName);
// The same over the first mebibyte of a piece list's run of bytes, from its first piece on (a
// DVD title's first cell); a file shorter than its piece throws IoCode::ReadBeyondEnd.
std::optional<PictureInfo> ProbeVideoHeader(const PieceList& Pieces);

} // namespace splicora
