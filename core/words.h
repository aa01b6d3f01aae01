// Every word that the calculation puts in front of a user, in one place (UTF-8):
// the messages of a refused calculation, the split list and the pace band. The
// window adds its own captions and hints in ui/texts.h.
#pragma once

namespace kelmira::words {

// Messages of a refused calculation
inline constexpr char kOverDay[] = "計算値オーバー";
inline constexpr char kBadDistance[] = "正しい距離を入力してください。";
// The distance text goes between the quotes, as data.
inline constexpr char kNotANumberOpen[] = "'";
inline constexpr char kNotANumberClose[] = "' は浮動小数点数ではありません.";
// Carried by the error raised for a clock time that cannot be encoded.
inline constexpr char kTimeConvert[] = "時刻に変換できない値が渡されました";

// The split list: a 5 km line is its km right-aligned in three places, then this.
inline constexpr char kKmLineTail[] = " Km > ";
inline constexpr char kGoalLineHead[] = "ゴール > ";

// The pace band heading
inline constexpr char kBandKm[] = "Km";
inline constexpr char kBandLap[] = " LAP ";
inline constexpr char kBandGoal[] = " ゴール ";
inline constexpr char kBandLoss[] = " ロス ";
inline constexpr char kBandLossLap[] = " ロス込LAP ";
inline constexpr char kBandAverage[] = "平均 ";
inline constexpr char kBandSpeedUnit[] = "Km/h";

}  // namespace kelmira::words
