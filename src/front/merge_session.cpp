// SPDX-License-Identifier: GPL-3.0-or-later
#include "merge_session.h"

#include "flag_set.h"
#include "message_box_table.h"

#include <algorithm>

namespace splicora
{

MergeSession::MergeSession(ProgressWindowPort& Window, BoxPort& Boxes, ClockPort& Clock)
    : window(Window), boxes(Boxes), clock(Clock)
{
}

void MergeSession::StartMerge(const MergeSources& Rows, const std::string& Target)
{
    // A second job loaded into the window that shows the first would leave that one waiting for
    // a start that never comes.
    if (showingJob)
        return;
    const FlagSet showing(showingJob);
    Cancelled = false;
    jobStarted = false;
    Sources = Rows;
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

void MergeSession::AnnounceSource(const std::string& Name)
{
    HoldBars(false);
    window.ShowSourcePath(Name);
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

} // namespace splicora
