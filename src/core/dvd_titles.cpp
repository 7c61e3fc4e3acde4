// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_titles.h"

#include "platform.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace splicora
{

namespace
{

constexpr std::int64_t SectorSize = 2048;
// A chain of titles stops after this many jumps, as many as a disc can have titles.
constexpr int MaxChainSteps = 99;
// A title plays a few hundred cells at most, a chain of titles a few thousand. Past these, a title
// or a chain of them is taken as damaged: joining it would only cost time.
constexpr std::size_t MaxTitlePlays = 8192;
constexpr std::size_t MaxChainPlays = 16384;

// A set's title parts as one run of bytes: the parts from 1 on without a gap (a sector past a
// missing part cannot be placed), each with the run's offset of its first byte.
struct SectorRun {
    struct Part {
        const DvdSizedPart* File = nullptr;
        std::int64_t Start = 0;
    };
    std::vector<Part> Parts;
    std::int64_t Size = 0;
};

SectorRun RunOf(const DvdSetParts* Set)
{
    SectorRun run;
    if (!Set)
        return run;
    int expected = 1;
    for (const DvdSizedPart& part : Set->Parts) {
        if (part.Number != expected)
            break;
        run.Parts.push_back({&part, run.Size});
        run.Size += std::max<std::int64_t>(0, part.Size);
        ++expected;
    }
    return run;
}

// Adds the run's bytes [First, First + Count) to Pieces; false where they reach past the run.
bool AddBytes(const SectorRun& Run, std::int64_t First, std::int64_t Count, PieceList& Pieces)
{
    if (First < 0 || Count <= 0 || First > Run.Size || Count > Run.Size - First)
        return false;
    for (const SectorRun::Part& part : Run.Parts) {
        const std::int64_t partSize = std::max<std::int64_t>(0, part.File->Size);
        const std::int64_t partEnd = part.Start + partSize;
        if (Count == 0)
            break;
        if (First >= partEnd)
            continue;
        const std::int64_t inPart = std::min(Count, partEnd - First);
        const std::int64_t offset = First - part.Start;
        if (!Pieces.empty() && Pieces.back().Path == part.File->Path &&
            Pieces.back().FirstByte + Pieces.back().ByteCount == offset)
            Pieces.back().ByteCount += inPart;
        else
            Pieces.push_back({part.File->Path, offset, inPart});
        First += inPart;
        Count -= inPart;
    }
    return Count == 0;
}

// A cell as the joins tell cells apart: its set and its sectors.
using CellKey = std::tuple<int, std::uint32_t, std::uint32_t>;

// The cells one title plays, in play order, as its navigation tells them.
struct TitlePlays {
    int TitleSet = 0;
    std::vector<DvdCell> Cells;
    bool Known = false; // its set, its title and every chain of it were read
};

// Each distinct cell once, at its first play, over the titles of Plays in order.
struct Joined {
    std::int64_t PlayingMs = 0;
    int CellCount = 0;
    PieceList Pieces;
    bool Damaged = false;
};

Joined JoinCells(const std::vector<const TitlePlays*>& Plays, const std::map<int, SectorRun>& Runs)
{
    Joined joined;
    std::set<CellKey> seen;
    for (const TitlePlays* plays : Plays) {
        if (!plays->Known || plays->Cells.empty())
            joined.Damaged = true;
        // Cells of a title whose chains are not all known do not add up to its time.
        if (!plays->Known)
            joined.PlayingMs = -1;
        const auto run = Runs.find(plays->TitleSet);
        for (const DvdCell& cell : plays->Cells) {
            if (!seen.insert({plays->TitleSet, cell.FirstSector, cell.LastSector}).second)
                continue;
            ++joined.CellCount;
            if (cell.PlayingMs < 0 || joined.PlayingMs < 0)
                joined.PlayingMs = -1;
            else
                joined.PlayingMs += cell.PlayingMs;
            // Sectors first to last inclusive; 64-bit, so the last sector of the 32-bit range fits.
            const std::int64_t first = static_cast<std::int64_t>(cell.FirstSector) * SectorSize;
            const std::int64_t count =
                (static_cast<std::int64_t>(cell.LastSector) - cell.FirstSector + 1) * SectorSize;
            if (cell.LastSector < cell.FirstSector || run == Runs.end() ||
                !AddBytes(run->second, first, count, joined.Pieces))
                joined.Damaged = true;
        }
    }
    if (joined.CellCount == 0)
        joined.PlayingMs = -1;
    if (joined.Damaged)
        joined.Pieces.clear();
    return joined;
}

const DvdTitleSetChains* ChainsOf(const DvdNavigation& Navigation, int TitleSet)
{
    for (const DvdTitleSetChains& set : Navigation.SetChains)
        if (set.TitleSet == TitleSet && set.PartsRead)
            return &set;
    return nullptr;
}

// The titles as the disc's title table lists them; where it could not be read, the sets' own
// titles in set order.
struct ListedTitle {
    int Number = 0;
    DvdTitle Title;
};

std::vector<ListedTitle> ListTitles(const DvdNavigation& Navigation)
{
    std::vector<ListedTitle> listed;
    if (Navigation.TitleTableRead) {
        for (std::size_t i = 0; i < Navigation.Titles.size(); ++i) {
            const int number =
                i < Navigation.TitleNumbers.size() ? Navigation.TitleNumbers[i] : static_cast<int>(i) + 1;
            listed.push_back({number, Navigation.Titles[i]});
        }
        return listed;
    }
    for (const DvdTitleSetChains& set : Navigation.SetChains) {
        for (std::size_t t = 0; t < set.Titles.size() && listed.size() < 99; ++t) {
            const int chapters = static_cast<int>(set.Titles[t].Chapters.size());
            listed.push_back({static_cast<int>(listed.size()) + 1,
                              {set.TitleSet, static_cast<int>(t) + 1, chapters > 0 ? chapters : -1, -1}});
        }
    }
    return listed;
}

// The chain a title's last chapter chain is, for its post commands; null where unknown.
const DvdProgramChain* LastChain(const DvdTitleSetChains* Set, const DvdSetTitle* Title)
{
    if (!Set || !Title || Title->Chains.empty())
        return nullptr;
    const auto found = Set->Chains.find(Title->Chains.back());
    return found != Set->Chains.end() && found->second.Read ? &found->second : nullptr;
}

} // namespace

const DvdTitleEntry* DvdTitles::Title(int Number) const
{
    for (const DvdTitleEntry& title : Titles)
        if (title.Number == Number)
            return &title;
    return nullptr;
}

std::vector<DvdSetParts> SizedParts(const DvdFolder& Folder)
{
    std::vector<DvdSetParts> sets;
    for (const DvdTitleSetFiles& set : Folder.Sets) {
        DvdSetParts sized{set.TitleSet, {}};
        for (const DvdPart& part : set.Parts)
            sized.Parts.push_back({part.Number, part.Path, GetFileSize64(part.Path)});
        sets.push_back(std::move(sized));
    }
    return sets;
}

DvdTitles DescribeDvdTitles(const DvdNavigation& Navigation, const std::vector<DvdSetParts>& Sets)
{
    DvdTitles result;
    result.TitleTableRead = Navigation.TitleTableRead;
    result.NavigationRead =
        Navigation.TitleTableRead ||
        std::ranges::any_of(Navigation.SetChains, [](const DvdTitleSetChains& Set) { return Set.PartsRead; });
    if (!result.NavigationRead)
        return result;

    std::map<int, SectorRun> runs;
    for (const DvdSetParts& set : Sets)
        if (!runs.contains(set.TitleSet))
            runs.emplace(set.TitleSet, RunOf(&set));

    const std::vector<ListedTitle> listed = ListTitles(Navigation);
    std::vector<TitlePlays> plays(listed.size());
    // Where each title goes on: the index in listed of the title its last chain jumps to, or -1.
    std::vector<int> next(listed.size(), -1);
    const auto indexOf = [&](int TitleSet, int TitleInSet) {
        for (std::size_t i = 0; i < listed.size(); ++i)
            if (listed[i].Title.TitleSet == TitleSet && listed[i].Title.TitleInSet == TitleInSet)
                return static_cast<int>(i);
        return -1;
    };

    for (std::size_t i = 0; i < listed.size(); ++i) {
        const DvdTitle& title = listed[i].Title;
        DvdTitleEntry entry;
        entry.Number = listed[i].Number;
        entry.TitleSet = title.TitleSet;
        entry.TitleInSet = title.TitleInSet;
        entry.Angles = title.Angles;

        const DvdTitleSetChains* set = ChainsOf(Navigation, title.TitleSet);
        const DvdSetTitle* setTitle =
            set && title.TitleInSet >= 1 && static_cast<std::size_t>(title.TitleInSet) <= set->Titles.size()
                ? &set->Titles[static_cast<std::size_t>(title.TitleInSet - 1)]
                : nullptr;
        TitlePlays& played = plays[i];
        played.TitleSet = title.TitleSet;
        played.Known = setTitle && setTitle->ChaptersWhole && !setTitle->Chains.empty();
        std::map<CellKey, int> playCount;
        if (setTitle) {
            for (const int number : setTitle->Chains) {
                const auto chain = set->Chains.find(number);
                if (chain == set->Chains.end() || !chain->second.Read || !chain->second.CellsWhole) {
                    played.Known = false;
                    continue;
                }
                for (const DvdCell& cell : chain->second.Cells) {
                    if (played.Cells.size() == MaxTitlePlays) {
                        played.Known = false;
                        break;
                    }
                    played.Cells.push_back(cell);
                    if (cell.Interleaved || (cell.AngleBlock && cell.BlockMode != DvdBlockMode::None))
                        entry.Angled = true;
                    const int count = ++playCount[{title.TitleSet, cell.FirstSector, cell.LastSector}];
                    if (count > entry.RepeatedCellPlays) {
                        entry.RepeatedCellPlays = count;
                        entry.RepeatedCellMs = cell.PlayingMs;
                    }
                }
            }
        }
        if (entry.RepeatedCellPlays < 2) {
            entry.RepeatedCellPlays = 0;
            entry.RepeatedCellMs = -1;
        }
        entry.Chapters = title.Chapters >= 1 ? title.Chapters
                         : setTitle && !setTitle->Chapters.empty()
                             ? static_cast<int>(setTitle->Chapters.size())
                             : -1;
        if (entry.Angles > 1)
            entry.Angled = true;

        const Joined joined = JoinCells({&played}, runs);
        entry.PlayingMs = joined.PlayingMs;
        entry.CellCount = joined.CellCount;
        entry.Damaged = joined.Damaged;
        entry.Pieces = joined.Pieces;
        entry.ByteCount = PiecesByteCount(entry.Pieces);
        if (const auto run = runs.find(title.TitleSet); run != runs.end())
            for (const SectorRun::Part& part : run->second.Parts)
                if (std::ranges::any_of(
                        entry.Pieces, [&](const FilePiece& Piece) { return Piece.Path == part.File->Path; }))
                    entry.VobFiles.push_back(part.File->Path);

        if (const DvdProgramChain* last = LastChain(set, setTitle)) {
            const DvdTitleJump jump = ChainEndJump(last->PostCommands);
            if (jump.Kind == DvdJumpKind::SetTitle)
                next[i] = indexOf(title.TitleSet, jump.Title);
            else if (jump.Kind == DvdJumpKind::DiscTitle)
                for (std::size_t j = 0; j < listed.size(); ++j)
                    if (listed[j].Number == jump.Title)
                        next[i] = static_cast<int>(j);
        }
        result.Titles.push_back(std::move(entry));
    }

    for (std::size_t i = 0; i < listed.size(); ++i) {
        DvdTitleEntry& entry = result.Titles[i];
        std::vector<const TitlePlays*> chained{&plays[i]};
        std::vector<bool> visited(listed.size(), false);
        visited[i] = true;
        bool joinable = entry.Joinable();
        std::size_t chainPlays = plays[i].Cells.size();
        for (int at = next[i], steps = 0;
             at >= 0 && !visited[static_cast<std::size_t>(at)] && steps < MaxChainSteps;
             at = next[static_cast<std::size_t>(at)], ++steps) {
            visited[static_cast<std::size_t>(at)] = true;
            entry.ContinuesIn.push_back(result.Titles[static_cast<std::size_t>(at)].Number);
            chained.push_back(&plays[static_cast<std::size_t>(at)]);
            chainPlays += plays[static_cast<std::size_t>(at)].Cells.size();
            joinable = joinable && result.Titles[static_cast<std::size_t>(at)].Joinable();
        }
        // A chain that plays more cells than a disc holds is not joined: it is not worth the time.
        if (chainPlays > MaxChainPlays) {
            joinable = false;
            chained.resize(1);
        }
        const Joined joined = JoinCells(chained, runs);
        DvdCandidate candidate;
        candidate.Titles.push_back(entry.Number);
        candidate.Titles.insert(candidate.Titles.end(), entry.ContinuesIn.begin(), entry.ContinuesIn.end());
        candidate.PlayingMs = joined.PlayingMs;
        candidate.CellCount = joined.CellCount;
        candidate.Pieces = joined.Pieces;
        candidate.ByteCount = PiecesByteCount(candidate.Pieces);
        candidate.Joinable = joinable && !joined.Damaged && !candidate.Pieces.empty();
        result.Candidates.push_back(std::move(candidate));
    }

    for (std::size_t i = 0; i < result.Candidates.size(); ++i) {
        const DvdCandidate& candidate = result.Candidates[i];
        if (!candidate.Joinable)
            continue;
        if (result.MainFeature < 0) {
            result.MainFeature = static_cast<int>(i);
            continue;
        }
        const DvdCandidate& best = result.Candidates[static_cast<std::size_t>(result.MainFeature)];
        // Longer wins, then bigger; the lower title number keeps a tie.
        if (std::make_tuple(candidate.PlayingMs, candidate.ByteCount, -candidate.Titles.front()) >
            std::make_tuple(best.PlayingMs, best.ByteCount, -best.Titles.front()))
            result.MainFeature = static_cast<int>(i);
    }
    return result;
}

DvdTitles ReadDvdTitles(const DvdFolder& Folder)
{
    return DescribeDvdTitles(ReadDvdNavigation(Folder.Folder), SizedParts(Folder));
}

} // namespace splicora
