// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed-size progress window that hosts a merge job modally; the job itself is the
// front layer's merge session, the layout the front layer's progress window description.
#pragma once

#include "designed_window.h"
#include "link_label.h"
#include "merge_session.h"
#include "system_ports.h"
#include "taskbar_progress.h"
#include "window_base.h"
#include "window_designs.h"

#include <optional>

namespace splicora::win32
{

inline constexpr const wchar_t* MergeWindowClass = L"SplicoraMerge";

// The start message, posted by the window to itself once it is visible. Numbers from WM_APP on are
// left to the program, so no message of the system or of a common control can be taken for it.
inline constexpr UINT WM_STARTMERGE = WM_APP + 1;
// Both payloads of a start message carry the message's own number, which a message of the same
// number from elsewhere would hardly carry twice; a message without it starts nothing.
inline constexpr int StartMergeTag = static_cast<int>(WM_STARTMERGE);

// Control numbers: the roles of the progress window's description, counted from 301.
inline constexpr ControlIds MergeIds{301};

class MergeWindow : public WindowBase, private ProgressWindowPort
{
public:
    // Created hidden, owned by the main window, whose caption it copies now.
    MergeWindow(HWND MainWindow, const Ports& SystemPorts);

    // Shows the window modally and runs the job; returns once the window has closed.
    void StartMerge(const MergeSources& Sources, const std::string& TargetFile);

    const MergeJob& Job() const { return session; }
    // The job's session; tests set its block length.
    MergeSession& Session() { return session; }
    const TaskbarProgress& Taskbar() const { return taskbar; }

private:
    // Marks the taskbar button before a failed or cancelled job's box shows.
    class TaskbarMarkingBoxes : public BoxPort
    {
    public:
        TaskbarMarkingBoxes(BoxPort& Boxes, TaskbarProgress& Taskbar) : boxes(Boxes), taskbar(Taskbar) {}
        BoxAnswer ShowBox(const MessageBoxData& Box) override;

    private:
        BoxPort& boxes;
        TaskbarProgress& taskbar;
    };

    // ProgressWindowPort
    void SetBarPositions(std::int64_t FileFigure, std::int64_t TotalFigure) override;
    void HoldBarPainting(bool Hold) override;
    std::int64_t FileBarMaximum() override;
    std::int64_t TotalBarMaximum() override;
    void ShowSourcePath(const std::string& Path) override;
    void ShowTargetPath(const std::string& Path) override;
    void HandleWaitingMessages() override;
    void ShowModal() override;
    void PostStartMessage() override;
    void EndModal(ModalResult Result) override;

    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override;
    void ShowBarPositions();
    void Layout(UINT Dpi);
    void PlaceFirstTime();

    HWND owner;
    TaskbarProgress taskbar;
    TaskbarMarkingBoxes boxes;
    MergeSession session;
    std::optional<LinkLabel> web;
    ModalResult modalResult = ModalResult::None;
    // The bars' figures, shown when painting is not held.
    int fileFigure = 0;
    int totalFigure = 0;
    bool barsHeld = false;
    bool placed = false;
    // Set while the job's modal loop runs: the taskbar follows the job also while the main window
    // is minimised and this window is hidden with it.
    bool jobShown = false;
};

} // namespace splicora::win32
