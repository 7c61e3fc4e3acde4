// FMerge: the fixed-size progress window that hosts a merge job modally; the job itself is the
// front layer's merge session.
#pragma once

#include "gdi_handles.h"
#include "link_label.h"
#include "merge_session.h"
#include "system_ports.h"
#include "taskbar_progress.h"
#include "window_base.h"

#include <optional>

namespace splicora::win32
{

inline constexpr const wchar_t* MergeWindowClass = L"SplicoraMerge";

enum MergeControl : int {
    idMergeFileBar = 301,
    idMergeTotalBar,
    idMergeCancel,
    idMergeFileLabel,
    idMergeTotalLabel,
    idMergeSource,
    idMergeTarget,
    idMergeWeb,
};

class MergeWindow : public WindowBase, private ProgressWindowPort
{
public:
    // Created hidden, owned by the main window, whose caption it copies now.
    MergeWindow(HWND MainWindow, const Ports& SystemPorts);

    // Shows the window modally and runs the job; returns once the window has closed.
    void StartMerge(const TArrayOfString& SourceFiles, const std::string& TargetFile);

    const MergeJob& Job() const { return session; }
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
    void PostStartMessage(int WParam, int LParam) override;
    void EndModal(int Result) override;

    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override;
    void ShowBarPositions();
    void Layout(UINT Dpi);
    void PlaceFirstTime();

    HWND owner;
    TaskbarProgress taskbar;
    TaskbarMarkingBoxes boxes;
    MergeSession session;
    std::optional<LinkLabel> web;
    UniqueFont font;
    int modalResult = 0;
    // The bars' figures, shown when painting is not held.
    int fileFigure = 0;
    int totalFigure = 0;
    bool barsHeld = false;
    bool placed = false;
};

} // namespace splicora::win32
