// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_title_sets.h"

#include "messages.h"
#include "platform.h"
#include "probe.h"
#include "quantity_texts.h"
#include "translations.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

namespace splicora
{

namespace
{

// Finds a DVD folder's VTS_nn_k.VOB parts, groups them by title set and turns each set into a row
// of the title set window. FindDvdTitleSets looks for parts in the chosen folder first. Only when
// it holds none does it try each VIDEO_TS-named subfolder, in UsedBeforeCaseTwin order, and keep
// the first that holds parts. PartsIn sorts each set's parts and sets aside their case twins.
// DescribeTitleSets adds up the parts' sizes, lists the gaps, takes the longest title from the
// navigation and probes the first part. It then writes each column through CellText. Name checks
// go through SameLetters, which upper-cases only Name, so its pattern must already be upper case.
bool SameLetters(const std::string& Name, const char* Upper)
{
    const std::string expected = Upper;
    if (Name.size() != expected.size())
        return false;
    for (std::size_t i = 0; i < Name.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(Name[i])) != expected[i])
            return false;
    return true;
}

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

// VTS_nn_k.VOB in any letter case, set 1 to 99, part 0 (the menus) to 9.
bool ParsePartName(const std::string& Name, int& TitleSet, int& Part)
{
    // Twelve is the length of "VTS_00_0.VOB". The three digit places are checked here, then zeroed
    // so that one pattern matches every number. For example, "vts_02_3.vob" becomes
    // "vts_00_0.vob", which matches in any case and gives set 2, part 3.
    if (Name.size() != 12 || !IsDigit(Name[4]) || !IsDigit(Name[5]) || !IsDigit(Name[7]))
        return false;
    std::string pattern = Name;
    pattern[4] = pattern[5] = pattern[7] = '0';
    if (!SameLetters(pattern, "VTS_00_0.VOB"))
        return false;
    TitleSet = (Name[4] - '0') * 10 + (Name[5] - '0');
    Part = Name[7] - '0';
    // "VTS_00_k" is refused. Part 0 passes here, and PartsIn drops it.
    return TitleSet >= 1;
}

std::string WithDelimiter(const std::string& Folder)
{
    const char delimiter = platform::PathDelimiter();
    // An empty Folder becomes the bare delimiter.
    return !Folder.empty() && Folder.back() == delimiter ? Folder : Folder + delimiter;
}

// The title sets whose parts lie directly in Folder; the twins left out go to Twins.
std::vector<DvdTitleSetFiles> PartsIn(const std::string& Folder,
                                      const std::vector<platform::DirectoryEntry>& Entries,
                                      std::vector<DvdCaseTwin>& Twins)
{
    struct Found {
        int Number;
        std::string Name;
    };
    // The map keeps sets in ascending number, so the result comes out sorted by set without a
    // further sort.
    std::map<int, std::vector<Found>> sets;
    for (const platform::DirectoryEntry& entry : Entries) {
        int set = 0, part = 0;
        if (entry.IsFile && ParsePartName(entry.Name, set, part) && part >= 1)
            sets[set].push_back({part, entry.Name});
    }
    std::vector<DvdTitleSetFiles> found;
    for (auto& [set, parts] : sets) {
        // Parts go in number order. For one number, the spelling UsedBeforeCaseTwin prefers comes
        // first, so it is the one kept and the listing order of the folder does not matter.
        std::sort(parts.begin(), parts.end(), [](const Found& A, const Found& B) {
            return A.Number != B.Number ? A.Number < B.Number : UsedBeforeCaseTwin(A.Name, B.Name);
        });
        DvdTitleSetFiles files{set, {}};
        for (const Found& part : parts) {
            // A second entry with the same number differs only in case, for example vts_01_1.VOB
            // after VTS_01_1.VOB. It is recorded as a twin and not read.
            if (!files.Parts.empty() && files.Parts.back().Number == part.Number) {
                const std::string& used = files.Parts.back().Path;
                // Every part name is 12 characters long, so the tail of the stored path is the
                // used file's name.
                Twins.push_back({used.substr(used.size() - part.Name.size()), part.Name, set});
                continue;
            }
            // Folder already ends in the delimiter, as WithDelimiter makes it.
            files.Parts.push_back({part.Number, Folder + part.Name});
        }
        found.push_back(std::move(files));
    }
    return found;
}

const DvdTitleSetNavigation* NavigationOf(const DvdNavigation& Navigation, int TitleSet)
{
    // Only a set whose navigation was read counts. The first match wins, and null means the rows
    // get no playing time.
    for (const DvdTitleSetNavigation& set : Navigation.TitleSets)
        if (set.TitleSet == TitleSet && set.Read)
            return &set;
    return nullptr;
}

std::vector<int> MissingPartsOf(const DvdTitleSetFiles& Set)
{
    std::vector<int> missing;
    // Parts are ascending and unique by number. For parts 1, 3 and 4 this yields {2}. Numbers
    // after the last part are never reported.
    int expected = 1;
    for (const DvdPart& part : Set.Parts) {
        for (; expected < part.Number; ++expected)
            missing.push_back(expected);
        expected = part.Number + 1;
    }
    return missing;
}

// The picture of a set's first part as the probe finds it; nothing probed for a set without parts.
struct FirstPicture {
    // Keeps "not probed" apart from "probed, no picture", so that PictureText can write empty and
    // "?" respectively.
    bool Probed = false;
    std::optional<PictureInfo> Info;
};

FirstPicture ProbeFirstPart(const DvdTitleSetFiles& Set)
{
    FirstPicture picture;
    if (Set.Parts.empty())
        return picture;
    picture.Probed = true;
    try {
        // Only the first part is probed, on the view that it carries the set's picture header.
        picture.Info = ProbeVideoHeader(Set.Parts.front().Path);
    } catch (...) {
        // A part that cannot be read shows "?" here; adding it later reports the error.
    }
    return picture;
}

// A picture cell: Text where the probe found the picture, "?" where it did not, empty unprobed.
std::string PictureText(const FirstPicture& Picture, std::string Text)
{
    if (!Picture.Probed)
        return {};
    return Picture.Info ? std::move(Text) : english::Unknown;
}

// What a set's row knows when its cells are written.
struct TitleSetFacts {
    // These are references to the set and to a row that is still being filled. They are built only
    // after the row's size and time are set, so CellText sees them.
    const DvdTitleSetFiles& Set;
    const DvdTitleSetRow& Row;
    FirstPicture Picture;
};

std::string CellText(dvd_column::Column Column, const TitleSetFacts& Facts)
{
    // With no picture, the default info feeds the format calls, and PictureText then throws their
    // text away.
    const PictureInfo info = Facts.Picture.Info.value_or(PictureInfo{});
    switch (Column) {
    case dvd_column::TitleSet:
        return std::to_string(Facts.Set.TitleSet);
    case dvd_column::PlayingTime:
        return FormatPlayingTime(Facts.Row.LongestTitleMs);
    case dvd_column::Chapters:
    case dvd_column::Angles:
        // The part files alone do not tell chapters or angles.
        return english::Unknown;
    case dvd_column::Files:
        return PartFilesText(Facts.Set);
    case dvd_column::Size:
        return FormatByteSize(Facts.Row.TotalSize);
    case dvd_column::Resolution:
        return PictureText(Facts.Picture, FormatResolution(info.Width, info.Height));
    case dvd_column::AspectRatio:
        return PictureText(Facts.Picture, FormatAspectRatio(info.AspectRatio));
    // Set rows have no title. TitleSetRows writes the Note cell afterwards.
    case dvd_column::Title:
    case dvd_column::Note:
    case dvd_column::Count:
        break;
    }
    return {};
}

} // namespace

bool UsedBeforeCaseTwin(const std::string& A, const std::string& B)
{
    // Counts ASCII lower-case letters only. "VIDEO_TS" (0) comes before "video_ts" (8), and
    // "vIDEO_TS" (1) before "Video_TS" (4). Equal counts fall back to byte order, which keeps the
    // ordering strict for std::sort.
    const auto lowerCount = [](const std::string& Name) {
        return std::count_if(Name.begin(), Name.end(), [](char C) { return C >= 'a' && C <= 'z'; });
    };
    const auto a = lowerCount(A), b = lowerCount(B);
    return a != b ? a < b : A < B;
}

DvdFolder FindDvdTitleSets(const std::string& Chosen)
{
    const std::string folder = WithDelimiter(Chosen);
    const auto entries = platform::ReadDirectoryEntries(folder);
    // An unreadable folder yields no sets and no twins, with Folder left as chosen.
    if (!entries)
        return {Chosen, {}, {}};
    DvdFolder found{Chosen, {}, {}};
    found.Sets = PartsIn(folder, *entries, found.CaseTwins);
    if (!found.Sets.empty())
        return found;
    found.CaseTwins.clear();
    std::vector<std::string> videoTs;
    for (const platform::DirectoryEntry& entry : *entries)
        if (entry.IsDirectory && SameLetters(entry.Name, "VIDEO_TS"))
            videoTs.push_back(entry.Name);
    // The preferred spelling is tried first. A later twin is used only when the earlier ones hold
    // no parts.
    std::sort(videoTs.begin(), videoTs.end(), UsedBeforeCaseTwin);
    for (std::size_t i = 0; i < videoTs.size(); ++i) {
        std::vector<DvdCaseTwin> twins;
        // A subfolder that cannot be read counts as holding no parts, and the next twin is tried.
        const auto inside = platform::ReadDirectoryEntries(folder + videoTs[i] + platform::PathDelimiter());
        std::vector<DvdTitleSetFiles> sets;
        if (inside)
            sets = PartsIn(folder + videoTs[i] + platform::PathDelimiter(), *inside, twins);
        if (sets.empty())
            continue;
        // Every other twin is named, with parts or without: nothing in it is read.
        for (std::size_t j = 0; j < videoTs.size(); ++j)
            if (j != i)
                found.CaseTwins.push_back({videoTs[i], videoTs[j], 0});
        found.CaseTwins.insert(found.CaseTwins.end(), twins.begin(), twins.end());
        // The reported folder becomes the VIDEO_TS path, without a trailing delimiter.
        return {folder + videoTs[i], std::move(sets), std::move(found.CaseTwins)};
    }
    return {Chosen, {}, {}};
}

std::vector<DvdTitleSetRow> DescribeTitleSets(const DvdFolder& Folder, const DvdNavigation& Navigation)
{
    std::vector<DvdTitleSetRow> rows;
    for (const DvdTitleSetFiles& set : Folder.Sets) {
        DvdTitleSetRow row;
        row.TitleSet = set.TitleSet;
        for (const DvdPart& part : set.Parts) {
            row.Parts.push_back(part.Path);
            // A negative size counts as zero, so one unreadable part cannot lower the total.
            row.TotalSize += std::max<std::int64_t>(0, GetFileSize64(part.Path));
        }
        row.MissingParts = MissingPartsOf(set);
        const DvdTitleSetNavigation* navigation = NavigationOf(Navigation, set.TitleSet);
        // LongestTitleMs stays -1 when the navigation does not name the set.
        if (navigation)
            row.LongestTitleMs = navigation->LongestTitleMs();
        // The facts are built after the sums, because CellText reads Size and PlayingTime from the
        // row.
        const TitleSetFacts facts{set, row, ProbeFirstPart(set)};
        for (const DvdColumnDesign& column : DvdColumns)
            row.Texts[column.Key] = CellText(column.Key, facts);
        rows.push_back(std::move(row));
    }
    return rows;
}

int MainTitleSetRow(const std::vector<DvdTitleSetRow>& Rows)
{
    // One measure is chosen for all rows. If any row knows its time, times are compared, and a row
    // at -1 loses to every known time.
    const bool timesKnown = std::any_of(Rows.begin(), Rows.end(),
                                        [](const DvdTitleSetRow& Row) { return Row.LongestTitleMs >= 0; });
    int best = -1;
    for (int i = 0; i < static_cast<int>(Rows.size()); ++i) {
        // The first row is the starting choice, so the result is -1 only when there are no rows.
        if (best < 0) {
            best = i;
            continue;
        }
        const DvdTitleSetRow& row = Rows[static_cast<std::size_t>(i)];
        const DvdTitleSetRow& held = Rows[static_cast<std::size_t>(best)];
        const bool better =
            timesKnown ? row.LongestTitleMs > held.LongestTitleMs : row.TotalSize > held.TotalSize;
        // Equal measures go to the lower set number. For example, sets 1 (1 h), 2 (unknown) and 3
        // (1.5 h) pick set 3. Without times, sizes of 4 GB against 1 GB pick the larger.
        const bool tieWon =
            (timesKnown ? row.LongestTitleMs == held.LongestTitleMs : row.TotalSize == held.TotalSize) &&
            row.TitleSet < held.TitleSet;
        if (better || tieWon)
            best = i;
    }
    return best;
}

std::string FormatPlayingTime(std::int64_t Milliseconds)
{
    if (Milliseconds < 0)
        return english::Unknown;
    // The time is truncated to whole seconds, and hours are neither padded nor wrapped. For
    // example, 3723999 ms gives 3723 s, which is "1:02:03".
    const std::int64_t seconds = Milliseconds / 1000;
    return std::to_string(seconds / 3600) + ":" + ZeroPad(static_cast<std::int32_t>(seconds / 60 % 60), 2) +
           ":" + ZeroPad(static_cast<std::int32_t>(seconds % 60), 2);
}

std::string PartNumbersText(const DvdTitleSetFiles& Set)
{
    if (Set.Parts.empty())
        return {};
    const std::string& first = Set.Parts.front().Path;
    // The name's own letters: "VTS_02_" and ".VOB", or "vts_02_" and ".vob".
    const std::string name = first.substr(first.size() - 12);
    std::string numbers;
    for (std::size_t i = 0; i < Set.Parts.size();) {
        std::size_t last = i;
        // Extends the run while numbers step by one. For example, parts 1, 2, 3 and 5 give "1–3,
        // 5".
        while (last + 1 < Set.Parts.size() && Set.Parts[last + 1].Number == Set.Parts[last].Number + 1)
            ++last;
        if (!numbers.empty())
            numbers += ", ";
        numbers += std::to_string(Set.Parts[i].Number);
        if (last > i)
            numbers += "\u2013" + std::to_string(Set.Parts[last].Number);
        i = last + 1;
    }
    // The numbers take the place of the part digit at index 7, giving "VTS_02_" + "1–3, 5" +
    // ".VOB".
    return name.substr(0, 7) + numbers + name.substr(8);
}

std::string PartFilesText(const DvdTitleSetFiles& Set)
{
    std::string text = PartNumbersText(Set);
    const std::vector<int> missing = MissingPartsOf(Set);
    if (!missing.empty()) {
        // For example, parts 1 and 3 give "VTS_02_1, 3.VOB (" followed by the translated
        // missing-parts word, then ": 2)".
        text += std::string(" (") + Translated(TextId::DvdMissingParts) + ":";
        for (std::size_t i = 0; i < missing.size(); ++i)
            text += (i ? ", " : " ") + std::to_string(missing[i]);
        text += ")";
    }
    return text;
}

} // namespace splicora
