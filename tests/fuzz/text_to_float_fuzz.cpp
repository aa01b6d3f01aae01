// Arbitrary bytes through the distance box's conversion. Beyond not crashing it
// must accept exactly the number grammar, judged by a state machine written
// apart from the converter, give the correctly rounded value, and read its own
// output back to the same value.
#include "tests/core/number_grammar.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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
