// Every word of the dialog that confirms pasted cut-offs, in one place (UTF-8). %1: QString::arg.
#pragma once

namespace kelmira::paste_texts {

// These are UTF-8 bytes in plain char arrays, so they become text through QString::fromUtf8; read
// as Latin-1, the Japanese would come out garbled.
inline constexpr char kTitle[] = "貼り付けた関門の確認";
// Needs both arguments, the gun time and then the kilometres; a marker left unfilled would show as
// it stands.
inline constexpr char kRace[] = "号砲 %1 ・ レースの距離 %2 km として読みました。";
inline constexpr char kRaceNoDistance[] = "号砲 %1 として読みました。";
inline constexpr char kHintRace[] = "翌日かどうかと経過時間は、この号砲時刻から数えています";
inline constexpr char kBare[] = "「2:20」のような時刻だけの行";
inline constexpr char kBareAuto[] = "自動";
inline constexpr char kBareClock[] = "時刻";
inline constexpr char kBareElapsed[] = "経過時間";
// With the gun at 9:00, for example, a bare 2:20 lies before it, so this promises 2:20 on the next
// day, marked for checking.
inline constexpr char kHintBareAuto[] = "号砲より前になる時刻は翌日とし、確認の印をつけます";
inline constexpr char kHintBareClock[] = "時刻だけの値を時刻 (時計の時刻) として読みます";
inline constexpr char kHintBareElapsed[] = "時刻だけの値を号砲からの経過時間として読みます";
inline constexpr char kColumnChoice[] = "時刻の列";
inline constexpr char kHintColumnChoice[] = "要項の表に時刻の列が複数あります。関門にする列を選んでください";
inline constexpr char kStartDay[] = "号砲の日";
inline constexpr char kHintStartDay[] = "要項の曜日・日付を、号砲の日から数えます";
inline constexpr char kStartDayNone[] = "指定なし";
inline constexpr char kWeekdayItem[] = "%1曜";
inline constexpr char kDateItem[] = "%1日";
inline constexpr char kTable[] = "貼り付けた行と読み方";
// Names the keys to press, so it has to change together with the dialog's key handling.
inline constexpr char kHintTable[] =
    "チェックした行を関門に加えます。スペースでチェックを切り替え、F2 で場所と時刻を直せます";
// the columns
inline constexpr char kColTake[] = "取込";
inline constexpr char kColLine[] = "貼り付けた行";
inline constexpr char kColPlace[] = "場所";
inline constexpr char kColCloses[] = "閉鎖時刻";
inline constexpr char kColFrom[] = "読み方";
inline constexpr char kColStatus[] = "状態";
// the reading and the status of a row
inline constexpr char kFromClock[] = "時刻";
inline constexpr char kFromElapsed[] = "経過時間";
inline constexpr char kRead[] = "読めた";
inline constexpr char kCorrected[] = "訂正済み";
inline constexpr char kCheck[] = "要確認: %1";
inline constexpr char kUnread[] = "読めない: %1";
inline constexpr char kNone[] = "—";
inline constexpr char kAdd[] = "追加";
inline constexpr char kHintAdd[] = "チェックした行を関門の一覧に加えます";
inline constexpr char kCancel[] = "キャンセル";
inline constexpr char kHintCancel[] = "何も加えずに閉じます";
// The break before %1 starts the inserted text on a line of its own.
inline constexpr char kSamePlace[] =
    "同じ地点の関門が二つチェックされています。どちらか一方のチェックを外してください。\n%1";
// The adjacent literals join into one string without a break between them. The examples show the
// forms to type: a distance or a named point, then the time, with 翌 for the next day.
inline constexpr char kBadRows[] =
    "次の行は関門にできません。場所と時刻 (例: 18.2km 11:20:00、中間点 翌01:00:00) を直すか、"
    "チェックを外してください。\n%1";

}  // namespace kelmira::paste_texts
