// SPDX-License-Identifier: GPL-3.0-or-later
// The preview window: the current row played by a DirectShow graph into the video area, its
// picture letterboxed to the display shape the stream's header gives, Play/Pause, a position bar
// and the time. Laid out from the front layer's description; modal, resizable, a fresh window for
// each preview, the graph released when it closes.
#pragma once

#include "designed_window.h"
#include "preview.h"
#include "preview_graph.h"
#include "window_base.h"
#include "window_designs.h"

#include <windows.h>

namespace splicora::win32
{

inline constexpr const wchar_t* PreviewWindowClass = L"SplicoraPreview";

// The graph's events, posted by the graph to the window; they only say "look at the graph's events".
inline constexpr UINT WM_GRAPHEVENT = WM_APP + 2;

// Control numbers: the roles of the preview window's description, counted from 501; the notice
// over the picture is a child of the video area.
inline constexpr ControlIds PreviewIds{501};
inline constexpr int PreviewNoticeId = 599;

class PreviewWindow : public WindowBase
{
public:
    // Created hidden, owned by Owner and centred over it; the graph is built for Subject at once.
    PreviewWindow(HWND Owner, const PreviewSubject& Subject);
    ~PreviewWindow() override;

    // Shows the window modally, playing from the start, until Esc or its close button.
    void ShowModal();
    // Closes a window shown modally, as Esc does.
    void Close() { closing = true; }

    HWND Control(int Role) const { return GetDlgItem(Handle(), PreviewIds[Role]); }
    HWND NoticeLabel() const { return notice; }
    const PreviewNotice& Notice() const { return said; }
    PreviewGraph& Graph() { return graph; }
    // The picture's place in the video area, in pixels; empty without a picture.
    RECT PicturePlace() const { return picturePlace; }
    // Does what Key does in the window.
    void Press(PreviewKey Key);

private:
    LRESULT HandleMessage(UINT Message, WPARAM WParam, LPARAM LParam) override;
    bool PreTranslate(const MSG& Message);
    void Act(PreviewAction Action);
    void Play();
    void Pause();
    void SeekTo(std::int64_t PositionMs);
    void TakeGraphEvents();
    void Report(PreviewOutcome Outcome);
    void ShowPosition();
    void ShowNotice();
    void ShowPlayState();
    void Layout(UINT Dpi);
    void PlaceControls();
    void SeekFromBar();
    static LRESULT CALLBACK AreaProcedure(HWND Area, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Id,
                                          DWORD_PTR Self);
    static LRESULT CALLBACK BarProcedure(HWND Bar, UINT Message, WPARAM WParam, LPARAM LParam, UINT_PTR Id,
                                         DWORD_PTR Self);

    PreviewGraph graph;
    PreviewNotice said;
    PictureShape shape;
    RECT picturePlace{};
    HWND notice = nullptr;
    HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    UINT dpi = 96;
    std::int64_t durationMs = 0;
    bool dragging = false;
    bool closing = false;
};

// "Preview" of the main window: a fresh window for each subject.
void ShowPreviewWindow(HWND Owner, const PreviewSubject& Subject);

} // namespace splicora::win32
