// SPDX-License-Identifier: GPL-3.0-or-later
// Shared helpers of the core tests: temporary folders and files with known contents.
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace splicora::test
{

using Bytes = std::vector<std::uint8_t>;

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // Full path of Name inside the folder, as the program's own string type.
    std::string File(const std::string& Name) const;

private:
    std::filesystem::path path;
};

// Path text in the program's string type (UTF-8), and back.
std::string PathText(const std::filesystem::path& Path);
std::filesystem::path ToPath(const std::string& Text);

void WriteBytes(const std::string& Path, const Bytes& Data);
Bytes ReadBytes(const std::string& Path);
// Size bytes of a repeatable pattern that differs per Seed, so misplaced blocks show.
Bytes Pattern(std::size_t Size, unsigned Seed);

// True in the Windows build, where POSIX-only cases skip themselves.
bool IsWindows();
// A file that is there but that nobody can read, root included: a named pipe. False where the
// system has none (Windows).
bool MakeUnreadableFile(const std::string& Path);
// The folder of MPEG streams tests/front/write_mpeg_streams.sh wrote before the tests started
// (SPLICORA_TEST_STREAMS); empty, with the reason on stderr, when none is named.
std::string TestStreamFolder();
// Sets a variable of this process's environment, for the children it starts.
void SetEnvironment(const std::string& Name, const std::string& Value);

// Sets environment variables for one test (a null value removes one) and puts the old values
// back afterwards. The locale follows them on POSIX only; Windows reads its own settings.
class ScopedEnvironment
{
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> Values);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

} // namespace splicora::test
