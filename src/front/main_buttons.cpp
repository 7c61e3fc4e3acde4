// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_buttons.h"

#include "window_designs.h"

namespace splicora
{

MainButtons::MainButtons(SourceList& List, SourceIntake& Intake, DvdIntake& Dvds, const Ports& WindowPorts,
                         MainWindowPort& Window)
    : FList(List), FIntake(Intake), FDvds(Dvds), FPorts(WindowPorts), FWindow(Window)
{
}

bool MainButtons::Click(int Role)
{
    switch (Role) {
    case main_role::AddFiles:
        FIntake.AddFilesClick();
        return true;
    case main_role::AddFolder:
        FIntake.AddFolderClick();
        return true;
    case main_role::AddDvd:
        FDvds.AddDvdClick();
        return true;
    case main_role::MoveUp:
        FList.MoveSelectedUp();
        return true;
    case main_role::MoveDown:
        FList.MoveSelectedDown();
        return true;
    case main_role::RemoveFile:
        FList.RemoveSelected();
        return true;
    case main_role::ClearList:
        FList.ClearList();
        return true;
    case main_role::BrowseTarget:
        BrowseTarget();
        return true;
    case main_role::MergeFiles:
        FMergeButton.Click(FWindow.TargetText(), FList, FPorts.Boxes,
                           [this](const TArrayOfString& Files, const std::string& Target) {
                               FWindow.StartMerge(Files, Target);
                           });
        return true;
    }
    return false;
}

void MainButtons::BrowseTarget()
{
    // A cancelled dialog leaves the target as it was.
    std::string target;
    if (FPorts.Dialogs.ChooseSaveFile(TargetDialogSettings(), target))
        FWindow.SetTargetText(target);
}

} // namespace splicora
