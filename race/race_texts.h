// What the race file reader and writer say when a file cannot be used (UTF-8). Each
// message names the file first, then the field: 「つくば.kelmira」: 項目「ラップ」(lap) の値 "5:00"
// は使えません（"H:MM:SS"、24 時間未満）。 %1, %2, %3: QString::arg.
#pragma once

namespace kelmira::race_texts {

// not JSON: a format a runner need not know, so the file is named for what it should be
inline constexpr char kNotJson[] = "Kelmira のレースファイルではないか、壊れています（%1行目）。";
inline constexpr char kTruncated[] = "ファイルが途中で切れています。";
inline constexpr char kNotRace[] =
    "Kelmira のレースファイルではありません（項目「形式」(format) が \"kelmira-race\" ではありません）。";
inline constexpr char kNewer[] =
    "新しい版の Kelmira で作られたファイルです（version %1。この版が読めるのは version %2 まで）。";
// A field as the messages name it: %1 its words, %2 its name in the file ("course.file")
inline constexpr char kFieldName[] = "「%1」(%2)";
// a field within another: %1 the outer one's words, %2 its own
inline constexpr char kFieldWithin[] = "%1の%2";
struct FieldWords {
    const char* field;
    const char* words;
};
inline constexpr FieldWords kFieldWords[] = {
    {"format", "形式"},
    {"version", "版"},
    {"name", "名前"},
    {"distance", "距離"},
    {"direction", "計算の向き"},
    {"lapKm", "ラップの距離"},
    {"lap", "ラップ"},
    {"goal", "ゴールタイム"},
    {"loss", "スタートロス"},
    {"gun", "号砲時刻"},
    {"date", "日付"},
    {"every", "通過点"},
    {"strategy", "ペース配分"},
    {"band", "帯の大きな数字"},
    {"cutoffs", "関門"},
    {"cutoffNames", "関門の名前"},
    {"aidStations", "エイド"},
    {"guide", "貼り付けた要項"},
    {"course", "コース"},
    {"file", "ファイル名"},
    {"gpx", "GPX"},
    {"gpxBase64", "GPX (base64)"},
    {"results", "過去の結果"},
    {"year", "年"},
    {"points", "分割点"},
    {"bands", "帯"}
};
inline constexpr char kMissing[] = "項目%1 がありません。";
// a name given twice, once with an invisible byte-order mark before it: %1 its name in the file
inline constexpr char kTwice[] = "項目(%1) が二つあります（一つは名前の前に見えない文字 U+FEFF があります）。";
// %1 the field, %2 its value as the file has it, %3 what the field takes
inline constexpr char kBadValue[] = "項目%1 の値 %2 は使えません（%3）。";
// %1 the field, %2 the course file reader's message, which names the GPX file
// the field of one cut-off: "cutoffs（3番目）"
inline constexpr char kCutoffItem[] = "%1（%2番目）";
inline constexpr char kBadCourse[] = "項目%1 のコースを読めません: %2";
// %1 the field, %2 the core's refusal of the course for the race's distance, naming the GPX file
inline constexpr char kCourseUnfit[] = "項目%1 のコースは使えません: %2";
// %1 the field; the count is kMaxRaceCutoffs
inline constexpr char kTooManyCutoffs[] = "項目%1 の関門が 1,000 を超えています。";
inline constexpr char kTooManyAidStations[] = "項目%1 のエイドが 1,000 を超えています。";
// a race the file could not hold as it is: %1 the field's message (kBadValue, …)
inline constexpr char kNotWritten[] = "書き込みません: %1";
// %1 the unknown field's name in the file
inline constexpr char kUnknownTaken[] = "項目(%1) はこの版の項目と重なります。";
// %1 the field: a course whose points were not read from its GPX bytes
inline constexpr char kCourseUnread[] = "項目%1 のコースが GPX から読まれていません。";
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
inline constexpr char kTakesStrategy[] = "-10 から 10 まで、0.5 刻みの数か \"typical\"";
inline constexpr char kTakesBand[] = "\"fromGun\" か \"timeOfDay\"";
inline constexpr char kTakesCutoffs[] = "関門の行の配列";
inline constexpr char kTakesCutoffNames[] = "関門の名前の文字列の配列 (関門の数まで)";
inline constexpr char kTakesCutoff[] = "関門の行: \"25km 12:10:00\"、\"中間点 11:40:00\"、\"50km 翌03:00:00\"";
// %1 the race's distance
inline constexpr char kTakesAidStations[] = "エイドの行の配列";
inline constexpr char kTakesAidStation[] = "エイドの行: \"50\"、\"61.2=00:05:00\"（停止 3 時間まで）";
// %1 the race's distance
inline constexpr char kTakesAidInRace[] = "レースの %1 Km の内、スタートラインから 10 m 以上でゴールより前のエイド";
inline constexpr char kTakesCutoffInRace[] = "レースの %1 Km の内、スタートラインから 10 m 以上の関門";
inline constexpr char kTakesCourse[] = "{\"file\": …, \"gpx\": …} か null";
inline constexpr char kTakesGpx[] = "項目「GPX」(gpx) か「GPX (base64)」(gpxBase64) のどちらか一つ";
inline constexpr char kTakesBase64[] = "base64 の文字列";
inline constexpr char kTakesResults[] = "{\"points\": […], \"bands\": […]} か null";
inline constexpr char kTakesYear[] = "1900 から 2099 までの年か null";
inline constexpr char kTakesPoint[] = "{\"name\": …, \"km\": 0 より大きい数} か {\"name\": …, \"half\": true}";
inline constexpr char kTakesBands[] = "帯の配列 (速い順)";
inline constexpr char kTakesResultsBand[] =
    "{\"count\": 1 以上の整数, \"fastest\"・\"median\"・\"slowest\": この順の秒, \"shares\": 分割点ごとに 0〜1 の数か null}";

}  // namespace kelmira::race_texts
