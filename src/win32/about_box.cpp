#include "about_box.h"

#include "about_lines.h"
#include "application.h"
#include "dpi_scaling.h"
#include "link_label.h"
#include "modal_loop.h"
#include "platform.h"
#include "wide_text_win32.h"
#include "window_base.h"

#include <memory>
#include <optional>

namespace splicora::win32
{

namespace
{

constexpr int ClientWidth = 280;
constexpr int ClientHeight = 208;
constexpr DesignRect OkButtonPlace{96, 168, 75, 25};
constexpr DesignRect IconPlace{16, 16, 32, 32};

struct LabelPlace {
    AboutControl Id;
    int Left, Top;
    int Points; // 0: the window's font
};
constexpr LabelPlace LabelPlaces[] = {
    {idAboutTitle, 64, 16, 14},    {idAboutVersion, 64, 45, 10},    {idAboutFreeware, 64, 72, 0},
    {idAboutCopyright, 64, 96, 0}, {idAboutWebCaption, 64, 116, 0}, {idAboutEmailCaption, 64, 136, 0},
};

class AboutWindow : public WindowBase
{
public:
    AboutWindow(const AboutLines& Lines, LinkPort& Links) : lines(Lines)
    {
        HWND owner = application::MainWindow();
        CreateFrame(AboutBoxClass, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME,
                    Lines.Caption, owner);
        HWND box = Handle();
        for (const auto& [id, text] :
             {std::pair{idAboutTitle, Lines.Title}, std::pair{idAboutVersion, Lines.Version},
              std::pair{idAboutFreeware, Lines.Freeware}, std::pair{idAboutCopyright, Lines.Copyright},
              std::pair{idAboutWebCaption, Lines.WebCaption}})
            CreateControl(box, L"STATIC", text, SS_NOPREFIX, id);
        web.emplace(box, idAboutWeb, Lines.WebAddress, Links);
        CreateControl(box, L"STATIC", Lines.EmailCaption, SS_NOPREFIX, idAboutEmailCaption);
        email.emplace(box, idAboutEmail, Lines.EmailAddress, Links,
                      [](const std::string& Address) { return "mailto:" + Address; });
        CreateControl(box, L"BUTTON", Lines.OkButton, WS_TABSTOP | BS_DEFPUSHBUTTON, idAboutOk);
        CreateControl(box, L"STATIC", "", SS_ICON, idAboutIcon);
        Layout(WindowDpi(box));
        CentreOverOwner(owner);
    }

    void ShowModal()
    {
        RunModalLoop(Handle(), [this] { return closed; });
    }

private:
    void Layout(UINT Dpi)
    {
        HWND box = Handle();
        fonts.clear();
        for (const auto& place : LabelPlaces) {
            const FontSpec spec{L"Tahoma", place.Points ? PointsToDesignHeight(place.Points) : -11,
                                place.Points != 0};
            fonts.push_back(MakeFont(spec, Dpi));
            HWND label = GetDlgItem(box, place.Id);
            SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(fonts.back().get()), FALSE);
            SetWindowPos(label, nullptr, Scale(place.Left, Dpi), Scale(place.Top, Dpi), 0, 0,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            FitStaticToText(label);
        }
        web->Place(104, 116, Dpi);
        email->Place(104, 136, Dpi);
        HWND ok = GetDlgItem(box, idAboutOk);
        SendMessageW(ok, WM_SETFONT, reinterpret_cast<WPARAM>(fonts[idAboutFreeware - idAboutTitle].get()),
                     FALSE);
        PlaceControl(ok, OkButtonPlace, Dpi);
        const int iconSize = Scale(IconPlace.Width, Dpi);
        HWND icon = GetDlgItem(box, idAboutIcon);
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(application::Icon(iconSize)), 0);
        PlaceControl(icon, IconPlace, Dpi);
        SetClientSize(box, ClientWidth, ClientHeight, Dpi);
    }

    void CentreOverOwner(HWND Owner)
    {
        RECT frame, over;
        GetWindowRect(Handle(), &frame);
        if (!Owner || !GetWindowRect(Owner, &over))
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &over, 0);
        const int width = frame.right - frame.left;
        const int height = frame.bottom - frame.top;
        SetWindowPos(Handle(), nullptr, over.left + (over.right - over.left - width) / 2,
                     over.top + (over.bottom - over.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override
    {
        switch (Message) {
        case WM_COMMAND:
            if (web->OnCommand(WParam, LParam) || email->OnCommand(WParam, LParam))
                return 0;
            if (LOWORD(WParam) == IDOK || LOWORD(WParam) == IDCANCEL)
                closed = true;
            return 0;
        case WM_CLOSE:
            closed = true;
            return 0;
        case WM_CTLCOLORSTATIC: {
            LRESULT brush = 0;
            const auto control = reinterpret_cast<HWND>(LParam);
            const auto dc = reinterpret_cast<HDC>(WParam);
            if (web->OnControlColour(control, dc, brush) || email->OnControlColour(control, dc, brush))
                return brush;
            break;
        }
        case WM_SETCURSOR: {
            const auto control = reinterpret_cast<HWND>(WParam);
            if (web->OnSetCursor(control) || email->OnSetCursor(control))
                return TRUE;
            break;
        }
        case WM_DPICHANGED:
            Layout(HIWORD(WParam));
            return 0;
        }
        return DefaultHandling(Message, WParam, LParam);
    }

    AboutLines lines;
    std::optional<LinkLabel> web;
    std::optional<LinkLabel> email;
    std::vector<UniqueFont> fonts;
    bool closed = false;
};

} // namespace

int ExecutableYear()
{
    // Opening the file follows a symbolic link to its target, as the year should.
    HANDLE file = CreateFileW(Widen(platform::ExecutablePath()).c_str(), 0,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    SYSTEMTIME when{};
    FILETIME written{}, local{};
    const bool known = file != INVALID_HANDLE_VALUE && GetFileTime(file, nullptr, nullptr, &written) &&
                       FileTimeToLocalFileTime(&written, &local) && FileTimeToSystemTime(&local, &when);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    if (!known)
        GetLocalTime(&when);
    return when.wYear;
}

void ShowAbout(LinkPort& Links)
{
    // The window is destroyed when this ends, also when building it fails half-way.
    AboutWindow box(MakeAboutLines(ExecutableVersionText(), ExecutableYear()), Links);
    box.ShowModal();
}

} // namespace splicora::win32
