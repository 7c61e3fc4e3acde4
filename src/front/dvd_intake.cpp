// SPDX-License-Identifier: GPL-3.0-or-later
#include "dvd_intake.h"

#include "file_helpers.h"
#include "message_box_table.h"
#include "messages.h"
#include "translations.h"

#include <exception>

namespace splicora
{

DvdIntake::DvdIntake(SourceIntake& Intake, DialogPort& Dialogs, BoxPort& Boxes, DvdTitleSetPort& TitleSets)
    : intake(Intake), dialogs(Dialogs), boxes(Boxes), titleSets(TitleSets)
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
        ShowStandardError(boxes, error.what());
    }
}

void DvdIntake::AddDvdFolder(const std::string& Folder)
{
    const std::string chosen = TrimBlanks(Folder);
    const DvdFolder found = FindDvdTitleSets(chosen);
    if (found.Sets.empty()) {
        ShowInformation(boxes, NoDvdVideoText(chosen));
        return;
    }
    const std::vector<DvdTitleSetRow> rows = DescribeTitleSets(found, ReadDvdNavigation(found.Folder));
    std::vector<bool> mainChecked(rows.size(), false);
    mainChecked[static_cast<std::size_t>(MainTitleSetRow(rows))] = true;
    const auto answer = titleSets.ChooseTitleSets(rows, mainChecked);
    if (!answer)
        return;
    const std::vector<bool>& checked = *answer;
    // The rows are in set order already, each row's parts in part order.
    std::vector<std::string> batch;
    for (std::size_t i = 0; i < rows.size() && i < checked.size(); ++i)
        if (checked[i])
            batch.insert(batch.end(), rows[i].Parts.begin(), rows[i].Parts.end());
    if (!batch.empty())
        intake.AddSourceFilesInOrder(batch);
}

std::string NoDvdVideoText(const std::string& Folder)
{
    return TextNamingFile(Translated(TextId::DvdNotFound), Folder);
}

} // namespace splicora
