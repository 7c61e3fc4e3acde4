// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include "platform.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace splicora::test
{

namespace fs = std::filesystem;

// Two folders made in one process never share a name, because the counter goes up on each
// construction even when two clock readings are equal; the time stamp keeps runs of the test
// program apart.
TempDir::TempDir()
{
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path = fs::temp_directory_path() /
           ("splicora-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
    // Creates any missing parents as well, and throws if the folder cannot be made, so a test
    // never runs without its folder.
    fs::create_directories(path);
}

TempDir::~TempDir()
{
    // The error_code overload of remove_all does not throw, so a file still open or locked only
    // leaves the folder behind and cannot throw out of a destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

std::string TempDir::File(const std::string& Name) const
{
    // Name goes through ToPath so that non-ASCII names reach the file system as UTF-8 on every
    // platform.
    return PathText(path / ToPath(Name));
}

std::string PathText(const fs::path& Path)
{
    // u8string returns a string of char8_t, which std::string cannot take directly; the bytes are
    // copied one by one, unchanged.
    const auto text = Path.u8string();
    return std::string(text.begin(), text.end());
}

void WriteBytes(const std::string& Path, const Bytes& Data)
{
    // trunc replaces any earlier contents, so a file written twice holds only the second write.
    std::ofstream out(ToPath(Path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Data.data()), static_cast<std::streamsize>(Data.size()));
    // One check after the write covers both a file that would not open and a write that failed.
    if (!out)
        throw std::runtime_error("cannot write " + Path);
}

fs::path ToPath(const std::string& Text)
{
    return fs::path(std::u8string(Text.begin(), Text.end()));
}

Bytes ReadBytes(const std::string& Path)
{
    std::ifstream in(ToPath(Path), std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + Path);
    // istreambuf_iterator reads every byte as it is, with no skipping of white space, until end of
    // file.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes Pattern(std::size_t Size, unsigned Seed)
{
    Bytes data(Size);
    // Seed + 1 keeps seed 0 from starting at zero, a state the shift and xor steps below would
    // never leave.
    std::uint32_t x = 2654435761u * (Seed + 1);
    for (auto& b : data) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Each byte is the low 8 bits of the state after one full round of the three shifts.
        b = static_cast<std::uint8_t>(x);
    }
    return data;
}

bool IsWindows()
{
    return platform::PathDelimiter() == '\\';
}

std::string TestStreamFolder()
{
    const char* folder = std::getenv("SPLICORA_TEST_STREAMS");
    // An empty value counts the same as an unset variable.
    if (folder && *folder)
        return folder;
    std::cerr << "SPLICORA_TEST_STREAMS names no folder: run the test through ctest, whose fixture "
                 "writes the streams, or name a folder written by tests/front/write_mpeg_streams.sh\n";
    return {};
}

bool MakeUnreadableFile(const std::string& Path)
{
#ifdef _WIN32
    (void)Path;
    return false;
#else
    // mkfifo fails when Path already exists, so this is true only for a pipe made fresh here.
    return mkfifo(Path.c_str(), 0666) == 0;
#endif
}

void SetEnvironment(const std::string& Name, const std::string& Value)
{
#ifdef _WIN32
    _putenv_s(Name.c_str(), Value.c_str());
#else
    // The 1 overwrites a value that is already there.
    setenv(Name.c_str(), Value.c_str(), 1);
#endif
}

namespace
{

// A missing Value removes Name, so the variable ends as if it had never been set.
void SetOrRemove(const std::string& Name, const std::optional<std::string>& Value)
{
#ifdef _WIN32
    _putenv_s(Name.c_str(), Value ? Value->c_str() : ""); // an empty value removes it there
#else
    if (Value)
        setenv(Name.c_str(), Value->c_str(), 1);
    else
        unsetenv(Name.c_str());
#endif
}

} // namespace

ScopedEnvironment::ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> Values)
{
    for (const auto& [name, value] : Values) {
        // The old value is copied into a std::string before SetOrRemove runs, since changing the
        // environment may invalidate the pointer getenv returned.
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        SetOrRemove(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
}

ScopedEnvironment::~ScopedEnvironment()
{
    // Restoring in reverse order means a name given twice ends at the value saved first, which is
    // the one it had before this object.
    for (auto it = saved.rbegin(); it != saved.rend(); ++it)
        SetOrRemove(it->first, it->second);
}

} // namespace splicora::test
