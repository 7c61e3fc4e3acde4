// SPDX-License-Identifier: GPL-3.0-or-later
// One merge as the progress window runs it, without the window: the job, the start protocol, the
// bars' figures and how often they are painted, Cancel and the finish. A front end's progress
// window implements ProgressWindowPort and forwards its events to the session.
#pragma once

#include "merge_engine.h"
#include "ports.h"
#include "source_list.h"

#include <cstdint>
#include <string>

namespace splicora
{

// How the progress window's modal loop ended, as EndModal hands it over.
enum class ModalResult : int {
    // Not ended: the Win32 window runs its loop while its result is this (Qt's Rejected too).
    None = 0,
    // The engine's finish closed the window: the job is over, whatever its outcome. Past Qt's
    // Rejected (0) and Accepted (1), so that no other way of closing a dialog reads as this.
    JobFinished = 2,
};
// The shortest time between two paintings of the bars while blocks fly, in milliseconds.
inline constexpr std::int64_t BarRepaintInterval = 40;

// What the session needs of the progress window.
class ProgressWindowPort
{
public:
    virtual ~ProgressWindowPort() = default;

    // Sets the positions of the two bars, each inside its bar's range.
    virtual void SetBarPositions(std::int64_t FileFigure, std::int64_t TotalFigure) = 0;
    // While held, the bars take new positions without painting them; releasing paints them.
    virtual void HoldBarPainting(bool Hold) = 0;
    virtual std::int64_t FileBarMaximum() = 0;
    virtual std::int64_t TotalBarMaximum() = 0;
    // The texts of sourceShown and targetShown: the row's name (a whole file's path) and the
    // target's path, exactly as given.
    virtual void ShowSourcePath(const std::string& Path) = 0;
    virtual void ShowTargetPath(const std::string& Path) = 0;
    // Handles every event waiting in the queue, without waiting for new ones.
    virtual void HandleWaitingMessages() = 0;
    // Shows the window modally; returns once it has closed. Once visible, the window calls
    // MergeSession::PostJobStart.
    virtual void ShowModal() = 0;
    // Posts (does not send) the window's private start message to the window itself; its handler
    // calls MergeSession::RunJob.
    virtual void PostStartMessage() = 0;
    // Ends the modal loop with Result.
    virtual void EndModal(ModalResult Result) = 0;
};

// The job's fields (Sources, TargetFile, Cancelled) are the session's own; the engine
// reaches the window and the boxes through the session.
class MergeSession : public MergeJob, private MergeHost
{
public:
    MergeSession(ProgressWindowPort& Window, BoxPort& Boxes, ClockPort& Clock);

    // Loads the job, sets both bars to 0, empties the source text, shows the target, shows the
    // window modally and returns once the job is over. Called again before that, it does nothing.
    void StartMerge(const MergeSources& Rows, const std::string& Target);

    // The steps the window's handlers call. Once the window is visible: posts the start message,
    // so that the job runs inside the modal loop.
    void PostJobStart();
    // The start message has arrived: runs the job, which ends the modal loop when it is over.
    void RunJob();
    // Cancel: only sets the flag; the engine stops after the block in hand.
    void RequestCancel();
    // The window is being painted anew: held bars are painted with it.
    void PaintHeldBars();

private:
    // MergeHost
    void AnnounceSource(const std::string& Name) override;
    void SetProgress(std::int64_t FileFigure, std::int64_t TotalFigure) override;
    std::int64_t FileBarMaximum() override;
    std::int64_t TotalBarMaximum() override;
    void Finish() override;
    bool AskQuestion(const std::string& Text, bool YesByDefault) override;
    void ShowError(const std::string& Text) override;
    void ShowWarning(const std::string& Text) override;
    void ShowInformation(const std::string& Text) override;
    void ShowStandardError(const std::string& Message, const std::string& Path) override;
    double Now() override;

    void HoldBars(bool Hold);

    ProgressWindowPort& window;
    BoxPort& boxes;
    ClockPort& clock;
    // Set when the engine starts; cleared by StartMerge.
    bool jobStarted = false;
    // Set from StartMerge until its window has closed.
    bool showingJob = false;
    bool barsHeld = false;
    bool barsPainted = false;
    std::int64_t barsPaintedAt = 0;
    // The figures the bars were last given.
    bool barFiguresSet = false;
    std::int64_t fileFigure = 0;
    std::int64_t totalFigure = 0;
    // The bars' ranges, read as each job starts.
    std::int64_t fileBarMaximum = 0;
    std::int64_t totalBarMaximum = 0;
};

} // namespace splicora
