// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_buttons.h"

#include "message_box_table.h"
#include "messages.h"
#include "window_designs.h"

namespace splicora
{

MainButtons::MainButtons(SourceList& List, SourceIntake& Intake, DvdIntake& Dvds, const Ports& WindowPorts,
                         MainWindowPort& Window)
    : list(List), intake(Intake), dvds(Dvds), ports(WindowPorts), window(Window)
{
}

// Role is compared against the main_role constants. Each button's case hands the click to the
// list, an intake, the DVD intake or this class, then returns true. A role with no case falls
// through to false.
bool MainButtons::Click(int Role)
{
    switch (Role) {
    case main_role::AddFiles:
        intake.AddFiles();
        return true;
    case main_role::AddFolder:
        intake.AddFolder();
        return true;
    case main_role::AddDvd:
        dvds.AddDvd();
        return true;
    case main_role::MoveUp:
        list.MoveSelectedUp();
        return true;
    case main_role::MoveDown:
        list.MoveSelectedDown();
        return true;
    case main_role::RemoveFile:
        list.RemoveSelected();
        return true;
    case main_role::ClearList:
        list.ClearList();
        return true;
    case main_role::Preview:
        Preview();
        return true;
    case main_role::BrowseTarget:
        BrowseTarget();
        return true;
    case main_role::MergeFiles:
        // The click goes through mergeButton, which ignores it while an earlier one is still busy,
        // then runs CheckAndStartMerge. Only sources and a full target path that pass every check
        // reach the lambda. window.StartMerge then runs the job and returns once it is over.
        mergeButton.Click(
            window.TargetText(), list, ports.Boxes,
            [this](const PathList& Files, const std::string& Target) { window.StartMerge(Files, Target); });
        return true;
    }
    return false;
}

void MainButtons::BrowseTarget()
{
    // A cancelled dialog leaves the target as it was.
    if (const auto target = ports.Dialogs.ChooseSaveFile(TargetDialogSettings()))
        window.SetTargetText(*target);
}

void MainButtons::Preview()
{
    // When the list yields no preview subject, the user gets the same "no file in list" error that
    // "Merge files" shows for an empty list.
    if (const auto subject = CurrentPreviewSubject(list))
        window.ShowPreview(*subject);
    else
        ShowError(ports.Boxes, english::NoFileInList);
}

} // namespace splicora
