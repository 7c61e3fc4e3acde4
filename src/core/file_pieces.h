// SPDX-License-Identifier: GPL-3.0-or-later
// A source made of stretches of files rather than one whole file: a DVD title is its cells' sectors
// over the set's VOB files, in play order. The engine joins such a source piece by piece, the probe
// reads its first piece, and the preview plays it through PieceReader.
#pragma once

#include "file_io.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace splicora
{

// The bytes [FirstByte, FirstByte + ByteCount) of the file at Path.
struct FilePiece {
    std::string Path;
    std::int64_t FirstByte = 0;
    std::int64_t ByteCount = 0;

    bool operator==(const FilePiece&) const = default;
};

using PieceList = std::vector<FilePiece>;

// The sum of the pieces' byte counts.
std::int64_t PiecesByteCount(const PieceList& Pieces);

// Reads a piece list as one run of bytes, opening each file when a read first reaches it and
// keeping at most one file open. Read-only; the files are never changed. Errors throw IoError
// naming the file: a file shorter than its piece needs is IoCode::ReadBeyondEnd.
class PieceReader
{
public:
    explicit PieceReader(PieceList Pieces);

    const PieceList& Pieces() const { return pieces; }
    // The run's length: the sum of the byte counts.
    std::int64_t Size() const { return size; }
    // Reads up to Length bytes from Offset on; fewer only at the run's end (0 at or past it).
    std::size_t ReadAt(std::int64_t Offset, void* Buffer, std::size_t Length);

private:
    // The piece that holds byte Offset of the run; Offset < size.
    std::size_t PieceAt(std::int64_t Offset) const;
    InputFile& OpenPiece(std::size_t Index);

    PieceList pieces;
    // starts[i]: the run's offset of piece i's first byte.
    std::vector<std::int64_t> starts;
    std::int64_t size = 0;
    std::size_t openIndex = 0;
    std::optional<InputFile> open;
};

} // namespace splicora
