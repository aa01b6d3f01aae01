// The results reader's Japanese texts (UTF-8): its refusals and its account of a reading.
#pragma once

namespace kelmira::results_texts {

// The 512 is typed into the text, so it changes together with kMaxResultsBytes.
inline constexpr char kTooLarge[] = "ファイルが大きすぎます (512 MB まで)";
// Ends in a colon and a space because QFile's own error text is appended.
inline constexpr char kUnopened[] = "ファイルを開けません: ";
inline constexpr char kUndecodable[] = "UTF-8 でも Shift-JIS でもない文字があります (%1行目)";
inline constexpr char kNoHeader[] =
    "見出しの行がありません: 分割点 (5km, 中間 など) とゴールの列を名付ける行が先頭の100行にありません";
inline constexpr char kNoFinish[] = "ゴールの列がありません (%1行目の見出し): ゴール, Finish などの列が要ります";
inline constexpr char kNoSplits[] = "分割点の列がありません (%1行目の見出し): 5km, 中間 などの列が要ります";
inline constexpr char kNoRowsAtAll[] = "結果の行がありません (%1行目の見出しの後)";
// %2 is one of the reasons below, so the whole reads "使える行がありません: 12行目は時間の順が逆".
inline constexpr char kNoRows[] = "使える行がありません: %1行目は%2";

// why a row is skipped, after "N行目は"
inline constexpr char kMissing[] = "ゴールか分割点の時間がない";
// These reasons stand both after "は" in kNoRows and before a colon in kSkipped, so each has to
// read well in both places.
inline constexpr char kUnreadable[] = "時間として読めない";
inline constexpr char kOutOfOrder[] = "時間の順が逆";
inline constexpr char kPastFinish[] = "ゴールより後の時間がある";
inline constexpr char kCells[] = "列が見出しより少ない";

// the account of a reading
inline constexpr char kEncoding[] = "文字コード: ";
inline constexpr char kHeaderLine[] = "見出し: %1行目";
// A head only: one of the column texts below is appended to it.
inline constexpr char kColumn[] = "列 %1「%2」: ";
inline constexpr char kSplitKm[] = "分割点 %1 km";
inline constexpr char kSplitHalf[] = "分割点 中間";
inline constexpr char kFinishNet[] = "ゴール (ネット)";
inline constexpr char kFinishGross[] = "ゴール (グロス)";
inline constexpr char kFinish[] = "ゴール";
inline constexpr char kOtherFinish[] = "使わない (ネットを使う)";
inline constexpr char kSecondFinish[] = "使わない (先のゴールの列を使う)";
inline constexpr char kUnread[] = "読まない";
inline constexpr char kNetChosen[] = "グロスとネットの両方があるので、ネットを使います";
inline constexpr char kRowsRead[] = "読んだ行: %1";
inline constexpr char kUntimed[] = "時間のない分割点: %1 (その点だけ使わない)";
// %2 arrives with its colon already added by ResultsAccount, so none is written here.
inline constexpr char kSkipped[] = "飛ばした行: %1 (%2 最初は%3行目)";
inline constexpr char kYear[] = "年: %1";
inline constexpr char kNoYear[] = "年: 不明";

}  // namespace kelmira::results_texts
