// SPDX-License-Identifier: GPL-3.0-or-later
// The title reader on arbitrary bytes, checking what it promises whatever it reads: titles 1 to 99
// in order, times -1 or within what their cells can hold, pieces only inside the parts given, a
// chain of titles that never repeats one, and a main feature no other candidate beats. A broken
// promise aborts, so libFuzzer (and the corpus replay) report it.
#include "dvd_navigation.h"
#include "dvd_program_chains.h"
#include "dvd_titles.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <string_view>
#include <tuple>
#include <unistd.h>

namespace
{

using namespace splicora;

// The disc sector size: the set's file is searched for at sector boundaries and the written part
// is cut in these units.
constexpr std::size_t SectorSize = 2048;
// A cell's time is at most 99:59:59 and 99 frames.
constexpr std::int64_t MaxCellMs = 100LL * 3600 * 1000;

// Names the broken promise on standard error before aborting, so a crash report says which check
// failed.
void Check(bool Kept, const char* Promise)
{
    if (Kept)
        return;
    std::fprintf(stderr, "broken promise: %s\n", Promise);
    std::abort();
}

// Three parts, the second of a size that is no whole number of sectors.
const std::vector<DvdSetParts>& PartsFor(int TitleSet)
{
    // Rebuilt on each call and returned by reference, so both arguments of the call in
    // LLVMFuzzerTestOneInput name the same vector with the same contents.
    static std::vector<DvdSetParts> sets;
    // The part sizes are 307200, 2148 and 4096000 bytes; the 2148-byte one ends 100 bytes into its
    // second sector.
    sets = {{TitleSet,
             {{1, "VTS_1.VOB", 150 * 2048}, {2, "VTS_2.VOB", 2048 + 100}, {3, "VTS_3.VOB", 2000 * 2048}}}};
    return sets;
}

// Each piece must name one of the parts and lie inside it, and the pieces' byte counts must add up
// to ByteCount, so no pieces means a ByteCount of 0. The end test subtracts instead of adding
// FirstByte and ByteCount, so a huge count cannot wrap: in the 2148-byte part, FirstByte 2048
// allows at most 100 bytes.
void CheckPieces(const PieceList& Pieces, std::int64_t ByteCount, const DvdSetParts& Parts)
{
    std::int64_t sum = 0;
    for (const FilePiece& piece : Pieces) {
        const auto part = std::ranges::find(Parts.Parts, piece.Path, &DvdSizedPart::Path);
        Check(part != Parts.Parts.end(), "a piece names a part given");
        Check(piece.FirstByte >= 0 && piece.ByteCount > 0, "a piece has bytes");
        // The part is dereferenced only after the previous Check, which aborts when it was not
        // found.
        Check(piece.FirstByte <= part->Size && piece.ByteCount <= part->Size - piece.FirstByte,
              "no piece past its part's end");
        sum += piece.ByteCount;
    }
    Check(sum == ByteCount, "the byte count is the pieces'");
}

// The bound grows with the cell count: three cells allow up to 1080000000 ms, and no cells allow
// only -1 or 0.
void CheckTimes(std::int64_t Ms, int Cells)
{
    Check(Ms == -1 || (Ms >= 0 && Ms <= MaxCellMs * Cells), "a time is -1 or what its cells can hold");
}

void CheckTitles(const DvdTitles& Titles, const std::vector<DvdSetParts>& Parts)
{
    Check(Titles.Titles.size() <= 99, "at most 99 Titles");
    Check(Titles.Candidates.size() == Titles.Titles.size(), "a candidate for each title");
    std::set<int> numbers;
    int previous = 0;
    for (const DvdTitleEntry& title : Titles.Titles) {
        Check(title.Number >= 1 && title.Number <= 99, "Titles 1 to 99");
        // A strictly rising number also proves each title appears once.
        Check(title.Number > previous, "Titles in title order, each once");
        previous = title.Number;
        numbers.insert(title.Number);
        Check(title.TitleSet >= 1 && title.TitleSet <= 99, "sets 1 to 99");
        Check(title.TitleInSet >= 1 && title.TitleInSet <= 99, "Titles in a set 1 to 99");
        Check(title.Chapters == -1 || (title.Chapters >= 1 && title.Chapters <= 999),
              "chapters -1 or 1 to 999");
        Check(title.Angles == -1 || (title.Angles >= 1 && title.Angles <= 9), "angles -1 or 1 to 9");
        Check(title.CellCount >= 0, "cells counted from 0");
        CheckTimes(title.PlayingMs, title.CellCount);
        Check(title.RepeatedCellPlays == 0 || title.RepeatedCellPlays >= 2,
              "a repeated cell plays twice or more");
        Check(title.RepeatedCellPlays > 0 || title.RepeatedCellMs == -1, "no repeated cell, no time of it");
        // Every title's pieces are checked against the first set's parts only, so Parts must not
        // be empty.
        CheckPieces(title.Pieces, title.ByteCount, Parts.front());
        Check(!title.Joinable() || (!title.Pieces.empty() && !title.Damaged && !title.Angled),
              "a joinable title has pieces");
        Check(!title.Damaged || title.Pieces.empty(), "a damaged title has no pieces");
    }
    // A second pass, because a chain may go on in a later title whose number has to be in numbers
    // already.
    for (std::size_t i = 0; i < Titles.Titles.size(); ++i) {
        const DvdTitleEntry& title = Titles.Titles[i];
        const DvdCandidate& candidate = Titles.Candidates[i];
        // At most 98 continuations, so a chain with its own title holds at most 99.
        Check(title.ContinuesIn.size() <= 98, "a chain of at most 99 Titles");
        // Seeded with the title's own number, so a chain that comes back to its start fails too.
        std::set<int> chained{title.Number};
        for (const int next : title.ContinuesIn) {
            Check(numbers.contains(next), "a chain goes on in Titles there are");
            Check(chained.insert(next).second, "a chain never comes round again");
        }
        Check(!candidate.Titles.empty() && candidate.Titles.front() == title.Number,
              "a candidate starts at its title");
        Check(candidate.Titles.size() == title.ContinuesIn.size() + 1, "a candidate is its title's chain");
        CheckTimes(candidate.PlayingMs, candidate.CellCount);
        CheckPieces(candidate.Pieces, candidate.ByteCount, Parts.front());
        Check(!candidate.Joinable || !candidate.Pieces.empty(), "a joinable candidate has pieces");
    }
    Check(Titles.MainFeature >= -1 && Titles.MainFeature < static_cast<int>(Titles.Candidates.size()),
          "the main feature is a candidate or none");
    if (Titles.MainFeature >= 0) {
        const DvdCandidate& main = Titles.Candidates[static_cast<std::size_t>(Titles.MainFeature)];
        Check(main.Joinable, "the main feature is joinable");
        // Candidates rank by playing time, then byte count, then the lower first title number
        // (hence the negation); equal tuples pass, so the main feature may be compared with
        // itself. With equal time and bytes, candidates starting at titles 2 and 5 give -2 > -5,
        // so the main feature must be the one starting at 2.
        for (const DvdCandidate& other : Titles.Candidates)
            Check(!other.Joinable ||
                      std::make_tuple(other.PlayingMs, other.ByteCount, -other.Titles.front()) <=
                          std::make_tuple(main.PlayingMs, main.ByteCount, -main.Titles.front()),
                  "no candidate beats the main feature");
    } else {
        // With no main feature, any joinable candidate breaks the promise.
        Check(std::ranges::none_of(Titles.Candidates, &DvdCandidate::Joinable),
              "no main feature, none joinable");
    }
}

// Once in a while the same bytes go through the files: a folder of the title table, the set's
// file, its backup cut short and a part, read as a disc.
void CheckThroughFiles(std::span<const std::uint8_t> Manager, std::span<const std::uint8_t> SetFile)
{
    // In memory where the system has such a folder; removed when the run ends.
    struct Scratch {
        // Uses /dev/shm when it is a directory, else the system temporary folder; the process id
        // keeps parallel fuzzing processes out of each other's folder.
        Scratch()
        {
            const std::filesystem::path shm = "/dev/shm";
            const auto base =
                std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
            Path = base / ("dvd-titles-fuzz-" + std::to_string(::getpid()));
            std::filesystem::create_directories(Path);
        }
        // The error_code overload keeps the destructor from throwing while the program ends.
        ~Scratch()
        {
            std::error_code ignored;
            std::filesystem::remove_all(Path, ignored);
        }
        std::filesystem::path Path;
    };
    // Made on the first call and removed when static objects are destroyed at exit, so every call
    // reuses one folder.
    static const Scratch scratch;
    const std::filesystem::path& folder = scratch.Path;
    // Each call replaces the named file's contents with the bytes given.
    const auto write = [&](const char* Name, std::span<const std::uint8_t> Bytes) {
        std::ofstream(folder / Name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    };
    write("VIDEO_TS.IFO", Manager);
    // The set's file gets only its first half, while the backup beside it gets the whole bytes.
    write("VTS_01_0.IFO", SetFile.first(SetFile.size() / 2));
    write("VTS_01_0.BUP", SetFile);
    // The part is at most 3 sectors and 5 bytes, 6149 bytes, no whole number of sectors.
    write("VTS_01_1.VOB", SetFile.first(std::min<std::size_t>(SetFile.size(), 3 * SectorSize + 5)));
    // One title set, number 1, with one part, number 1: the part just written.
    const DvdFolder disc{folder.string(), {{1, {{1, (folder / "VTS_01_1.VOB").string()}}}}};
    const std::vector<DvdSetParts> parts = SizedParts(disc);
    // CheckTitles uses the first set's parts, so exactly one sized part must come back.
    Check(parts.size() == 1 && parts.front().Parts.size() == 1, "the part's size is read");
    CheckTitles(ReadDvdTitles(disc), parts);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::span<const std::uint8_t> input(Data, Size);
    // A title table and a set's file in one input: the set's file starts at the first sector
    // that holds its identifier.
    constexpr std::string_view SetId = "DVDVIDEO-VTS";
    std::size_t split = 0;
    // Only an input that starts with the manager's 12-byte identifier is split; otherwise split
    // stays 0, the manager is empty and the whole input is the set's file.
    if (Size >= 12 && std::string_view(reinterpret_cast<const char*>(Data), 12) == "DVDVIDEO-VMG") {
        // Starts at the end, so without a set identifier the whole input is the manager and the
        // set's file is empty.
        split = Size;
        // The search begins at the second sector and looks only at sector boundaries: for a
        // 5000-byte input it tries 2048 and 4096, then stops because 6144 plus 12 passes the end.
        for (std::size_t at = SectorSize; at + SetId.size() <= Size; at += SectorSize)
            if (std::string_view(reinterpret_cast<const char*>(Data + at), SetId.size()) == SetId) {
                split = at;
                break;
            }
    }
    const auto manager = input.first(split);
    const auto setFile = input.subspan(split);

    DvdNavigation navigation;
    // TitleTableRead is set only when the manager parses.
    if (const auto titles = ParseVideoManager(manager)) {
        navigation.TitleTableRead = true;
        navigation.Titles = *titles;
        Check(titles->size() <= 99, "at most 99 titles in the table");
    }
    const DvdTitleSetNavigation set = ParseTitleSet(setFile);
    // A title's time may span up to 255 cells.
    for (const std::int64_t ms : set.TitlePlayingMs)
        CheckTimes(ms, 255);
    DvdTitleSetChains chains = ParseTitleSetChains(setFile);
    // The chains take the first table entry's set, or 1, and PartsFor below uses the same number,
    // so the parts belong to the set being described.
    chains.TitleSet = navigation.Titles.empty() ? 1 : navigation.Titles.front().TitleSet;
    Check(chains.Titles.size() <= 99, "at most 99 titles in a set");
    for (const auto& [number, chain] : chains.Chains) {
        Check(number >= 1 && number <= 65535, "chain numbers from 1");
        Check(chain.Cells.size() <= 255, "at most 255 cells a chain");
        Check(chain.ProgramCells.size() <= 255, "at most 255 programs a chain");
    }
    navigation.SetChains.push_back(chains);

    // The same bytes are described from memory every time, while the slower file path below runs
    // for only some inputs.
    CheckTitles(DescribeDvdTitles(navigation, PartsFor(chains.TitleSet)), PartsFor(chains.TitleSet));
    // The files cost time: one input in eight.
    if (Size % 8 == 0)
        CheckThroughFiles(manager, setFile);
    return 0;
}
