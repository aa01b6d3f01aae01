// The words of the plan window's export for the runner's watch (レース → 時計用に書き出す...), UTF-8.
#pragma once

namespace kelmira::watch_texts {

inline constexpr char kMenuEntry[] = "時計用に書き出す...";
inline constexpr char kDialogTitle[] = "時計用に書き出す";
// The &F makes Alt+F move to the format box, since QFormLayout ties a row's label to its field;
// each label in the dialog needs a letter of its own.
inline constexpr char kFormat[] = "形式(&F):";
inline constexpr char kFormatName[] = "形式";
inline constexpr char kHintFormat[] = "FIT コースはプランの時刻でバーチャルパートナーが走り、関門とゴールを知らせます";
inline constexpr char kFitCourse[] = "FIT コース（バーチャルパートナー・関門）";
inline constexpr char kFitWorkout[] = "FIT ワークアウト（区間ごとのペース）";
inline constexpr char kGpx[] = "GPX（各点に時刻）";
inline constexpr char kDate[] = "レースの日(&D):";
inline constexpr char kDateName[] = "レースの日";
inline constexpr char kHintDate[] = "号砲時刻はこの日の、このコンピュータの時間帯の時刻です";
// Qt reads MM as the month and mm as minutes, so the capitals matter.
inline constexpr char kDateFormat[] = "yyyy/MM/dd";
inline constexpr char kNoCourseNote[] = "コースがないため、FIT コースと GPX は作れません（直線のコースは時計の役に立ちません）。GPX コースを開くと選べます。";
inline constexpr char kNoPlan[] = "書き出すプランがありません。先にメインウィンドウで計算してください。";
inline constexpr char kSaveTitle[] = "時計用に書き出す";
inline constexpr char kFitFilter[] = "FIT ファイル (*.fit)";
inline constexpr char kGpxFilter[] = "GPX ファイル (*.gpx)";
inline constexpr char kDefaultName[] = "レース";
inline constexpr char kWritten[] = "%1 に書き出しました。";
// The progress box that shows this has the range 0 to 0, which Qt draws as busy without a
// percentage, so the text holds no place for a figure.
inline constexpr char kWriting[] = "時計用のファイルを書き出しています...";

}  // namespace kelmira::watch_texts
