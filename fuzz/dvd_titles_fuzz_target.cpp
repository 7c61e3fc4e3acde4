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
#include <set>
#include <span>
#include <string_view>
#include <tuple>

namespace
{

using namespace splicora;

constexpr std::size_t SectorSize = 2048;
// A cell's time is at most 99:59:59 and 99 frames.
constexpr std::int64_t MaxCellMs = 100LL * 3600 * 1000;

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
    static std::vector<DvdSetParts> sets;
    sets = {{TitleSet,
             {{1, "VTS_1.VOB", 150 * 2048}, {2, "VTS_2.VOB", 2048 + 100}, {3, "VTS_3.VOB", 2000 * 2048}}}};
    return sets;
}

void CheckPieces(const PieceList& Pieces, std::int64_t ByteCount, const DvdSetParts& Parts)
{
    std::int64_t sum = 0;
    for (const FilePiece& piece : Pieces) {
        const auto part = std::ranges::find(Parts.Parts, piece.Path, &DvdSizedPart::Path);
        Check(part != Parts.Parts.end(), "a piece names a part given");
        Check(piece.FirstByte >= 0 && piece.ByteCount > 0, "a piece has bytes");
        Check(piece.FirstByte <= part->Size && piece.ByteCount <= part->Size - piece.FirstByte,
              "no piece past its part's end");
        sum += piece.ByteCount;
    }
    Check(sum == ByteCount, "the byte count is the pieces'");
}

void CheckTimes(std::int64_t Ms, int Cells)
{
    Check(Ms == -1 || (Ms >= 0 && Ms <= MaxCellMs * Cells), "a time is -1 or what its cells can hold");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::span<const std::uint8_t> input(Data, Size);
    // A title table and a set's file in one input: the set's file starts at the first sector
    // that holds its identifier.
    constexpr std::string_view SetId = "DVDVIDEO-VTS";
    std::size_t split = 0;
    if (Size >= 12 && std::string_view(reinterpret_cast<const char*>(Data), 12) == "DVDVIDEO-VMG") {
        split = Size;
        for (std::size_t at = SectorSize; at + SetId.size() <= Size; at += SectorSize)
            if (std::string_view(reinterpret_cast<const char*>(Data + at), SetId.size()) == SetId) {
                split = at;
                break;
            }
    }
    const auto manager = input.first(split);
    const auto setFile = input.subspan(split);

    DvdNavigation navigation;
    if (const auto titles = ParseVideoManager(manager)) {
        navigation.TitleTableRead = true;
        navigation.Titles = *titles;
        Check(titles->size() <= 99, "at most 99 titles in the table");
    }
    const DvdTitleSetNavigation set = ParseTitleSet(setFile);
    for (const std::int64_t ms : set.TitlePlayingMs)
        CheckTimes(ms, 255);
    DvdTitleSetChains chains = ParseTitleSetChains(setFile);
    chains.TitleSet = navigation.Titles.empty() ? 1 : navigation.Titles.front().TitleSet;
    Check(chains.Titles.size() <= 99, "at most 99 titles in a set");
    for (const auto& [number, chain] : chains.Chains) {
        Check(number >= 1 && number <= 65535, "chain numbers from 1");
        Check(chain.Cells.size() <= 255, "at most 255 cells a chain");
        Check(chain.ProgramCells.size() <= 255, "at most 255 programs a chain");
    }
    navigation.SetChains.push_back(chains);

    const std::vector<DvdSetParts>& parts = PartsFor(chains.TitleSet);
    const DvdTitles titles = DescribeDvdTitles(navigation, parts);
    Check(titles.Titles.size() <= 99, "at most 99 titles");
    Check(titles.Candidates.size() == titles.Titles.size(), "a candidate for each title");
    std::set<int> numbers;
    int previous = 0;
    for (const DvdTitleEntry& title : titles.Titles) {
        Check(title.Number >= 1 && title.Number <= 99, "titles 1 to 99");
        Check(title.Number > previous, "titles in title order, each once");
        previous = title.Number;
        numbers.insert(title.Number);
        Check(title.TitleSet >= 1 && title.TitleSet <= 99, "sets 1 to 99");
        Check(title.TitleInSet >= 1 && title.TitleInSet <= 99, "titles in a set 1 to 99");
        Check(title.Chapters == -1 || (title.Chapters >= 1 && title.Chapters <= 999),
              "chapters -1 or 1 to 999");
        Check(title.Angles == -1 || (title.Angles >= 1 && title.Angles <= 9), "angles -1 or 1 to 9");
        Check(title.CellCount >= 0, "cells counted from 0");
        CheckTimes(title.PlayingMs, title.CellCount);
        Check(title.RepeatedCellPlays == 0 || title.RepeatedCellPlays >= 2,
              "a repeated cell plays twice or more");
        Check(title.RepeatedCellPlays > 0 || title.RepeatedCellMs == -1, "no repeated cell, no time of it");
        CheckPieces(title.Pieces, title.ByteCount, parts.front());
        Check(!title.Joinable() || (!title.Pieces.empty() && !title.Damaged && !title.Angled),
              "a joinable title has pieces");
        Check(!title.Damaged || title.Pieces.empty(), "a damaged title has no pieces");
    }
    for (std::size_t i = 0; i < titles.Titles.size(); ++i) {
        const DvdTitleEntry& title = titles.Titles[i];
        const DvdCandidate& candidate = titles.Candidates[i];
        Check(title.ContinuesIn.size() <= 98, "a chain of at most 99 titles");
        std::set<int> chained{title.Number};
        for (const int next : title.ContinuesIn) {
            Check(numbers.contains(next), "a chain goes on in titles there are");
            Check(chained.insert(next).second, "a chain never comes round again");
        }
        Check(!candidate.Titles.empty() && candidate.Titles.front() == title.Number,
              "a candidate starts at its title");
        Check(candidate.Titles.size() == title.ContinuesIn.size() + 1, "a candidate is its title's chain");
        CheckTimes(candidate.PlayingMs, candidate.CellCount);
        CheckPieces(candidate.Pieces, candidate.ByteCount, parts.front());
        Check(!candidate.Joinable || !candidate.Pieces.empty(), "a joinable candidate has pieces");
    }
    Check(titles.MainFeature >= -1 && titles.MainFeature < static_cast<int>(titles.Candidates.size()),
          "the main feature is a candidate or none");
    if (titles.MainFeature >= 0) {
        const DvdCandidate& main = titles.Candidates[static_cast<std::size_t>(titles.MainFeature)];
        Check(main.Joinable, "the main feature is joinable");
        for (const DvdCandidate& other : titles.Candidates)
            Check(!other.Joinable ||
                      std::make_tuple(other.PlayingMs, other.ByteCount, -other.Titles.front()) <=
                          std::make_tuple(main.PlayingMs, main.ByteCount, -main.Titles.front()),
                  "no candidate beats the main feature");
    } else {
        Check(std::ranges::none_of(titles.Candidates, &DvdCandidate::Joinable),
              "no main feature, none joinable");
    }
    return 0;
}
