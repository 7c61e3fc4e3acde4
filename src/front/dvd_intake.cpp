// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_intake.h"

#include "file_helpers.h"
#include "message_box_table.h"
#include "messages.h"
#include "platform.h"
#include "translations.h"

#include <algorithm>
#include <exception>
#include <set>

namespace splicora
{

namespace
{

// Only a candidate whose first title is Title matches, not one that merely continues into it; the
// result is null when none starts with it.
const DvdCandidate* CandidateOf(const DvdTitles& Titles, int Title)
{
    for (const DvdCandidate& candidate : Titles.Candidates)
        if (!candidate.Titles.empty() && candidate.Titles.front() == Title)
            return &candidate;
    return nullptr;
}

std::string FolderName(const std::string& Folder)
{
    std::string folder = Folder;
    // At least one character is kept, so a lone delimiter survives. With a backslash delimiter,
    // "D:\VIDEO_TS\" gives "VIDEO_TS".
    while (folder.size() > 1 && (folder.back() == platform::PathDelimiter() || folder.back() == '/'))
        folder.pop_back();
    const std::size_t slash = folder.find_last_of(std::string(1, platform::PathDelimiter()) + "/");
    return slash == std::string::npos ? folder : folder.substr(slash + 1);
}

} // namespace

DvdIntake::DvdIntake(SourceIntake& Intake, DialogPort& Dialogs, BoxPort& Boxes, DvdTitlePort& Titles)
    : intake(Intake), dialogs(Dialogs), boxes(Boxes), titles(Titles)
{
}

void DvdIntake::AddDvd()
{
    const auto folder = dialogs.ChooseFolder();
    if (!folder)
        return;
    try {
        AddDvdFolder(*folder);
    } catch (const std::exception& error) {
        // Any std::exception while reading the disc becomes a standard error box and goes no
        // further than this method.
        ShowStandardError(boxes, error.what());
    }
}

void DvdIntake::AddDvdFolder(const std::string& Folder)
{
    // The trimmed text is used both for the search and for the folder named in the no-DVD box.
    const std::string chosen = TrimBlanks(Folder);
    const DvdFolder found = FindDvdTitleSets(chosen);
    if (found.Sets.empty()) {
        ShowInformation(boxes, NoDvdVideoText(chosen));
        return;
    }
    const DvdTitles read = ReadDvdTitles(found);
    const DvdWindowRows rows = DescribeDvdWindow(found, read);
    const auto answer = titles.ChooseTitles(rows);
    if (!answer)
        return;
    const std::vector<bool>& checked = *answer;
    if (ListsTitleSets(read)) {
        // The rows are in set order already, each row's parts in part order.
        std::vector<std::string> batch;
        // Rows and checks are paired by index, so rows beyond the end of a shorter check list
        // count as unchecked.
        for (std::size_t i = 0; i < rows.Rows.size() && i < checked.size(); ++i)
            if (checked[i])
                batch.insert(batch.end(), rows.Rows[i].Parts.begin(), rows.Rows[i].Parts.end());
        // When nothing is checked, nothing is added and no box is shown.
        if (!batch.empty())
            intake.AddSourceFilesInOrder(batch);
        return;
    }
    const CheckedTitles chosenTitles = CheckedTitleSources(found, read, rows, checked);
    if (!chosenTitles.Sources.empty())
        intake.AddPieceSources(chosenTitles.Sources);
    // The refusal box comes only after the joinable titles are added, so refusing some does not
    // hold back the others.
    if (!chosenTitles.Refused.empty()) {
        std::string text = Translated(TextId::DvdTitlesRefused);
        for (const std::string& line : chosenTitles.Refused)
            text += "\n" + line;
        ShowWarning(boxes, text);
    }
}

CheckedTitles CheckedTitleSources(const DvdFolder& Folder, const DvdTitles& Titles, const DvdWindowRows& Rows,
                                  const std::vector<bool>& Checked)
{
    std::vector<std::size_t> rows;
    // Rows whose Title is zero or below are left out even when checked.
    for (std::size_t i = 0; i < Rows.Rows.size() && i < Checked.size(); ++i)
        if (Checked[i] && Rows.Rows[i].Title > 0)
            rows.push_back(i);
    // Sorting by title number makes the sources come out in title order.
    std::sort(rows.begin(), rows.end(),
              [&](std::size_t A, std::size_t B) { return Rows.Rows[A].Title < Rows.Rows[B].Title; });
    // A checked title that another checked title continues in comes with that one's row.
    std::set<int> continuations;
    // Every later title of a checked row's chain is marked, other than the row's own. If titles 2
    // and 3 are both checked and 2's chain is 2,3, then row 3 is skipped and row 2 brings both.
    for (const std::size_t i : rows)
        if (const DvdCandidate* chain = CandidateOf(Titles, Rows.Rows[i].Title))
            for (std::size_t k = 1; k < chain->Titles.size(); ++k)
                if (chain->Titles[k] != Rows.Rows[i].Title)
                    continuations.insert(chain->Titles[k]);
    CheckedTitles checked;
    for (const std::size_t i : rows) {
        const DvdTitleRow& row = Rows.Rows[i];
        if (continuations.count(row.Title))
            continue;
        const DvdCandidate* chain = CandidateOf(Titles, row.Title);
        // A title without a candidate stands alone in its refusal line.
        const std::vector<int> numbers = chain ? chain->Titles : std::vector<int>{row.Title};
        // A title with no candidate, with a chain that cannot be joined, or with a row marked
        // refused goes to Refused and not to Sources.
        if (!chain || !chain->Joinable || row.Refused) {
            std::string line = TitleNumbersText(numbers);
            const std::string& note = row.Texts[dvd_column::Note];
            // The note is added after ": " only when it has text.
            checked.Refused.push_back(note.empty() ? line : line + ": " + note);
            continue;
        }
        // The source takes all of the chain's pieces and is named after the folder and every title
        // number in the chain.
        checked.Sources.push_back({TitleSourceName(Folder.Folder, numbers), Folder.Folder, chain->Pieces});
    }
    return checked;
}

std::string TitleSourceName(const std::string& Folder, const std::vector<int>& Titles)
{
    // A middle dot (U+00B7) between spaces separates the folder name from the title numbers.
    return FolderName(Folder) + " \u00B7 " + TitleNumbersText(Titles);
}

std::string NoDvdVideoText(const std::string& Folder)
{
    return TextNamingFile(Translated(TextId::DvdNotFound), Folder);
}

} // namespace splicora
