// The words of the watch files (FIT course and workout, timed GPX) and of what their
// writing tells the runner, UTF-8.
#pragma once

namespace kelmira::watch_words {

// course points: 「第3関門 15km」, 「エイド 33.3km」, 「ゴール」
inline constexpr char kCutoffHead[] = "第";
inline constexpr char kCutoffTail[] = "関門 ";
inline constexpr char kKm[] = "km";
inline constexpr char kAidHead[] = "エイド ";
inline constexpr char kFinish[] = "ゴール";
inline constexpr char kStart[] = "スタート";

// notes on what was done to fit the format
inline constexpr char kThinnedHead[] = "コースの点 ";
inline constexpr char kThinnedMiddle[] = " を時計の上限 ";
inline constexpr char kThinnedTail[] = " に間引きました（関門・エイドとプランの各行の位置は動かしていません）。";
inline constexpr char kNameCutHead[] = "名前「";
inline constexpr char kNameCutMiddle[] = "」は FIT の欄（";
inline constexpr char kNameCutMiddle2[] = " バイト）に収まらないため「";
inline constexpr char kNameCutTail[] = "」に切りました。";
inline constexpr char kStepsMergedHead[] = "プランの区間 ";
inline constexpr char kStepsMergedMiddle[] = " をワークアウトの上限 ";
inline constexpr char kStepsMergedTail[] =
    " ステップに減らしました（ペースの近い隣どうしの区間を、時間を変えずに一つにしました）。";
inline constexpr char kAltitudeOff[] = "FIT の高度の範囲（-500〜12,607 m）を外れる点は高度なしで書きました。";

// refusals
inline constexpr char kNoPlan[] = "書き出すプランがありません。";
inline constexpr char kNoCourse[] =
    "コースがないため FIT コースは作れません（直線のコースは時計の役に立ちません）。GPX コースを開くか、FIT ワークアウトとして書き出してください。";
inline constexpr char kTimeOutOfRange[] =
    "FIT の時刻（1998年〜2126年の秒）に収まらない日時です。レースの日付と号砲時刻を確かめてください。";
inline constexpr char kGpxNoCourse[] = "コースがないため時刻付き GPX は作れません。GPX コースを開いてください。";

}  // namespace kelmira::watch_words
