#include "core/text_to_float.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

namespace kelmira {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Number of digits at the front of text.
std::size_t DigitRun(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    return n;
}

// The grammar alone, on trimmed text without its sign: digits[.digits][(e|E)[+-]digits].
bool IsUnsignedNumber(std::string_view text) {
    const std::size_t whole = DigitRun(text);
    text.remove_prefix(whole);
    std::size_t fraction = 0;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        fraction = DigitRun(text);
        text.remove_prefix(fraction);
    }
    if (whole + fraction == 0) return false;
    if (text.empty()) return true;
    if (text.front() != 'e' && text.front() != 'E') return false;
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    const std::size_t exponent = DigitRun(text);
    return exponent > 0 && exponent == text.size();
}

// True when the digits of a valid number are all zeros: such a number is zero
// whatever its exponent, and never out of range.
bool IsAllZeros(std::string_view text) {
    for (char c : text) {
        if (c == 'e' || c == 'E') break;
        if (IsDigit(c) && c != '0') return false;
    }
    return true;
}

// For a number from_chars found out of range: whether it is beyond the largest
// double (rather than below the smallest). Its decimal order of magnitude tells,
// counted with saturation so that no exponent text can overflow the count.
bool IsHuge(std::string_view text) {
    const std::size_t whole = DigitRun(text);
    std::string_view digits = text.substr(0, whole);
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    long long order = static_cast<long long>(digits.size());
    std::string_view rest = text.substr(whole);
    if (order == 0 && !rest.empty() && rest.front() == '.') {
        rest.remove_prefix(1);
        while (!rest.empty() && rest.front() == '0') {
            --order;
            rest.remove_prefix(1);
        }
    }
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos) return order > 0;
    std::string_view exponentText = text.substr(e + 1);
    const bool negativeExponent = !exponentText.empty() && exponentText.front() == '-';
    if (!exponentText.empty() && (exponentText.front() == '+' || exponentText.front() == '-')) {
        exponentText.remove_prefix(1);
    }
    long long exponent = 0;
    for (char c : exponentText) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
    return order + (negativeExponent ? -exponent : exponent) > 0;
}

}  // namespace

std::optional<double> TextToFloat(std::string_view text) {
    text = Trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!IsUnsignedNumber(text)) return std::nullopt;
    if (IsAllZeros(text)) return negative ? -0.0 : 0.0;

    // from_chars reads the full stop whatever the locale says
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                              std::chars_format::general);
    if (end != text.data() + text.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // too small for a double rounds to zero; too large is no number
        if (IsHuge(text)) return std::nullopt;
        value = 0.0;
    } else if (error != std::errc{}) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

}  // namespace kelmira
