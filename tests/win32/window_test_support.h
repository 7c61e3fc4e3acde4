// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers for driving the program's real windows from a test on the GUI thread: message pumping,
// actions run from inside modal loops, real system dialogs answered by a hook, list rows read back.
#pragma once

#include "front_fakes.h"
#include "main_window.h"
#include "merge_window.h"
#include "system_ports.h"
#include "window_designs.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace splicora::test
{

// Handles waiting messages until Done() holds or Limit passes; false on timeout.
// Main sees the keys before their controls, as in the program's own loop.
bool PumpUntil(const std::function<bool()>& Done, win32::MainWindow* Main = nullptr,
               std::chrono::milliseconds Limit = std::chrono::seconds(20));
// Dispatches what is waiting now, Main seeing the keys first as in the program.
void PumpWaiting(win32::MainWindow* Main = nullptr);

// Runs Action from a thread timer after DelayMs: it fires inside whatever modal loop runs then.
void RunSoon(std::function<void()> Action, UINT DelayMs = 30);

// Runs Action once, from inside whatever modal loop is running, as soon as Ready() holds.
void RunWhen(std::function<bool()> Ready, std::function<void()> Action);

// Answers system dialogs (#32770: message boxes, file dialogs, the folder browser) this thread
// opens while it lives: each one activated gets the next Answer, run from a timer inside the
// dialog's own loop once it is up. A dialog with no answer left is cancelled.
class DialogAnswers
{
public:
    using Answer = std::function<void(HWND Dialog)>;
    explicit DialogAnswers(std::vector<Answer> Answers);
    ~DialogAnswers();
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    int Seen() const;
};

// Presses a dialog's button by its number (IDOK, IDYES, ...).
void PressButton(HWND Dialog, int Id);
std::string TextOf(HWND Window);
// The header text of a list view's column.
std::string ColumnHeader(HWND ListView, int Column);
// The LVCFMT_ format of a list view's column: its alignment.
int ColumnFormat(HWND ListView, int Column);
// The text of a message box (its static text) and its caption.
std::string MessageBoxText(HWND Box);

// The program's main and progress windows over fake ports (or the system's dialogs or boxes).
struct ProgramWindows {
    explicit ProgramWindows(bool SystemDialogs = false, bool SystemBoxes = false);
    ~ProgramWindows();

    FakeBoxes Boxes;
    FakeDialogs Dialogs;
    FakeLinks Links;
    FakeCollation Collation;
    SystemClock Clock;
    win32::CommonDialogPort SystemDialogPort;
    win32::MessageBoxPort SystemBoxPort;
    splicora::Ports Ports;
    std::unique_ptr<win32::MainWindow> Main;
    std::unique_ptr<win32::MergeWindow> Merge;

    // The main window's control of Role (main_role).
    HWND Control(int Role) const { return GetDlgItem(Main->Handle(), win32::MainIds[Role]); }
    void Click(int Role);
    // The grid's rows as the ListView shows them: every column of every item.
    std::vector<std::vector<std::string>> GridRows() const;
    // The file name column of every item.
    std::vector<std::string> GridPaths() const;
    int SelectedItem() const;
    void SetTarget(const std::string& Text);
};

// A fresh folder under Base, by default the current folder (visible to the folder browser,
// unlike %TEMP%), removed with everything in it.
class WorkFolder
{
public:
    explicit WorkFolder(const std::filesystem::path& Base = std::filesystem::current_path());
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    const std::filesystem::path& Path() const { return path; }
    // Full path of Name inside (UTF-8), made with its folders when Bytes is given.
    std::string File(const std::string& Name) const;
    std::string Write(const std::string& Name, std::size_t Size, unsigned Seed = 1) const;

private:
    std::filesystem::path path;
};

// Size bytes starting with an MPEG sequence header of 720x576, 16:9, 25 fps, 8000 kbps.
std::vector<std::uint8_t> MpegHeaderBytes(std::size_t Size);
std::vector<std::uint8_t> FileBytes(const std::string& Path);

// A real shell drop of Paths, as the desktop's file manager hands it over; the receiver frees it.
HDROP MakeDrop(const std::vector<std::string>& Paths);

// Rectangle of a control in its parent's client area.
RECT PlaceOf(HWND Control);

// Checks every control of Window, numbered by Ids, against Design scaled to Dpi: its place
// (a control that fits its text: its top-left corner, and a height near the table's), its text
// where the table gives one, its enabled state and its font. Place gives where the window moved a
// control; by default the table's place.
void ExpectDesign(HWND Window, const WindowDesign& Design, win32::ControlIds Ids, UINT Dpi,
                  const std::function<DesignPlace(const ControlDesign&)>& Place = {});
// Checks Window's client area, scaled to Dpi.
void ExpectClientSize(HWND Window, int Width, int Height, UINT Dpi);
// The font a control draws with.
LOGFONTW FontOf(HWND Control);
// Sends Window the message the system sends when it moves to a monitor of Dpi.
void MoveToDpi(HWND Window, UINT Dpi);

} // namespace splicora::test
