// SPDX-License-Identifier: GPL-3.0-or-later
// Navigation files for the DVD reader's tests: small ones built byte by byte, with the last byte
// each result depends on, and the disc that make_dvd_fixture.sh writes with dvdauthor.
#pragma once

#include "dvd_navigation.h"
#include "test_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace splicora::test
{

inline constexpr std::size_t DvdSector = 2048;

inline void PutU16(Bytes& Data, std::size_t At, unsigned Value)
{
    Data[At] = static_cast<std::uint8_t>(Value >> 8);
    Data[At + 1] = static_cast<std::uint8_t>(Value);
}

inline void PutU32(Bytes& Data, std::size_t At, std::uint32_t Value)
{
    PutU16(Data, At, Value >> 16);
    PutU16(Data, At + 2, Value & 0xFFFF);
}

inline void PutId(Bytes& Data, const char* Id)
{
    std::copy(Id, Id + 12, Data.begin());
}

// VIDEO_TS.IFO: the title table in sector 1.
struct BuiltVideoManager {
    Bytes Data;
    // Each title's entry is whole once this many bytes are read.
    std::vector<std::size_t> TitleNeeds;
};

inline constexpr std::size_t TitleTableAt = DvdSector;

inline BuiltVideoManager BuildVideoManager(const std::vector<DvdTitle>& Titles)
{
    BuiltVideoManager built;
    const std::size_t tableSize = 8 + 12 * Titles.size();
    built.Data.assign(TitleTableAt + std::max(tableSize, DvdSector), 0);
    Bytes& d = built.Data;
    PutId(d, "DVDVIDEO-VMG");
    PutU32(d, 0xC4, 1);
    PutU16(d, TitleTableAt, static_cast<unsigned>(Titles.size()));
    PutU32(d, TitleTableAt + 4, static_cast<std::uint32_t>(tableSize - 1));
    for (std::size_t i = 0; i < Titles.size(); ++i) {
        const std::size_t e = TitleTableAt + 8 + 12 * i;
        d[e] = 0x3C; // one sequential program chain, commands in cells and buttons
        d[e + 1] = static_cast<std::uint8_t>(Titles[i].Angles);
        PutU16(d, e + 2, static_cast<unsigned>(Titles[i].Chapters));
        d[e + 6] = static_cast<std::uint8_t>(Titles[i].TitleSet);
        d[e + 7] = static_cast<std::uint8_t>(Titles[i].TitleInSet);
        built.TitleNeeds.push_back(e + 12);
    }
    return built;
}

// VTS_nn_0.IFO: the parts of title table in sector 1, the program chains in sector 2 and on. The
// chains are stored in the reverse order of the titles (title 1 plays the last chain), so only a
// reader that follows the title's first part to its chain finds the right time.
struct BuiltTitleSet {
    Bytes Data;
    std::size_t VideoNeeds = 0;      // video attributes whole
    std::size_t TitleCountNeeds = 0; // the parts table's header whole
    std::vector<std::size_t> TimeNeeds;
    // Where things lie, for the damage cases.
    std::size_t PartsAt = 0;
    std::size_t ChainsAt = 0;
    std::vector<std::size_t> ChainAt; // each title's chain
};

inline constexpr std::uint8_t PalWide720[2] = {0x5C, 0x00};

// Packed: each title's playing time as stored (BCD hh mm ss ff with the rate bits).
inline BuiltTitleSet BuildTitleSet(const std::vector<std::uint32_t>& Packed,
                                   const std::uint8_t (&Video)[2] = PalWide720)
{
    BuiltTitleSet built;
    const std::size_t n = Packed.size();
    built.PartsAt = DvdSector;
    built.ChainsAt = 2 * DvdSector;
    constexpr std::size_t ChainSize = 0xEC;
    const std::size_t chainsSize = 8 + 8 * n + ChainSize * n;
    built.Data.assign(built.ChainsAt + (chainsSize + DvdSector - 1) / DvdSector * DvdSector, 0);
    Bytes& d = built.Data;
    PutId(d, "DVDVIDEO-VTS");
    PutU32(d, 0xC8, 1);
    PutU32(d, 0xCC, 2);
    d[0x200] = Video[0];
    d[0x201] = Video[1];
    built.VideoNeeds = 0x202;

    // Parts of title: the offsets, then one part (chain, program 1) for each title.
    const std::size_t parts = built.PartsAt;
    PutU16(d, parts, static_cast<unsigned>(n));
    PutU32(d, parts + 4, static_cast<std::uint32_t>(8 + 4 * n + 4 * n - 1));
    built.TitleCountNeeds = parts + 8;
    const std::size_t chains = built.ChainsAt;
    PutU16(d, chains, static_cast<unsigned>(n));
    PutU32(d, chains + 4, static_cast<std::uint32_t>(chainsSize - 1));
    built.ChainAt.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t chainNumber = n - i; // from 1
        const std::size_t part = 8 + 4 * n + 4 * i;
        PutU32(d, parts + 8 + 4 * i, static_cast<std::uint32_t>(part));
        PutU16(d, parts + part, static_cast<unsigned>(chainNumber));
        PutU16(d, parts + part + 2, 1);

        const std::size_t entry = chains + 8 + 8 * (chainNumber - 1);
        const std::size_t chain = 8 + 8 * n + ChainSize * (chainNumber - 1);
        d[entry] = static_cast<std::uint8_t>(0x80 | (i + 1));
        PutU32(d, entry + 4, static_cast<std::uint32_t>(chain));
        d[chains + chain + 2] = 1; // programs
        d[chains + chain + 3] = 1; // cells
        PutU32(d, chains + chain + 4, Packed[i]);
        built.ChainAt[i] = chains + chain;
        built.TimeNeeds.push_back(std::max<std::size_t>(
            {0xD0 /* both sector numbers */, parts + part + 2, entry + 8, chains + chain + 8}));
    }
    return built;
}

// The VIDEO_TS folder of the disc make_dvd_fixture.sh wrote, as this program names it; nothing
// when the test run made none.
inline std::optional<std::string> DvdFixtureFolder()
{
    const char* root = std::getenv("SPLICORA_DVD_FIXTURE");
    if (!root || !*root)
        return std::nullopt;
    std::string folder = std::string(root) + "/VIDEO_TS";
    if (IsWindows()) {
        // A folder of the Linux side, seen through Wine's drive of the whole file system.
        folder = "Z:" + folder;
        std::replace(folder.begin(), folder.end(), '/', '\\');
    }
    if (!std::filesystem::is_directory(ToPath(folder)))
        return std::nullopt;
    return folder;
}

inline constexpr const char* NoDvdFixture =
    "no DVD written for this run (SPLICORA_DVD_FIXTURE unset, or ffmpeg or dvdauthor missing)";

} // namespace splicora::test
