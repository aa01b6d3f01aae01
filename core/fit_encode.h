// The FIT protocol's encoding, as a watch reads it: the CRC-16 of the header and the
// file, fields of its base types little-endian, definition and data messages, the
// 14-byte header, and the values the profile defines (semicircles, scaled distance and
// altitude, seconds from the FIT epoch, strings cut to their field). Knows no message
// but the bytes; fit_course.h makes the course and workout files of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelmira::fit {

// The base types this writer uses, by their number in a definition (the high bit marks
// the types of more than one byte, whose byte order the architecture field gives).
enum class BaseType : std::uint8_t {
    Enum = 0x00,
    Uint8 = 0x02,
    String = 0x07,
    Uint16 = 0x84,
    Sint32 = 0x85,
    Uint32 = 0x86,
    Uint32z = 0x8C,
};

// The bytes of one value of a numeric base type.
std::size_t SizeOf(BaseType type);

// The value that means "no value" for a numeric base type: 0xFF, 0xFFFF, 0x7FFFFFFF,
// 0xFFFFFFFF, and 0 for the z types.
std::uint64_t InvalidOf(BaseType type);

// The FIT epoch, 1989-12-31T00:00:00Z, in seconds of the Unix epoch.
inline constexpr std::int64_t kEpochUnix = 631'065'600;
// A date_time below this is seconds since the device started, not a date: every date
// the writer puts in a file lies between this and kLastTime.
inline constexpr std::int64_t kFirstTime = 0x1000'0000;
inline constexpr std::int64_t kLastTime = 0xFFFF'FFFE;  // 0xFFFFFFFF is "no value"

// The CRC-16 of the protocol (polynomial 0x8005 reflected, from 0), carried on from crc:
// "123456789" -> 0xBB3D.
std::uint16_t Crc16(std::span<const std::uint8_t> bytes, std::uint16_t crc = 0);

// Degrees as semicircles (2^31 to 180°), rounded to nearest, held within sint32:
// 35.681236° -> 425'693'727; NaN has none.
std::optional<std::int32_t> Semicircles(double degrees);

// A value as the profile stores it: (value + offset) × scale rounded to nearest (ties to
// even), when that fits below the type's invalid value; none when it does not or is NaN.
// Distance 42,195 m at scale 100 -> 4'219'500; altitude -500 m at scale 5, offset 500 -> 0.
std::optional<std::uint32_t> Scaled(double value, double scale, double offset, BaseType type);

// The Unix time as a FIT date_time, when it lies in [kFirstTime, kLastTime] of the FIT epoch:
// 2027-03-07T00:10:00Z -> 1'173'312'600.
std::optional<std::uint32_t> DateTime(std::int64_t unixSeconds);

// UTF-8 text cut to fit a string field of `size` bytes with its closing NUL: whole
// characters only, never half of one. ("第3関門 県庁前", 7) -> "第3" (4 of the 6 bytes there is room for).
struct CutText {
    std::string text;
    bool cut = false;
};
CutText CutToField(std::string_view text, std::size_t size);

// One field of a message: its number in the profile, its type and its value (the low
// bytes of `value` for a number, `text` for a string of `size` bytes with its NUL).
struct Field {
    std::uint8_t number = 0;
    BaseType type = BaseType::Uint8;
    std::uint64_t value = 0;
    std::string text;
    std::uint8_t size = 0;  // strings only
};

Field Number(std::uint8_t number, BaseType type, std::uint64_t value);
// A number that may have no value: the type's invalid value for none.
Field MaybeNumber(std::uint8_t number, BaseType type, std::optional<std::uint64_t> value);
// A string field of `size` bytes (at most 255); text longer than size - 1 bytes must
// have been cut already (CutToField).
Field Text(std::uint8_t number, std::string text, std::uint8_t size);

// The messages of a file, then the file: a definition goes before a message whenever its
// layout differs from the last one defined for its local number.
class Writer {
public:
    void Message(std::uint16_t global, std::uint8_t local, const std::vector<Field>& fields);
    // The whole file: the 14-byte header with its CRC, the messages, the file's CRC.
    std::vector<std::uint8_t> File() const;
    std::size_t Messages() const { return messages_; }

private:
    struct Layout {
        std::uint16_t global = 0;
        std::vector<std::array<std::uint8_t, 3>> fields;
        friend bool operator==(const Layout&, const Layout&) = default;
    };
    std::array<std::optional<Layout>, 16> defined_;
    std::vector<std::uint8_t> data_;
    std::size_t messages_ = 0;
};

// The header's protocol (1.0, read by every watch) and profile versions.
inline constexpr std::uint8_t kProtocolVersion = 0x10;
inline constexpr std::uint16_t kProfileVersion = 2100;

}  // namespace kelmira::fit
