// The words that the windows and the command line both say (UTF-8): what the windows call
// each of a race's fields, which `kelmira race show` lists under the same names, and the
// program's version line and its message for a value that is not a number. The windows'
// texts headers (ui/texts.h, ui/plan/plan_texts.h) name them as their own.
#pragma once

namespace kelmira::race_words {

// the main window
inline constexpr char kDistanceGroup[] = "距離";
inline constexpr char kKm[] = "Km";
inline constexpr char kForward[] = "≫";
inline constexpr char kReverse[] = "≪";
inline constexpr char kHintForward[] = "ラップタイムからゴールタイムの算出";
inline constexpr char kHintReverse[] = "ゴールタイムからラップタイムの算出";
inline constexpr char kLap[] = "LAP";
inline constexpr char kPer5Km[] = "/5Km";
inline constexpr char kPerKm[] = "/1Km";
inline constexpr char kGoalTime[] = "ゴールタイム";
inline constexpr char kStartLoss[] = "スタートロス";

// the plan window
inline constexpr char kGun[] = "号砲時刻";
inline constexpr char kEvery[] = "通過点";
inline constexpr char kEvery1Km[] = "1 km";
inline constexpr char kEvery5Km[] = "5 km";
inline constexpr char kEveryMile[] = "1 マイル";
inline constexpr char kEvery10Km[] = "10 km";
inline constexpr char kEveryCutoffs[] = "関門のみ";
inline constexpr char kStrategy[] = "ペース配分";
inline constexpr char kStrategySuffix[] = " %";
// the strategy that plans from a race's past results
inline constexpr char kResultsStrategy[] = "過去の結果";
inline constexpr char kBigNumber[] = "帯の大きな数字";
inline constexpr char kBigTimeOfDay[] = "時刻";
inline constexpr char kBigFromGun[] = "号砲からの時間";
inline constexpr char kCutoffs[] = "関門";
inline constexpr char kCourseLineName[] = "コース";

// the program
inline constexpr char kVersionHead[] = "Kelmira Version ";  // then build::kShortVersion: "Kelmira Version 1.1"
inline constexpr char kBadValue[] = "正しい値を入れてください。";

}  // namespace kelmira::race_words
