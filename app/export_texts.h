// The words of `kelmira export`, UTF-8.
#pragma once

namespace kelmira::export_texts {

// Holds the Japanese texts of the export command: the help is printed as it stands, and the
// messages fill in their numbered placeholders where they have any.
inline constexpr char kHelp[] = R"(使い方:
  kelmira export FILE --race RACE.kelmira [--format fit|gpx] [--workout] [--date YYYY-MM-DD]
                 [--name NAME] [plan のオプション]

レースのプランを時計用のファイルに書き出します。
  --format fit   FIT コース (既定): コースの各点にプランの時刻 (バーチャルパートナー)、
                 関門・エイド・ゴールをコースポイントに。コースが必要です。コースの
                 ないレースは FIT ワークアウトとして書き出し、そのことを示します
  --format gpx   各点に時刻のある GPX トラック。関門・エイド・ゴールはウェイポイント。コースが必要です
  --workout      FIT ワークアウト: プランの区間ごとに一つのステップ、そのペースが目標
  --date DATE    レースの日 (YYYY-MM-DD)。既定はレースファイルの日付、なければ今日。号砲時刻はこの日のこのコンピュータの時間帯で
  --name NAME    時計に出る名前。既定はレースの名前
  plan のオプション (--lap, --goal, --start, --split, --cutoff, --course …) はレースファイルの値に代わります

時計の上限 (10,000 点) を超えるコースは、関門とプランの各行の位置を動かさずに間引き、
標準エラーに示します。区間が 50 を超えるワークアウトは、ペースの近い隣の区間をまとめて
50 ステップにし、名前が FIT の欄に収まらないときは切って、それぞれ示します。
)";
inline constexpr char kWorkoutNotGpx[] = "--workout は FIT の形式です (--format gpx とは使えません)";
// Joined directly onto the no-course message to form one note, so it has to read on from that
// sentence.
inline constexpr char kWorkoutInstead[] = "FIT ワークアウトとして書き出しました。";
// %1 is the path and %2 the file's error text.
inline constexpr char kCannotWrite[] = "「%1」に書き込めません: %2";

}  // namespace kelmira::export_texts
