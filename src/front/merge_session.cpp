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
    : FWindow(Window), FBoxes(Boxes), FClock(Clock)
{
}

namespace
{

// Sets Flag for as long as it lives.
class FlagSet
{
public:
    explicit FlagSet(bool& Flag) : FFlag(Flag) { FFlag = true; }
    ~FlagSet() { FFlag = false; }
    FlagSet(const FlagSet&) = delete;
    FlagSet& operator=(const FlagSet&) = delete;

private:
    bool& FFlag;
};

} // namespace

void MergeSession::StartMerge(const TArrayOfString& SourceFiles, const std::string& TargetFile)
{
    // A second job loaded into the window that shows the first would leave that one waiting for
    // a start that never comes.
    if (FShowingJob)
        return;
    const FlagSet showing(FShowingJob);
    FCancelled = false;
    FJobStarted = false;
    FSourceFiles = SourceFiles;
    FTargetFile = TargetFile;
    // The bars may still show the last job's figures.
    FBarFiguresSet = false;
    FFileBarMaximum = FWindow.FileBarMaximum();
    FTotalBarMaximum = FWindow.TotalBarMaximum();
    SetProgress(0, 0);
    FWindow.ShowSourcePath({});
    FWindow.ShowTargetPath(TargetFile);
    HoldBars(false);
    FWindow.ShowModal();
}

void MergeSession::PostJobStart()
{
    // Posted, not run here: the modal loop must be running when the engine finishes, or the
    // finish would be lost and the window left open. A window shown again during the job (its
    // owner restored) posts nothing more.
    if (FJobStarted)
        return;
    FWindow.PostStartMessage();
}

void MergeSession::RunJob()
{
    // One job per StartMerge, whatever the window delivers: a second run would create the target
    // anew under the open one.
    if (FJobStarted)
        return;
    FJobStarted = true;
    RunMerge(*this, *this);
}

void MergeSession::RequestCancel()
{
    FCancelled = true;
}

void MergeSession::PaintHeldBars()
{
    // Held bars would be left out of a fresh painting of the window.
    HoldBars(false);
}

void MergeSession::HoldBars(bool Hold)
{
    if (FBarsHeld == Hold)
        return;
    FBarsHeld = Hold;
    FWindow.HoldBarPainting(Hold);
    if (!Hold) {
        FBarsPainted = true;
        FBarsPaintedAt = FClock.Milliseconds();
    }
}

void MergeSession::SetProgress(std::int64_t FileFigure, std::int64_t TotalFigure)
{
    // A bar shows positions only inside its range, as the native control does.
    FileFigure = std::clamp<std::int64_t>(FileFigure, 0, FFileBarMaximum);
    TotalFigure = std::clamp<std::int64_t>(TotalFigure, 0, FTotalBarMaximum);
    // A bar repaints itself at once on every change, and a fast disk changes it every few
    // milliseconds: the figures are set when they change, the picture follows at most every
    // BarRepaintInterval. Every box and the finish show the latest figures first.
    if (!FBarFiguresSet || FileFigure != FFileFigure || TotalFigure != FTotalFigure) {
        HoldBars(true);
        FWindow.SetBarPositions(FileFigure, TotalFigure);
        FBarFiguresSet = true;
        FFileFigure = FileFigure;
        FTotalFigure = TotalFigure;
    }
    if (FBarsHeld && (!FBarsPainted || FClock.Milliseconds() - FBarsPaintedAt > BarRepaintInterval))
        HoldBars(false);
    FWindow.HandleWaitingMessages();
}

void MergeSession::AnnounceSource(const std::string& Path)
{
    HoldBars(false);
    FWindow.ShowSourcePath(Path);
    FWindow.HandleWaitingMessages();
}

std::int64_t MergeSession::FileBarMaximum()
{
    return FWindow.FileBarMaximum();
}

std::int64_t MergeSession::TotalBarMaximum()
{
    return FWindow.TotalBarMaximum();
}

void MergeSession::Finish()
{
    HoldBars(false);
    FWindow.EndModal(MergeFinishedResult);
}

bool MergeSession::AskQuestion(const std::string& Text, bool YesByDefault)
{
    HoldBars(false);
    return splicora::AskQuestion(FBoxes, Text, YesByDefault);
}

void MergeSession::ShowError(const std::string& Text)
{
    HoldBars(false);
    splicora::ShowError(FBoxes, Text);
}

void MergeSession::ShowWarning(const std::string& Text)
{
    HoldBars(false);
    splicora::ShowWarning(FBoxes, Text);
}

void MergeSession::ShowInformation(const std::string& Text)
{
    HoldBars(false);
    splicora::ShowInformation(FBoxes, Text);
}

void MergeSession::ShowStandardError(const std::string& Message, const std::string& Path)
{
    HoldBars(false);
    splicora::ShowStandardError(FBoxes, Message, Path);
}

double MergeSession::Now()
{
    return FClock.Now();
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
bool KeepExistingTarget(const std::string& Target, const TArrayOfString& Files, BoxPort& Boxes)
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
    const TArrayOfString files = List.CollectSourceFiles();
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
    if (FBusy)
        return;
    const FlagSet busy(FBusy);
    MergeFilesClick(TargetText, List, Boxes, StartMerge);
}

} // namespace splicora
