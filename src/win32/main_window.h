// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the source list with its buttons, the target path and "Merge files". The list, the intake
// and the merge checks are the front layer's, the layout is the front layer's main window
// description; this window draws them and binds its controls.
#pragma once

#include "designed_window.h"
#include "dvd_intake.h"
#include "dvd_window.h"
#include "intake.h"
#include "link_label.h"
#include "main_buttons.h"
#include "source_grid.h"
#include "source_list.h"
#include "system_ports.h"
#include "window_base.h"
#include "window_designs.h"

#include <optional>
#include <string>
#include <vector>

namespace splicora::win32
{

class MergeWindow;

inline constexpr const wchar_t* MainWindowClass = L"SplicoraMain";

// Control numbers: the roles of the main window's description, counted from 101.
inline constexpr ControlIds MainIds{101};

class MainWindow : public WindowBase, private MainWindowPort
{
public:
    explicit MainWindow(const Ports& SystemPorts);
    ~MainWindow() override;

    // The progress window comes after the main window at start-up; "Merge files" reaches it through here.
    void SetMergeWindow(MergeWindow* Window) { mergeWindow = Window; }

    // Sees every key before the focused control. F1, with any modifier, opens the
    // About box and goes no further. True when the message was taken.
    bool PreTranslate(const MSG& Message);

    SourceList& List() { return list; }
    SourceIntake& Intake() { return intake; }
    UINT Dpi() const { return dpi; }

private:
    // MainWindowPort
    std::string TargetText() override;
    void SetTargetText(const std::string& Text) override;
    void StartMerge(const MergeSources& Sources, const std::string& Target) override;
    void ShowPreview(const PreviewSubject& Subject) override;

    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override;
    void DrawBevel(const DRAWITEMSTRUCT& Item);

    HWND Control(int Role) const;
    void Layout(UINT NewDpi);

    Ports ports;
    SourceList list;
    SourceIntake intake;
    DvdTitleWindows dvdTitles;
    DvdIntake dvdIntake;
    MainButtons buttons;
    MergeWindow* mergeWindow = nullptr;
    std::optional<SourceGrid> grid;
    std::optional<LinkLabel> web;
    UINT dpi = 96;
};

} // namespace splicora::win32
