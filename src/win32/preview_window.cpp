// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_window.h"

#include "dpi_scaling.h"
#include "graph_outcomes.h"
#include "modal_loop.h"
#include "window_placement.h"

#include <algorithm>
#include <commctrl.h>
#include <optional>

namespace splicora::win32
{

namespace
{

// The id passed to SetTimer and KillTimer and checked in WM_TIMER. While playing, this one timer
// refreshes the position; it is killed on pause, failure, end of stream and close.
constexpr UINT_PTR PositionTimer = 1;
// Often enough for the seconds of the time text to follow the picture.
constexpr UINT PositionTimerMs = 200;
// The position bar counts tenths of a second: a trackbar's range is an int.
constexpr std::int64_t BarStepMs = 100;
// The notice's margin inside the video area, at 96 DPI.
constexpr int NoticeMargin = 12;

// Only these five virtual keys map to a preview key. Any other key yields nothing, so PreTranslate
// and WM_KEYDOWN leave it to normal handling.
std::optional<PreviewKey> KeyOf(WPARAM VirtualKey)
{
    switch (VirtualKey) {
    case VK_SPACE:
        return PreviewKey::Space;
    case VK_LEFT:
        return PreviewKey::Left;
    case VK_RIGHT:
        return PreviewKey::Right;
    case VK_HOME:
        return PreviewKey::Home;
    case VK_ESCAPE:
        return PreviewKey::Escape;
    }
    return std::nullopt;
}

} // namespace

// Runs in this order: frame and controls, subclasses, subject check, graph, bar range, layout.
// When the check or the build fails, the window still opens and shows its notice, with the
// controls disabled.
PreviewWindow::PreviewWindow(HWND Owner, const PreviewSubject& Subject)
{
    CreateFrame(PreviewWindowClass,
                WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CLIPCHILDREN, 0,
                PreviewWindowCaption(Subject.Name), Owner);
    HWND window = Handle();
    const WindowDesign& design = PreviewWindowDesign();
    CreateDesignedControls(window, design, PreviewIds, [](const ControlDesign& Control) {
        return Control.Role == preview_role::PlayPause ? PlayPauseText(false) : std::string(Control.Caption);
    });
    HWND time = Control(preview_role::TimeText);
    SetWindowLongPtrW(time, GWL_STYLE, GetWindowLongPtrW(time, GWL_STYLE) | SS_RIGHT);
    HWND area = Control(preview_role::VideoArea);
    // The picture's window and the notice share the area; neither paints over the other.
    SetWindowLongPtrW(area, GWL_STYLE, GetWindowLongPtrW(area, GWL_STYLE) | WS_CLIPCHILDREN);
    // The notice is a child of the video area, beside the picture's window. It stays hidden until
    // ShowNotice has text for it.
    notice = CreateControl(area, L"STATIC", "", SS_CENTER | SS_NOPREFIX | WS_CLIPSIBLINGS, PreviewNoticeId);
    ShowWindow(notice, SW_HIDE);
    // Subclass id 1 carries this object as its reference data; WM_DESTROY removes both subclasses
    // with the same id.
    SetWindowSubclass(area, &PreviewWindow::AreaProcedure, 1, reinterpret_cast<DWORD_PTR>(this));
    SetWindowSubclass(Control(preview_role::PositionBar), &PreviewWindow::BarProcedure, 1,
                      reinterpret_cast<DWORD_PTR>(this));

    // What can be known without the system's media stack comes first: files that cannot be read,
    // and the picture's display shape from its sequence header.
    const PreviewStart start = CheckPreviewSubject(Subject);
    // The display shape from the sequence header is tried first. An empty shape falls back below
    // to the decoder's stored frame size.
    shape = DisplayShape(start.Picture);
    if (start.Outcome != PreviewOutcome::None) {
        said.Report(start.Outcome);
    } else {
        // The graph posts its events to this window as WM_GRAPHEVENT. On a failed build the graph
        // is closed, so Built is false and ShowPlayState disables playing and seeking.
        said.Report(BuildOutcome(graph.Build(Subject, area, window, WM_GRAPHEVENT)));
        if (said.Failed())
            graph.Close();
        // After a closed graph, VideoSize gives 0 x 0, so FrameShape gets zeros here.
        if (shape == PictureShape{}) {
            const SIZE stored = graph.VideoSize();
            shape = FrameShape(stored.cx, stored.cy);
        }
        // When the early check already reported an outcome, durationMs stays 0 and the bar's range
        // ends at 0.
        durationMs = graph.DurationMs();
    }
    // The range is in tenths of a second: a 95,300 ms subject gives a maximum of 953.
    SendMessageW(Control(preview_role::PositionBar), TBM_SETRANGEMAX, TRUE,
                 static_cast<LPARAM>(durationMs / BarStepMs));
    Layout(WindowDpi(window));
    CentreOverOwner(window, Owner);
    ShowPosition();
    ShowPlayState();
}

// The graph closes before DestroyFrame, so the renderer's window leaves the video area while the
// area still exists.
PreviewWindow::~PreviewWindow()
{
    // The graph's window leaves the video area before the area goes.
    graph.Close();
    DestroyFrame();
}

// Playing starts at once. Focus goes to the play button only when it is enabled; otherwise it goes
// to the frame. The loop ends when closing is set by the Close action, IDCANCEL or WM_CLOSE. The
// timer and the graph are then stopped before returning.
void PreviewWindow::ShowModal()
{
    closing = false;
    Play();
    SetFocus(IsWindowEnabled(Control(preview_role::PlayPause)) ? Control(preview_role::PlayPause) : Handle());
    RunModalLoop(
        Handle(), [this] { return closing; }, [this](const MSG& Message) { return PreTranslate(Message); });
    KillTimer(Handle(), PositionTimer);
    graph.Close();
}

void PreviewWindow::Press(PreviewKey Key)
{
    Act(PreviewKeyAction(Key));
}

// Takes a mapped key before the focused control sees it; the trackbar, for instance, would
// otherwise move on the arrow keys itself. Returning true keeps the loop from dispatching the
// message.
bool PreviewWindow::PreTranslate(const MSG& Message)
{
    if (Message.message != WM_KEYDOWN)
        return false;
    if (Message.hwnd != Handle() && !IsChild(Handle(), Message.hwnd))
        return false;
    // A negative GetKeyState means the key is held. Chords with Ctrl or Alt pass through
    // untouched.
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
        return false;
    const std::optional<PreviewKey> key = KeyOf(Message.wParam);
    if (!key)
        return false;
    Press(*key);
    return true;
}

// Play or pause follows Running, which is the last state asked for, not what the graph reports.
// Every other action is a seek, and PreviewSeekTarget may give no target.
void PreviewWindow::Act(PreviewAction Action)
{
    switch (Action) {
    case PreviewAction::PlayPause:
        if (graph.Running())
            Pause();
        else
            Play();
        return;
    case PreviewAction::Close:
        closing = true;
        return;
    default:
        if (const auto target = PreviewSeekTarget(Action, graph.PositionMs(), durationMs))
            SeekTo(*target);
        return;
    }
}

// Play does nothing without a graph, so a failed build leaves the timer off.
void PreviewWindow::Play()
{
    if (!graph.Built())
        return;
    // Play at the end starts again from the start.
    if (said.Outcome() == PreviewOutcome::EndOfFile)
        graph.Restart();
    else
        graph.Run();
    said.Replayed();
    SetTimer(Handle(), PositionTimer, PositionTimerMs, nullptr);
    ShowNotice();
    ShowPosition();
    ShowPlayState();
}

void PreviewWindow::Pause()
{
    if (!graph.Built())
        return;
    graph.Pause();
    KillTimer(Handle(), PositionTimer);
    ShowPosition();
    ShowPlayState();
}

// The end notice is dropped only when the seek lands before durationMs. Seeking to exactly
// durationMs keeps it.
void PreviewWindow::SeekTo(std::int64_t PositionMs)
{
    if (!graph.Built())
        return;
    graph.SeekTo(PositionMs);
    // Away from the end, the end-of-file notice no longer holds.
    if (said.Outcome() == PreviewOutcome::EndOfFile && PositionMs < durationMs) {
        said.Replayed();
        ShowNotice();
    }
    ShowPosition();
}

// The bar's step becomes milliseconds: step 953 seeks to 95,300 ms.
void PreviewWindow::SeekFromBar()
{
    const LRESULT step = SendMessageW(Control(preview_role::PositionBar), TBM_GETPOS, 0, 0);
    SeekTo(static_cast<std::int64_t>(step) * BarStepMs);
}

// The end state is captured before taking events, so the move to EndOfFile pauses the graph once,
// not on every later batch. On failure the graph closes, and ShowPlayState then disables the
// controls.
void PreviewWindow::TakeGraphEvents()
{
    const bool ended = said.Outcome() == PreviewOutcome::EndOfFile;
    graph.TakeEvents(said);
    if (said.Failed()) {
        KillTimer(Handle(), PositionTimer);
        graph.Close();
    } else if (!ended && said.Outcome() == PreviewOutcome::EndOfFile) {
        // Paused at the end: the last picture stays.
        graph.Pause();
        KillTimer(Handle(), PositionTimer);
    }
    ShowNotice();
    ShowPosition();
    ShowPlayState();
}

// The position is clamped to durationMs. While the thumb is being dragged it is left alone so the
// timer does not pull it from under the cursor, but the time text still follows. The text is set
// only when it changes, so the 200 ms ticks do not redraw the same text.
void PreviewWindow::ShowPosition()
{
    const std::int64_t position = graph.Built() ? std::min(graph.PositionMs(), durationMs) : 0;
    if (!dragging)
        SendMessageW(Control(preview_role::PositionBar), TBM_SETPOS, TRUE,
                     static_cast<LPARAM>(position / BarStepMs));
    const std::string text = PreviewTimeText(position, durationMs);
    if (WindowText(Control(preview_role::TimeText)) != text)
        SetControlText(Control(preview_role::TimeText), text);
}

// Focus moves to the frame before the button is disabled, so it does not stay on a disabled
// control.
void PreviewWindow::ShowPlayState()
{
    const bool usable = graph.Built();
    HWND button = Control(preview_role::PlayPause);
    SetControlText(button, PlayPauseText(graph.Running()));
    if (!usable && GetFocus() == button)
        SetFocus(Handle());
    EnableWindow(button, usable);
    EnableWindow(Control(preview_role::PositionBar), usable);
}

// The notice in the middle of the area; the end of the file's at its foot, under the last picture.
void PreviewWindow::ShowNotice()
{
    // The notice's height is measured with DT_CALCRECT at the area's width less both margins,
    // using the notice's own font. At 96 DPI in a 640-pixel area the width is 616.
    const std::string text = said.Text();
    if (text.empty()) {
        ShowWindow(notice, SW_HIDE);
        return;
    }
    SetControlText(notice, text);
    RECT area{};
    GetClientRect(Control(preview_role::VideoArea), &area);
    const int margin = Scale(NoticeMargin, dpi);
    RECT measured{0, 0, std::max<LONG>(area.right - 2 * margin, 1), 0};
    HDC context = GetDC(notice);
    HGDIOBJ before = SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(notice, WM_GETFONT, 0, 0)));
    // The text is read back from the control as wide text, so it measures exactly what the control
    // will draw.
    std::wstring wide(static_cast<std::size_t>(GetWindowTextLengthW(notice)) + 1, L'\0');
    GetWindowTextW(notice, wide.data(), static_cast<int>(wide.size()));
    DrawTextW(context, wide.c_str(), -1, &measured, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(context, before);
    ReleaseDC(notice, context);
    const int width = area.right - 2 * margin;
    // Half a margin is added below the measured text, and the height never exceeds the area.
    const int height = std::min<int>(measured.bottom + margin / 2, area.bottom);
    const int top = said.Outcome() == PreviewOutcome::EndOfFile ? area.bottom - height - margin
                                                                : (area.bottom - height) / 2;
    SetWindowPos(notice, HWND_TOP, margin, std::max(top, 0), std::max(width, 1), std::max(height, 1),
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(notice, nullptr, TRUE);
}

// The DPI stored here is what ShowNotice, PlaceControls and WM_GETMINMAXINFO scale by. The notice
// is not part of the design, so it borrows the play button's font.
void PreviewWindow::Layout(UINT Dpi)
{
    dpi = Dpi;
    KeepDrawing(LayOutDesignedControls(Handle(), PreviewWindowDesign(), PreviewIds, Dpi));
    SendMessageW(notice, WM_SETFONT, SendMessageW(Control(preview_role::PlayPause), WM_GETFONT, 0, 0), FALSE);
    PlaceControls();
}

// Every control where its anchors put it in the client area as it is now, and the picture
// letterboxed inside the video area.
void PreviewWindow::PlaceControls()
{
    // The client size is unscaled to design units, each control is anchored there, and
    // PlaceControl scales it back. Without video the picture's rectangle stays empty, and
    // PlaceVideo ignores it.
    RECT client{};
    GetClientRect(Handle(), &client);
    const WindowDesign& design = PreviewWindowDesign();
    const int width = Unscale(client.right, dpi);
    const int height = Unscale(client.bottom, dpi);
    for (const ControlDesign& control : design.Controls)
        PlaceControl(Control(control.Role), AnchoredPlace(design, control, width, height), dpi);
    RECT area{};
    GetClientRect(Control(preview_role::VideoArea), &area);
    const DesignPlace picture = LetterboxPlace(shape, area.right, area.bottom);
    picturePlace = graph.VideoSize().cx > 0 ? RECT{picture.Left, picture.Top, picture.Left + picture.Width,
                                                   picture.Top + picture.Height}
                                            : RECT{};
    graph.PlaceVideo(picturePlace);
    ShowNotice();
}

// Paints the notice white on black with the window's black brush. Every other message goes on
// unchanged.
LRESULT CALLBACK PreviewWindow::AreaProcedure(HWND Area, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                                              DWORD_PTR Self)
{
    return ReportingErrors([&]() -> LRESULT {
        auto* self = reinterpret_cast<PreviewWindow*>(Self);
        if (Message == WM_CTLCOLORSTATIC && reinterpret_cast<HWND>(LParam) == self->notice) {
            auto context = reinterpret_cast<HDC>(WParam);
            SetTextColor(context, RGB(255, 255, 255));
            SetBkColor(context, RGB(0, 0, 0));
            return reinterpret_cast<LRESULT>(self->black);
        }
        return DefSubclassProc(Area, Message, WParam, LParam);
    });
}

// Worked example: channel 10 to 420 with a thumb 10 wide gives half 5, left 15 and span 400. With
// a range maximum of 1000, a click at x 215 sets step 500. The position is clamped so clicks past
// either end give 0 or the maximum.
LRESULT CALLBACK PreviewWindow::BarProcedure(HWND Bar, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR,
                                             DWORD_PTR Self)
{
    return ReportingErrors([&]() -> LRESULT {
        // A click beside the thumb moves the thumb there, not a page towards it; the drag that may
        // follow starts from there.
        if (Message == WM_LBUTTONDOWN && IsWindowEnabled(Bar)) {
            // The coordinates are signed, so a point left of the bar stays negative and clamps to
            // 0.
            const POINT click{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
            RECT thumb{};
            RECT channel{};
            SendMessageW(Bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
            SendMessageW(Bar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
            if (!PtInRect(&thumb, click)) {
                const int half = (thumb.right - thumb.left) / 2;
                const int left = channel.left + half;
                const int span = std::max<int>(channel.right - half - left, 1);
                const auto last = static_cast<int>(SendMessageW(Bar, TBM_GETRANGEMAX, 0, 0));
                const int step = MulDiv(std::clamp<int>(click.x - left, 0, span), last, span);
                SendMessageW(Bar, TBM_SETPOS, TRUE, step);
                reinterpret_cast<PreviewWindow*>(Self)->SeekFromBar();
                // The bar itself sees the click on the thumb, where a drag starts.
                SendMessageW(Bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
                // The click is moved onto the thumb's new centre, so the trackbar starts a drag
                // there instead of paging.
                return DefSubclassProc(
                    Bar, Message, WParam,
                    MAKELPARAM((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2));
            }
        }
        return DefSubclassProc(Bar, Message, WParam, LParam);
    });
}

LRESULT PreviewWindow::HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam)
{
    switch (Message) {
    // One notification may stand for several waiting events; TakeGraphEvents drains them all.
    case WM_GRAPHEVENT:
        TakeGraphEvents();
        return 0;
    case WM_TIMER:
        if (WParam == PositionTimer)
            ShowPosition();
        return 0;
    // TB_THUMBTRACK seeks continuously and sets dragging so ShowPosition leaves the thumb alone.
    // TB_ENDTRACK clears it and puts the thumb back in step. Line and page moves seek to the bar's
    // new position.
    case WM_HSCROLL:
        if (reinterpret_cast<HWND>(LParam) == Control(preview_role::PositionBar)) {
            switch (LOWORD(WParam)) {
            case TB_THUMBTRACK:
                dragging = true;
                SeekFromBar();
                break;
            case TB_ENDTRACK:
                dragging = false;
                ShowPosition();
                break;
            default:
                SeekFromBar();
                break;
            }
        }
        return 0;
    // GetMessagePos and GetWindowRect are both in screen coordinates, so the test holds whichever
    // window the click came from.
    case WM_LBUTTONDOWN: {
        // A click on the picture or its bars plays or pauses. The video area lets clicks through
        // to the window, and the picture's window hands its own over.
        RECT area{};
        GetWindowRect(Control(preview_role::VideoArea), &area);
        const DWORD where = GetMessagePos();
        const POINT cursor{static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
        if (PtInRect(&area, cursor))
            Act(PreviewAction::PlayPause);
        return 0;
    }
    case WM_KEYDOWN:
        // Keys that reach the window itself: the picture's window hands its keys over.
        if (const auto key = KeyOf(WParam)) {
            Press(*key);
            return 0;
        }
        break;
    case WM_COMMAND:
        if (LOWORD(WParam) == IDCANCEL)
            closing = true;
        else if (LOWORD(WParam) == PreviewIds[preview_role::PlayPause] && HIWORD(WParam) == BN_CLICKED)
            Act(PreviewAction::PlayPause);
        return 0;
    case WM_CLOSE:
        closing = true;
        return 0;
    // WM_SIZE can arrive while the frame is being created, before the notice and the controls
    // exist. The notice stands in for all of them.
    case WM_SIZE:
        if (notice)
            PlaceControls();
        return 0;
    // The design's minimum client size is scaled to the current DPI, then grown to a frame size
    // with the window's own styles.
    case WM_GETMINMAXINFO: {
        const WindowDesign& design = PreviewWindowDesign();
        RECT frame{0, 0, Scale(design.MinClientWidth, dpi), Scale(design.MinClientHeight, dpi)};
        AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_EXSTYLE)));
        auto& limits = *reinterpret_cast<MINMAXINFO*>(LParam);
        limits.ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
        return 0;
    }
    // The high word of WParam is the new DPI. Layout runs first; the suggested rectangle then
    // resizes the frame, and its WM_SIZE places the controls at the new scale.
    case WM_DPICHANGED: {
        const auto& suggested = *reinterpret_cast<const RECT*>(LParam);
        Layout(HIWORD(WParam));
        SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                     suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    // The subclasses are removed here, while the controls still exist.
    case WM_DESTROY:
        RemoveWindowSubclass(Control(preview_role::VideoArea), &PreviewWindow::AreaProcedure, 1);
        RemoveWindowSubclass(Control(preview_role::PositionBar), &PreviewWindow::BarProcedure, 1);
        break;
    }
    return DefaultHandling(Message, WParam, LParam);
}

// The window lives only for this call. ShowModal returns once closing is set, and the destructor
// then closes the graph and destroys the frame.
void ShowPreviewWindow(HWND Owner, const PreviewSubject& Subject)
{
    PreviewWindow window(Owner, Subject);
    window.ShowModal();
}

} // namespace splicora::win32
