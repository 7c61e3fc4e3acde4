// FMain: the source list with its buttons, the target path and "Merge files". The list, the intake
// and the merge checks are the front layer's, the layout is the front layer's main window
// description; this window draws them and binds its controls.
#pragma once

#include "column_fit.h"
#include "designed_window.h"
#include "dvd_intake.h"
#include "dvd_window.h"
#include "intake.h"
#include "link_label.h"
#include "merge_session.h"
#include "picture_marks.h"
#include "source_list.h"
#include "system_ports.h"
#include "window_base.h"
#include "window_designs.h"

#include <optional>
#include <shellapi.h>
#include <string>
#include <vector>

namespace splicora::win32
{

class MergeWindow;

inline constexpr const wchar_t* MainWindowClass = L"SplicoraMain";

// Control numbers: the roles of the main window's description, counted from 101.
inline constexpr ControlIds MainIds{101};

class MainWindow : public WindowBase, private SourceListObserver
{
public:
    explicit MainWindow(const Ports& SystemPorts);
    ~MainWindow() override;

    // FMerge comes after FMain at start-up; "Merge files" reaches it through here.
    void SetMergeWindow(MergeWindow* Window) { mergeWindow = Window; }

    // Key preview: sees every key before the focused control. F1, with any modifier, opens the
    // About box and goes no further. True when the message was taken.
    bool PreTranslate(const MSG& Message);

    SourceList& List() { return list; }
    SourceIntake& Intake() { return intake; }
    UINT Dpi() const { return dpi; }

private:
    // SourceListObserver
    void RowsInserted(int First, int Last) override;
    void RowsRemoved(int First, int Last) override;
    void RowsChanged(int First, int Last) override;
    void CurrentRowChanged(int Row) override;
    void UpdateBegun() override;
    void UpdateEnded() override;

    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override;
    void OnCommand(int Id);
    LRESULT OnGridNotify(NMHDR& Header);
    void BBBrowseClick();
    void BBMergeClick();
    void OnDrop(HDROP Drop);
    void DrawBevel(const DRAWITEMSTRUCT& Item);

    HWND Control(int Role) const;
    void CreateControls();
    void Layout(UINT NewDpi);
    void FitColumns();
    void FollowRowCount();
    // The grid's visible width changed (its vertical scroll bar came or went): the columns follow,
    // and the current row stays in sight.
    void FollowGridWidth();
    // Delete, Ctrl+Up and Ctrl+Down in the grid; true when the key was the list's.
    bool OnGridKey(WPARAM Key);

    static LRESULT CALLBACK GridProcedure(HWND Grid, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Id,
                                          DWORD_PTR Self);

    Ports ports;
    SourceList list;
    SourceIntake intake;
    DvdTitleSetWindows titleSets;
    DvdIntake dvdIntake;
    MergeWindow* mergeWindow = nullptr;
    std::optional<LinkLabel> web;
    std::optional<GridCellTips> cellTips;
    MergeFilesButton mergeButton;
    UINT dpi = 96;
    bool followingSelection = false;
    FirstColumnFit columnFit;
    // Inside a batch of list changes the grid is left alone; the batch's end catches it up.
    bool inBatch = false;
};

} // namespace splicora::win32
