// SPDX-License-Identifier: GPL-3.0-or-later
// What a click on each button of the main window starts, written once for every front end: the
// list's operations, the intakes' dialogs, the target's save dialog and the merge checks.
#pragma once

#include "dvd_intake.h"
#include "intake.h"
#include "merge_checks.h"
#include "merge_engine.h"
#include "ports.h"
#include "preview.h"
#include "source_list.h"

#include <string>

namespace splicora
{

// What the buttons need of the main window: its target text box, its progress window and its
// preview window.
class MainWindowPort
{
public:
    virtual ~MainWindowPort() = default;
    virtual std::string TargetText() = 0;
    virtual void SetTargetText(const std::string& Text) = 0;
    // Runs a job that passed the checks in the progress window; returns once it is over.
    virtual void StartMerge(const PathList& Files, const std::string& Target) = 0;
    // Shows the modal preview window playing Subject; returns once it is closed. A front end
    // without a preview window leaves it out and the click shows nothing.
    virtual void ShowPreview(const PreviewSubject& /*Subject*/) {}
};

class MainButtons
{
public:
    MainButtons(SourceList& List, SourceIntake& Intake, DvdIntake& Dvds, const Ports& WindowPorts,
                MainWindowPort& Window);

    // Runs what a click on the control of Role (main_role) starts. False for a role that starts
    // nothing: the controls that are no buttons.
    bool Click(int Role);

private:
    void BrowseTarget();
    // The current row in the preview window; with an empty list, the box "Merge files" gives.
    void Preview();

    SourceList& list;
    SourceIntake& intake;
    DvdIntake& dvds;
    Ports ports;
    MainWindowPort& window;
    MergeFilesButton mergeButton;
};

} // namespace splicora
