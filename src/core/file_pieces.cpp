// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_pieces.h"

#include <algorithm>
#include <utility>

namespace splicora
{

std::int64_t PiecesByteCount(const PieceList& Pieces)
{
    std::int64_t total = 0;
    for (const auto& piece : Pieces)
        total += piece.ByteCount;
    return total;
}

// starts[i] is the sum of the earlier pieces' counts, with a negative count taken as 0; counts 10,
// 0, 5 give starts 0, 10, 10 and size 15.
PieceReader::PieceReader(PieceList Pieces) : pieces(std::move(Pieces))
{
    starts.reserve(pieces.size());
    for (const auto& piece : pieces) {
        starts.push_back(size);
        size += std::max<std::int64_t>(piece.ByteCount, 0);
    }
}

std::size_t PieceReader::PieceAt(std::int64_t Offset) const
{
    // The last piece starting at or before Offset that holds a byte; empty pieces are skipped.
    auto after = std::upper_bound(starts.begin(), starts.end(), Offset);
    // Offset is at least 0 and below size, so upper_bound never returns begin and index is valid;
    // with starts 0, 10, 10 and Offset 10 it is 2, the 5-byte piece, not the empty one sharing its
    // start.
    auto index = static_cast<std::size_t>(after - starts.begin()) - 1;
    while (pieces[index].ByteCount <= 0)
        ++index;
    return index;
}

InputFile& PieceReader::OpenPiece(std::size_t Index)
{
    // Reads that stay in one piece reuse its open file; moving to another piece closes the old
    // file before the new one opens.
    if (!open || openIndex != Index) {
        open.reset();
        open.emplace(pieces[Index].Path);
        openIndex = Index;
    }
    return *open;
}

std::size_t PieceReader::ReadAt(std::int64_t Offset, void* Buffer, std::size_t Length)
{
    auto* next = static_cast<unsigned char*>(Buffer);
    std::size_t done = 0;
    // An Offset below 0 or at or past size reads nothing.
    while (done < Length && Offset >= 0 && Offset < size) {
        const std::size_t index = PieceAt(Offset);
        const FilePiece& piece = pieces[index];
        const std::int64_t inPiece = Offset - starts[index];
        // The smaller of what the piece still holds and what is still wanted: at Offset 12 in a
        // 5-byte piece starting at 10, with 100 wanted, step is 3 and the loop goes on into the
        // next piece.
        const auto step = static_cast<std::size_t>(
            std::min<std::int64_t>(piece.ByteCount - inPiece, static_cast<std::int64_t>(Length - done)));
        InputFile& file = OpenPiece(index);
        // The run's offset turned into an offset within the piece's own file.
        file.Seek(piece.FirstByte + inPiece);
        // A file that ends inside its piece has lost bytes the piece list counts on.
        file.ReadExactly(next + done, step);
        done += step;
        Offset += static_cast<std::int64_t>(step);
    }
    return done;
}

} // namespace splicora
