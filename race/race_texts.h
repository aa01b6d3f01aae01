// What the race file reader and writer say when a file cannot be used (UTF-8). Each
// message names the file first, then the field: 「つくば.kelmira」: 項目 lap の値 "5:00"
// は使えません（"H:MM:SS"、24 時間未満）。 %1, %2, %3: QString::arg.
#pragma once

namespace kelmira::race_texts {

// not JSON: a format a runner need not know, so the file is named for what it should be
inline constexpr char kNotJson[] = "Kelmira のレースファイルではないか、壊れています（%1行目）。";
inline constexpr char kTruncated[] = "ファイルが途中で切れています。";
inline constexpr char kNotRace[] = "Kelmira のレースファイルではありません（項目 format が \"kelmira-race\" ではありません）。";
inline constexpr char kNewer[] =
    "新しい版の Kelmira で作られたファイルです（version %1。この版が読めるのは version %2 まで）。";
inline constexpr char kMissing[] = "項目 %1 がありません。";
// %1 the field, %2 its value as the file has it, %3 what the field takes
inline constexpr char kBadValue[] = "項目 %1 の値 %2 は使えません（%3）。";
// %1 the field, %2 the course file reader's message, which names the GPX file
// the field of one cut-off: "cutoffs（3番目）"
inline constexpr char kCutoffItem[] = "%1（%2番目）";
inline constexpr char kBadCourse[] = "項目 %1 のコースを読めません: %2";
// %1 the field, %2 the core's refusal of the course for the race's distance, naming the GPX file
inline constexpr char kCourseUnfit[] = "項目 %1 のコースは使えません: %2";
inline constexpr char kCannotWrite[] = "書き込めません（%1）。";
inline constexpr char kTooBigToWrite[] = "ファイルが 64 MiB を超えるため書き込みません。";

// What each field takes, said after its value in kBadValue.
inline constexpr char kTakesVersion[] = "1 以上の整数";
inline constexpr char kTakesText[] = "文字列";
inline constexpr char kTakesTextOrNull[] = "文字列か null";
inline constexpr char kTakesDistance[] = "0 より大きい距離 (Km) の文字列: \"42.195\"";
inline constexpr char kTakesDirection[] = "\"goalFromLap\" か \"lapFromGoal\"";
inline constexpr char kTakesLapKm[] = "1 か 5";
inline constexpr char kTakesDuration[] = "\"H:MM:SS\"、239:59:59 まで";
inline constexpr char kTakesTimeOfDay[] = "時刻 \"HH:MM:SS\"";
inline constexpr char kTakesDate[] = "日付 \"YYYY-MM-DD\" か null";
inline constexpr char kTakesEvery[] = "\"1\"、\"5\"、\"10\"、\"mile\"、\"cutoffs\"";
inline constexpr char kTakesStrategy[] = "-10 から 10 まで、0.5 刻みの数";
inline constexpr char kTakesBand[] = "\"fromGun\" か \"timeOfDay\"";
inline constexpr char kTakesCutoffs[] = "関門の行の配列";
inline constexpr char kTakesCutoff[] = "関門の行: \"25km 12:10:00\"、\"中間点 11:40:00\"、\"50km 翌03:00:00\"";
// %1 the race's distance
inline constexpr char kTakesCutoffInRace[] = "レースの %1 Km の内、スタートラインから 10 m 以上の関門";
inline constexpr char kTakesCourse[] = "{\"file\": …, \"gpx\": …} か null";
inline constexpr char kTakesGpx[] = "項目 gpx か gpxBase64 のどちらか一つ";
inline constexpr char kTakesBase64[] = "base64 の文字列";

}  // namespace kelmira::race_texts
