// SPDX-License-Identifier: GPL-3.0-or-later
// The executable's fixed version block, laid out as on Windows, in a section of its own so the
// file can be read for its version without running it. Compiled into each executable.
#include "splicora_version.h"

#include <cstdint>

namespace
{

struct FixedVersionBlock {
    std::uint32_t Signature;
    std::uint32_t StrucVersion;
    std::uint32_t FileVersionMS;
    std::uint32_t FileVersionLS;
    std::uint32_t ProductVersionMS;
    std::uint32_t ProductVersionLS;
    std::uint32_t FileFlagsMask;
    std::uint32_t FileFlags;
    std::uint32_t FileOS;
    std::uint32_t FileType;
    std::uint32_t FileSubtype;
    std::uint32_t FileDateMS;
    std::uint32_t FileDateLS;
};

constexpr std::uint32_t HighLow(std::uint32_t High, std::uint32_t Low)
{
    return (High << 16) | (Low & 0xFFFF);
}

constexpr std::uint32_t VersionMS = HighLow(SPLICORA_VERSION_MAJOR, SPLICORA_VERSION_MINOR);
constexpr std::uint32_t VersionLS = HighLow(SPLICORA_VERSION_PATCH, SPLICORA_VERSION_BUILD);

[[gnu::used, gnu::section("splicora_version")]] const FixedVersionBlock VersionBlock = {
    0xFEEF04BD, // signature
    0x00010000, // structure version 1.0
    VersionMS,  VersionLS, VersionMS, VersionLS,
    0x3F, // every flag is meaningful
    0,    // a release build: no debug, pre-release, patched or private flags
    0,    // no Windows file OS applies
    1,    // an application
    0,          0,         0,
};

} // namespace
