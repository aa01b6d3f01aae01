/*
 * Lays out rows of UTF-8 cells as aligned text, measuring in terminal columns, not bytes.
 * TerminalTable first finds the widest cell of each column, then pads every cell to that width,
 * using TerminalColumns for both steps so that the two agree.
 */
#include "core/terminal_table.h"

#include <algorithm>

#include "core/utf8.h"

namespace kelmira {

namespace {

// East Asian Wide and Fullwidth, as terminals take them; the ambiguous ones (「—」) are narrow.
bool Wide(char32_t c) {
    // The half-width kana start at U+FF61, just past the range that ends at U+FF60, and so count
    // as one column.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

std::size_t TerminalColumns(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = Utf8At(text, i);
        columns += Wide(c.code) ? 2 : 1;
        // A sequence cut off at the end may claim more bytes than remain, so the step is clamped
        // to land on text.size(); the minimum of 1 keeps the loop moving.
        i += std::max<std::size_t>(1, std::min(c.size, text.size() - i));
    }
    return columns;
}

std::string TerminalTable(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& cells : rows) {
        // Rows may differ in length; widths grows to the longest one.
        if (widths.size() < cells.size()) widths.resize(cells.size(), 0);
        for (std::size_t c = 0; c < cells.size(); ++c) widths[c] = std::max(widths[c], TerminalColumns(cells[c]));
    }
    std::string text;
    for (const auto& cells : rows) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // The subtraction is unsigned and cannot wrap, because the first pass has measured
            // this same cell. With 地点 above it, "5km" gets 4 - 3 = 1 space.
            const std::string pad(widths[c] - TerminalColumns(cells[c]), ' ');
            if (c > 0) line += "  ";
            // the place reads from the left, every figure lines up on the right
            line += c == 0 ? cells[c] + pad : pad + cells[c];
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        text += line + '\n';
    }
    return text;
}

}  // namespace kelmira
