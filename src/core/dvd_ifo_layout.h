// SPDX-License-Identifier: GPL-3.0-or-later
// The layout the DVD navigation readers share: the sector, a title set file's id and table
// addresses, and where a table named by its sector number starts.
#pragma once

#include "big_endian_bytes.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace splicora::dvd_ifo
{

// A DVD's logical sector: the unit every table address of the navigation files counts in.
constexpr std::uint64_t SectorSize = 2048;
constexpr std::string_view TitleSetId = "DVDVIDEO-VTS";
// Sector numbers of a title set file's tables, in its first sector.
constexpr std::uint64_t PartOfTitleSectorAt = 0xC8;   // VTS_PTT_SRPT
constexpr std::uint64_t ProgramChainsSectorAt = 0xCC; // VTS_PGCIT
// Every table starts with its entry count and the address of its last byte.
constexpr std::uint64_t TableHeaderSize = 8;
constexpr std::uint64_t ProgramChainEntrySize = 8;
// The format allows at most 99 titles on a disc and 99 in a set, numbered from 1.
constexpr int MaxTitles = 99;

inline bool StartsWithId(std::span<const std::uint8_t> Raw, std::string_view Id)
{
    return Raw.size() >= Id.size() && std::equal(Id.begin(), Id.end(), Raw.begin());
}

// Where a table named by a sector number in the first sector starts; nothing when the number is
// missing, 0 (the first sector itself) or past the bytes.
inline std::optional<std::uint64_t> TableStart(const BigEndianBytes& Bytes, std::uint64_t SectorAt)
{
    const auto sector = Bytes.U32(SectorAt);
    if (!sector || *sector == 0)
        return std::nullopt;
    const std::uint64_t start = *sector * SectorSize;
    if (!Bytes.Holds(start, TableHeaderSize))
        return std::nullopt;
    return start;
}

} // namespace splicora::dvd_ifo
