// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_graph.h"

#include "file_io.h"
#include "file_pieces.h"
#include "graph_outcomes.h"
#include "piece_source_filter.h"
#include "wide_text_win32.h"

#include <algorithm>
#include <array>
#include <functional>

namespace splicora::win32
{

namespace
{

// DirectShow counts media time in units of 100 ns.
constexpr LONGLONG UnitsPerMs = 10'000;

// Calls Visit with every pin of Filter that points in Direction.
void ForEachPin(IBaseFilter* Filter, PIN_DIRECTION Direction, const std::function<void(IPin*)>& Visit)
{
    ComHolder<IEnumPins> pins;
    if (FAILED(Filter->EnumPins(pins.Put())))
        return;
    for (ComHolder<IPin> pin; pins->Next(1, pin.Put(), nullptr) == S_OK;) {
        PIN_DIRECTION direction{};
        if (SUCCEEDED(pin->QueryDirection(&direction)) && direction == Direction)
            Visit(pin.Get());
    }
}

void FreeMediaType(AM_MEDIA_TYPE& Type)
{
    if (Type.cbFormat != 0)
        CoTaskMemFree(Type.pbFormat);
    if (Type.pUnk)
        Type.pUnk->Release();
    Type = AM_MEDIA_TYPE{};
}

// The major type a pin carries: its connection's, or the first it offers when unconnected.
GUID MajorTypeOf(IPin* Pin)
{
    AM_MEDIA_TYPE connected{};
    if (SUCCEEDED(Pin->ConnectionMediaType(&connected))) {
        const GUID major = connected.majortype;
        FreeMediaType(connected);
        return major;
    }
    ComHolder<IEnumMediaTypes> types;
    if (FAILED(Pin->EnumMediaTypes(types.Put())))
        return GUID_NULL;
    AM_MEDIA_TYPE* offered = nullptr;
    if (types->Next(1, &offered, nullptr) != S_OK || !offered)
        return GUID_NULL;
    const GUID major = offered->majortype;
    FreeMediaType(*offered);
    CoTaskMemFree(offered);
    return major;
}

bool IsConnected(IPin* Pin)
{
    ComHolder<IPin> other;
    return SUCCEEDED(Pin->ConnectedTo(other.Put())) && other;
}

// Looks at every output of every filter: video that nothing took means a missing decoder, sound
// anywhere means the stream was read.
void InspectOutputs(IGraphBuilder* Graph, GraphBuild& Build)
{
    ComHolder<IEnumFilters> filters;
    if (FAILED(Graph->EnumFilters(filters.Put())))
        return;
    for (ComHolder<IBaseFilter> filter; filters->Next(1, filter.Put(), nullptr) == S_OK;) {
        ForEachPin(filter.Get(), PINDIR_OUTPUT, [&](IPin* Pin) {
            const GUID major = MajorTypeOf(Pin);
            if (major == MEDIATYPE_Video && !IsConnected(Pin))
                Build.VideoLeft = true;
            if (major == MEDIATYPE_Audio)
                Build.AudioFound = true;
        });
    }
}

bool InputConnected(IBaseFilter* Filter)
{
    bool connected = false;
    ForEachPin(Filter, PINDIR_INPUT, [&](IPin* Pin) { connected = connected || IsConnected(Pin); });
    return connected;
}

// What the first packets of a program stream carry: video, sound (MPEG audio, or private stream 1
// with AC-3, DTS or LPCM). A graph backs out of everything it added when nothing can be rendered
// (sound alone without a sound device, video without its decoder), so the stream itself has to say
// what it holds.
struct StreamContents {
    bool Video = false;
    bool Sound = false;
};

StreamContents ReadStreamContents(const PreviewSubject& Subject)
{
    std::vector<std::uint8_t> head(512 * 1024);
    try {
        std::size_t read = 0;
        if (Subject.Pieces.empty())
            read = InputFile(Subject.Path).ReadUpTo(head.data(), head.size());
        else
            read = PieceReader(Subject.Pieces).ReadAt(0, head.data(), head.size());
        head.resize(read);
    } catch (const IoError&) {
        return {};
    }
    bool packs = false;
    StreamContents contents;
    for (std::size_t at = 0; at + 4 <= head.size(); ++at) {
        if (head[at] != 0 || head[at + 1] != 0 || head[at + 2] != 1)
            continue;
        const std::uint8_t id = head[at + 3];
        packs = packs || id == 0xBA;
        contents.Video = contents.Video || (id >= 0xE0 && id <= 0xEF);
        contents.Sound = contents.Sound || (id >= 0xC0 && id <= 0xDF) || id == 0xBD;
    }
    // Outside a program stream's packs, such start codes are chance.
    return packs ? contents : StreamContents{};
}

OAHWND AsOaWindow(HWND Window)
{
    return reinterpret_cast<OAHWND>(Window);
}

} // namespace

GraphBuild PreviewGraph::Build(const PreviewSubject& Subject, HWND VideoArea, HWND EventWindow,
                               UINT EventMessage)
{
    Close();
    GraphBuild build;
    const auto failed = [&](HRESULT Code) {
        build.Code = Code;
        Close();
        return build;
    };
    HRESULT result = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                      graph.PutVoid());
    if (FAILED(result))
        return failed(result);
    // The GDI renderer goes in first: intelligent connect tries the filters already in the graph
    // before any other renderer.
    result = CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                              renderer.PutVoid());
    if (FAILED(result))
        return failed(result);
    if (FAILED(result = graph->AddFilter(renderer.Get(), L"Video Renderer")))
        return failed(result);

    ComHolder<IBaseFilter> source;
    if (Subject.Pieces.empty()) {
        result = graph->AddSourceFilter(Widen(Subject.Path).c_str(), L"Source", source.Put());
    } else {
        source = MakePieceSourceFilter(Subject.Pieces);
        result = graph->AddFilter(source.Get(), L"Source");
    }
    if (FAILED(result))
        return failed(result);

    // Each output of the source, rendered by the system's splitter and decoders; sound goes to the
    // default sound device, where there is one.
    bool anyRendered = false;
    ForEachPin(source.Get(), PINDIR_OUTPUT, [&](IPin* Pin) {
        const HRESULT rendered = graph->Render(Pin);
        anyRendered = anyRendered || SUCCEEDED(rendered);
        if (rendered != S_OK && build.Code == S_OK)
            build.Code = rendered;
    });
    build.VideoShown = InputConnected(renderer.Get());
    InspectOutputs(graph.Get(), build);
    if (!build.VideoShown) {
        const StreamContents contents = ReadStreamContents(Subject);
        build.VideoFound = contents.Video;
        build.AudioFound = build.AudioFound || contents.Sound;
    }
    // A piece that could not be read: that, not the splitter's giving up, is what went wrong.
    if (!Subject.Pieces.empty() && FAILED(PieceReadFailure(source.Get())) && !build.VideoShown)
        build.Code = PieceReadFailure(source.Get());
    if (!anyRendered)
        return failed(FAILED(build.Code) ? build.Code : VFW_E_CANNOT_RENDER);

    control = graph.As<IMediaControl>(IID_IMediaControl);
    seeking = graph.As<IMediaSeeking>(IID_IMediaSeeking);
    events = graph.As<IMediaEventEx>(IID_IMediaEventEx);
    if (!control || !seeking || !events)
        return failed(E_NOINTERFACE);
    if (build.VideoShown) {
        videoWindow = graph.As<IVideoWindow>(IID_IVideoWindow);
        basicVideo = graph.As<IBasicVideo>(IID_IBasicVideo);
        if (!videoWindow || !basicVideo)
            return failed(E_NOINTERFACE);
        videoWindow->put_Owner(AsOaWindow(VideoArea));
        videoWindow->put_WindowStyle(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
        // Clicks and keys on the picture reach the preview window as if it were part of it.
        videoWindow->put_MessageDrain(AsOaWindow(EventWindow));
        videoShown = true;
    } else {
        // No picture: the renderer would only open a window of its own.
        graph->RemoveFilter(renderer.Get());
    }
    events->SetNotifyWindow(AsOaWindow(EventWindow), EventMessage, 0);
    return build;
}

HRESULT PreviewGraph::Run()
{
    if (!control)
        return E_UNEXPECTED;
    running = true;
    return control->Run();
}

HRESULT PreviewGraph::Restart()
{
    if (!control)
        return E_UNEXPECTED;
    // Stopped, every filter starts over, also after the end of the stream.
    control->Stop();
    ended = false;
    if (const HRESULT sought = SeekTo(0); FAILED(sought))
        return sought;
    return Run();
}

HRESULT PreviewGraph::Pause()
{
    if (!control)
        return E_UNEXPECTED;
    running = false;
    return control->Pause();
}

std::int64_t PreviewGraph::DurationMs() const
{
    LONGLONG duration = 0;
    if (!seeking || FAILED(seeking->GetDuration(&duration)) || duration < 0)
        return 0;
    return duration / UnitsPerMs;
}

std::int64_t PreviewGraph::PositionMs() const
{
    LONGLONG position = 0;
    if (!seeking || FAILED(seeking->GetCurrentPosition(&position)) || position < 0)
        return 0;
    // The graph counts its clock on until every renderer has reported the end, so a late one
    // would otherwise show a time past the end of the stream.
    const std::int64_t duration = DurationMs();
    const std::int64_t positionMs = position / UnitsPerMs;
    return duration > 0 ? std::min(positionMs, duration) : positionMs;
}

HRESULT PreviewGraph::SeekTo(std::int64_t PositionMs)
{
    if (!seeking)
        return E_UNEXPECTED;
    LONGLONG position = std::max<std::int64_t>(PositionMs, 0) * UnitsPerMs;
    return seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr,
                                 AM_SEEKING_NoPositioning);
}

void PreviewGraph::PlaceVideo(const RECT& Place)
{
    if (videoShown)
        videoWindow->SetWindowPosition(Place.left, Place.top, Place.right - Place.left,
                                       Place.bottom - Place.top);
}

SIZE PreviewGraph::VideoSize() const
{
    long width = 0;
    long height = 0;
    if (!videoShown || FAILED(basicVideo->GetVideoSize(&width, &height)))
        return {0, 0};
    return {width, height};
}

std::vector<std::uint8_t> PreviewGraph::CurrentImage() const
{
    const SIZE size = VideoSize();
    if (size.cx <= 0 || size.cy <= 0)
        return {};
    // Room for the largest picture the renderer hands out: 32 bits a pixel and a header with a
    // colour table. Some renderers do not tell the size beforehand.
    long bytes = static_cast<long>(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)) + size.cx * size.cy * 4;
    std::vector<std::uint8_t> image(static_cast<std::size_t>(bytes));
    if (FAILED(basicVideo->GetCurrentImage(&bytes, reinterpret_cast<long*>(image.data()))) || bytes <= 0)
        return {};
    image.resize(std::min(image.size(), static_cast<std::size_t>(bytes)));
    return image;
}

void PreviewGraph::TakeEvents(PreviewNotice& Notice)
{
    if (!events)
        return;
    long code = 0;
    LONG_PTR first = 0;
    LONG_PTR second = 0;
    while (events && events->GetEvent(&code, &first, &second, 0) == S_OK) {
        const std::optional<PreviewOutcome> outcome = EventOutcome(code, first);
        events->FreeEventParams(code, first, second);
        ended = ended || code == EC_COMPLETE;
        if (outcome)
            Notice.Report(*outcome);
    }
}

void PreviewGraph::Close()
{
    if (control)
        control->Stop();
    if (events) {
        events->SetNotifyWindow(0, 0, 0);
        long code = 0;
        LONG_PTR first = 0;
        LONG_PTR second = 0;
        while (events->GetEvent(&code, &first, &second, 0) == S_OK)
            events->FreeEventParams(code, first, second);
    }
    if (videoShown) {
        // The picture's window must leave the video area before the renderer that owns it goes.
        videoWindow->put_Visible(OAFALSE);
        videoWindow->put_MessageDrain(0);
        videoWindow->put_Owner(0);
    }
    videoShown = false;
    running = false;
    ended = false;
    basicVideo.Reset();
    videoWindow.Reset();
    events.Reset();
    seeking.Reset();
    control.Reset();
    renderer.Reset();
    graph.Reset();
}

} // namespace splicora::win32
