// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_io.h"
#include "io_outcome.h"
#include "messages.h"
#include "probe.h"
#include "test_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace splicora
{
namespace
{

using test::Bytes;

constexpr std::uint8_t Pal[] = {0x2D, 0x02, 0x40, 0x33, 0x17, 0xED, 0x20}; // 720x576 16:9 25 fps 24500

// Size bytes of filler without a start code, with 00 00 01 B3 and then Fields at Offset.
Bytes WithHeaderAt(std::size_t Size, std::size_t Offset,
                   const Bytes& Fields = Bytes(std::begin(Pal), std::end(Pal)))
{
    Bytes data(Size, 0x47);
    const Bytes header = {0x00, 0x00, 0x01, 0xB3};
    for (std::size_t i = 0; i < header.size() + Fields.size() && Offset + i < Size; ++i)
        data[Offset + i] = i < header.size() ? header[i] : Fields[i - header.size()];
    return data;
}

void ExpectInfo(const PictureInfo& Info, std::uint16_t Width, std::uint16_t Height, std::uint8_t Aspect,
                std::uint8_t Rate, std::int32_t BitRate)
{
    EXPECT_EQ(Info.Width, Width);
    EXPECT_EQ(Info.Height, Height);
    EXPECT_EQ(Info.AspectRatio, Aspect);
    EXPECT_EQ(Info.FrameRate, Rate);
    EXPECT_EQ(Info.BitRate, BitRate);
}

// The fields a probe found, or none.
void ExpectProbed(const std::optional<PictureInfo>& Probed, bool Found, std::uint16_t Width,
                  std::uint16_t Height, std::uint8_t Aspect, std::uint8_t Rate, std::int32_t BitRate)
{
    ASSERT_EQ(Probed.has_value(), Found);
    if (Probed)
        ExpectInfo(*Probed, Width, Height, Aspect, Rate, BitRate);
}

class ProbeTest : public ::testing::Test
{
protected:
    // Writes Data to a new file and probes it.
    std::optional<PictureInfo> Probe(const Bytes& Data)
    {
        const std::string path = dir.File("probe-" + std::to_string(count++) + ".vob");
        test::WriteBytes(path, Data);
        return ProbeVideoHeader(path);
    }

    test::TempDir dir;
    int count = 0;
};

TEST_F(ProbeTest, NoStartCodeFindsNothing)
{
    const Bytes cases[] = {
        {},
        Bytes(1000, 0x00),
        {0x00, 0x00, 0x01, 0xB2, 0x00, 0x01, 0xB3, 0x00, 0x00, 0x01}, // near misses
        Bytes(ProbeWindowSize, 0xFF),
    };
    for (const auto& data : cases)
        EXPECT_FALSE(Probe(data)) << data.size() << " bytes";
}

TEST_F(ProbeTest, FieldsFromTheSevenBytesBehindTheStartCode)
{
    const struct {
        Bytes Fields;
        std::uint16_t Width, Height;
        std::uint8_t Aspect, Rate;
        std::int32_t BitRate;
    } cases[] = {
        {{0x2D, 0x02, 0x40, 0x33, 0x17, 0xED, 0x20}, 720, 576, 3, 3, 24500},
        {{0x2C, 0x01, 0xE0, 0x24, 0xFF, 0xFF, 0xE0}, 704, 480, 2, 4, 262143}, // all-ones bit rate kept
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 4095, 4095, 15, 15, 262143},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F}, 0, 0, 0, 0, 0}, // only the top two bits of byte 10
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40}, 0, 0, 0, 0, 1},
        {{0x00, 0x0F, 0x00, 0x00, 0x00, 0x01, 0x00}, 0, 3840, 0, 0, 4},
    };
    for (const auto& c : cases)
        ExpectProbed(Probe(WithHeaderAt(200, 100, c.Fields)), true, c.Width, c.Height, c.Aspect, c.Rate,
                     c.BitRate);
}

TEST_F(ProbeTest, FieldBytesPastTheFileEndReadZero)
{
    const struct {
        Bytes Data;
        bool Found;
        std::uint16_t Width, Height;
        std::uint8_t Aspect, Rate;
        std::int32_t BitRate;
    } cases[] = {
        {{0x00, 0x00, 0x01, 0xB3, 0x2D}, true, 720, 0, 0, 0, 0},
        {{0x00, 0x00, 0x01, 0xB3}, true, 0, 0, 0, 0, 0},
        // byte 10 missing: its two bits are 0
        {{0x00, 0x00, 0x01, 0xB3, 0x2D, 0x02, 0x40, 0x33, 0x17, 0xED}, true, 720, 576, 3, 3, 24500},
        {{}, false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Data.size()) + " bytes");
        // Every probe reads into the same buffer: the bytes of a longer file probed before must
        // not show through.
        ASSERT_TRUE(Probe(WithHeaderAt(64, 0, Bytes(7, 0xFF))));
        ExpectProbed(Probe(c.Data), c.Found, c.Width, c.Height, c.Aspect, c.Rate, c.BitRate);
    }
}

TEST_F(ProbeTest, FirstStartCodeWinsEvenByChance)
{
    const struct {
        Bytes Data;
        std::uint16_t Width;
    } cases[] = {
        {WithHeaderAt(64, 0), 720},
        {{0x00, 0x00, 0x00, 0x01, 0xB3, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 256},
        {{0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0xB3, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 512},
        // a chance occurrence inside other data, then a real header
        {[] {
             Bytes data = WithHeaderAt(4000, 3000);
             const Bytes chance = {0x00, 0x00, 0x01, 0xB3, 0x01, 0x00};
             std::copy(chance.begin(), chance.end(), data.begin() + 1000);
             return data;
         }(),
         16},
    };
    for (const auto& c : cases) {
        const auto info = Probe(c.Data);
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Width, c.Width);
    }
}

// Whatever pieces the probe reads in, a start code or its fields across a piece boundary are found
// as in one read of the whole window.
TEST_F(ProbeTest, HeaderAcrossReadPieceBoundaries)
{
    for (const std::size_t boundary : {std::size_t{4096}, std::size_t{65536}, std::size_t{262144}}) {
        for (std::size_t offset = boundary - 10; offset < boundary; ++offset) {
            SCOPED_TRACE("offset " + std::to_string(offset));
            ExpectProbed(Probe(WithHeaderAt(boundary + 64, offset)), true, 720, 576, 3, 3, 24500);
        }
    }
}

TEST_F(ProbeTest, OnlyTheFirstMebibyteCounts)
{
    // The file holds the field bytes; those past the window must read 0, not their value.
    const Bytes fields = {0x2D, 0x02, 0x40, 0x33, 0x17, 0xED, 0xFF};
    const std::size_t size = ProbeWindowSize + 64;
    const struct {
        std::size_t Offset;
        bool Found;
        std::uint16_t Width, Height;
        std::uint8_t Aspect, Rate;
        std::int32_t BitRate;
    } cases[] = {
        {ProbeWindowSize - 11, true, 720, 576, 3, 3, 24503}, // every field byte inside
        {ProbeWindowSize - 10, true, 720, 576, 3, 3, 24500}, // byte 10 is the first outside
        {ProbeWindowSize - 7, true, 720, 576, 0, 0, 0},      // bytes 4 to 6 inside
        {ProbeWindowSize - 4, true, 0, 0, 0, 0, 0}, // the start code's last byte is the window's last
        {ProbeWindowSize - 3, false, 0, 0, 0, 0, 0},         {ProbeWindowSize, false, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.Offset));
        ExpectProbed(Probe(WithHeaderAt(size, c.Offset, fields)), c.Found, c.Width, c.Height, c.Aspect,
                     c.Rate, c.BitRate);
    }
}

TEST_F(ProbeTest, LargeSparseFileCostsOneWindow)
{
    // 3 GiB of holes: a header at the start is found, one just past the window is not.
    for (const bool atStart : {true, false}) {
        const std::string path = dir.File(atStart ? "start.vob" : "past.vob");
        test::WriteBytes(path, WithHeaderAt(ProbeWindowSize + 16, atStart ? 0 : ProbeWindowSize));
        std::filesystem::resize_file(test::ToPath(path), std::uintmax_t{3} << 30);
        const auto info = ProbeVideoHeader(path);
        ASSERT_EQ(info.has_value(), atStart);
        if (info) {
            EXPECT_EQ(info->Width, 720);
        }
    }
}

TEST_F(ProbeTest, UnopenableFileThrows)
{
    EXPECT_EQ(test::IoCodeOf([&] { ProbeVideoHeader(dir.File("missing.vob")); }), IoCode::FileNotFound);
    // A folder cannot be read as a file, whether the open or the read refuses it.
    EXPECT_THROW(ProbeVideoHeader(test::PathText(dir.Path())), IoError);
}

TEST_F(ProbeTest, PieceListIsProbedFromItsFirstPieceOn)
{
    // A header 100 bytes into one file, and a file whose header lies where no piece reads it.
    const std::string withHeader = dir.File("VTS_01_1.VOB");
    test::WriteBytes(withHeader, WithHeaderAt(5000, 100));
    const std::string filler = dir.File("VTS_01_2.VOB");
    test::WriteBytes(filler, Bytes(3000, 0x47));
    // The start code's first two bytes end one piece, the rest open the next, in another file.
    const std::string split = dir.File("VTS_01_3.VOB");
    test::WriteBytes(split, WithHeaderAt(2000, 998));
    struct Case {
        const char* Name;
        PieceList Pieces;
        bool Found;
    };
    const Case cases[] = {
        {"a header inside the first piece", {{withHeader, 50, 200}}, true},
        {"the bytes before the first piece are not the run's", {{withHeader, 101, 4000}}, false},
        {"a first piece without one, the next with one", {{filler, 0, 3000}, {withHeader, 0, 500}}, true},
        {"a start code across two pieces of two files",
         {{split, 0, 1000}, {filler, 0, 0}, {withHeader, 102, 100}},
         true},
        {"no pieces", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectProbed(ProbeVideoHeader(c.Pieces), c.Found, 720, 576, 3, 3, 24500);
    }
    // A first piece its file cannot hold, and a file that is not there, name the file.
    const auto shortError = test::IoErrorOf([&] { ProbeVideoHeader(PieceList{{filler, 2000, 2000}}); });
    ASSERT_TRUE(shortError);
    EXPECT_EQ(shortError->Code(), IoCode::ReadBeyondEnd);
    EXPECT_EQ(shortError->Path(), filler);
    EXPECT_EQ(test::IoCodeOf([&] {
                  ProbeVideoHeader(PieceList{{dir.File("missing.vob"), 0, 10}});
              }),
              IoCode::FileNotFound);
}

// ffprobe's width, height, display aspect and frame rate of the first video stream, as
// write_mpeg_streams.sh kept them beside the stream.
std::vector<std::string> FfprobeFields(const std::string& Path)
{
    const Bytes bytes = test::ReadBytes(Path + ".ffprobe");
    std::istringstream line(std::string(bytes.begin(), bytes.end()));
    std::string first;
    std::getline(line, first);
    std::vector<std::string> fields;
    std::istringstream parts(first);
    for (std::string field; std::getline(parts, field, ',');)
        fields.push_back(field);
    return fields;
}

// Streams that ffmpeg wrote before the tests (the probe list of tests/front/write_mpeg_streams.sh,
// which gives each one's ffmpeg arguments), checked against what ffprobe read from them.
TEST(ProbeFfmpeg, ProgramStreamsAgreeWithFfprobe)
{
    const std::string folder = test::TestStreamFolder();
    ASSERT_FALSE(folder.empty());
    const struct {
        const char* Name;
        bool SequenceAspect; // MPEG-2 codes the display aspect; MPEG-1 codes the pixel shape
        std::uint8_t Aspect;
        std::int32_t BitRate; // in units of 400 bit/s, from the maximum rate; -1: not checked
    } cases[] = {
        {"pal.vob", true, 3, 24500}, // -maxrate 9800k
        {"ntsc.vob", true, 2, -1},
        {"film.mpg", true, 3, -1},
        {"cif.mpg", false, 1, 2875}, // -maxrate 1150k
    };
    const std::map<std::string, std::string> rates = {
        {"24000/1001", "23.976 fps"}, {"25/1", "25 fps"}, {"30000/1001", "29.97 fps"}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder + "/probe/" + c.Name;
        const auto reported = FfprobeFields(path);
        ASSERT_GE(reported.size(), 4u);

        const auto probed = ProbeVideoHeader(path);
        ASSERT_TRUE(probed);
        const PictureInfo& info = *probed;
        EXPECT_EQ(std::to_string(info.Width), reported[0]);
        EXPECT_EQ(std::to_string(info.Height), reported[1]);
        if (c.SequenceAspect) {
            EXPECT_EQ(FormatAspectRatio(info.AspectRatio), reported[2]);
        }
        EXPECT_EQ(info.AspectRatio, c.Aspect);
        ASSERT_TRUE(rates.count(reported[3])) << reported[3];
        EXPECT_EQ(FormatFrameRate(info.FrameRate), rates.at(reported[3]));
        if (c.BitRate >= 0) {
            EXPECT_EQ(info.BitRate, c.BitRate);
        }
    }
}

} // namespace
} // namespace splicora
