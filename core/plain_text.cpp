#include "core/plain_text.h"

#include <algorithm>
#include <utility>

#include "core/utf8.h"

namespace kelmira {

std::vector<std::string_view> TextLines(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark
    // The lines are views into the caller's text, which must outlive them. A newline at the very
    // end adds no empty last line.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

namespace {

// The ASCII character that the character at line[i] is a full-width form of, the
// character itself where it is ASCII, or 0; with its size in bytes.
std::pair<char, std::size_t> WidthFolded(std::string_view line, std::size_t i) {
    Utf8Char c = Utf8At(line, i);
    c.size = std::min(c.size, line.size() - i);  // never past the end
    const char32_t code = c.code;
    // only an ASCII byte is ASCII: broken bytes may decode below 0x80 ("\xE0\xB0" as '0')
    if (static_cast<unsigned char>(line[i]) < 0x80) return {static_cast<char>(code), c.size};
    if (code >= 0xFF01 && code <= 0xFF5E) return {static_cast<char>(code - 0xFF01 + 0x21), c.size};
    if (code == 0x3000) return {' ', c.size};
    return {0, c.size};
}

}  // namespace

std::string HalfWidth(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [ascii, size] = WidthFolded(text, i);
        if (ascii != 0) out += ascii;
        else out.append(text.substr(i, size));
        i += size;
    }
    return out;
}

std::string PlainLine(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        auto [ascii, size] = WidthFolded(line, i);
        const char32_t code = ascii != 0 ? 0 : Utf8At(line, i).code;
        if (code == 0x3001) ascii = ',';
        else if (code == 0x2032 || code == 0x2019) ascii = '\'';
        else if (code == 0x2033 || code == 0x201D) ascii = '"';
        if (code == 0x339E) out += "km";
        else if (ascii == '\r') out += ' ';
        else if (ascii >= 'A' && ascii <= 'Z') out += static_cast<char>(ascii - 'A' + 'a');
        else if (ascii != 0) out += ascii;
        else out.append(line.substr(i, size));
        i += size;
    }
    return out;
}

}  // namespace kelmira
