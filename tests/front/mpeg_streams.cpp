// SPDX-License-Identifier: GPL-3.0-or-later
#include "mpeg_streams.h"

#include "test_support.h"

#include <filesystem>
#include <iostream>

namespace splicora::test
{

namespace
{

// The name write_mpeg_streams.sh gives the stream of Sample's kind.
std::string StreamName(const MpegSample& Sample)
{
    // For the default sample this gives "720x576_16:9_25", which becomes "720x576_16-9_25.vob". A
    // rate of "30000/1001" becomes "30000-1001", so the result is a single file name and not a
    // path.
    std::string name = std::to_string(Sample.Width) + "x" + std::to_string(Sample.Height) + "_" +
                       Sample.Aspect + "_" + Sample.Rate;
    for (char& c : name)
        if (c == ':' || c == '/')
            c = '-';
    return name + ".vob";
}

} // namespace

bool WriteMpegFile(const std::string& Path, const MpegSample& Sample)
{
    const std::string folder = TestStreamFolder();
    // With no stream folder, the function returns false without writing anything to stderr.
    if (folder.empty())
        return false;
    const std::string source = folder + "/" + StreamName(Sample);
    std::error_code error;
    // The error_code overload reports a failure instead of throwing. overwrite_existing lets a
    // test write to a path that already exists.
    std::filesystem::copy_file(ToPath(source), ToPath(Path),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        std::cerr << "cannot copy " << source << " to " << Path << ": " << error.message()
                  << " (is its kind listed in tests/front/write_mpeg_streams.sh?)\n";
    return !error;
}

} // namespace splicora::test
