// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_window_rows.h"

#include "messages.h"
#include "platform.h"
#include "probe.h"
#include "quantity_texts.h"
#include "translations.h"

#include <algorithm>

namespace splicora
{

namespace
{

// Builds the rows of the Add DVD window. DescribeDvdWindow gives one row per disc title through
// TitleRow and checks the rows whose titles belong to the main feature candidate. When
// ListsTitleSets holds, it instead gives one row per title set, taken from DescribeTitleSets
// without navigation, and checks the row MainTitleSetRow picks. Title rows take their cells from
// the title entry, a probe of its pieces and NoteText. Set rows reuse the set's cells and get only
// their set's case twin notes. Folder twins, marked by set 0, go on the note line under the list.
std::string CountText(int Count)
{
    return Count < 0 ? english::Unknown : std::to_string(Count);
}

std::string NameOf(const std::string& Path)
{
    // Both the platform delimiter and '/' end a folder. For example, "D:\VIDEO_TS\VTS_01_1.VOB"
    // gives "VTS_01_1.VOB".
    const std::size_t slash = Path.find_last_of(std::string(1, platform::PathDelimiter()) + "/");
    return slash == std::string::npos ? Path : Path.substr(slash + 1);
}

// A short piece's time: "2 s", "0.5 s"; a long one as the Length column has it.
std::string PieceTimeText(std::int64_t Milliseconds)
{
    if (Milliseconds >= 60000)
        return FormatPlayingTime(Milliseconds);
    // Rounds to the nearest tenth, with negatives taken as 0. For example, 1249 ms gives 12
    // tenths, which is "1" + separator + "2 s". 2000 ms gives "2 s", with no zero decimal.
    const std::int64_t tenths = (std::max<std::int64_t>(0, Milliseconds) + 50) / 100;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += platform::DecimalSeparator() + std::to_string(tenths % 10);
    return text + " s";
}

// The VOB files a title reads, in short: "VTS_02_1–3.VOB", in the letter case of the first.
std::string VobFilesText(int TitleSet, const std::vector<std::string>& VobFiles)
{
    DvdTitleSetFiles files{TitleSet, {}};
    for (const std::string& path : VobFiles) {
        const std::string name = NameOf(path);
        // Only the length and the part digit are checked. Part 0, the menus, is left out. The set
        // number comes from TitleSet, not from the name.
        if (name.size() == 12 && name[7] >= '1' && name[7] <= '9')
            files.Parts.push_back({name[7] - '0', path});
    }
    return PartNumbersText(files);
}

std::string CaseTwinText(const DvdCaseTwin& Twin)
{
    return FilledText(Translated(TextId::DvdCaseTwinNote), Twin.Used, Twin.LeftOut);
}

// The notes of a row, "; " between them: what it repeats, where it goes on, why it cannot be
// joined, and the parts of its set left out for a twin.
std::string NoteText(const DvdTitleEntry* Title, int TitleSet, const DvdFolder& Folder)
{
    std::vector<std::string> notes;
    if (Title) {
        // A cell played once is no repetition, so the note needs more than one play.
        if (Title->RepeatedCellPlays > 1)
            notes.push_back(FilledText(Translated(TextId::DvdRepeatedCellNote),
                                       PieceTimeText(Title->RepeatedCellMs),
                                       std::to_string(Title->RepeatedCellPlays)));
        if (!Title->ContinuesIn.empty())
            notes.push_back(
                FilledText(Translated(TextId::DvdContinuesNote), TitleNumbersText(Title->ContinuesIn)));
        if (Title->Angled)
            notes.push_back(
                Translated(Title->Angles > 1 ? TextId::DvdAnglesNote : TextId::DvdInterleavedNote));
        // Damage and no video exclude each other, and damage is named first.
        if (Title->Damaged)
            notes.push_back(Translated(TextId::DvdDamagedNote));
        else if (Title->Pieces.empty())
            notes.push_back(Translated(TextId::DvdNoVideoNote));
    }
    for (const DvdCaseTwin& twin : Folder.CaseTwins)
        if (twin.TitleSet != 0 && twin.TitleSet == TitleSet)
            notes.push_back(CaseTwinText(twin));
    std::string text;
    for (const std::string& note : notes)
        text += (text.empty() ? "" : "; ") + note;
    return text;
}

// The picture cells: the probe's texts, "?" where it finds no picture or cannot read it, empty
// for a title without pieces.
void FillPicture(DvdTitleRow& Row, const PieceList& Pieces)
{
    // Without pieces the picture cells stay empty.
    if (Pieces.empty())
        return;
    std::optional<PictureInfo> info;
    try {
        // The title's pieces are probed together, as one source.
        info = ProbeVideoHeader(Pieces);
    } catch (...) {
        // A part that cannot be read shows "?" here; adding the title later reports the error.
    }
    Row.Texts[dvd_column::Resolution] = info ? FormatResolution(info->Width, info->Height) : english::Unknown;
    Row.Texts[dvd_column::AspectRatio] = info ? FormatAspectRatio(info->AspectRatio) : english::Unknown;
}

DvdTitleRow TitleRow(const DvdTitleEntry& Title, const DvdFolder& Folder)
{
    DvdTitleRow row;
    row.Title = Title.Number;
    row.TitleSet = Title.TitleSet;
    // Refused rows are still listed. Joinable decides it.
    row.Refused = !Title.Joinable();
    row.Texts[dvd_column::Title] = std::to_string(Title.Number);
    row.Texts[dvd_column::TitleSet] = std::to_string(Title.TitleSet);
    row.Texts[dvd_column::PlayingTime] = FormatPlayingTime(Title.PlayingMs);
    row.Texts[dvd_column::Chapters] = CountText(Title.Chapters);
    row.Texts[dvd_column::Angles] = CountText(Title.Angles);
    row.Texts[dvd_column::Size] = FormatByteSize(Title.ByteCount);
    row.Texts[dvd_column::Files] = VobFilesText(Title.TitleSet, Title.VobFiles);
    FillPicture(row, Title.Pieces);
    row.Texts[dvd_column::Note] = NoteText(&Title, Title.TitleSet, Folder);
    return row;
}

// Where the titles cannot be read: the sets by their files, the largest checked.
DvdWindowRows TitleSetRows(const DvdFolder& Folder)
{
    DvdWindowRows shown;
    // The navigation is empty, so every LongestTitleMs is -1 and MainTitleSetRow compares total
    // sizes.
    const std::vector<DvdTitleSetRow> sets = DescribeTitleSets(Folder, {});
    for (const DvdTitleSetRow& set : sets) {
        DvdTitleRow row;
        row.TitleSet = set.TitleSet;
        row.Parts = set.Parts;
        // Every cell of the set row is copied, and the Title cell stays empty with Title at 0.
        row.Texts = set.Texts;
        row.Texts[dvd_column::Note] = NoteText(nullptr, set.TitleSet, Folder);
        shown.Rows.push_back(std::move(row));
    }
    shown.Checked.assign(shown.Rows.size(), false);
    const int main = MainTitleSetRow(sets);
    if (main >= 0)
        shown.Checked[static_cast<std::size_t>(main)] = true;
    // With no rows, main is -1 and the current row stays 0.
    shown.CurrentRow = std::max(main, 0);
    shown.Note = Translated(TextId::DvdNoNavigationNote);
    return shown;
}

} // namespace

bool ListsTitleSets(const DvdTitles& Titles)
{
    return !Titles.NavigationRead || Titles.Titles.empty();
}

DvdWindowRows DescribeDvdWindow(const DvdFolder& Folder, const DvdTitles& Titles)
{
    DvdWindowRows shown;
    if (ListsTitleSets(Titles)) {
        shown = TitleSetRows(Folder);
    } else {
        for (const DvdTitleEntry& title : Titles.Titles)
            shown.Rows.push_back(TitleRow(title, Folder));
        shown.Checked.assign(shown.Rows.size(), false);
        // An index outside Candidates checks no row.
        if (Titles.MainFeature >= 0 &&
            static_cast<std::size_t>(Titles.MainFeature) < Titles.Candidates.size()) {
            const DvdCandidate& main = Titles.Candidates[static_cast<std::size_t>(Titles.MainFeature)];
            // Each row whose title number the main candidate holds is checked, so a feature spread
            // over several titles checks them all.
            for (std::size_t i = 0; i < shown.Rows.size(); ++i)
                if (std::find(main.Titles.begin(), main.Titles.end(), shown.Rows[i].Title) !=
                    main.Titles.end())
                    shown.Checked[i] = true;
        }
        const auto first = std::find(shown.Checked.begin(), shown.Checked.end(), true);
        // The current row is the first checked row, or 0 when none is checked.
        shown.CurrentRow = first == shown.Checked.end() ? 0 : static_cast<int>(first - shown.Checked.begin());
    }
    // A VIDEO_TS twin concerns the whole disc: the line under the list names it.
    for (const DvdCaseTwin& twin : Folder.CaseTwins)
        if (twin.TitleSet == 0)
            shown.Note += (shown.Note.empty() ? "" : "\n") + CaseTwinText(twin);
    return shown;
}

std::string TitleNumbersText(const std::vector<int>& Titles)
{
    // One title takes the singular word.
    if (Titles.size() == 1)
        return std::string(Translated(TextId::DvdTitleWord)) + " " + std::to_string(Titles.front());
    // A run needs at least two numbers, each one more than the one before. {3, 4, 5} gives "3–5",
    // {3, 5} gives "3, 5", and empty gives the plural word alone.
    bool run = Titles.size() > 1;
    for (std::size_t i = 1; i < Titles.size(); ++i)
        run = run && Titles[i] == Titles[i - 1] + 1;
    std::string numbers;
    if (run) {
        numbers = std::to_string(Titles.front()) + "\u2013" + std::to_string(Titles.back());
    } else {
        for (const int title : Titles)
            numbers += (numbers.empty() ? "" : ", ") + std::to_string(title);
    }
    return std::string(Translated(TextId::DvdTitlesWord)) + " " + numbers;
}

std::string FilledText(const char* Text, const std::string& First, const std::string& Second)
{
    std::string filled;
    for (const char* c = Text; *c; ++c) {
        // Only %1 and %2 are replaced, and any other '%' is copied. c[1] can be read because *c is
        // not NUL. For example, "a%1b%2" with X and Y gives "aXbY".
        if (c[0] == '%' && (c[1] == '1' || c[1] == '2')) {
            filled += c[1] == '1' ? First : Second;
            ++c;
        } else {
            filled += *c;
        }
    }
    return filled;
}

} // namespace splicora
