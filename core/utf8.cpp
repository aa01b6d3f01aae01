#include "core/utf8.h"

namespace kelmira {

Utf8Char Utf8At(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    Utf8Char c;
    c.size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // the lead keeps the bits its length leaves it; each continuation byte adds six
    c.code = c.size == 1 ? lead : c.size == 2 ? lead & 0x1Fu : c.size == 3 ? lead & 0x0Fu : lead & 0x07u;
    for (std::size_t k = 1; k < c.size && at + k < text.size(); ++k) {
        c.code = (c.code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3Fu);
    }
    return c;
}

}  // namespace kelmira
