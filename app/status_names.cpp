/*
 * Maps each reason for a refusal to the fixed word that JSON answers carry as their status, with
 * one overload for calculations and one for predictions.
 */
#include "app/status_names.h"

namespace kelmira {

QString RefusalStatus(Refusal why) {
    switch (why) {
    case Refusal::NotANumber: return "converror";
    case Refusal::OverDay: return "overday";
    case Refusal::BadDistance: return "baddistance";
    case Refusal::OverLimit: return "overlimit";
    }
    // Reached only by a value outside the enumeration, which gets a null QString.
    return {};
}

QString RefusalStatus(PredictionFault why) {
    switch (why) {
    case PredictionFault::TooShort: return "tooshort";
    case PredictionFault::TooLong: return "toolong";
    case PredictionFault::TooFast: return "toofast";
    case PredictionFault::TooSlow: return "tooslow";
    case PredictionFault::BadExponent: return "badexponent";
    }
    return {};
}

}  // namespace kelmira
