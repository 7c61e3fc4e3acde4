// SPDX-License-Identifier: GPL-3.0-or-later
// The "Add DVD" window: the title sets of a disc in a list with a check box on each row, OK and
// Cancel; laid out from the front layer's description, shown modally over the main window.
#pragma once

#include "designed_window.h"
#include "dvd_title_sets.h"
#include "window_base.h"
#include "window_designs.h"

#include <vector>
#include <windows.h>

namespace splicora::win32
{

inline constexpr const wchar_t* DvdWindowClass = L"SplicoraDvd";

// Control numbers: the roles of the DVD window's description, counted from 401.
inline constexpr ControlIds DvdIds{401};

class DvdWindow : public WindowBase
{
public:
    // Created hidden, owned by Owner and centred over it, the first row current.
    DvdWindow(HWND Owner, const std::vector<DvdTitleSetRow>& Rows, const std::vector<bool>& Checked);

    // Shows the window modally until OK (true) or Cancel, Esc or its close button (false).
    bool ShowModal();
    // The checks as they stand, one a row.
    std::vector<bool> Checked() const;

private:
    HWND Control(int Role) const { return GetDlgItem(Handle(), DvdIds[Role]); }
    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override;
    void FillGrid(const std::vector<DvdTitleSetRow>& Rows, const std::vector<bool>& Checked);
    void Layout(UINT Dpi);
    static LRESULT CALLBACK GridProcedure(HWND Grid, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Id,
                                          DWORD_PTR Self);

    enum class Closing { Open, Ok, Cancel };
    Closing closing = Closing::Open;
};

// The title set window port: a fresh window for each question, owned by the main window.
class DvdTitleSetWindows : public DvdTitleSetPort
{
public:
    void SetOwner(HWND Owner) { owner = Owner; }
    std::optional<std::vector<bool>> ChooseTitleSets(const std::vector<DvdTitleSetRow>& Rows,
                                                     const std::vector<bool>& Checked) override;

private:
    HWND owner = nullptr;
};

} // namespace splicora::win32
