// One calculation as a user asks for it: the distance as typed, the lap unit and
// the three times, through conversion, calculator and outcome to either the
// result or the message to show. The window and the command line both go this way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/clock_time.h"
#include "core/pace_calculator.h"

namespace kelmira {

// Which way the calculation runs: "≫" finds the goal, "≪" the lap.
enum class Direction { GoalFromLap, LapFromGoal };

struct PaceRequest {
    std::string_view distanceText;  // as typed: " 42.195 ", "1e2"
    std::uint16_t LapKm = 1;
    TDateTime lap;
    TDateTime goal;
    TDateTime loss;
};

// A successful calculation and what it was made from. lap and goal are the
// times as they stand after it: the result takes the place of the one computed.
struct Calculation {
    Direction direction = Direction::GoalFromLap;
    double distance = 0.0;
    std::uint16_t LapKm = 1;
    TDateTime lap;
    TDateTime goal;
    TDateTime loss;
    PaceResult result;
};

// Why a calculation was refused, and the message that says so.
enum class Refusal {
    NotANumber,   // the distance text is no number; the message quotes it
    OverDay,      // "計算値オーバー"
    BadDistance,  // "正しい距離を入力してください。"
    OverLimit,    // past what the plan takes (core/plan_race.h); the message names the limit
};
struct Refused {
    Refusal why = Refusal::NotANumber;
    std::string message;
};

// Runs one calculation: "abc" -> Refused{NotANumber, "'abc' は浮動小数点数ではありません."};
// "42.195" with a 00:05:00 lap going GoalFromLap -> a Calculation whose goal is 03:30:58.
std::variant<Calculation, Refused> Calculate(Direction direction, const PaceRequest& request);

}  // namespace kelmira
