#include "mpeg_streams.h"

#include "test_support.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace splicora::test
{

namespace
{

std::string Quoted(const std::string& Text)
{
    std::string quoted = "'";
    for (char c : Text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// ffmpeg runs once per kind of sample; later files are copies.
std::string CachedSample(const MpegSample& Sample)
{
    static const auto cache = std::make_unique<TempDir>();
    static std::map<std::string, std::string> made;
    std::string key = std::to_string(Sample.Width) + "x" + std::to_string(Sample.Height) + "_" +
                      Sample.Aspect + "_" + Sample.Rate;
    for (char& c : key)
        if (c == ':' || c == '/')
            c = '-';
    if (const auto found = made.find(key); found != made.end())
        return found->second;
    const std::string path = cache->File(key + ".vob");
    // A maximum rate puts a real figure in the header instead of the all-ones "variable".
    const std::string command =
        "ffmpeg -nostdin -loglevel error -y -f lavfi -i testsrc=size=" + std::to_string(Sample.Width) + "x" +
        std::to_string(Sample.Height) + ":rate=" + Sample.Rate +
        " -t 0.5 -c:v mpeg2video -b:v 6M -maxrate 6M -bufsize 1835k -aspect " + Sample.Aspect + " -f vob " +
        Quoted(path);
    if (std::system(command.c_str()) != 0)
        return {};
    made.emplace(key, path);
    return path;
}

} // namespace

bool CanWriteMpeg()
{
    return !IsWindows();
}

bool WriteMpegFile(const std::string& Path, const MpegSample& Sample)
{
    if (!CanWriteMpeg())
        return false;
    const std::string source = CachedSample(Sample);
    if (source.empty())
        return false;
    std::error_code error;
    std::filesystem::copy_file(ToPath(source), ToPath(Path),
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

} // namespace splicora::test
