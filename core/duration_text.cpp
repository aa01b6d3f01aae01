#include "core/duration_text.h"

#include <vector>

#include "core/plain_text.h"

namespace kelmira {

namespace {

// The digits of one field as a number; none for an empty field, another character or
// more than `most` digits.
std::optional<std::int64_t> Field(std::string_view text, std::size_t most) {
    if (text.empty() || text.size() > most) return std::nullopt;
    std::int64_t n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

void AppendTwo(std::string& out, std::int64_t n) {
    if (n < 10) out += '0';
    out += std::to_string(n);
}

}  // namespace

std::optional<std::int64_t> ReadDuration(std::string_view text, DurationPair pair, std::int64_t mostSeconds) {
    const std::string plain = PlainLine(text);
    std::vector<std::string_view> parts;
    std::string_view rest = plain;
    for (;;) {
        const std::size_t colon = rest.find(':');
        parts.push_back(rest.substr(0, colon));
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    if (parts.size() != 2 && parts.size() != 3) return std::nullopt;
    // the leading field may drop its zero ("3:30:58", "5:00"); the others have two digits
    std::int64_t hms[3] = {0, 0, 0};
    const std::size_t first = parts.size() == 2 && pair == DurationPair::MinutesSeconds ? 1 : 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<std::int64_t> n = Field(parts[i], i == 0 ? 3 : 2);
        if (!n || (i > 0 && parts[i].size() != 2)) return std::nullopt;
        hms[first + i] = *n;
    }
    // a leading count of minutes holds what it says: "75:00" as a pace is 1:15:00
    if (first == 0 && hms[1] > 59) return std::nullopt;
    if (hms[2] > 59) return std::nullopt;
    const std::int64_t seconds = hms[0] * 3600 + hms[1] * 60 + hms[2];
    if (seconds > mostSeconds) return std::nullopt;
    return seconds;
}

std::string DurationText(std::int64_t seconds) {
    if (seconds < 0) seconds = 0;
    std::string out;
    AppendTwo(out, seconds / 3600);
    out += ':';
    AppendTwo(out, seconds / 60 % 60);
    out += ':';
    AppendTwo(out, seconds % 60);
    return out;
}

}  // namespace kelmira
