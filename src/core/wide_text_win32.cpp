// SPDX-License-Identifier: GPL-3.0-or-later
#include "wide_text_win32.h"

#include <cstdint>
#include <cwchar>

namespace splicora::win32
{

namespace
{

// One U+FFFD is added for each byte that starts no valid sequence.
constexpr wchar_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char Byte)
{
    // A continuation byte has the form 10xxxxxx.
    return (Byte & 0xC0) == 0x80;
}

void AppendUnits(std::wstring& Out, std::uint32_t CodePoint)
{
    if (CodePoint < 0x10000) {
        Out += static_cast<wchar_t>(CodePoint);
        return;
    }
    // Above U+FFFF a code point becomes a surrogate pair. For U+1F600, subtracting 0x10000 leaves
    // 0xF600, which gives 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
    CodePoint -= 0x10000;
    Out += static_cast<wchar_t>(0xD800 + (CodePoint >> 10));
    Out += static_cast<wchar_t>(0xDC00 + (CodePoint & 0x3FF));
}

void AppendBytes(std::string& Out, std::uint32_t CodePoint)
{
    if (CodePoint < 0x80) {
        Out += static_cast<char>(CodePoint);
    } else if (CodePoint < 0x800) {
        Out += static_cast<char>(0xC0 | (CodePoint >> 6));
        Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
    } else if (CodePoint < 0x10000) {
        // Surrogate values from 0xD800 to 0xDFFF land in this three-byte branch, which is how
        // unpaired surrogates survive in WTF-8.
        Out += static_cast<char>(0xE0 | (CodePoint >> 12));
        Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
    } else {
        Out += static_cast<char>(0xF0 | (CodePoint >> 18));
        Out += static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F));
        Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
        Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
    }
}

bool IsHighSurrogate(wchar_t Unit)
{
    return Unit >= 0xD800 && Unit <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t Unit)
{
    return Unit >= 0xDC00 && Unit <= 0xDFFF;
}

} // namespace

std::wstring Widen(const std::string& Text)
{
    std::wstring result;
    // The result never has more units than the text has bytes: one byte gives at most one unit,
    // and four bytes give at most two.
    result.reserve(Text.size());
    std::size_t i = 0;
    while (i < Text.size()) {
        const auto lead = static_cast<unsigned char>(Text[i]);
        std::size_t length = 0;
        std::uint32_t codePoint = 0;
        std::uint32_t smallest = 0;
        if (lead < 0x80) {
            result += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        // The leads 0xC0, 0xC1 and 0xF5 to 0xFF, and any stray continuation byte, leave length at
        // zero and so are replaced.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, codePoint = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, codePoint = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, codePoint = lead & 0x07, smallest = 0x10000;
        }
        // A sequence cut off by the end of the text is invalid, and the loop stops at the first
        // byte that is not a continuation.
        bool valid = length != 0 && i + length <= Text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(Text[i + k]);
            valid = IsContinuation(next);
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Overlong forms and values past U+10FFFF name nothing; surrogates pass through (WTF-8).
        if (!valid || codePoint < smallest || codePoint > 0x10FFFF) {
            result += Replacement;
            // Only the lead byte is consumed, so the bytes after it are checked again as leads:
            // 0xE2 0x41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        AppendUnits(result, codePoint);
        i += length;
    }
    return result;
}

std::string Narrow(const std::wstring& Text)
{
    std::string result;
    result.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const wchar_t unit = Text[i];
        // A high surrogate followed by a low one is a single code point: 0xD83D 0xDE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = U+1F600, written as four bytes.
        if (IsHighSurrogate(unit) && i + 1 < Text.size() && IsLowSurrogate(Text[i + 1])) {
            const std::uint32_t high = static_cast<std::uint32_t>(unit) - 0xD800;
            const std::uint32_t low = static_cast<std::uint32_t>(Text[i + 1]) - 0xDC00;
            AppendBytes(result, 0x10000 + (high << 10) + low);
            // This skips the low surrogate that was just consumed.
            ++i;
        } else {
            // An unpaired surrogate is kept as its own three bytes.
            AppendBytes(result, static_cast<std::uint32_t>(static_cast<std::uint16_t>(unit)));
        }
    }
    return result;
}

std::string Narrow(const wchar_t* Text)
{
    // Text must point to a NUL-terminated string, because its length comes from wcslen.
    return Narrow(std::wstring(Text, std::wcslen(Text)));
}

} // namespace splicora::win32
