// SPDX-License-Identifier: GPL-3.0-or-later
// Bounds-checked big-endian reads from bytes that came from outside: a read that would reach past
// the end gives nothing instead. Offsets are 64-bit, so a sector number times the sector size
// cannot wrap on 32-bit systems.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace splicora
{

class BigEndianBytes
{
public:
    explicit BigEndianBytes(std::span<const std::uint8_t> Bytes) : bytes(Bytes) {}

    std::uint64_t Size() const { return bytes.size(); }
    // True when Count bytes from Offset lie wholly inside.
    bool Holds(std::uint64_t Offset, std::uint64_t Count) const
    {
        return Offset <= Size() && Count <= Size() - Offset;
    }

    std::optional<std::uint8_t> U8(std::uint64_t Offset) const
    {
        if (!Holds(Offset, 1))
            return std::nullopt;
        return bytes[static_cast<std::size_t>(Offset)];
    }
    std::optional<std::uint16_t> U16(std::uint64_t Offset) const
    {
        if (!Holds(Offset, 2))
            return std::nullopt;
        return static_cast<std::uint16_t>(Byte(Offset) << 8 | Byte(Offset + 1));
    }
    std::optional<std::uint32_t> U32(std::uint64_t Offset) const
    {
        if (!Holds(Offset, 4))
            return std::nullopt;
        return Byte(Offset) << 24 | Byte(Offset + 1) << 16 | Byte(Offset + 2) << 8 | Byte(Offset + 3);
    }

private:
    std::uint32_t Byte(std::uint64_t Offset) const { return bytes[static_cast<std::size_t>(Offset)]; }

    std::span<const std::uint8_t> bytes;
};

} // namespace splicora
