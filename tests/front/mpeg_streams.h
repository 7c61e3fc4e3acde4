// Real MPEG program streams written by ffmpeg, made once per kind and copied where needed.
// Only where ffmpeg runs: the Windows build skips the cases that need them.
#pragma once

#include <string>

namespace splicora::test
{

struct MpegSample {
    int Width = 720;
    int Height = 576;
    std::string Aspect = "16:9";
    std::string Rate = "25";
};

// True where ffmpeg can write samples (not in the Windows build).
bool CanWriteMpeg();
// Writes a half-second stream with Sample's picture properties to Path; false when ffmpeg fails.
bool WriteMpegFile(const std::string& Path, const MpegSample& Sample = {});

} // namespace splicora::test
