// SPDX-License-Identifier: GPL-3.0-or-later
// The paths of dropped file: addresses, decoded to the bytes the system names the files with.
#include "file_uri.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace splicora
{
namespace
{

TEST(FileUri, DecodesTheLocalPathToBytes)
{
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"file:///home/u/a.vob", "/home/u/a.vob"},
        {"file://localhost/home/u/a.vob", "/home/u/a.vob"},
        {"FILE://LocalHost/a.vob", "/a.vob"},
        // Bytes that are not UTF-8 come back as they are.
        {"file:///m/%FFname.vob", "/m/\xffname.vob"},
        {"file:///m/clip%20%C3%A4%2525.vob", "/m/clip \xc3\xa4%25.vob"},
        {"file:///m/%3F%23.vob", "/m/?#.vob"},
        // A lone or broken escape is taken as written.
        {"file:///m/100%.vob", "/m/100%.vob"},
        {"file:///m/%zz%4", "/m/%zz%4"},
        {"file:///m/a.vob?x=1#top", "/m/a.vob"},
        {"file://server/share/a.vob", std::nullopt},
        {"https://example.org/a.vob", std::nullopt},
        {"file:", std::nullopt},
        {"file:///m/a%00.vob", std::nullopt},
    };
    for (const auto& [uri, path] : cases)
        EXPECT_EQ(LocalPathFromFileUri(uri), path) << uri;
}

} // namespace
} // namespace splicora
