// SPDX-License-Identifier: GPL-3.0-or-later
// The file layer's error codes, and what a raw file operation of the platform layer gives back.
#pragma once

#include <utility>

namespace splicora
{

// Why a file operation failed. The named codes keep the numbers the messages and the tests know
// them by; any other value is the system's own code (Windows' GetLastError, on POSIX 10000 plus
// errno), shown as a number with the system's text.
enum class IoCode : int {
    // The operation worked.
    None = 0,
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    // Something already has the name a new file was to get (Windows' own code for it).
    FileExists = 80,
    // The file ended before every byte asked for was read.
    ReadBeyondEnd = 100,
    // The volume took fewer bytes than were written: no room left, a quota or a file-size limit.
    DiskFull = 101,
};

// The code as the number a message shows.
constexpr int NumberOf(IoCode Code)
{
    return static_cast<int>(Code);
}

// The value of an operation that worked, or the code of its failure.
template <typename Value>
class [[nodiscard]] IoResult
{
public:
    IoResult(Value Done) : value(std::move(Done)) {}
    // Failure is never IoCode::None.
    IoResult(IoCode Failure) : code(Failure) {}

    // IoCode::None when the operation worked.
    IoCode Code() const { return code; }
    // Only of an operation that worked.
    const Value& operator*() const { return value; }

private:
    Value value{};
    IoCode code = IoCode::None;
};

} // namespace splicora
