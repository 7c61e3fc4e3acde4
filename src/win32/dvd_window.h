// SPDX-License-Identifier: GPL-3.0-or-later
// The "Add DVD" window: the titles of a disc in a list with a check box on each row, a note line,
// OK and Cancel; laid out from the front layer's description, shown modally over the main window.
#pragma once

#include "designed_window.h"
#include "dvd_window_rows.h"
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
    // Created hidden, owned by Owner and centred over it, Rows.CurrentRow current.
    DvdWindow(HWND Owner, const DvdWindowRows& Rows);

    // Shows the window modally until OK (true) or Cancel, Esc or its close button (false).
    bool ShowModal();
    // The checks as they stand, one a row.
    std::vector<bool> Checked() const;

private:
    HWND Control(int Role) const { return GetDlgItem(Handle(), DvdIds[Role]); }
    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override;
    void FillGrid(const DvdWindowRows& Rows);
    void Layout(UINT Dpi);
    static LRESULT CALLBACK GridProcedure(HWND Grid, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Id,
                                          DWORD_PTR Self);

    enum class Closing { Open, Ok, Cancel };
    Closing closing = Closing::Open;
};

// The DVD window port: a fresh window for each question, owned by the main window.
class DvdTitleWindows : public DvdTitlePort
{
public:
    void SetOwner(HWND Owner) { owner = Owner; }
    std::optional<std::vector<bool>> ChooseTitles(const DvdWindowRows& Rows) override;

private:
    HWND owner = nullptr;
};

} // namespace splicora::win32
