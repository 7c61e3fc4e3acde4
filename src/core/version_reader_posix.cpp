// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the fixed version block from the named section of an ELF file, without running it.
#include "platform.h"

#include <array>
#include <cstring>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace splicora
{

namespace
{

constexpr char VersionSection[] = "splicora_version";
// The first field of the block. version_block_posix.cpp writes the same value, so a section of the
// right name without it is not taken as a version block.
constexpr std::uint32_t VersionSignature = 0xFEEF04BD;
// Thirteen 32-bit fields, the size of FixedVersionBlock.
constexpr std::size_t VersionBlockSize = 13 * 4;
// The ELF section type SHT_NOBITS: such a section occupies no bytes in the file, so its offset and
// size describe nothing that can be read.
constexpr std::uint32_t SectionNoBits = 8;
// SHN_XINDEX in the section-name index field means that the real index is kept in the first
// section header's sh_link.
constexpr std::uint16_t SectionIndexEscape = 0xFFFF;

// Reads a whole range of the file or nothing; every offset comes from the file itself.
class FileReader
{
public:
    explicit FileReader(const std::string& Path)
    {
        // Only a regular file: opening a FIFO or a device could block or read without end.
        struct stat info {
        };
        // stat follows symbolic links, so a link to a regular file is accepted. A failed stat or a
        // non-regular file leaves the stream closed, and every Read then fails.
        if (stat(Path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return;
        in.open(Path, std::ios::binary);
        if (in) {
            in.seekg(0, std::ios::end);
            const auto end = in.tellg();
            // tellg returns -1 on failure; the size then stays 0, and only empty reads at offset 0
            // can succeed.
            size = end > 0 ? static_cast<std::uint64_t>(end) : 0;
        }
    }

    std::optional<std::vector<unsigned char>> Read(std::uint64_t Offset, std::uint64_t Size)
    {
        // Offset is checked against size first, so size - Offset cannot wrap. The check is written
        // this way so that Offset + Size is never computed and cannot overflow for offsets taken
        // from the file.
        if (!in || Offset > size || Size > size - Offset)
            return std::nullopt;
        std::vector<unsigned char> data(static_cast<std::size_t>(Size));
        // Clears eof or fail flags left by an earlier read, which would otherwise make this seek
        // and read fail.
        in.clear();
        in.seekg(static_cast<std::streamoff>(Offset));
        if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(Size)))
            return std::nullopt;
        return data;
    }

private:
    std::ifstream in;
    std::uint64_t size = 0;
};

// Assembles Width bytes, least significant first: bytes 0x34 0x12 at Offset, with Width 2, give
// 0x1234. Offset + Width must not exceed Data.size(); every caller reads within the buffer that
// FileReader::Read returned.
std::uint64_t LittleEndian(const std::vector<unsigned char>& Data, std::size_t Offset, std::size_t Width)
{
    std::uint64_t value = 0;
    for (std::size_t i = Width; i-- > 0;)
        value = (value << 8) | Data[Offset + i];
    return value;
}

// The fields of ELF32 and ELF64 headers that lead to the sections, at their offsets per class.
struct ElfLayout {
    // Offsets within the file header: the header size, e_shoff, e_shentsize, e_shnum and
    // e_shstrndx. AddressWidth is the size of an address-sized field in this class.
    std::size_t HeaderSize, SectionTableOffset, SectionEntrySize, SectionCount, NameTableIndex;
    std::size_t AddressWidth;
    // Inside one section header.
    std::size_t Name, Type, Offset, Size, Link, MinEntrySize;
};

// The standard ELF32 layout: a 52-byte header, e_shoff at 32, and 40-byte section headers with
// sh_offset at 16, sh_size at 20 and sh_link at 24.
constexpr ElfLayout Elf32{52, 32, 46, 48, 50, 4, 0, 4, 16, 20, 24, 40};
// The standard ELF64 layout: a 64-byte header, e_shoff at 40, and 64-byte section headers whose
// offset and size fields are 8 bytes wide.
constexpr ElfLayout Elf64{64, 40, 58, 60, 62, 8, 0, 4, 24, 32, 40, 64};

struct Section {
    std::uint32_t Name = 0;
    std::uint32_t Type = 0;
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
    std::uint32_t Link = 0;
};

std::optional<std::array<std::uint32_t, 13>> FindVersionBlock(const std::string& Path)
{
    FileReader file(Path);
    // e_ident is 16 bytes long. Byte 5 must be 1 (little-endian), since LittleEndian reads every
    // field that way; a big-endian file is not read.
    const auto ident = file.Read(0, 16);
    if (!ident ||
        std::memcmp(ident->data(),
                    "\x7F"
                    "ELF",
                    4) != 0 ||
        (*ident)[5] != 1)
        return std::nullopt;
    // Byte 4 is the ELF class: 1 for 32-bit and 2 for 64-bit. Any other value is not an ELF layout
    // this code reads.
    const ElfLayout* layout = (*ident)[4] == 1 ? &Elf32 : (*ident)[4] == 2 ? &Elf64 : nullptr;
    if (layout == nullptr)
        return std::nullopt;
    const auto header = file.Read(0, layout->HeaderSize);
    if (!header)
        return std::nullopt;
    const std::uint64_t tableOffset = LittleEndian(*header, layout->SectionTableOffset, layout->AddressWidth);
    const std::uint64_t entrySize = LittleEndian(*header, layout->SectionEntrySize, 2);
    std::uint64_t count = LittleEndian(*header, layout->SectionCount, 2);
    std::uint64_t nameIndex = LittleEndian(*header, layout->NameTableIndex, 2);
    // An e_shoff of 0 means the file has no section table. Entries shorter than MinEntrySize could
    // not hold the fields sectionAt reads.
    if (tableOffset == 0 || entrySize < layout->MinEntrySize)
        return std::nullopt;

    const auto sectionAt = [&](std::uint64_t Index) -> std::optional<Section> {
        // count is bounded by 2^24 and entrySize by 65535, so Index * entrySize cannot overflow.
        // An entry beyond the end of the file makes Read fail.
        const auto raw = file.Read(tableOffset + Index * entrySize, layout->MinEntrySize);
        if (!raw)
            return std::nullopt;
        Section s;
        s.Name = static_cast<std::uint32_t>(LittleEndian(*raw, layout->Name, 4));
        s.Type = static_cast<std::uint32_t>(LittleEndian(*raw, layout->Type, 4));
        s.Offset = LittleEndian(*raw, layout->Offset, layout->AddressWidth);
        s.Size = LittleEndian(*raw, layout->Size, layout->AddressWidth);
        s.Link = static_cast<std::uint32_t>(LittleEndian(*raw, layout->Link, 4));
        return s;
    };
    // Files with very many sections keep the true counts in the first section header.
    if (count == 0 || nameIndex == SectionIndexEscape) {
        const auto first = sectionAt(0);
        if (!first)
            return std::nullopt;
        // A count of 0 with a section table present means the real count did not fit in e_shnum
        // and is kept in the first header's sh_size.
        if (count == 0)
            count = first->Size;
        if (nameIndex == SectionIndexEscape)
            nameIndex = first->Link;
    }
    // Bounds the loop below by what the file can hold.
    if (count > (std::uint64_t{1} << 24) || nameIndex >= count)
        return std::nullopt;
    // The section-name string table, where each section header's Name field is an offset.
    const auto names = sectionAt(nameIndex);
    if (!names || names->Type == SectionNoBits)
        return std::nullopt;
    const auto nameTable = file.Read(names->Offset, names->Size);
    if (!nameTable)
        return std::nullopt;

    // sizeof counts the terminating null, so the comparison also requires a null right after the
    // name. "splicora_version" matches, but a longer name that starts the same way does not.
    const std::size_t wantedLength = sizeof(VersionSection);
    for (std::uint64_t i = 0; i < count; ++i) {
        const auto section = sectionAt(i);
        if (!section)
            return std::nullopt;
        // The bound is written as a subtraction, after Name has been checked against the table
        // size, so an offset taken from the file cannot overflow.
        if (section->Type == SectionNoBits || section->Size < VersionBlockSize ||
            section->Name > nameTable->size() || nameTable->size() - section->Name < wantedLength ||
            std::memcmp(nameTable->data() + section->Name, VersionSection, wantedLength) != 0)
            continue;
        const auto block = file.Read(section->Offset, VersionBlockSize);
        // The first section of this name decides the result. If its block cannot be read or lacks
        // the signature, the search ends with nothing instead of looking at later sections.
        if (!block || LittleEndian(*block, 0, 4) != VersionSignature)
            return std::nullopt;
        // The fields come back in FixedVersionBlock order: 2 and 3 are the file version, 6 is the
        // flags mask and 7 is the flags.
        std::array<std::uint32_t, 13> fields{};
        for (std::size_t f = 0; f < fields.size(); ++f)
            fields[f] = static_cast<std::uint32_t>(LittleEndian(*block, f * 4, 4));
        return fields;
    }
    return std::nullopt;
}

} // namespace

FileVersion ReadFileVersion(const std::string& Path)
{
    const auto block = FindVersionBlock(Path);
    // A file that is unreadable, not ELF, or without the section yields a default FileVersion.
    if (!block)
        return {};
    const std::uint32_t versionMS = (*block)[2];
    const std::uint32_t versionLS = (*block)[3];
    const std::uint32_t flagsMask = (*block)[6];
    const std::uint32_t fileFlags = (*block)[7];
    return {fileFlags & flagsMask,
            std::to_string(versionMS >> 16) + "." + std::to_string(versionMS & 0xFFFF) + "." +
                std::to_string(versionLS >> 16) + "." + std::to_string(versionLS & 0xFFFF)};
}

} // namespace splicora
