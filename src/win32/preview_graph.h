// SPDX-License-Identifier: GPL-3.0-or-later
// The preview's DirectShow filter graph, built by the program: the subject's source filter, the
// system's splitter and decoders by intelligent connect, and the GDI video renderer as a child
// window of the preview's video area. The default renderer (VMR-7) is left out on purpose: it needs
// a display driver with overlay or 3D support, which neither Wine's null driver nor many remote or
// virtual displays have; the GDI renderer draws anywhere a window can.
#pragma once

#include "com_holder.h"
#include "preview.h"

#include <cstdint>
#include <dshow.h>
#include <vector>

namespace splicora::win32
{

// What building a graph came to.
struct GraphBuild {
    // The last failure or partial success that building met; S_OK when everything rendered.
    HRESULT Code = S_OK;
    // The video renderer's input is connected: there is a picture to show.
    bool VideoShown = false;
    // A filter offers video on an output that nothing could take: the system lacks its decoder.
    bool VideoLeft = false;
    // A filter offers sound, or the stream's own packets carry it: the stream was read, whether or
    // not its sound found a way out.
    bool AudioFound = false;
    // The stream's own packets carry MPEG video, whatever the system's filters made of them.
    bool VideoFound = false;
};

class PreviewGraph
{
public:
    PreviewGraph() = default;
    ~PreviewGraph() { Close(); }
    PreviewGraph(const PreviewGraph&) = delete;
    PreviewGraph& operator=(const PreviewGraph&) = delete;

    // Builds the graph for Subject, stopped. Its picture becomes a child window of VideoArea; its
    // events are posted to EventWindow as EventMessage, and its window's mouse and key messages go
    // there too. A graph that was built before is closed first.
    GraphBuild Build(const PreviewSubject& Subject, HWND VideoArea, HWND EventWindow, UINT EventMessage);
    bool Built() const { return static_cast<bool>(graph); }

    HRESULT Run();
    HRESULT Pause();
    // Runs again from the start, also after the end of the stream.
    HRESULT Restart();
    // Running: the last Run or Pause call asked for running.
    bool Running() const { return running; }

    // The subject's length and the playing position, in milliseconds; 0 when not known.
    std::int64_t DurationMs() const;
    std::int64_t PositionMs() const;
    HRESULT SeekTo(std::int64_t PositionMs);

    // The renderer's picture in VideoArea's client coordinates; nothing without a picture.
    void PlaceVideo(const RECT& Place);
    // The stored size of the decoded picture; 0 x 0 without a picture.
    SIZE VideoSize() const;
    // The picture the renderer shows now as a packed DIB (its BITMAPINFOHEADER, then the pixels);
    // empty unless the graph is paused and a picture has arrived.
    std::vector<std::uint8_t> CurrentImage() const;

    // Takes every event the graph has waiting and reports those that change what the preview says.
    void TakeEvents(PreviewNotice& Notice);

    // Stops the graph, takes its window back from VideoArea and releases every filter; the graph's
    // threads end here.
    void Close();

private:
    ComHolder<IGraphBuilder> graph;
    ComHolder<IBaseFilter> renderer;
    ComHolder<IMediaControl> control;
    ComHolder<IMediaSeeking> seeking;
    ComHolder<IMediaEventEx> events;
    ComHolder<IVideoWindow> videoWindow;
    ComHolder<IBasicVideo> basicVideo;
    bool videoShown = false;
    bool running = false;
    // The stream reached its end (EC_COMPLETE) and has not been sought or restarted since.
    bool ended = false;
};

} // namespace splicora::win32
