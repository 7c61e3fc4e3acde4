// SPDX-License-Identifier: GPL-3.0-or-later
// What ffprobe and ffmpeg decode from an MPEG file: how many video frames it holds and the md5 of
// its first and last decoded pictures. A check on a join that owes nothing to how this program
// reads a disc's navigation: a DVD title joined right decodes to exactly the frames of the clips
// dvdauthor was given, since dvdauthor multiplexes them without encoding them again.
#pragma once

#include "child_process_posix.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace splicora::test
{

struct DecodedVideo {
    long long Frames = -1; // -1: ffprobe could not read the file
    std::string FirstFrameMd5;
    std::string LastFrameMd5;

    bool operator==(const DecodedVideo&) const = default;
};

inline std::ostream& operator<<(std::ostream& Out, const DecodedVideo& Video)
{
    return Out << Video.Frames << " frames, first " << Video.FirstFrameMd5 << ", last " << Video.LastFrameMd5;
}

// The first video stream of Path: its frames as ffprobe counts them by decoding, and the first
// and last frames' md5 from ffmpeg's framemd5 (every decoded frame once: no frame rate
// conversion, which would repeat or drop frames where the time stamps jump between cells).
inline DecodedVideo DecodeVideo(const std::string& Path)
{
    DecodedVideo video;
    const std::string count = CommandOutput("ffprobe -v error -count_frames -select_streams v:0 "
                                            "-show_entries stream=nb_read_frames -of default=nw=1:nk=1 " +
                                            ShellWord(Path) + " 2>/dev/null");
    try {
        video.Frames = std::stoll(count);
    } catch (const std::exception&) {
        return video;
    }
    const std::string md5s = CommandOutput("ffmpeg -nostdin -v error -i " + ShellWord(Path) +
                                           " -map 0:v:0 -fps_mode passthrough -f framemd5 - 2>/dev/null");
    // Lines of "stream, dts, pts, duration, size, md5" after the # header lines.
    for (std::size_t start = 0; start < md5s.size();) {
        std::size_t end = md5s.find('\n', start);
        if (end == std::string::npos)
            end = md5s.size();
        const std::string line = md5s.substr(start, end - start);
        start = end + 1;
        const auto comma = line.rfind(',');
        if (line.empty() || line[0] == '#' || comma == std::string::npos)
            continue;
        const std::string md5 = line.substr(line.find_first_not_of(' ', comma + 1));
        if (video.FirstFrameMd5.empty())
            video.FirstFrameMd5 = md5;
        video.LastFrameMd5 = md5;
    }
    return video;
}

// Paths played one after another: their frames added up, the first one's first frame, the last
// one's last frame. Each path is decoded once a process: for files that stay as they are, such as
// the clips a disc was authored from.
inline DecodedVideo DecodeVideoRun(const std::vector<std::string>& Paths)
{
    static std::map<std::string, DecodedVideo> decoded;
    DecodedVideo run;
    for (const std::string& path : Paths) {
        auto known = decoded.find(path);
        if (known == decoded.end())
            known = decoded.emplace(path, DecodeVideo(path)).first;
        const DecodedVideo& video = known->second;
        if (video.Frames < 0)
            return {};
        run.Frames = (run.Frames < 0 ? 0 : run.Frames) + video.Frames;
        if (run.FirstFrameMd5.empty())
            run.FirstFrameMd5 = video.FirstFrameMd5;
        run.LastFrameMd5 = video.LastFrameMd5;
    }
    return run;
}

} // namespace splicora::test
