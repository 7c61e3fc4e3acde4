// SPDX-License-Identifier: GPL-3.0-or-later
// What the IoError an action throws says, for every test of code that throws one.
#pragma once

#include "file_io.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace splicora
{

// Failures show the code's number rather than the enum's bytes.
inline void PrintTo(IoCode Code, std::ostream* Out)
{
    *Out << "IoCode " << NumberOf(Code);
}

namespace test
{

// The IoError Action throws; none when it throws none. Any other exception passes out.
inline std::optional<IoError> IoErrorOf(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const IoError& error) {
        return error;
    }
    return std::nullopt;
}

// The code of the IoError Action throws; IoCode::None when it throws none.
inline IoCode IoCodeOf(const std::function<void()>& Action)
{
    const std::optional<IoError> error = IoErrorOf(Action);
    return error ? error->Code() : IoCode::None;
}

// "code N: message" of the IoError Action throws, or "no error": one text, which also crosses from
// a child process.
inline std::string IoOutcome(const std::function<void()>& Action)
{
    const std::optional<IoError> error = IoErrorOf(Action);
    if (!error)
        return "no error";
    return "code " + std::to_string(NumberOf(error->Code())) + ": " + error->what();
}

} // namespace test
} // namespace splicora
