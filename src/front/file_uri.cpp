// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_uri.h"

namespace splicora
{

namespace
{

// Turns a file: URI into a local path. LocalPathFromFileUri checks the scheme in any case through
// StartsWithIgnoringCase and accepts only an empty host or "localhost". It drops any query or
// fragment and turns each valid %XX escape, read by HexValue, into one byte.
int HexValue(char Digit)
{
    if (Digit >= '0' && Digit <= '9')
        return Digit - '0';
    if (Digit >= 'a' && Digit <= 'f')
        return Digit - 'a' + 10;
    if (Digit >= 'A' && Digit <= 'F')
        return Digit - 'A' + 10;
    return -1;
}

bool StartsWithIgnoringCase(const std::string& Text, const std::string& Prefix)
{
    if (Text.size() < Prefix.size())
        return false;
    for (std::size_t i = 0; i < Prefix.size(); ++i) {
        // Only Text is lowered, so Prefix must be given in lower case.
        const char c = Text[i] >= 'A' && Text[i] <= 'Z' ? static_cast<char>(Text[i] - 'A' + 'a') : Text[i];
        if (c != Prefix[i])
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string> LocalPathFromFileUri(const std::string& Uri)
{
    const std::string scheme = "file://";
    if (!StartsWithIgnoringCase(Uri, scheme))
        return std::nullopt;
    const std::size_t pathStart = Uri.find('/', scheme.size());
    if (pathStart == std::string::npos)
        return std::nullopt;
    const std::string host = Uri.substr(scheme.size(), pathStart - scheme.size());
    // A length of 9 together with the prefix test means the host equals "localhost" in any case.
    if (!host.empty() && !(host.size() == 9 && StartsWithIgnoringCase(host, "localhost")))
        return std::nullopt;

    // A query or fragment is no part of a file's name; a literal '?' or '#' in a name is escaped.
    const std::size_t pathEnd = Uri.find_first_of("?#", pathStart);
    const std::string encoded =
        Uri.substr(pathStart, pathEnd == std::string::npos ? pathEnd : pathEnd - pathStart);
    std::string path;
    path.reserve(encoded.size());
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        // A '%' without two hex digits after it stays literal. "%20" gives 2*16+0 = 32, a space.
        if (encoded[i] == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 &&
            HexValue(encoded[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            i += 2;
        } else {
            path += encoded[i];
        }
    }
    // A decoded %00 would cut the name short at the system call, so the path is refused.
    if (path.find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

} // namespace splicora
