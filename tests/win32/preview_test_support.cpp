// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_test_support.h"

#include "com_holder.h"
#include "wide_text_win32.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
// After windows.h.
#include <dshow.h>
#include <psapi.h>
#include <tlhelp32.h>

namespace splicora::test
{

// Treats an unset and an empty SPLICORA_PREVIEW_STREAMS alike; the empty path returned then makes
// later reads of the stream fail rather than read from the working folder.
std::string PreviewStream(const std::string& Name)
{
    const char* folder = std::getenv("SPLICORA_PREVIEW_STREAMS");
    if (!folder || !*folder) {
        std::cerr << "SPLICORA_PREVIEW_STREAMS names no folder (ctest sets it)\n";
        return {};
    }
    return std::string(folder) + "/" + Name;
}

void CopyStream(const std::string& Name, const std::string& Path, std::size_t Length)
{
    Bytes bytes = ReadBytes(PreviewStream(Name));
    // Length defaults to SIZE_MAX, so the min keeps the whole stream unless a shorter prefix is
    // asked for.
    bytes.resize(std::min(bytes.size(), Length));
    WriteBytes(Path, bytes);
}

// The stream's bytes sit at offset 1000 of first.bin, after 1000 pattern bytes, and at offset 0 of
// second.bin, before 5000 pattern bytes. The pieces list exactly those ranges, so a reader that
// strayed outside them would feed the pattern into the stream.
SplitStream::SplitStream(const std::string& Folder)
{
    const Bytes stream = ReadBytes(PreviewStream("pal_16-9.vob"));
    // The added 12345 keeps the cut off the stream's exact middle.
    const std::size_t cut = stream.size() / 2 + 12345;
    Bytes first = Pattern(1000, 5);
    first.insert(first.end(), stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(cut));
    Bytes second(stream.begin() + static_cast<std::ptrdiff_t>(cut), stream.end());
    const Bytes after = Pattern(5000, 6);
    second.insert(second.end(), after.begin(), after.end());
    WriteBytes(Folder + "/first.bin", first);
    WriteBytes(Folder + "/second.bin", second);
    Pieces = {{Folder + "/first.bin", 1000, static_cast<std::int64_t>(cut)},
              {Folder + "/second.bin", 0, static_cast<std::int64_t>(stream.size() - cut)}};
}

VideoHost::VideoHost()
{
    // Without WS_VISIBLE the popup stays hidden; WS_CLIPCHILDREN keeps its own painting off any
    // child window a renderer puts inside it.
    window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_CLIPCHILDREN, 0, 0, 640, 360, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
}

VideoHost::~VideoHost()
{
    if (window)
        DestroyWindow(window);
}

bool PlayBareGraph(const std::string& Path)
{
    win32::ComHolder<IGraphBuilder> graph;
    if (FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                                graph.PutVoid())))
        return false;
    // The GDI renderer, as the program has it: the system's default one does not run under Wine's
    // null display driver.
    win32::ComHolder<IBaseFilter> renderer;
    // The renderer is added before RenderFile, so rendering the file can connect to this renderer
    // already in the graph.
    if (FAILED(CoCreateInstance(CLSID_VideoRenderer, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                renderer.PutVoid())) ||
        FAILED(graph->AddFilter(renderer.Get(), L"Video Renderer")))
        return false;
    if (FAILED(graph->RenderFile(win32::Widen(Path).c_str(), nullptr)))
        return false;
    auto control = graph.As<IMediaControl>(IID_IMediaControl);
    auto seeking = graph.As<IMediaSeeking>(IID_IMediaSeeking);
    auto video = graph.As<IVideoWindow>(IID_IVideoWindow);
    if (!control || !seeking || !video)
        return false;
    // Keeps the renderer's own window from appearing when the graph runs.
    video->put_AutoShow(OAFALSE);
    control->Run();
    LONGLONG position = 0;
    // Waits at most 500 × 5 ms, about 2.5 s, for the position to leave 0; a position still at 0
    // counts as not played.
    for (int wait = 0; wait < 500 && position == 0; ++wait) {
        Sleep(5);
        seeking->GetCurrentPosition(&position);
    }
    control->Stop();
    return position > 0;
}

int ThreadCount()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    // The snapshot holds the threads of every process, so only those owned by this process are
    // counted; -1 when no snapshot is taken.
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            ++count;
    CloseHandle(snapshot);
    return count;
}

int HandleCount()
{
    // Handle values are multiples of four; a process of this size holds far fewer than this.
    int count = 0;
    // Asks about 16383 values, from 4 up to 0xFFFC.
    for (std::uintptr_t value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        if (GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags))
            ++count;
    }
    return count;
}

std::size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    // The EX counters are passed through the base type, with their full size, so that PrivateUsage
    // is filled in; 0 when the query fails.
    if (!GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters))
        return 0;
    return counters.PrivateUsage;
}

} // namespace splicora::test
