// SPDX-License-Identifier: GPL-3.0-or-later
// What the windows own: fonts and image lists outlive the controls that draw with them and go
// with the window, every picture button finds its pictures in the resources, a window that cannot
// be made ends in the standard error box, and each box's MB_ flags.
#include "application.h"
#include "button_pictures.h"
#include "dpi_scaling.h"
#include "start_up.h"
#include "wide_text_win32.h"
#include "window_test_support.h"

#include <commctrl.h>
#include <gtest/gtest.h>

using namespace splicora;
using namespace splicora::test;

namespace
{

// Notes, as each control is destroyed, whether the font it draws with still exists.
struct FontWatch {
    std::vector<HFONT> Fonts;
    int DestroyedWithFont = 0;
    int DestroyedWithoutFont = 0;
};

LRESULT CALLBACK WatchFontAtDestroy(HWND Control, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                                    DWORD_PTR Watch)
{
    if (Message == WM_DESTROY) {
        auto& watch = *reinterpret_cast<FontWatch*>(Watch);
        auto font = reinterpret_cast<HFONT>(SendMessageW(Control, WM_GETFONT, 0, 0));
        (GetObjectType(font) == OBJ_FONT ? watch.DestroyedWithFont : watch.DestroyedWithoutFont)++;
        watch.Fonts.push_back(font);
    }
    return DefSubclassProc(Control, Message, WParam, LParam);
}

BOOL CALLBACK WatchChild(HWND Child, LPARAM Watch)
{
    SetWindowSubclass(Child, &WatchFontAtDestroy, 7, static_cast<DWORD_PTR>(Watch));
    return TRUE;
}

// Refuses to make any window of ClassName on this thread while it lives.
class RefusedWindows
{
public:
    explicit RefusedWindows(const wchar_t* ClassName)
    {
        refused = ClassName;
        hook = SetWindowsHookExW(WH_CBT, &Refuse, nullptr, GetCurrentThreadId());
    }
    ~RefusedWindows() { UnhookWindowsHookEx(hook); }

private:
    static LRESULT CALLBACK Refuse(int Code, WPARAM WParam, LPARAM LParam)
    {
        if (Code == HCBT_CREATEWND) {
            const auto* create = reinterpret_cast<CBT_CREATEWNDW*>(LParam)->lpcs;
            if (!IS_INTRESOURCE(create->lpszClass) && lstrcmpiW(create->lpszClass, refused) == 0)
                return 1;
        }
        return CallNextHookEx(nullptr, Code, WParam, LParam);
    }
    static inline const wchar_t* refused = nullptr;
    HHOOK hook;
};

// A top-level window of Class that this process made, or null: the other test programs of the run
// share Wine's desktop, and may have main windows of their own open.
HWND OwnWindowOfClass(const wchar_t* Class)
{
    for (HWND window = FindWindowExW(nullptr, nullptr, Class, nullptr); window;
         window = FindWindowExW(nullptr, window, Class, nullptr)) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId())
            return window;
    }
    return nullptr;
}

} // namespace

TEST(WindowResources, FontsOutliveTheControlsAndGoWithTheWindow)
{
    for (const bool progressWindow : {false, true}) {
        SCOPED_TRACE(progressWindow ? "progress window" : "main window");
        ProgramWindows windows;
        HWND window = progressWindow ? windows.Merge->Handle() : windows.Main->Handle();
        // A change of monitor replaces the fonts: the old ones go once the controls have the new.
        MoveToDpi(window, 144);
        FontWatch watch;
        EnumChildWindows(window, &WatchChild, reinterpret_cast<LPARAM>(&watch));
        windows.Merge.reset();
        if (!progressWindow)
            windows.Main.reset();
        EXPECT_GT(watch.DestroyedWithFont, 5);
        EXPECT_EQ(watch.DestroyedWithoutFont, 0);
        for (HFONT font : watch.Fonts)
            EXPECT_EQ(GetObjectType(font), 0u) << "a font outlived its window";
    }
}

TEST(WindowResources, GridSharesItsRowHeightListWithTheWindow)
{
    ProgramWindows windows;
    HWND grid = windows.Control(main_role::SourceGrid);
    // The control leaves the list to the window, which destroys it once.
    EXPECT_TRUE(GetWindowLongPtrW(grid, GWL_STYLE) & LVS_SHAREIMAGELISTS);
    for (UINT dpi : {144u, 96u}) {
        MoveToDpi(windows.Main->Handle(), dpi);
        int width = 0, height = 0;
        ASSERT_TRUE(ImageList_GetIconSize(ListView_GetImageList(grid, LVSIL_SMALL), &width, &height));
        EXPECT_EQ(height, win32::Scale(SourceGridRowHeight, dpi));
    }
}

TEST(WindowResources, EveryPictureButtonFindsBothOfItsPicturesAtEachDpi)
{
    // The resources are listed from the icon folder; a picture the description names that the
    // folder lacks would leave its button without an image for that state.
    ProgramWindows windows;
    for (UINT dpi : {96u, 144u}) {
        MoveToDpi(windows.Main->Handle(), dpi);
        for (const ControlDesign& control : MainWindowDesign().Controls) {
            if (control.Kind != ControlKind::PictureButton)
                continue;
            SCOPED_TRACE(std::string(control.Name) + " at " + std::to_string(dpi));
            BUTTON_IMAGELIST pictures{};
            ASSERT_TRUE(SendMessageW(windows.Control(control.Role), BCM_GETIMAGELIST, 0,
                                     reinterpret_cast<LPARAM>(&pictures)));
            // One image per button state, the disabled picture among them.
            EXPECT_EQ(ImageList_GetImageCount(pictures.himl), 6);
            int width = 0, height = 0;
            ASSERT_TRUE(ImageList_GetIconSize(pictures.himl, &width, &height));
            EXPECT_EQ(height, win32::Scale(win32::ButtonPictureSize, dpi));
        }
    }
}

TEST(WindowResources, WindowThatCannotBeMadeEndsInTheStandardErrorBox)
{
    for (const wchar_t* refused : {win32::MainWindowClass, win32::MergeWindowClass, WC_LISTVIEWW}) {
        SCOPED_TRACE(win32::Narrow(refused));
        FakeBoxes boxes;
        FakeDialogs dialogs;
        FakeLinks links;
        FakeCollation collation;
        SystemClock clock;
        int result = 0;
        {
            RefusedWindows refuse(refused);
            result = win32::RunWindows({boxes, dialogs, collation, links, clock});
        }
        EXPECT_EQ(result, 1);
        ASSERT_EQ(boxes.Shown.size(), 1u);
        EXPECT_EQ(boxes.Shown[0].Kind, BoxKind::StandardError);
        EXPECT_NE(boxes.Shown[0].Text.find(win32::Narrow(refused)), std::string::npos) << boxes.Shown[0].Text;
        EXPECT_EQ(win32::application::MainWindow(), nullptr);
        // Nothing of the half-made windows is left behind.
        EXPECT_EQ(OwnWindowOfClass(win32::MainWindowClass), nullptr);
        PumpWaiting();
    }
}

TEST(MessageBoxFlags, EachBoxMapsToItsButtonsIconAndDefaultButton)
{
    const std::pair<MessageBoxData, UINT> cases[] = {
        {ErrorBox("e"), MB_OK | MB_ICONERROR},
        {InformationBox("i"), MB_OK | MB_ICONINFORMATION},
        {WarningBox("w"), MB_OK | MB_ICONWARNING},
        {QuestionBox("q", true), MB_YESNO | MB_ICONQUESTION},
        {QuestionBox("q", false), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2},
        {StandardErrorBox("s"), MB_OK | MB_ICONERROR},
    };
    for (const auto& [box, flags] : cases) {
        SCOPED_TRACE(box.Text);
        EXPECT_EQ(win32::MessageBoxFlags(box), flags);
    }
}
