// SPDX-License-Identifier: GPL-3.0-or-later
// What the preview tests share: the streams write_preview_streams.sh wrote, a window to play into,
// and the process's thread and handle counts.
#pragma once

#include "file_pieces.h"
#include "test_support.h"

#include <string>
#include <windows.h>

namespace splicora::test
{

// The full path of a stream write_preview_streams.sh wrote (SPLICORA_PREVIEW_STREAMS); empty,
// with the reason on stderr, when the folder is not named.
std::string PreviewStream(const std::string& Name);
// A copy of the stream's first Length bytes (all of it by default) at Path.
void CopyStream(const std::string& Name, const std::string& Path, std::size_t Length = SIZE_MAX);

// The PAL stream cut in two and kept inside two other files, between bytes that belong to neither:
// a title whose pieces' bytes alone make the stream.
struct SplitStream {
    explicit SplitStream(const std::string& Folder);
    PieceList Pieces;
};

// A hidden top-level window the size of the preview's video area, for a graph to play into.
class VideoHost
{
public:
    VideoHost();
    ~VideoHost();
    VideoHost(const VideoHost&) = delete;
    VideoHost& operator=(const VideoHost&) = delete;
    HWND Handle() const { return window; }

private:
    HWND window = nullptr;
};

// Builds the plainest graph of the file, the system's own filters rendering it as they choose,
// plays it for a moment and releases it; false when it would not build.
bool PlayBareGraph(const std::string& Path);

// The threads of this process, counted through a toolhelp snapshot.
int ThreadCount();
// The handles this process holds, counted by asking the system about each possible handle value
// (Wine's GetProcessHandleCount answers 0).
int HandleCount();
// The memory this process has committed for itself.
std::size_t PrivateBytes();

} // namespace splicora::test
