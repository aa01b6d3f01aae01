/*
 * Turns values and fields into the bytes of a FIT file. Scaled, Semicircles and DateTime bring a
 * value into a field's range or give none, and MaybeNumber turns none into the type's invalid
 * value. Writer::Message appends to one buffer and remembers the last layout for each of the 16
 * local numbers, so messages must be added in file order. File() then wraps that buffer in the
 * header and the two CRCs without changing it.
 */
#include "core/fit_encode.h"

#include <cmath>

#include "core/checked_number.h"
#include "core/clock_time.h"
#include "core/utf8.h"

namespace kelmira::fit {

namespace {

// Low byte first: 0x1234 in two bytes is 34 12. Higher bytes are dropped, and `bytes` may be at
// most 8 or the shift would pass the width of the value.
void PutLittle(std::vector<std::uint8_t>& out, std::uint64_t value, std::size_t bytes) {
    for (std::size_t k = 0; k < bytes; ++k) out.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
}

}  // namespace

std::size_t SizeOf(BaseType type) {
    switch (type) {
    case BaseType::Enum:
    case BaseType::Uint8:
    case BaseType::String: return 1;
    case BaseType::Uint16: return 2;
    case BaseType::Sint32:
    case BaseType::Uint32:
    case BaseType::Uint32z: return 4;
    }
    return 1;
}

std::uint64_t InvalidOf(BaseType type) {
    switch (type) {
    case BaseType::Enum:
    case BaseType::Uint8: return 0xFF;
    case BaseType::Uint16: return 0xFFFF;
    case BaseType::Sint32: return 0x7FFF'FFFF;
    case BaseType::Uint32: return 0xFFFF'FFFF;
    case BaseType::Uint32z:
    case BaseType::String: return 0;
    }
    return 0;
}

// Works four bits at a time with a table of 16 entries. Passing an earlier result as crc continues
// it over the next bytes.
std::uint16_t Crc16(std::span<const std::uint8_t> bytes, std::uint16_t crc) {
    static constexpr std::array<std::uint16_t, 16> kTable = {0x0000, 0xCC01, 0xD801, 0x1400, 0xF001, 0x3C00,
                                                             0x2800, 0xE401, 0xA001, 0x6C00, 0x7800, 0xB401,
                                                             0x5000, 0x9C01, 0x8801, 0x4400};
    for (const std::uint8_t byte : bytes) {
        // the low nibble, then the high one
        for (const unsigned nibble : {byte & 0x0Fu, (byte >> 4) & 0x0Fu}) {
            // The entry for the low four bits must be taken before the shift drops them.
            const std::uint16_t tmp = kTable[crc & 0x0F];
            crc = static_cast<std::uint16_t>((crc >> 4) & 0x0FFF);
            crc = static_cast<std::uint16_t>(crc ^ tmp ^ kTable[nibble]);
        }
    }
    return crc;
}

std::optional<std::int32_t> Semicircles(double degrees) {
    if (std::isnan(degrees)) return std::nullopt;
    // round to nearest, ties to even, then held within sint32 (180° itself is 2^31)
    const double semicircles = RoundHalfEven(degrees * (2'147'483'648.0 / 180.0));
    const std::int64_t whole = SaturatedInt64(semicircles);
    // 180° comes to 2'147'483'648 and is held at 2'147'483'646. Degrees are not wrapped, so 190°
    // ends at the same value.
    if (whole > 0x7FFF'FFFE) return 0x7FFF'FFFE;  // 0x7FFFFFFF is "no value"
    if (whole < -0x7FFF'FFFF) return -0x7FFF'FFFF;
    return static_cast<std::int32_t>(whole);
}

std::optional<std::uint32_t> Scaled(double value, double scale, double offset, BaseType type) {
    // round to nearest, ties to even: 0.005 m at scale 100 -> 0 (0.5 cm)
    const double stored = RoundHalfEven((value + offset) * scale);
    // Written as a negation so that NaN fails too. The range is tested after rounding: -0.004 m at
    // scale 100 rounds to zero and is kept. A type whose invalid value is 0 accepts nothing here.
    if (!(stored >= 0.0 && stored < static_cast<double>(InvalidOf(type)))) return std::nullopt;
    return static_cast<std::uint32_t>(SaturatedInt64(stored));
}

std::optional<std::uint32_t> DateTime(std::int64_t unixSeconds) {
    const std::int64_t fit = unixSeconds - kEpochUnix;
    // The earliest Unix time accepted is 631'065'600 + 268'435'456 = 899'501'056.
    if (fit < kFirstTime || fit > kLastTime) return std::nullopt;
    return static_cast<std::uint32_t>(fit);
}

CutText CutToField(std::string_view text, std::size_t size) {
    const std::size_t room = size > 0 ? size - 1 : 0;  // the NUL closes the field
    if (text.size() <= room) return {std::string(text), false};
    std::size_t end = 0;
    while (end < text.size()) {
        // Moves by whole characters and stops before the one that would pass the room, so the
        // result may be shorter than the room.
        const std::size_t next = end + Utf8At(text, end).size;
        if (next > room) break;
        end = next;
    }
    return {std::string(text.substr(0, end)), true};
}

Field Number(std::uint8_t number, BaseType type, std::uint64_t value) { return {number, type, value, {}, 0}; }

Field MaybeNumber(std::uint8_t number, BaseType type, std::optional<std::uint64_t> value) {
    // Writing the invalid value keeps the field in the message, so records with and without a
    // value share one layout and need no new definition.
    return Number(number, type, value.value_or(InvalidOf(type)));
}

Field Text(std::uint8_t number, std::string text, std::uint8_t size) {
    return {number, BaseType::String, 0, std::move(text), size};
}

// A definition takes 6 bytes plus 3 for each field, and a data message 1 byte plus its fields'
// sizes. The field count is stored in one byte, so a message may have at most 255 fields.
void Writer::Message(std::uint16_t global, std::uint8_t local, const std::vector<Field>& fields) {
    Layout layout{global, {}};
    for (const Field& f : fields) {
        const auto size = f.type == BaseType::String ? f.size : static_cast<std::uint8_t>(SizeOf(f.type));
        layout.fields.push_back({f.number, size, static_cast<std::uint8_t>(f.type)});
    }
    // Keeps the index within defined_ and the header's flag bits clear.
    local &= 0x0F;
    // A local number not yet used holds no layout and so differs as well. Field values are not
    // compared, but a string's size is part of the layout.
    if (defined_[local] != layout) {
        data_.push_back(static_cast<std::uint8_t>(0x40 | local));  // a definition message
        data_.push_back(0);                                        // reserved
        data_.push_back(0);                                        // little-endian
        PutLittle(data_, global, 2);
        data_.push_back(static_cast<std::uint8_t>(layout.fields.size()));
        for (const auto& f : layout.fields) data_.insert(data_.end(), f.begin(), f.end());
        defined_[local] = layout;
    }
    data_.push_back(local);  // a data message
    for (const Field& f : fields) {
        if (f.type == BaseType::String) {
            // the text, then NULs to the field's size; a text too long is cut to leave one
            const std::size_t room = f.size > 0 ? f.size - 1u : 0u;
            const std::size_t length = std::min(f.text.size(), room);
            data_.insert(data_.end(), f.text.begin(), f.text.begin() + static_cast<std::ptrdiff_t>(length));
            // The padding makes up the declared size exactly; a byte more or less would shift each
            // field read after it.
            data_.insert(data_.end(), f.size - length, 0);
        } else {
            PutLittle(data_, f.value, SizeOf(f.type));
        }
    }
    ++messages_;
}

std::vector<std::uint8_t> Writer::File() const {
    std::vector<std::uint8_t> file;
    file.reserve(14 + data_.size() + 2);
    file.push_back(14);
    file.push_back(kProtocolVersion);
    PutLittle(file, kProfileVersion, 2);
    // The size counts the messages alone, without the header or the closing CRC.
    PutLittle(file, data_.size(), 4);
    for (const char c : {'.', 'F', 'I', 'T'}) file.push_back(static_cast<std::uint8_t>(c));
    // The CRC is computed before PutLittle appends to the same vector, so it covers the 12 bytes
    // written so far.
    PutLittle(file, Crc16(file), 2);
    file.insert(file.end(), data_.begin(), data_.end());
    PutLittle(file, Crc16(file), 2);  // over the header and the messages
    return file;
}

}  // namespace kelmira::fit
