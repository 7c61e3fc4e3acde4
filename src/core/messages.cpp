// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include <cstdlib>

namespace splicora
{

std::string TextNamingFile(const std::string& Text, const std::string& Path)
{
    return Text + "\r\n" + Path;
}

std::string StandardErrorText(const std::string& Message)
{
    // In UTF-8 a non-ASCII last character ends in a byte above 0x7F, so the byte test matches
    // the test on the character's code.
    if (!Message.empty() && static_cast<unsigned char>(Message.back()) > '.')
        return Message + ".";
    return Message;
}

std::string StandardErrorText(const std::string& Message, const std::string& Path)
{
    const std::string text = StandardErrorText(Message);
    return Path.empty() ? text : TextNamingFile(text, Path);
}

std::string FormatResolution(std::uint16_t Width, std::uint16_t Height)
{
    return std::to_string(Width) + "x" + std::to_string(Height);
}

std::string FormatAspectRatio(std::uint8_t Code)
{
    switch (Code) {
    case 1:
        return "1:1";
    case 2:
        return "4:3";
    case 3:
        return "16:9";
    case 4:
        return "2.21:1";
    default:
        return english::Unknown;
    }
}

namespace
{

std::string FrameRateNumber(std::uint8_t Code)
{
    switch (Code) {
    case 1:
        return "23.976";
    case 2:
        return "24";
    case 3:
        return "25";
    case 4:
        return "29.97";
    case 5:
        return "30";
    case 6:
        return "50";
    case 7:
        return "59.94";
    case 8:
        return "60";
    default:
        return english::Unknown;
    }
}

} // namespace

std::string FormatFrameRate(std::uint8_t Code)
{
    const std::string number = FrameRateNumber(Code);
    if (number == english::Unknown)
        return number;
    return number + " " + english::Fps;
}

std::string FormatBitRate(std::int32_t Value)
{
    // Value * 400 / 1000 = Value * 2 / 5, rounded half away from zero; 64 bits so no value overflows.
    const std::int64_t doubled = std::int64_t{Value} * 2;
    const std::int64_t magnitude = (std::llabs(doubled) * 2 + 5) / 10;
    const std::int64_t kbps = doubled < 0 ? -magnitude : magnitude;
    return std::to_string(kbps) + " " + english::Kbps;
}

} // namespace splicora
