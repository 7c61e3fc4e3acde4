// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_pieces.h"
#include "io_outcome.h"
#include "test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace splicora::test
{
namespace
{

// Three files of known bytes, and pieces over them that cross from one into the next.
class PieceReaderTest : public ::testing::Test
{
protected:
    // Three files, part1.vob to part3.vob, each of 5000 bytes filled from Pattern with seeds 1 to
    // 3.
    void SetUp() override
    {
        for (unsigned i = 0; i < 3; ++i) {
            files.push_back(dir.File("part" + std::to_string(i + 1) + ".vob"));
            contents.push_back(Pattern(5000, i + 1));
            WriteBytes(files.back(), contents.back());
        }
    }

    // What the pieces hold, cut from the contents written.
    Bytes Expected(const PieceList& Pieces) const
    {
        Bytes bytes;
        for (const auto& piece : Pieces) {
            // Finds the index of the piece's file by path; every piece used here names one of the
            // three files.
            const auto file =
                static_cast<std::size_t>(std::find(files.begin(), files.end(), piece.Path) - files.begin());
            // FirstByte and ByteCount cut the piece out of what was written to that file.
            const auto first = contents[file].begin() + piece.FirstByte;
            bytes.insert(bytes.end(), first, first + piece.ByteCount);
        }
        return bytes;
    }

    TempDir dir;
    std::vector<std::string> files;
    std::vector<Bytes> contents;
};

TEST_F(PieceReaderTest, ReadsThePiecesAsOneRunInAnyStepsAndFromAnyOffset)
{
    // A tail, a whole file, an empty piece and a head: the shape of a cell over three VOB parts.
    const PieceList pieces = {
        {files[0], 3000, 2000}, {files[1], 0, 5000}, {files[2], 100, 0}, {files[2], 0, 1234}};
    const Bytes expected = Expected(pieces);

    PieceReader reader(pieces);
    ASSERT_EQ(reader.Size(), 8234);
    ASSERT_EQ(PiecesByteCount(pieces), 8234);
    // Steps run from one byte up to 9000, more than the whole run, so every piece boundary gets
    // crossed both inside a step and at its edge.
    for (const std::size_t step : {std::size_t{1}, std::size_t{777}, std::size_t{4096}, std::size_t{9000}}) {
        Bytes read;
        Bytes buffer(step);
        std::int64_t offset = 0;
        // Reading stops when ReadAt returns 0, which must happen only at the end.
        while (const std::size_t count = reader.ReadAt(offset, buffer.data(), step)) {
            read.insert(read.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(count));
            offset += static_cast<std::int64_t>(count);
        }
        EXPECT_EQ(read, expected) << "steps of " << step;
    }
    // Backwards and at the end.
    Bytes one(1);
    // ReadAt is random access: it may go back to any earlier offset.
    ASSERT_EQ(reader.ReadAt(7000, one.data(), 1), 1u);
    EXPECT_EQ(one[0], expected[7000]);
    ASSERT_EQ(reader.ReadAt(10, one.data(), 1), 1u);
    EXPECT_EQ(one[0], expected[10]);
    // At Size() nothing is left, so ReadAt returns 0 and does not throw.
    EXPECT_EQ(reader.ReadAt(8234, one.data(), 1), 0u);
}

TEST_F(PieceReaderTest, AFileShorterThanItsPieceIsReadBeyondEndNamingIt)
{
    // The second piece asks for bytes 4000 to 5999 of a 5000-byte file; the 7000-byte read reaches
    // past its real end.
    PieceReader reader({{files[0], 0, 5000}, {files[1], 4000, 2000}});
    Bytes buffer(7000);
    const auto error = IoErrorOf([&] { reader.ReadAt(0, buffer.data(), buffer.size()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), IoCode::ReadBeyondEnd);
    // The error names the short file, not the first one.
    EXPECT_EQ(error->Path(), files[1]);
}

TEST_F(PieceReaderTest, AMissingFileIsNotFoundNamingIt)
{
    const std::string gone = dir.File("gone.vob");
    // The error comes only when the read reaches the missing file, and it names that file.
    PieceReader reader({{files[0], 0, 10}, {gone, 0, 10}});
    Bytes buffer(20);
    const auto error = IoErrorOf([&] { reader.ReadAt(0, buffer.data(), buffer.size()); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Code(), IoCode::FileNotFound);
    EXPECT_EQ(error->Path(), gone);
}

} // namespace
} // namespace splicora::test
