// Arbitrary bytes through the distance box's conversion. Beyond not crashing it
// must accept exactly the number grammar, judged by a state machine written
// apart from the converter, give the correctly rounded value, and read its own
// output back to the same value. The same text typed in full-width forms, as a Japanese
// input method types it, folds back to it (HalfWidth, which the command line and the
// windows outside the main one read numbers through), and folding twice is folding once.
#include "tests/core/number_grammar.h"
#include "core/plain_text.h"
#include "core/text_to_float.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "text_to_float_fuzz: %s: \"%.*s\"\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

// The C library's correctly rounded reading of a grammatical text (the process
// runs in the "C" locale): a magnitude beyond the largest double comes back infinite.
double LibraryValue(std::string_view text) {
    const std::string copy(text);
    return std::strtod(copy.c_str(), nullptr);
}

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The text with each printable ASCII character in its full-width form (U+FF01 to U+FF5E)
// and each space the ideographic one; nothing when the text holds other bytes.
std::optional<std::string> FullWidth(std::string_view text) {
    std::string wide;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            wide += "\xE3\x80\x80";
        } else if (byte >= 0x21 && byte <= 0x7E) {
            const unsigned code = 0xFF01 + (byte - 0x21u);
            wide += static_cast<char>(0xE0 | (code >> 12));
            wide += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            wide += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            return std::nullopt;
        }
    }
    return wide;
}

void CheckFolding(std::string_view text) {
    const std::string folded = kelmira::HalfWidth(text);
    if (folded.size() > text.size()) Fail("folding made the text longer", text);
    if (kelmira::HalfWidth(folded) != folded) Fail("folding twice is not folding once", text);
    if (const auto wide = FullWidth(text); wide && kelmira::HalfWidth(*wide) != text) {
        Fail("the full-width forms do not fold back to the text", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckFolding(text);
    const std::optional<double> value = kelmira::TextToFloat(text);
    const bool grammatical = kelmira::test::MatchesNumberGrammar(text);

    if (!value) {
        // the one grammatical failure is a value too large for a double
        if (grammatical && !std::isinf(LibraryValue(text))) Fail("refused a number in range", text);
        return 0;
    }
    if (!grammatical) Fail("accepted text outside the grammar", text);
    if (!std::isfinite(*value)) Fail("gave a value that is no finite number", text);
    // a result too small for a double is zero, as the C library rounds it too
    if (!SameBits(*value, LibraryValue(text))) Fail("value differs from the correctly rounded one", text);

    char printed[32];
    std::snprintf(printed, sizeof printed, "%.17g", *value);
    const std::optional<double> again = kelmira::TextToFloat(printed);
    if (!again || !SameBits(*again, *value)) Fail("its own value does not read back", text);

    const std::optional<double> padded = kelmira::TextToFloat(" \t" + std::string(text) + "\t ");
    if (!padded || !SameBits(*padded, *value)) Fail("surrounding blanks changed the value", text);
    return 0;
}
