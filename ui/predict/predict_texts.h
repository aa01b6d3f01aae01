// Every word of the prediction window, in one place (UTF-8). The table's headings, its
// distances and the range messages are the core's (core/words.h).
#pragma once

namespace kelmira::predict_texts {

inline constexpr char kTitle[] = "記録から予測";
inline constexpr char kMenuEntry[] = "記録から予測...";

// The recent race
inline constexpr char kRecent[] = "直近のレース";
inline constexpr char kDistance[] = "距離";
inline constexpr char kKm[] = "Km";
inline constexpr char kTime[] = "タイム";
inline constexpr char kExponent[] = "Riegel の k";
inline constexpr char kHintPreset[] = "直近のレースの距離を選択します";
inline constexpr char kHintDistance[] = "（手入力）を選択して、直近のレースの距離を入力します";
inline constexpr char kHintTime[] = "直近のレースのタイム";
inline constexpr char kHintExponent[] = "Riegel の疲労係数 k (1.00〜1.20)。大きいほど長い距離の予測が遅くなります";

// The table and what goes to the main window
inline constexpr char kModel[] = "目標に使う予測";
inline constexpr char kRiegel[] = "Riegel";
inline constexpr char kVdot[] = "VDOT";
inline constexpr char kHintRiegel[] = "Riegel の式の予測を目標に使います";
inline constexpr char kHintVdot[] = "VDOT の予測を目標に使います";
inline constexpr char kVdotValue[] = "VDOT %1";
inline constexpr char kHintVdotValue[] = "直近のレースから求めた VDOT";
inline constexpr char kTable[] = "予測";
inline constexpr char kHintTable[] = "各距離の予測タイムと 1Km あたりのペース。行を選んで「目標に使う」、Ctrl+C で表をコピーします";
inline constexpr char kUse[] = "目標に使う";
inline constexpr char kHintUse[] = "選んだ行の距離と、予測タイムにスタートロスを足したゴールタイムをメインウィンドウに入れ、≪ で計算します";
inline constexpr char kHintNote[] = "予測についての注意";
// under the table, always: what the times are, and what goes to the main window
inline constexpr char kEstimate[] = "予測タイムは秒に丸めた目安です。";
inline constexpr char kGoalWithLoss[] =
    "予測タイムは走る時間 (ネットタイム) です。「目標に使う」はメインウィンドウのスタートロスを足してゴールタイムにします。";

}  // namespace kelmira::predict_texts
