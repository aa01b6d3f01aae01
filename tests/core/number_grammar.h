// The grammar of the distance box as a state machine, kept apart from the
// converter so that a test comparing the two cannot inherit its mistakes:
// [blanks][sign](digits[.[digits]] | .digits)[(e|E)[sign]digits][blanks],
// blanks being spaces and tabs.
#pragma once

#include <string_view>

namespace kelmira::test {

inline bool MatchesNumberGrammar(std::string_view text) {
    enum Class { kBlank, kSign, kDigit, kPoint, kExp, kOther, kClasses };
    enum State { kLead, kSigned, kWhole, kBarePoint, kFraction, kExpMark, kExpSigned, kExpDigits, kTrail, kNo };
    static constexpr State kNext[kNo][kClasses] = {
        //              blank   sign        digit       point       exp       other
        /* kLead */     {kLead,  kSigned,    kWhole,     kBarePoint, kNo,      kNo},
        /* kSigned */   {kNo,    kNo,        kWhole,     kBarePoint, kNo,      kNo},
        /* kWhole */    {kTrail, kNo,        kWhole,     kFraction,  kExpMark, kNo},
        /* kBarePoint */{kNo,    kNo,        kFraction,  kNo,        kNo,      kNo},
        /* kFraction */ {kTrail, kNo,        kFraction,  kNo,        kExpMark, kNo},
        /* kExpMark */  {kNo,    kExpSigned, kExpDigits, kNo,        kNo,      kNo},
        /* kExpSigned */{kNo,    kNo,        kExpDigits, kNo,        kNo,      kNo},
        /* kExpDigits */{kTrail, kNo,        kExpDigits, kNo,        kNo,      kNo},
        /* kTrail */    {kTrail, kNo,        kNo,        kNo,        kNo,      kNo},
    };
    const auto classOf = [](char c) {
        switch (c) {
            case ' ': case '\t': return kBlank;
            case '+': case '-': return kSign;
            case '.': return kPoint;
            case 'e': case 'E': return kExp;
            default: return c >= '0' && c <= '9' ? kDigit : kOther;
        }
    };
    State state = kLead;
    for (char c : text) {
        state = kNext[state][classOf(c)];
        if (state == kNo) return false;
    }
    return state == kWhole || state == kFraction || state == kExpDigits || state == kTrail;
}

}  // namespace kelmira::test
