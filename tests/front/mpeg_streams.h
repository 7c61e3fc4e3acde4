// SPDX-License-Identifier: GPL-3.0-or-later
// Real MPEG program streams for the tests, written by ffmpeg before the tests start
// (write_mpeg_streams.sh, a ctest fixture) into the folder SPLICORA_TEST_STREAMS names, where the
// native and the Windows test programs alike read them.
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

// Copies the half-second stream with Sample's picture properties to Path; false, with the reason on
// stderr, when the folder holds no such stream.
bool WriteMpegFile(const std::string& Path, const MpegSample& Sample = {});

} // namespace splicora::test
