#include "core/pace_request.h"

#include <utility>

#include "core/text_to_float.h"
#include "core/words.h"

namespace kelmira {

std::variant<Calculation, Refused> Calculate(Direction direction, const PaceRequest& request) {
    const std::optional<double> distance = TextToFloat(request.distanceText);
    // the typed text is data inside the message, never part of a pattern
    if (!distance) {
        // appended, not "word + text": GCC 12 warns falsely (-Wrestrict) on inserting at the front
        std::string message = words::kNotANumberOpen;
        message += request.distanceText;
        message += words::kNotANumberClose;
        return Refused{Refusal::NotANumber, std::move(message)};
    }
    const PaceInput in{*distance, request.LapKm, request.lap, request.goal, request.loss};
    const bool forward = direction == Direction::GoalFromLap;
    PaceResult result = forward ? GoalFromLap(in) : LapFromGoal(in);
    switch (result.status) {
    case psBadDistance: return Refused{Refusal::BadDistance, words::kBadDistance};
    case psOverDay: return Refused{Refusal::OverDay, words::kOverDay};
    case psOk: break;
    }
    const TDateTime lap = forward ? TimeOfDay(request.lap) : result.time;
    const TDateTime goal = forward ? result.time : TimeOfDay(request.goal);
    return Calculation{direction, *distance, request.LapKm, lap, goal, TimeOfDay(request.loss), std::move(result)};
}

}  // namespace kelmira
