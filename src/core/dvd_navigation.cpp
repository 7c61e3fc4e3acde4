// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_navigation.h"

#include "big_endian_bytes.h"
#include "dvd_ifo_layout.h"
#include "file_io.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

namespace splicora
{

namespace
{

// Navigation files hold tables of a few kibibytes; real ones stay far below this. More is not
// read, so a huge file named like one costs no more than this.
constexpr std::size_t MaxNavigationFileSize = 8 * 1024 * 1024;
// The file is read in pieces of this size, and the buffer grows only as bytes arrive, so a short
// file never has the full 8 MiB limit allocated.
constexpr std::size_t ReadPieceSize = 64 * 1024;
using namespace dvd_ifo;

// Title sets are numbered from 1 like titles, to at most 99 on a disc.
constexpr int MaxTitleSets = 99;

constexpr std::string_view VideoManagerId = "DVDVIDEO-VMG";
// Sector numbers of the tables, in the first sector of the file.
constexpr std::uint64_t TitleTableSectorAt = 0xC4; // TT_SRPT of VIDEO_TS.IFO
// Two bytes at this offset carry the set's video attributes, which DecodeVideoAttributes decodes.
constexpr std::uint64_t VideoAttributesAt = 0x200; // of the set's titles, not its menus
// After the table's 8-byte header, entry i starts at table + 8 + 12 × i; for example, the third
// entry (i = 2) starts at table + 32.
constexpr std::uint64_t TitleEntrySize = 12;
// The packed BCD playing time sits this many bytes into a program chain, which is counted from the
// chain's own start.
constexpr std::uint64_t PlaybackTimeInChain = 4;

// How much a parse could tell, so the better of an .IFO and its .BUP is kept.
enum class Outcome { Unreadable, Partial, Complete };

// Gives -1 for a count outside 1..Max; for example, a title with 0 angles gets Angles = -1.
int CountOrUnknown(int Value, int Max)
{
    return Value >= 1 && Value <= Max ? Value : -1;
}

// The title table's entries and each one's number.
struct TitleTable {
    std::vector<DvdTitle> Titles;
    std::vector<int> Numbers;
};

// Both vectors are cleared first and stay parallel. Numbers keeps each kept entry's 1-based place
// in the table, so skipped entries do not renumber the rest: if entry 2 names set 0, Titles holds
// entries 1 and 3 and Numbers is {1, 3}.
Outcome ReadVideoManager(std::span<const std::uint8_t> Raw, TitleTable& Table)
{
    std::vector<DvdTitle>& Titles = Table.Titles;
    Titles.clear();
    Table.Numbers.clear();
    const BigEndianBytes bytes(Raw);
    if (!StartsWithId(Raw, VideoManagerId))
        return Outcome::Unreadable;
    const auto table = TableStart(bytes, TitleTableSectorAt);
    if (!table)
        return Outcome::Unreadable;
    // The dereference cannot fail, because TableStart has already checked that the 8-byte header
    // lies inside.
    const int count = *bytes.U16(*table);
    if (count < 1 || count > MaxTitles)
        return Outcome::Unreadable;

    Outcome outcome = Outcome::Complete;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t entry = *table + TableHeaderSize + static_cast<std::uint64_t>(i) * TitleEntrySize;
        // An entry past the end means every later entry is missing too, so the loop stops and the
        // outcome becomes Partial.
        if (!bytes.Holds(entry, TitleEntrySize)) {
            outcome = Outcome::Partial;
            break;
        }
        DvdTitle title;
        // These dereferences cannot fail, because Holds(entry, 12) has just passed.
        title.Angles = CountOrUnknown(*bytes.U8(entry + 1), 9);
        title.Chapters = CountOrUnknown(*bytes.U16(entry + 2), 999);
        title.TitleSet = *bytes.U8(entry + 6);
        title.TitleInSet = *bytes.U8(entry + 7);
        // An entry naming no valid set or title in set cannot be placed, so it is dropped; the
        // loop still reads the entries after it.
        if (title.TitleSet < 1 || title.TitleSet > MaxTitleSets || title.TitleInSet < 1 ||
            title.TitleInSet > MaxTitles) {
            outcome = Outcome::Partial;
            continue;
        }
        // A title with an unknown angle or chapter count is still kept, but the parse no longer
        // counts as complete.
        if (title.Angles < 0 || title.Chapters < 0)
            outcome = Outcome::Partial;
        Titles.push_back(title);
        Table.Numbers.push_back(i + 1);
    }
    // A header that reads correctly but yields no usable entry counts as unreadable.
    if (Titles.empty())
        return Outcome::Unreadable;
    return outcome;
}

// First holds the coding mode in bits 7–6, the TV system in bits 5–4 and the aspect in bits 3–2;
// Second holds the picture size in bits 3–2. For example, First 0x4C gives coding 1, system 0 and
// aspect 3, which is MPEG-2, NTSC and wide; Second 0x00 gives 720×480. For a reserved value, the
// default attributes come back with Known false.
DvdVideoAttributes DecodeVideoAttributes(std::uint8_t First, std::uint8_t Second)
{
    DvdVideoAttributes video;
    const int coding = First >> 6;
    const int system = First >> 4 & 3;
    const int aspect = First >> 2 & 3;
    const int size = Second >> 2 & 3;
    // 0 and 1 are the only coding modes and TV systems; aspects 1 and 2 are reserved.
    if (coding > 1 || system > 1 || aspect == 1 || aspect == 2)
        return video;
    video.MpegVersion = coding + 1;
    video.Pal = system == 1;
    video.WideScreen = aspect == 3;
    const int fullHeight = video.Pal ? 576 : 480;
    static constexpr std::array<int, 4> Widths{720, 704, 352, 352};
    video.Width = Widths[static_cast<std::size_t>(size)];
    // Size 3 halves the height, so a PAL picture of that size is 352×288.
    video.Height = size == 3 ? fullHeight / 2 : fullHeight;
    video.Known = true;
    return video;
}

// The playing time of the set's title TitleIndex (from 0): that of the program chain its first
// part of title names, as the common DVD tools report a title's length.
std::int64_t TitlePlayingMs(const BigEndianBytes& Bytes, std::uint64_t PartsTable,
                            std::optional<std::uint64_t> ChainsTable, int TitleIndex)
{
    // Without a chains table, every title of the set gets -1.
    if (!ChainsTable)
        return -1;
    // The part-of-title table holds one 4-byte offset per title after its header, counted from the
    // table's start; the first two bytes at that offset give the chain number of the title's first
    // part.
    const auto partsOffset =
        Bytes.U32(PartsTable + TableHeaderSize + static_cast<std::uint64_t>(TitleIndex) * 4);
    if (!partsOffset)
        return -1;
    const auto chainNumber = Bytes.U16(PartsTable + *partsOffset);
    const auto chainCount = Bytes.U16(*ChainsTable);
    // Chain numbers start at 1 and may not exceed the chain count in the chains table's header.
    if (!chainNumber || !chainCount || *chainNumber < 1 || *chainNumber > *chainCount)
        return -1;
    // Each chain entry takes 8 bytes; bytes 4–7 hold the chain's offset from the chains table's
    // start.
    const std::uint64_t entry = *ChainsTable + TableHeaderSize + (*chainNumber - 1u) * ProgramChainEntrySize;
    const auto chainOffset = Bytes.U32(entry + 4);
    if (!chainOffset)
        return -1;
    const auto packed = Bytes.U32(*ChainsTable + *chainOffset + PlaybackTimeInChain);
    return packed ? DvdPlayingTimeMs(*packed) : -1;
}

// A set's file as both readers see it.
struct TitleSetTables {
    DvdTitleSetNavigation Set;
    DvdTitleSetChains Chains;
};

Outcome ReadTitleSet(std::span<const std::uint8_t> Raw, DvdTitleSetNavigation& Set)
{
    // Every field is reset first, because ReadWithBackup parses into a copy of the previous result
    // and nothing of that result may survive a failed parse.
    Set.Read = false;
    Set.TitlePlayingMs.clear();
    Set.Video = {};
    const BigEndianBytes bytes(Raw);
    if (!StartsWithId(Raw, TitleSetId))
        return Outcome::Unreadable;

    const auto first = bytes.U8(VideoAttributesAt);
    const auto second = bytes.U8(VideoAttributesAt + 1);
    if (first && second)
        Set.Video = DecodeVideoAttributes(*first, *second);

    bool titlesKnown = false;
    // Every title the part-of-title table counts gets a playing-time entry, even when the entry is
    // -1.
    if (const auto parts = TableStart(bytes, PartOfTitleSectorAt)) {
        const int count = *bytes.U16(*parts);
        if (count >= 1 && count <= MaxTitles) {
            titlesKnown = true;
            const auto chains = TableStart(bytes, ProgramChainsSectorAt);
            for (int i = 0; i < count; ++i)
                Set.TitlePlayingMs.push_back(TitlePlayingMs(bytes, *parts, chains, i));
        }
    }
    // The file counts as unreadable only when neither the titles nor the video attributes could be
    // read.
    if (!titlesKnown && !Set.Video.Known)
        return Outcome::Unreadable;
    Set.Read = true;
    const bool allTimes = std::ranges::all_of(Set.TitlePlayingMs, [](std::int64_t Ms) { return Ms >= 0; });
    return titlesKnown && allTimes && Set.Video.Known ? Outcome::Complete : Outcome::Partial;
}

// ParseTitleSetChains replaces Chains as a whole, so the set number is saved and put back
// afterwards. Chains that are not Whole turn a Complete outcome into Partial.
Outcome ReadTitleSetTables(std::span<const std::uint8_t> Raw, TitleSetTables& Tables)
{
    const Outcome outcome = ReadTitleSet(Raw, Tables.Set);
    const int number = Tables.Chains.TitleSet;
    Tables.Chains = ParseTitleSetChains(Raw);
    Tables.Chains.TitleSet = number;
    return outcome == Outcome::Complete && !Tables.Chains.Whole ? Outcome::Partial : outcome;
}

// How many cells a set's chains told.
std::size_t CellsRead(const DvdTitleSetChains& Chains)
{
    // This total of cells over all chains serves as the last tie-break when two parses are ranked.
    std::size_t cells = 0;
    for (const auto& [number, chain] : Chains.Chains)
        cells += chain.Cells.size();
    return cells;
}

// The first MaxNavigationFileSize bytes of the file; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadNavigationFile(const std::string& Path)
{
    // An InputFile that fails throws; every std::exception from opening or reading gives nothing.
    try {
        InputFile file(Path);
        std::vector<std::uint8_t> bytes;
        while (bytes.size() < MaxNavigationFileSize) {
            const std::size_t done = bytes.size();
            // For example, a 100 KiB file is read as 64 KiB, then 36 KiB, then 0 bytes, which ends
            // the loop; the buffer is trimmed to what was read each time.
            bytes.resize(done + std::min(ReadPieceSize, MaxNavigationFileSize - done));
            const std::size_t count = file.ReadUpTo(bytes.data() + done, bytes.size() - done);
            bytes.resize(done + count);
            if (count == 0)
                break;
        }
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Parses the .IFO and, where it tells less than all, its .BUP; keeps the one that told more.
template <typename Result, typename Parse, typename Rank>
Outcome ReadWithBackup(const std::string& Ifo, const std::string& Bup, Result& Into, Parse ParseBytes,
                       Rank RankOf)
{
    // Each candidate starts as a copy of Into, so preset fields such as the set number carry into
    // the parse. The first file that can be read is always taken, even if it parses as Unreadable;
    // a later file replaces it only when it ranks strictly higher, so a tie keeps the .IFO. When
    // neither file can be read, Into is left unchanged and Unreadable is returned.
    Outcome best = Outcome::Unreadable;
    bool haveBest = false;
    for (const std::string* path : {&Ifo, &Bup}) {
        if (path->empty())
            continue;
        const auto bytes = ReadNavigationFile(*path);
        if (!bytes)
            continue;
        Result candidate = Into;
        const Outcome outcome = ParseBytes(*bytes, candidate);
        // The ranks are tuples, so they compare by the outcome first and then by each count in
        // turn.
        if (!haveBest || RankOf(outcome, candidate) > RankOf(best, Into)) {
            Into = std::move(candidate);
            best = outcome;
            haveBest = true;
        }
        // Once a parse is complete, the .BUP is not read at all.
        if (best == Outcome::Complete)
            break;
    }
    return best;
}

std::string Lowered(std::string Text)
{
    for (char& c : Text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Text;
}

// The set number of a lower-case "vts_nn_0.ifo" or ".bup" name, 0 for any other name.
int TitleSetNumberOf(const std::string& Lower, std::string_view Extension)
{
    // The name must have exactly 12 characters, as in "vts_03_0.ifo", which gives 3.
    // "vts_00_0.ifo" gives 0, the same as a name that does not match, so callers drop it with
    // their check for at least 1.
    if (Lower.size() != 12 || !Lower.starts_with("vts_") || Lower.substr(6, 2) != "_0" ||
        !Lower.ends_with(Extension))
        return 0;
    const char tens = Lower[4];
    const char ones = Lower[5];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9')
        return 0;
    return (tens - '0') * 10 + (ones - '0');
}

// The .IFO and .BUP names of one navigation file, as the folder spells them.
struct NavigationFiles {
    std::string Ifo;
    std::string Bup;
};

// Keeps the first name in sorting order where the folder holds the same name in several cases.
void Note(std::string& Slot, const std::string& Name)
{
    // Between "VIDEO_TS.IFO" and "video_ts.ifo", the upper-case name wins, because 'V' sorts
    // before 'v'.
    if (Slot.empty() || Name < Slot)
        Slot = Name;
}

} // namespace

std::int64_t DvdTitleSetNavigation::LongestTitleMs() const
{
    // Stays -1 when the set has no titles or when every title's time is unknown.
    std::int64_t Longest = -1;
    for (std::int64_t Ms : TitlePlayingMs)
        Longest = std::max(Longest, Ms);
    return Longest;
}

std::int64_t DvdPlayingTimeMs(std::uint32_t Packed)
{
    // TensMask limits which bits count as tens, and a nibble above 9 gives -1.
    const auto bcd = [](std::uint32_t Byte, std::uint32_t TensMask) -> int {
        const std::uint32_t tens = (Byte & TensMask) >> 4;
        const std::uint32_t ones = Byte & 0x0F;
        return ones > 9 || tens > 9 ? -1 : static_cast<int>(tens * 10 + ones);
    };
    const int hours = bcd(Packed >> 24, 0xF0);
    const int minutes = bcd(Packed >> 16 & 0xFF, 0xF0);
    const int seconds = bcd(Packed >> 8 & 0xFF, 0xF0);
    const std::uint32_t frameByte = Packed & 0xFF;
    // The frame byte's top two bits hold the frame-rate code, so only bits 5–4 count as tens. For
    // example, 0xD5 gives code 3 and 15 frames, which adds 15 × 100000 / 2997 = 500 ms.
    const int frames = bcd(frameByte, 0x30);
    if (hours < 0 || minutes < 0 || seconds < 0 || frames < 0 || minutes > 59 || seconds > 59)
        return -1;
    std::int64_t ms = hours * 3600000LL + minutes * 60000LL + seconds * 1000LL;
    // Only codes 1 and 3 add the frames; any other code leaves the time at whole seconds.
    switch (frameByte >> 6) {
    case 1: // 25 frames a second
        ms += frames * 40LL;
        break;
    case 3: // 29.97 frames a second, cut to whole milliseconds
        ms += frames * 100000LL / 2997;
        break;
    default:
        break;
    }
    return ms;
}

// A Partial table is still returned; the title numbers are dropped.
std::optional<std::vector<DvdTitle>> ParseVideoManager(std::span<const std::uint8_t> Bytes)
{
    TitleTable table;
    if (ReadVideoManager(Bytes, table) == Outcome::Unreadable)
        return std::nullopt;
    return table.Titles;
}

// The outcome is dropped; the set's Read field tells whether anything was read.
DvdTitleSetNavigation ParseTitleSet(std::span<const std::uint8_t> Bytes)
{
    DvdTitleSetNavigation set;
    ReadTitleSet(Bytes, set);
    return set;
}

DvdNavigation ReadDvdNavigation(const std::string& Folder)
{
    DvdNavigation navigation;
    // The delimiter is appended so that names can be added straight after the prefix; a trailing
    // '/' is also accepted.
    std::string prefix = Folder;
    if (!prefix.empty() && prefix.back() != '/' && prefix.back() != platform::PathDelimiter())
        prefix += platform::PathDelimiter();
    const auto entries = platform::ReadDirectoryEntries(prefix);
    // A folder that cannot be listed gives the navigation just as it was constructed.
    if (!entries)
        return navigation;

    NavigationFiles manager;
    std::map<int, NavigationFiles> sets;
    // Only files are looked at, and their names are matched in any letter case; the map keeps the
    // sets in number order.
    for (const platform::DirectoryEntry& entry : *entries) {
        if (!entry.IsFile)
            continue;
        const std::string lower = Lowered(entry.Name);
        if (lower == "video_ts.ifo")
            Note(manager.Ifo, entry.Name);
        else if (lower == "video_ts.bup")
            Note(manager.Bup, entry.Name);
        else if (const int ifoSet = TitleSetNumberOf(lower, ".ifo"); ifoSet >= 1)
            Note(sets[ifoSet].Ifo, entry.Name);
        else if (const int bupSet = TitleSetNumberOf(lower, ".bup"); bupSet >= 1)
            Note(sets[bupSet].Bup, entry.Name);
    }
    // An empty name stays empty, so ReadWithBackup skips that file instead of reading the folder
    // itself.
    const auto fullPath = [&](const std::string& Name) {
        return Name.empty() ? Name : prefix + Name;
    };

    TitleTable table;
    const Outcome managerOutcome = ReadWithBackup(
        fullPath(manager.Ifo), fullPath(manager.Bup), table, ReadVideoManager,
        [](Outcome Told, const TitleTable& Read) { return std::make_tuple(Told, Read.Titles.size()); });
    navigation.TitleTableRead = managerOutcome != Outcome::Unreadable;
    navigation.Titles = std::move(table.Titles);
    navigation.TitleNumbers = std::move(table.Numbers);

    // A set that has only an .IFO or only a .BUP still gets one entry in TitleSets and one in
    // SetChains, so both lists stay parallel even when the set is unreadable.
    for (const auto& [number, files] : sets) {
        TitleSetTables tables;
        tables.Set.TitleSet = number;
        tables.Chains.TitleSet = number;
        ReadWithBackup(fullPath(files.Ifo), fullPath(files.Bup), tables, ReadTitleSetTables,
                       [](Outcome Told, const TitleSetTables& Read) {
                           // Sets rank by outcome, then by the number of known playing times,
                           // whether the video is known, the number of chain titles and the number
                           // of cells.
                           const auto known = std::ranges::count_if(Read.Set.TitlePlayingMs,
                                                                    [](std::int64_t Ms) { return Ms >= 0; });
                           return std::make_tuple(Told, known, Read.Set.Video.Known,
                                                  Read.Chains.Titles.size(), CellsRead(Read.Chains));
                       });
        navigation.TitleSets.push_back(std::move(tables.Set));
        navigation.SetChains.push_back(std::move(tables.Chains));
    }
    return navigation;
}

} // namespace splicora
