// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages.h"

#include <gtest/gtest.h>

namespace splicora
{
namespace
{

// Both numbers are printed in plain decimal with no padding, so zero gives "0x0" and 65535 is
// printed whole.
TEST(FormatResolution, WidthThenHeightInDecimal)
{
    EXPECT_EQ(FormatResolution(720, 576), "720x576");
    EXPECT_EQ(FormatResolution(0, 0), "0x0");
    EXPECT_EQ(FormatResolution(4095, 4095), "4095x4095");
    EXPECT_EQ(FormatResolution(65535, 7), "65535x7");
}

TEST(FormatAspectRatio, KnownCodesAndUnknown)
{
    // Codes 1 to 4 have a text of their own, while 0 and every code from 5 up give "?".
    const struct {
        std::uint8_t Code;
        const char* Text;
    } cases[] = {
        {0, "?"}, {1, "1:1"}, {2, "4:3"}, {3, "16:9"}, {4, "2.21:1"}, {5, "?"}, {15, "?"}, {255, "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAspectRatio(c.Code), c.Text) << "code " << int(c.Code);
}

TEST(FormatFrameRate, NumberAndUnitOrUnknownAlone)
{
    // Codes 1 to 8 give the rate with its unit, while 0 and every code from 9 up give "?" alone,
    // with no unit.
    const struct {
        std::uint8_t Code;
        const char* Text;
    } cases[] = {
        {0, "?"},      {1, "23.976 fps"}, {2, "24 fps"}, {3, "25 fps"}, {4, "29.97 fps"}, {5, "30 fps"},
        {6, "50 fps"}, {7, "59.94 fps"},  {8, "60 fps"}, {9, "?"},      {15, "?"},        {255, "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFrameRate(c.Code), c.Text) << "code " << int(c.Code);
}

// The field counts units of 400 bit/s; the text shows kbit/s rounded half away from zero.
TEST(FormatBitRate, ScalesTheFieldToKilobitsPerSecond)
{
    // INT32_MAX × 0.4 = 858993458.8 shows the scaling must not overflow 32 bits; INT32_MIN gives
    // -858993459.2, which rounds to -858993459.
    const struct {
        std::int32_t Value;
        const char* Text;
    } cases[] = {
        {0, "0 kbps"},
        {24500, "9800 kbps"}, // DVD maximum, 9.8 Mbit/s
        {22500, "9000 kbps"},
        {262143, "104857 kbps"}, // all ones: 104857.2
        {1, "0 kbps"},           // 0.4
        {2, "1 kbps"},           // 0.8
        {3, "1 kbps"},           // 1.2
        {-2, "-1 kbps"},
        {INT32_MAX, "858993459 kbps"}, // 858993458.8
        {INT32_MIN, "-858993459 kbps"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatBitRate(c.Value), c.Text) << "value " << c.Value;
}

// A full stop is added only when the last byte's code is above '.'. A '.' itself, '!', ')', '-'
// and '\n' are not above it, so those messages are kept as they are, and an empty message stays
// empty.
TEST(StandardErrorText, FullStopAfterACharacterAboveTheFullStop)
{
    const struct {
        const char* Message;
        const char* Text;
    } cases[] = {
        {"", ""},
        {"Disk full", "Disk full."},
        {"Done.", "Done."},
        {"Why?", "Why?."}, // '?' is above '.'
        {"Stop!", "Stop!"},
        {"I/O error (5)", "I/O error (5)"},
        {"path/", "path/."}, // '/' is the first code above '.'
        {"a-", "a-"},
        {"line\r\n", "line\r\n"},
        {"Chyba \u00E9", "Chyba \u00E9."}, // a non-ASCII last character
    };
    // The non-ASCII case gets a full stop, so the last byte must be compared as an unsigned value.
    for (const auto& c : cases)
        EXPECT_EQ(StandardErrorText(c.Message), c.Text) << c.Message;
}

} // namespace
} // namespace splicora
