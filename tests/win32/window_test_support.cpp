// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_test_support.h"

#include "application.h"
#include "dpi_scaling.h"
#include "test_support.h"
#include "wide_text_win32.h"

#include <commctrl.h>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <shlobj.h>
#include <thread>

namespace splicora::test
{

namespace
{

// Actions waiting for RunSoon's timers, in the order queued. Whichever timer fires takes the front
// action, so actions run first in, first out.
std::deque<std::function<void()>> soonActions;

void CALLBACK RunSoonAction(HWND, UINT, UINT_PTR Timer, DWORD)
{
    // Thread timers repeat every DelayMs until killed; killing it first makes each timer fire
    // once.
    KillTimer(nullptr, Timer);
    if (soonActions.empty())
        return;
    // The action is moved out and popped before it runs. An action that queues more (as RunWhen
    // does), or that enters a modal loop where other timers fire, never finds itself still at the
    // front.
    auto action = std::move(soonActions.front());
    soonActions.pop_front();
    action();
}

// State shared by the CBT hook and DialogAnswers. Because these are globals, only one
// DialogAnswers can work at a time.
HHOOK dialogHook = nullptr;
std::deque<DialogAnswers::Answer> pendingAnswers;
int dialogsSeen = 0;

LRESULT CALLBACK WatchDialogs(int Code, WPARAM WParam, LPARAM LParam)
{
    // HCBT_ACTIVATE comes as a window is about to be activated, with its handle in WParam.
    if (Code == HCBT_ACTIVATE) {
        auto dialog = reinterpret_cast<HWND>(WParam);
        wchar_t className[32] = {};
        GetClassNameW(dialog, className, 32);
        // The property marks a dialog already answered. Activating it again, for example after a
        // box it opened closes, takes no second answer and is not counted again.
        if (std::wstring(className) == L"#32770" && GetPropW(dialog, L"SplicoraAnswered") == nullptr) {
            SetPropW(dialog, L"SplicoraAnswered", reinterpret_cast<HANDLE>(1));
            ++dialogsSeen;
            DialogAnswers::Answer answer;
            // With no answers left, answer stays empty and the dialog is cancelled.
            if (!pendingAnswers.empty()) {
                answer = std::move(pendingAnswers.front());
                pendingAnswers.pop_front();
            }
            // Deferred from the hook, so the answer runs from the dialog's own message loop once
            // it is up, not while activation is still under way.
            RunSoon(
                [dialog, answer] {
                    // The dialog may have closed during the delay.
                    if (!IsWindow(dialog))
                        return;
                    if (answer)
                        answer(dialog);
                    else
                        PressButton(dialog, IDCANCEL);
                },
                150);
        }
    }
    // Passes the event on so other hooks on this thread still see it.
    return CallNextHookEx(dialogHook, Code, WParam, LParam);
}

} // namespace

bool PumpUntil(const std::function<bool()>& Done, win32::MainWindow* Main, std::chrono::milliseconds Limit)
{
    const auto until = std::chrono::steady_clock::now() + Limit;
    // Done is checked before each pump, so a condition that already holds returns true without
    // pumping. The 1 ms sleep keeps the wait from spinning.
    while (!Done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        PumpWaiting(Main);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void PumpWaiting(win32::MainWindow* Main)
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // PreTranslate returning true means Main consumed the message, so it is not dispatched.
        if (Main && Main->PreTranslate(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void RunSoon(std::function<void()> Action, UINT DelayMs)
{
    soonActions.push_back(std::move(Action));
    // With no window and id 0, SetTimer makes a new timer each call. It fires only while this
    // thread retrieves messages, in PumpWaiting or in any modal loop.
    SetTimer(nullptr, 0, DelayMs, &RunSoonAction);
}

void RunWhen(std::function<bool()> Ready, std::function<void()> Action)
{
    // Polls about every millisecond by queueing itself again. If Ready never holds, it keeps
    // polling until the watchdog ends the run.
    RunSoon(
        [Ready, Action] {
            if (Ready())
                Action();
            else
                RunWhen(Ready, Action);
        },
        1);
}

DialogAnswers::DialogAnswers(std::vector<Answer> Answers)
{
    // Starts the count afresh. The hook sees only windows of the calling thread.
    pendingAnswers.assign(Answers.begin(), Answers.end());
    dialogsSeen = 0;
    dialogHook = SetWindowsHookExW(WH_CBT, &WatchDialogs, nullptr, GetCurrentThreadId());
}

DialogAnswers::~DialogAnswers()
{
    UnhookWindowsHookEx(dialogHook);
    dialogHook = nullptr;
    // Clears the answers not used. Actions already handed to RunSoon still run later.
    pendingAnswers.clear();
}

int DialogAnswers::Seen() const
{
    // Counts dialogs met since construction, including those cancelled for lack of an answer.
    return dialogsSeen;
}

void PressButton(HWND Dialog, int Id)
{
    HWND button = GetDlgItem(Dialog, Id);
    // Posted rather than sent, so the click is handled by the dialog's loop after this returns.
    PostMessageW(Dialog, WM_COMMAND, MAKEWPARAM(Id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

std::string ColumnHeader(HWND ListView, int Column)
{
    // Headers longer than 63 characters are cut off.
    wchar_t text[64] = {};
    LVCOLUMNW settings{};
    settings.mask = LVCF_TEXT;
    settings.pszText = text;
    settings.cchTextMax = 64;
    ListView_GetColumn(ListView, Column, &settings);
    return win32::Narrow(text);
}

int ColumnFormat(HWND ListView, int Column)
{
    LVCOLUMNW settings{};
    settings.mask = LVCF_FMT;
    ListView_GetColumn(ListView, Column, &settings);
    return settings.fmt;
}

std::string TextOf(HWND Window)
{
    // The extra element holds the terminating null.
    std::vector<wchar_t> text(static_cast<std::size_t>(GetWindowTextLengthW(Window)) + 1);
    GetWindowTextW(Window, text.data(), static_cast<int>(text.size()));
    return win32::Narrow(text.data());
}

std::string MessageBoxText(HWND Box)
{
    return TextOf(GetDlgItem(Box, 0xFFFF));
}

ProgramWindows::ProgramWindows(bool SystemDialogs, bool SystemBoxes)
    : Ports{SystemBoxes ? static_cast<BoxPort&>(SystemBoxPort) : Boxes,
            SystemDialogs ? static_cast<DialogPort&>(SystemDialogPort) : Dialogs, Collation, Links, Clock}
{
    // Ports is declared after the fakes and system ports, so they exist when it binds to them.
    // Main and Merge come after Ports for the same reason.
    Main = std::make_unique<win32::MainWindow>(Ports);
    Merge = std::make_unique<win32::MergeWindow>(Main->Handle(), Ports);
    Main->SetMergeWindow(Merge.get());
    // Cleared again in the destructor before the windows go, so error boxes never reach a Ports
    // being destroyed.
    win32::application::SetErrorBoxes(&Ports.Boxes);
    ShowWindow(Main->Handle(), SW_SHOW);
    // Handles the creation and show messages before the test acts.
    PumpWaiting();
}

ProgramWindows::~ProgramWindows()
{
    win32::application::SetErrorBoxes(nullptr);
    // Merge was made with Main's handle as parent, so it goes first.
    Merge.reset();
    Main.reset();
    PumpWaiting();
}

void ProgramWindows::Click(int Role)
{
    // BM_CLICK is handled before SendMessageW returns. The pump then handles whatever the click
    // posted.
    SendMessageW(Control(Role), BM_CLICK, 0, 0);
    PumpWaiting(Main.get());
}

std::vector<std::vector<std::string>> ProgramWindows::GridRows() const
{
    HWND grid = Control(main_role::SourceGrid);
    std::vector<std::vector<std::string>> rows;
    const int count = ListView_GetItemCount(grid);
    for (int item = 0; item < count; ++item) {
        std::vector<std::string> row;
        for (int column = 0; column < source_column::Count; ++column) {
            wchar_t text[1024] = {};
            // Cells longer than 1023 characters are cut off.
            ListView_GetItemText(grid, item, column, text, 1024);
            row.push_back(win32::Narrow(text));
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> ProgramWindows::GridPaths() const
{
    std::vector<std::string> paths;
    // Column 0 holds the file name.
    for (const auto& row : GridRows())
        paths.push_back(row[0]);
    return paths;
}

int ProgramWindows::SelectedItem() const
{
    // A start of -1 searches from the first item. The result is -1 when nothing is selected.
    return ListView_GetNextItem(Control(main_role::SourceGrid), -1, LVNI_SELECTED);
}

void ProgramWindows::SetTarget(const std::string& Text)
{
    SetWindowTextW(Control(main_role::TargetPath), win32::Widen(Text).c_str());
}

WorkFolder::WorkFolder(const std::filesystem::path& Base)
{
    static int made = 0;
    // The process id together with the count keeps names apart between concurrent runs and within
    // one. remove_all clears what an earlier run with the same id left behind.
    path = Base / ("win32-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

WorkFolder::~WorkFolder()
{
    std::error_code ignored;
    // The error_code form keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path, ignored);
}

std::string WorkFolder::File(const std::string& Name) const
{
    // make_preferred turns "sub/a.mpg" into sub\a.mpg under the folder.
    return PathText((path / ToPath(Name)).make_preferred());
}

std::string WorkFolder::Write(const std::string& Name, std::size_t Size, unsigned Seed) const
{
    const std::string file = File(Name);
    std::filesystem::create_directories(ToPath(file).parent_path());
    // Seed 0 selects the MPEG header bytes, and any other seed selects Pattern.
    WriteBytes(file, Seed == 0 ? MpegHeaderBytes(Size) : Pattern(Size, Seed));
    return file;
}

std::vector<std::uint8_t> MpegHeaderBytes(std::size_t Size)
{
    // 00 00 01 B3, 720 x 576, aspect code 3 (16:9), rate code 3 (25 fps), bit rate 20000 x 400 bit/s.
    std::vector<std::uint8_t> bytes{0x00, 0x00, 0x01, 0xB3, 0x2D, 0x02, 0x40, 0x33, 0x13, 0x88, 0x20, 0x00};
    // Size 100 gives the 12 header bytes plus 88 bytes of 0xFF. A Size below 12 still gives all 12
    // header bytes.
    bytes.resize(std::max(Size, bytes.size()), 0xFF);
    return bytes;
}

std::vector<std::uint8_t> FileBytes(const std::string& Path)
{
    return ReadBytes(Path);
}

HDROP MakeDrop(const std::vector<std::string>& Paths)
{
    // The shell's double-null list: {"a", "b"} becomes "a\0b\0\0". GHND zeroes the unset DROPFILES
    // fields.
    std::wstring list;
    for (const auto& path : Paths) {
        list += win32::Widen(path);
        list += L'\0';
    }
    list += L'\0';
    const std::size_t size = sizeof(DROPFILES) + list.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), list.data(), list.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

RECT PlaceOf(HWND Control)
{
    RECT place;
    GetWindowRect(Control, &place);
    // Converts the two corners from screen coordinates to the parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(Control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

LOGFONTW FontOf(HWND Control)
{
    LOGFONTW font{};
    // If WM_GETFONT yields no font and GetObjectW fails, the zeroed LOGFONT is returned.
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

void ExpectDesign(HWND Window, const WindowDesign& Design, win32::ControlIds Ids, UINT Dpi,
                  const std::function<DesignPlace(const ControlDesign&)>& Place)
{
    using win32::Scale;
    for (const ControlDesign& control : Design.Controls) {
        SCOPED_TRACE(std::string(control.Name) + " at " + std::to_string(Dpi) + " DPI");
        HWND made = GetDlgItem(Window, Ids[control.Role]);
        // A failed ASSERT leaves ExpectDesign, so the remaining controls go unchecked.
        ASSERT_NE(made, nullptr);
        const DesignPlace place = Place ? Place(control) : control.Place;
        const RECT rect = PlaceOf(made);
        EXPECT_EQ(rect.left, Scale(place.Left, Dpi));
        EXPECT_EQ(rect.top, Scale(place.Top, Dpi));
        // Width follows the text, so only the height (within 2 px) and a non-trivial width are
        // checked.
        if (control.FitsText) { // sized to its text in its font
            if (place.Height) {
                EXPECT_NEAR(rect.bottom - rect.top, Scale(place.Height, Dpi), 2);
            }
            if (!TextOf(made).empty()) {
                EXPECT_GT(rect.right - rect.left, Scale(10, Dpi));
            }
        } else if (control.Kind != ControlKind::ProgramIcon) {
            EXPECT_EQ(rect.right - rect.left, Scale(place.Width, Dpi));
            EXPECT_EQ(rect.bottom - rect.top, Scale(place.Height, Dpi));
        }
        // A caption of zero length skips the text check.
        if (*control.Caption) {
            EXPECT_EQ(TextOf(made), control.Caption);
        }
        EXPECT_EQ(IsWindowEnabled(made) != FALSE, control.Enabled);
        if (control.Kind == ControlKind::ProgramIcon)
            continue;
        const LOGFONTW font = FontOf(made);
        EXPECT_EQ(win32::Narrow(font.lfFaceName), Design.FontFace);
        // A negative lfHeight gives character height. A point size in the table takes precedence
        // over the window's pixel size.
        EXPECT_EQ(font.lfHeight, Scale(control.Font.Points ? win32::PointsToDesignHeight(control.Font.Points)
                                                           : -Design.FontPixels,
                                       Dpi));
        EXPECT_EQ(font.lfWeight >= FW_BOLD, control.Font.Bold);
        EXPECT_EQ(font.lfUnderline != 0, control.Font.Underline);
    }
}

void ExpectClientSize(HWND Window, int Width, int Height, UINT Dpi)
{
    RECT client;
    GetClientRect(Window, &client);
    // The client rectangle starts at 0,0, so right and bottom are its width and height.
    EXPECT_EQ(client.right, win32::Scale(Width, Dpi));
    EXPECT_EQ(client.bottom, win32::Scale(Height, Dpi));
}

void MoveToDpi(HWND Window, UINT Dpi)
{
    RECT frame;
    GetWindowRect(Window, &frame);
    // X and Y DPI go in the low and high words. Passing the current frame as the suggested
    // rectangle keeps the window where it is.
    SendMessageW(Window, WM_DPICHANGED, MAKEWPARAM(Dpi, Dpi), reinterpret_cast<LPARAM>(&frame));
}

} // namespace splicora::test
