// SPDX-License-Identifier: GPL-3.0-or-later
// What the preview needs of the system's GStreamer, asked of GStreamer's own registry: the elements
// that play MPEG program streams and the Debian package that brings each.
#pragma once

#include <string>
#include <vector>

namespace splicora
{

// What an element is for: without a Core one no player can be made at all (Qt's player fails in
// its constructor), without the Demuxer or the Video decoder no picture shows, without an Audio
// decoder the picture plays without sound.
enum class ElementUse { Core, Demuxer, Video, Audio };

struct MissingElement {
    ElementUse Use;
    // The element looked for first of those that would do.
    std::string Element;
    std::string Package;
};

// The elements the registry lacks; all of them when GStreamer itself cannot be loaded (as
// "gstreamer" of its library's package), none when every one is there.
std::vector<MissingElement> MissingMediaElements();

// "mpegpsdemux (gstreamer1.0-plugins-bad), avdec_mpeg2video, avdec_ac3 (gstreamer1.0-libav)": the
// elements, each package named after its last one.
std::string MissingElementsText(const std::vector<MissingElement>& Missing);

bool Lacks(const std::vector<MissingElement>& Missing, ElementUse Use);

} // namespace splicora
