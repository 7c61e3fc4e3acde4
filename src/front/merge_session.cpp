// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge_session.h"

#include "file_helpers.h"
#include "message_box_table.h"
#include "messages.h"
#include "picture_match.h"
#include "platform.h"

#include <algorithm>

namespace splicora
{

MergeSession::MergeSession(ProgressWindowPort& Window, BoxPort& Boxes, ClockPort& Clock)
    : window(Window), boxes(Boxes), clock(Clock)
{
}

namespace
{

// Sets Flag for as long as it lives.
class FlagSet
{
public:
    explicit FlagSet(bool& Flag) : flag(Flag) { flag = true; }
    ~FlagSet() { flag = false; }
    FlagSet(const FlagSet&) = delete;
    FlagSet& operator=(const FlagSet&) = delete;

private:
    bool& flag;
};

} // namespace

void MergeSession::StartMerge(const PathList& Sources, const std::string& Target)
{
    // A second job loaded into the window that shows the first would leave that one waiting for
    // a start that never comes.
    if (showingJob)
        return;
    const FlagSet showing(showingJob);
    Cancelled = false;
    jobStarted = false;
    SourceFiles = Sources;
    TargetFile = Target;
    // The bars may still show the last job's figures.
    barFiguresSet = false;
    fileBarMaximum = window.FileBarMaximum();
    totalBarMaximum = window.TotalBarMaximum();
    SetProgress(0, 0);
    window.ShowSourcePath({});
    window.ShowTargetPath(TargetFile);
    HoldBars(false);
    window.ShowModal();
}

void MergeSession::PostJobStart()
{
    // Posted, not run here: the modal loop must be running when the engine finishes, or the
    // finish would be lost and the window left open. A window shown again during the job (its
    // owner restored) posts nothing more.
    if (jobStarted)
        return;
    window.PostStartMessage();
}

void MergeSession::RunJob()
{
    // One job per StartMerge, whatever the window delivers: a second run would create the target
    // anew under the open one.
    if (jobStarted)
        return;
    jobStarted = true;
    RunMerge(*this, *this);
}

void MergeSession::RequestCancel()
{
    Cancelled = true;
}

void MergeSession::PaintHeldBars()
{
    // Held bars would be left out of a fresh painting of the window.
    HoldBars(false);
}

void MergeSession::HoldBars(bool Hold)
{
    if (barsHeld == Hold)
        return;
    barsHeld = Hold;
    window.HoldBarPainting(Hold);
    if (!Hold) {
        barsPainted = true;
        barsPaintedAt = clock.Milliseconds();
    }
}

void MergeSession::SetProgress(std::int64_t FileFigure, std::int64_t TotalFigure)
{
    // A bar shows positions only inside its range, as the native control does.
    FileFigure = std::clamp<std::int64_t>(FileFigure, 0, fileBarMaximum);
    TotalFigure = std::clamp<std::int64_t>(TotalFigure, 0, totalBarMaximum);
    // A bar repaints itself at once on every change, and a fast disk changes it every few
    // milliseconds: the figures are set when they change, the picture follows at most every
    // BarRepaintInterval. Every box and the finish show the latest figures first.
    if (!barFiguresSet || FileFigure != fileFigure || TotalFigure != totalFigure) {
        HoldBars(true);
        window.SetBarPositions(FileFigure, TotalFigure);
        barFiguresSet = true;
        fileFigure = FileFigure;
        totalFigure = TotalFigure;
    }
    if (barsHeld && (!barsPainted || clock.Milliseconds() - barsPaintedAt > BarRepaintInterval))
        HoldBars(false);
    window.HandleWaitingMessages();
}

void MergeSession::AnnounceSource(const std::string& Path)
{
    HoldBars(false);
    window.ShowSourcePath(Path);
    window.HandleWaitingMessages();
}

std::int64_t MergeSession::FileBarMaximum()
{
    return window.FileBarMaximum();
}

std::int64_t MergeSession::TotalBarMaximum()
{
    return window.TotalBarMaximum();
}

void MergeSession::Finish()
{
    HoldBars(false);
    window.EndModal(ModalResult::JobFinished);
}

bool MergeSession::AskQuestion(const std::string& Text, bool YesByDefault)
{
    HoldBars(false);
    return splicora::AskQuestion(boxes, Text, YesByDefault);
}

void MergeSession::ShowError(const std::string& Text)
{
    HoldBars(false);
    splicora::ShowError(boxes, Text);
}

void MergeSession::ShowWarning(const std::string& Text)
{
    HoldBars(false);
    splicora::ShowWarning(boxes, Text);
}

void MergeSession::ShowInformation(const std::string& Text)
{
    HoldBars(false);
    splicora::ShowInformation(boxes, Text);
}

void MergeSession::ShowStandardError(const std::string& Message, const std::string& Path)
{
    HoldBars(false);
    splicora::ShowStandardError(boxes, Message, Path);
}

double MergeSession::Now()
{
    return clock.Now();
}

namespace
{

// The target as the merge gets it: blanks around it dropped, made full against the current
// folder, so the file lands where the user expects and its drive can be asked for free space.
std::string FullTargetPath(const std::string& TargetText)
{
    return platform::FullPath(TrimBlanks(TargetText));
}

// A device name (NUL, CON, COM1, ...) would swallow the job and report it complete: refused
// before anything is opened.
bool RefuseDeviceTarget(const std::string& Target, BoxPort& Boxes)
{
    if (!platform::NamesDevice(Target))
        return false;
    ShowError(Boxes, rs::TargetIsDevice);
    return true;
}

// A folder cannot take the job's bytes; refused before anything is opened. True when refused.
bool RefuseFolderTarget(const std::string& Target, BoxPort& Boxes)
{
    if (platform::KindOfPath(Target) != platform::PathKind::Folder)
        return false;
    ShowError(Boxes, TextNamingFile(rs::TargetIsFolder, Target));
    return true;
}

// An existing file is replaced only on Yes. A target that is one of the sources is left to the
// engine, which refuses it: no question would make that job possible. True when the user said No.
bool KeepExistingTarget(const std::string& Target, const PathList& Files, BoxPort& Boxes)
{
    if (platform::KindOfPath(Target) == platform::PathKind::Missing || TargetIsOneOfTheSources(Target, Files))
        return false;
    const std::string question = TextNamingFile(rs::TargetExists, Target) + "\r\n\r\n" + rs::ReplaceTarget;
    return !AskQuestion(Boxes, question, false);
}

} // namespace

void MergeFilesClick(const std::string& TargetText, const SourceList& List, BoxPort& Boxes,
                     const StartMergeCall& StartMerge)
{
    if (TrimBlanks(TargetText).empty()) {
        ShowError(Boxes, rs::TargetNotSpecified);
        return;
    }
    const PathList files = List.CollectSourceFiles();
    if (files.empty()) {
        ShowError(Boxes, rs::NoFileInList);
        return;
    }
    const std::string target = FullTargetPath(TargetText);
    if (RefuseDeviceTarget(target, Boxes) || RefuseFolderTarget(target, Boxes) ||
        !JoinDifferingPictures(List, Boxes) || KeepExistingTarget(target, files, Boxes))
        return;
    StartMerge(files, target);
}

void MergeFilesButton::Click(const std::string& TargetText, const SourceList& List, BoxPort& Boxes,
                             const StartMergeCall& StartMerge)
{
    if (busy)
        return;
    const FlagSet clicking(busy);
    MergeFilesClick(TargetText, List, Boxes, StartMerge);
}

} // namespace splicora
