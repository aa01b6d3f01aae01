// What the course file reader says when a file cannot be used (UTF-8). Each message
// names the file first: 「tokyo.gpx」: 緯度が範囲外です（95.5、12行目）。
#pragma once

namespace kelmira::gpx_texts {

inline constexpr char kFileOpen[] = "「";
inline constexpr char kFileClose[] = "」: ";
inline constexpr char kCannotOpen[] = "ファイルを開けません。";
inline constexpr char kNotAFile[] = "通常のファイルではないため読み込みません。";
inline constexpr char kFolderNotFile[] = "ファイルではなくフォルダのため読み込みません。";
// why a file could not be used (gpx/file_fault.h), in place of the operating system's English
inline constexpr char kFaultMissing[] = "ファイルがありません";
inline constexpr char kFaultFolder[] = "ファイルではなくフォルダです";
inline constexpr char kFaultNoFolder[] = "保存先のフォルダがありません";
inline constexpr char kFaultNoRead[] = "読み込みが許可されていません";
inline constexpr char kFaultNoWrite[] = "書き込みが許可されていません";
inline constexpr char kFaultOpen[] = "ファイルを開けません";
inline constexpr char kFaultRead[] = "読み込みの途中で失敗しました";
inline constexpr char kFaultWrite[] = "書き込みの途中で失敗しました。ディスクの空きが足りないかもしれません";
inline constexpr char kFaultResource[] = "ディスクの空きか、開けるファイルの数が足りません";
inline constexpr char kFaultRename[] = "一時ファイルを元のファイルと置き換えられませんでした";
inline constexpr char kFaultTimeOut[] = "時間内に終わりませんでした";
inline constexpr char kTooBig[] = "ファイルが 64 MiB を超えています。";
inline constexpr char kNotXml[] = "コースのファイル（GPX）ではないか、壊れています";
inline constexpr char kTruncated[] = "ファイルが途中で切れています。";
inline constexpr char kNotGpx[] = "GPXファイルではありません。";
inline constexpr char kEntities[] = "DOCTYPE に実体（ENTITY）の定義があるため読み込みません。";
inline constexpr char kNoPoints[] = "コースの地点（trkpt / rtept）がありません。";
inline constexpr char kOnePoint[] = "コースの地点が1つしかありません。";
inline constexpr char kTooManyPoints[] = "コースの地点が 1,000,000 を超えています。";
inline constexpr char kLatitude[] = "緯度が -90〜90 の範囲外です";
inline constexpr char kLongitude[] = "経度が -180〜180 の範囲外です";
inline constexpr char kElevation[] = "標高が -100000〜100000 m の範囲外です";
inline constexpr char kBadNumber[] = "数値として読めない値があります";
// "（12行目）" and "（95.5、12行目）"
inline constexpr char kLineOpen[] = "（";
inline constexpr char kLineSeparator[] = "、";
inline constexpr char kLineTail[] = "行目）。";

}  // namespace kelmira::gpx_texts
