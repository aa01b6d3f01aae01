// The FIT encoding: the CRC against known vectors, the profile's values at their limits,
// strings cut on a character boundary, and the bytes of messages and the file.
#include "core/fit_encode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kelmira::fit {
namespace {

// Checks the byte encoding from the bottom up, by comparing computed results with fixed expected
// ones. The value tests walk tables of cases through the free functions that turn one number, time
// or text into its stored form, with an empty optional where nothing can be stored. The writer
// tests hand fields to a Writer through Message, take the finished bytes from File, and compare
// them with bytes spelled out by hand. Each test builds its own Writer, because the layout it last
// defined affects what the next Message emits. A failing table row prints its input or label in
// most tables, and the loop goes on to the next row.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(FitCrc, KnownVectors) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::uint16_t crc;
    };
    const Case cases[] = {
        {{}, 0x0000},
        {Bytes("123456789"), 0xBB3D},  // CRC-16/ARC's check value
        {{0x00}, 0x0000},
        {{0xFF}, 0x4040},
        {Bytes("A"), 0x30C0},
    };
    for (const Case& c : cases) EXPECT_EQ(Crc16(c.bytes), c.crc) << c.bytes.size() << " bytes";
}

// The second argument is the sum so far, so a long input can be summed in pieces. Here 4 bytes and
// then 5 must give the same value as all 9 at once.
TEST(FitCrc, CarriesOnAcrossCalls) {
    const auto all = Bytes("123456789");
    const std::vector<std::uint8_t> head(all.begin(), all.begin() + 4), tail(all.begin() + 4, all.end());
    EXPECT_EQ(Crc16(tail, Crc16(head)), 0xBB3D);
}

// A semicircle is 180 / 2^31 of a degree, so 90 degrees is 2^30. Finite input past the ends is
// held at the nearest storable value, whereas NaN has no value at all.
TEST(FitValues, Semicircles) {
    struct Case {
        double degrees;
        std::optional<std::int32_t> semicircles;
    };
    const Case cases[] = {
        {0.0, 0},
        {90.0, 1'073'741'824},
        {-90.0, -1'073'741'824},
        {35.681236, 425'693'727},
        {139.767125, 1'667'486'753},
        {180.0, 0x7FFF'FFFE},     // 2^31 is past sint32; 0x7FFFFFFF means none
        {-180.0, -0x7FFF'FFFF},
        {1e300, 0x7FFF'FFFE},
        {std::nan(""), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Semicircles(c.degrees), c.semicircles) << c.degrees;
}

TEST(FitValues, ScaledWithinTheType) {
    struct Case {
        const char* what;
        // The offset is added before scaling: 3776 m gives (3776 + 500) * 5 = 21380. The range is
        // judged on the result, so 12607 m gives 65535, the invalid value of a uint16, and is
        // refused rather than held at the limit.
        double value, scale, offset;
        BaseType type;
        std::optional<std::uint32_t> stored;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"a marathon in cm", 42'195.0, 100.0, 0.0, BaseType::Uint32, 4'219'500},
        {"the lowest altitude", -500.0, 5.0, 500.0, BaseType::Uint16, 0},
        {"below it", -500.2, 5.0, 500.0, BaseType::Uint16, std::nullopt},
        {"the highest altitude", 12'606.8, 5.0, 500.0, BaseType::Uint16, 65'534},
        {"its next step is none", 12'607.0, 5.0, 500.0, BaseType::Uint16, std::nullopt},
        {"Mount Fuji", 3'776.0, 5.0, 500.0, BaseType::Uint16, 21'380},
        {"a tie goes to even", 2.5, 1.0, 0.0, BaseType::Uint32, 2},
        {"and up to even", 3.5, 1.0, 0.0, BaseType::Uint32, 4},
        {"negative", -1.0, 100.0, 0.0, BaseType::Uint32, std::nullopt},
        {"past uint32", 5e7, 100.0, 0.0, BaseType::Uint32, std::nullopt},
        {"NaN", std::nan(""), 100.0, 0.0, BaseType::Uint32, std::nullopt},
        {"infinite", inf, 1.0, 0.0, BaseType::Uint32, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Scaled(c.value, c.scale, c.offset, c.type), c.stored) << c.what;
}

TEST(FitValues, DateTimesWithinTheEpochsRange) {
    struct Case {
        std::int64_t unix;
        std::optional<std::uint32_t> fit;
    };
    // The stored time is the Unix time less kEpochUnix: 1804378200 - 631065600 = 1173312600. Both
    // ends of the range are tried with their outer neighbours. The last row uses half the minimum
    // so that subtracting the epoch cannot overflow.
    const Case cases[] = {
        {1'804'378'200, 1'173'312'600},                // 2027-03-07T00:10:00Z
        {kEpochUnix + kFirstTime, 0x1000'0000},         // the first date
        {kEpochUnix + kFirstTime - 1, std::nullopt},    // seconds since a device started
        {kEpochUnix, std::nullopt},
        {kEpochUnix + kLastTime, 0xFFFF'FFFE},          // 2126
        {kEpochUnix + kLastTime + 1, std::nullopt},     // the invalid value
        {std::numeric_limits<std::int64_t>::min() / 2, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DateTime(c.unix), c.fit) << c.unix;
}

TEST(FitValues, StringsCutOnACharacterBoundary) {
    struct Case {
        const char* text;
        // Size of the whole field in bytes, its closing NUL included, so the text gets at most
        // size - 1. With 20, 19 bytes are free; the last character would end at byte 20, so it
        // goes whole and 17 bytes stay.
        std::size_t size;
        const char* cut;
        // True when anything was dropped, including when the result is empty.
        bool wasCut;
    };
    const Case cases[] = {
        {"abc", 4, "abc", false},                       // three bytes and the NUL
        {"abcd", 4, "abc", true},
        {"第3関門 県庁前", 21, "第3関門 県庁前", false},  // 20 bytes
        {"第3関門 県庁前", 20, "第3関門 県庁", true},
        {"第3関門 県庁前", 7, "第3", true},             // 関 would need 3 more of the 6
        {"第3関門 県庁前", 8, "第3関", true},
        {"走🏃走", 7, "走", true},                       // the 4-byte runner does not fit in the 6
        {"走🏃走", 8, "走🏃", true},
        {"abc", 1, "", true},                          // room for the NUL alone
        {"abc", 0, "", true},
        {"", 1, "", false},
        {"ab\xE6\x97", 4, "ab", true},                  // a character cut short in the text itself
    };
    for (const Case& c : cases) {
        const CutText got = CutToField(c.text, c.size);
        EXPECT_EQ(got.text, c.cut) << c.text << " in " << c.size;
        EXPECT_EQ(got.cut, c.wasCut) << c.text << " in " << c.size;
    }
}

TEST(FitWriter, ADefinitionOnlyWhenTheLayoutChanges) {
    Writer out;
    out.Message(20, 4, {Number(253, BaseType::Uint32, 0x0102'0304)});
    out.Message(20, 4, {Number(253, BaseType::Uint32, 0x0A0B'0C0D)});
    out.Message(20, 4, {Number(253, BaseType::Uint32, 1), Number(5, BaseType::Uint16, 0xBEEF)});
    const std::vector<std::uint8_t> file = out.File();
    // Drops the 14-byte header and the 2-byte CRC at the end, leaving just the messages.
    const std::vector<std::uint8_t> data(file.begin() + 14, file.end() - 2);
    // In a definition, 0x44 is the definition flag 0x40 plus local number 4; then come a reserved
    // byte, 0 for little-endian, the message number in two bytes, the field count, and number,
    // size and type for each field.
    const std::vector<std::uint8_t> expected = {
        0x44, 0, 0, 20, 0, 1, 253, 4, 0x86,          // definition: local 4, record, one uint32 field
        0x04, 0x04, 0x03, 0x02, 0x01,                // its data, little-endian
        0x04, 0x0D, 0x0C, 0x0B, 0x0A,                // the same layout: data alone
        0x44, 0, 0, 20, 0, 2, 253, 4, 0x86, 5, 2, 0x84,  // another layout: defined again
        0x04, 0x01, 0, 0, 0, 0xEF, 0xBE,
    };
    EXPECT_EQ(data, expected);
    // Counts data messages only: the two definitions written among them are not included.
    EXPECT_EQ(out.Messages(), 3u);
}

TEST(FitWriter, StringsFillTheirFieldWithNuls) {
    Writer out;
    // One text shorter than its field and one longer: "ab" is padded with two NULs, while "abcdef"
    // keeps three bytes so that a NUL still ends it.
    out.Message(31, 1, {Text(5, "ab", 4), Text(6, "abcdef", 4)});
    const std::vector<std::uint8_t> file = out.File();
    const std::vector<std::uint8_t> data(file.begin() + 14, file.end() - 2);
    const std::vector<std::uint8_t> expected = {0x41, 0, 0, 31, 0, 2, 5, 4, 0x07, 6, 4, 0x07,
                                                0x01, 'a', 'b', 0, 0, 'a', 'b', 'c', 0};
    EXPECT_EQ(data, expected);
}

TEST(FitWriter, NoValueIsTheTypesInvalidValue) {
    struct Case {
        BaseType type;
        std::uint64_t invalid;
    };
    // The invalid value differs by type: all ones for the plain unsigned types, the largest
    // positive number for sint32, and zero for uint32z, where 0 therefore cannot be stored as a
    // real value.
    const Case cases[] = {{BaseType::Enum, 0xFF}, {BaseType::Uint8, 0xFF}, {BaseType::Uint16, 0xFFFF},
                          {BaseType::Sint32, 0x7FFF'FFFF}, {BaseType::Uint32, 0xFFFF'FFFF}, {BaseType::Uint32z, 0}};
    for (const Case& c : cases) EXPECT_EQ(MaybeNumber(1, c.type, std::nullopt).value, c.invalid);
}

TEST(FitWriter, HeaderAndFileCarryTheirCrcs) {
    Writer out;
    out.Message(0, 0, {Number(0, BaseType::Enum, 6)});
    const std::vector<std::uint8_t> file = out.File();
    // Stops the test on a wrong size, since the checks below index into the file. The definition
    // is 6 bytes plus 3 for its field, and the data is a header byte plus one enum byte.
    ASSERT_EQ(file.size(), 14u + 9u + 2u + 2u);  // header, definition of one field, its data, CRC
    EXPECT_EQ(file[0], 14);
    EXPECT_EQ(file[1], kProtocolVersion);
    EXPECT_EQ(file[2] | file[3] << 8, kProfileVersion);
    // The length is little-endian in bytes 4 to 7 and leaves out the header and the closing CRC: 9
    // + 2 = 11.
    EXPECT_EQ(file[4] | file[5] << 8 | file[6] << 16 | file[7] << 24, 11);  // the messages' bytes
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), ".FIT");
    // a CRC followed by itself (little-endian) sums to zero: over the header, then the file
    EXPECT_EQ(Crc16(std::span(file.data(), 14)), 0);
    // The sum is back at zero after the header, so the file's CRC comes out the same whether the
    // header is counted or skipped.
    EXPECT_EQ(Crc16(file), 0);
}

}  // namespace
}  // namespace kelmira::fit
