// Every word of the race plan window, its pace band and its files, in one place (UTF-8).
#pragma once

#include "race/race_words.h"

namespace kelmira::plan_texts {

inline constexpr char kTitle[] = "レースプラン";
inline constexpr char kMenuEntry[] = "レースプラン...";
// the menu of the race file's entries, the main window's own (ui/texts.h)
// Alt+R opens it, as Japanese programs mark a menu's key after its name
inline constexpr char kRaceMenu[] = "レース(&R)";

// The plan's own race, which may run past a day
inline constexpr char kRaceDistance[] = "距離 (km)";
inline constexpr char kHintRaceDistance[] = "レースの距離 (km)。1000 km まで";
inline constexpr char kRaceGoal[] = "目標タイム";
inline constexpr char kHintRaceGoal[] =
    "号砲からゴールまでの時間。24 時間を超えるレースは 28:30:00 のように書きます（239:59:59 まで）";
inline constexpr char kRacePace[] = "ペース (/km)";
inline constexpr char kHintRacePace[] = "1 km あたりのペース（59:59 まで）。変えると目標タイムを計算します";
inline constexpr char kRaceLoss[] = "スタートロス";
inline constexpr char kHintRaceLoss[] = "号砲からスタートラインを越えるまでの時間";
// %1 the text typed
inline constexpr char kGoalRefused[] = "'%1' は目標タイムになりません。H:MM:SS で 239:59:59 までです。";
inline constexpr char kPaceRefused[] = "'%1' はペースになりません。M:SS で 1 km 59:59 までです。";
inline constexpr char kLossRefused[] = "'%1' はスタートロスになりません。H:MM:SS で 239:59:59 までです。";

// Settings
inline constexpr auto& kGun = race_words::kGun;
inline constexpr char kDate[] = "日付";
inline constexpr char kHintDate[] = "号砲の日付。付けると、時刻に日付と曜日が付きます（表、帯、CSV）";
inline constexpr char kHintGun[] = "スタートの号砲が鳴る時刻";
inline constexpr auto& kEvery = race_words::kEvery;
inline constexpr char kHintEvery[] = "プランの行を置く間隔";
inline constexpr auto& kEvery1Km = race_words::kEvery1Km;
inline constexpr auto& kEvery5Km = race_words::kEvery5Km;
inline constexpr auto& kEveryMile = race_words::kEveryMile;
inline constexpr auto& kEvery10Km = race_words::kEvery10Km;
inline constexpr auto& kEveryCutoffs = race_words::kEveryCutoffs;
inline constexpr auto& kStrategy = race_words::kStrategy;
inline constexpr auto& kStrategySuffix = race_words::kStrategySuffix;
// what a negative split means here, in one sentence
inline constexpr char kHintStrategy[] =
    "-2 %：後半のペースが前半より 2 % 速くなります。ゴールタイムは変わりません。";
inline constexpr char kTypical[] = "実績型";
inline constexpr char kHintTypical[] =
    "実際の完走者のように配分します: 後半ほど遅く（ゴールの遅い人ほど）、トレイルでは登りを歩きます。"
    "ゴールタイムは変わりません";
inline constexpr char kAidStations[] = "エイド";
inline constexpr char kHintAidStations[] =
    "エイドの距離と停止時間 (分:秒)。カンマで区切ります: 15, 33.3=3:00。停止時間がなければ距離からの既定値。"
    "実績型で止まり、関門もエイドとして数えます。関門は到着時刻で判定します";
inline constexpr char kAidPlaceholder[] = "15, 33.3=3:00";
// %1 the items as typed
inline constexpr char kAidUnread[] = "読めないため使っていないエイド: %1";
// %1 the aid stations
inline constexpr char kAidLeftOut[] = "レースの距離の外にあるため使っていないエイド: %1";
inline constexpr auto& kBigNumber = race_words::kBigNumber;
inline constexpr char kHintBigNumber[] = "ペースバンドで大きく印刷する時刻";
inline constexpr auto& kBigFromGun = race_words::kBigFromGun;
inline constexpr auto& kBigTimeOfDay = race_words::kBigTimeOfDay;

// Past results (過去の結果): the shares of the finishers near the goal at each split point
inline constexpr char kResultsLoad[] = "結果を読み込む...";
inline constexpr char kHintResultsLoad[] = "大会の過去の結果 (CSV・TSV・貼り付け) を読み込み、目標に近い完走者の配分で計画します";
inline constexpr auto& kResultsStrategy = race_words::kResultsStrategy;
inline constexpr char kHintResultsStrategy[] = "目標の±5〜30% の完走者 20 人以上の、各分割点での割合 (中央値) で計画します";
inline constexpr char kResultsNone[] = "過去の結果: なし";
inline constexpr char kResultsOff[] = "使っていません";
inline constexpr char kResultsNoGoal[] = "過去の結果: 計算の後に、その目標で選びます";
inline constexpr char kResultsLineName[] = "過去の結果の行";
inline constexpr char kHintResultsLine[] = "プランが基づく完走者の人数と完走タイムの範囲";
// the dialog
inline constexpr char kResultsTitle[] = "過去の結果を読み込む";
inline constexpr char kResultsFile[] = "ファイルを開く...";
inline constexpr char kHintResultsFile[] = "結果のファイル (CSV・TSV、UTF-8 か Shift-JIS)";
inline constexpr char kResultsPaste[] = "貼り付け";
inline constexpr char kHintResultsPaste[] = "結果のページからコピーした表を読みます";
inline constexpr char kResultsNothing[] = "まだ何も読んでいません";
inline constexpr char kResultsPasted[] = "貼り付けた表";
inline constexpr char kResultsSourceName[] = "読んだもの";
inline constexpr char kResultsAccountName[] = "読み方";
inline constexpr char kHintResultsAccount[] = "各列の読み方、読んだ行と飛ばした行";
inline constexpr char kResultsUse[] = "使う";
inline constexpr char kResultsCancel[] = "キャンセル";
inline constexpr char kResultsFilter[] = "結果 (*.csv *.tsv *.txt);;すべてのファイル (*)";
// %1 the file's name, %2 the system's reason
inline constexpr char kResultsUnopened[] = "「%1」を開けません: %2";

// The course (コース): a GPX file whose hills the plan follows
inline constexpr char kCourseOpen[] = "コース...";
inline constexpr char kHintCourseOpen[] =
    "GPX ファイルのコースを読み込み、上り下りに合わせて区間の時間を配分します（ゴールタイムは変わりません）。"
    "ファイルをこのウィンドウにドロップしても読み込めます";
inline constexpr char kCourseDrop[] = "コースを外す";
inline constexpr char kHintCourseDrop[] = "コースを外し、平坦なコースとして計画します";
inline constexpr auto& kCourseLineName = race_words::kCourseLineName;
inline constexpr char kHintCourseLine[] =
    "読み込んだコース: 名前、実測距離とレースの距離、累積標高。記録の切れ目の飛びや、標高を強めに平滑化したときはその理由も";
inline constexpr char kCourseDialog[] = "コースを開く";
inline constexpr char kCourseFilter[] = "GPX ファイル (*.gpx);;すべてのファイル (*)";
// %1 the name, %2 "コース実測 42.48 km → 42.195 km に合わせています", %3 climb, %4 descent (m)
inline constexpr char kCourseLine[] = "コース: %1 ・ %2 ・ 累積標高 上り %3 m 下り %4 m";
// between the course line and each of its notes (a jump left out, a noisy track smoothed more)
inline constexpr char kCourseNoteSeparator[] = " ・ ";
inline constexpr char kCourseNone[] = "コース: なし（平坦として計画しています）";
// while a large course file is read (after half a second): how far, in per cent
inline constexpr char kCourseReading[] = "コースを読み込んでいます… %1%";
inline constexpr char kCourseUnused[] = "%1 — 平坦として計画しています";

// Cut-offs
inline constexpr auto& kCutoffs = race_words::kCutoffs;
inline constexpr char kHintCutoffList[] = "関門の一覧";
inline constexpr char kPlaceKm[] = "距離";
inline constexpr char kPlaceHalf[] = "中間点";
inline constexpr char kPlaceFinish[] = "ゴール";
inline constexpr char kHintPlace[] = "関門の場所";
inline constexpr char kHintCutoffKm[] = "関門の距離 (km)";
inline constexpr char kHintCloses[] = "関門の閉鎖時刻。号砲より前の時刻は翌日です";
inline constexpr char kHintCutoffDay[] =
    "閉鎖時刻の日。号砲の日のままなら号砲より前の時刻は翌日です。翌、翌々、4日目 以降を明示できます";
inline constexpr char kGunDay[] = "号砲の日";
inline constexpr char kHintCutoffName[] = "関門の名前（任意。例: 県庁前交差点）";
inline constexpr char kCutoffNamePlaceholder[] = "名前（任意）";
inline constexpr char kAdd[] = "追加";
inline constexpr char kHintAdd[] = "入力した関門を一覧に加えます";
inline constexpr char kEdit[] = "変更";
inline constexpr char kHintEdit[] = "選んだ関門を入力した内容に置き換えます";
inline constexpr char kRemove[] = "削除";
inline constexpr char kHintRemove[] = "選んだ関門を一覧から外します";
inline constexpr char kPaste[] = "貼り付け";
inline constexpr char kHintPaste[] = "クリップボードの大会要項の関門（表・文・行）を読み、各行の読み方を確認する一覧を開きます";
inline constexpr char kKmUnit[] = " km";

// The plan
inline constexpr char kHintTable[] = "レースプラン。Ctrl+C で選んだ行（選択がなければ全行）をコピーします";
inline constexpr char kHintChart[] =
    "号砲からの時間と距離のグラフ。赤い印は間に合わない関門です。コースがあれば標高を塗りつぶしで示します（右の軸、m）";
// the required pace's column: a flat figure, whatever the course
inline constexpr char kHintRequired[] =
    "関門に間に合う、スタートラインから一定のペース。コースの上り下りは考えない平坦な値です";
inline constexpr char kChartName[] = "プランのグラフ";
inline constexpr char kHintSummary[] = "プランのまとめ";
inline constexpr char kNoPlan[] = "メインウィンドウで ≫ か ≪ を計算するとプランが表示されます。";
inline constexpr char kSaveCsv[] = "CSV保存...";
inline constexpr char kHintSaveCsv[] = "プランを CSV ファイルに保存します";
inline constexpr char kPrint[] = "印刷...";
inline constexpr char kHintPrint[] = "ペースバンドの印刷プレビューを開きます";
inline constexpr char kSavePdf[] = "PDF保存...";
inline constexpr char kHintSavePdf[] = "ペースバンドを PDF ファイルに保存します";

// Summary: net time, pace, speed, loss, finish from the gun, finish time of day
inline constexpr char kSummary[] = "ネットタイム %1 ・ 平均 %2/km ・ %3 km/h ・ ロス %4 ・ 号砲から %5 ・ ゴール時刻 %6";

// %1 how many cut-offs the plan misses, %2 the first one's place, %3 by how much
inline constexpr char kMissed[] = "間に合わない関門: %1 か所 (最初は %2、%3 遅れ)";
// the chart's axes: the time counted from the gun, in hours, not a time of day
inline constexpr char kChartTimeAxis[] = "号砲から";
inline constexpr char kChartHours[] = "%1時間";
inline constexpr char kChartDistanceAxis[] = "距離";

inline constexpr char kLeftOut[] = "レースの距離の外にあるため使っていない関門: %1";

// Files and messages
inline constexpr char kCsvFilter[] = "CSV ファイル (*.csv)";
inline constexpr char kPdfFilter[] = "PDF ファイル (*.pdf)";
inline constexpr char kCsvName[] = "レースプラン.csv";
inline constexpr char kPdfName[] = "ペースバンド.pdf";
inline constexpr char kSaveFailed[] = "%1 に保存できませんでした。\n%2\n元のファイルはそのままです。";
// one cut-off a place: %1 the lines "old → new"
inline constexpr char kCutoffReplaced[] = "同じ地点の関門を置き換えました。\n%1";
inline constexpr char kCutoffReplacedLine[] = "%1 → %2";
inline constexpr char kNoCutoffLines[] = "クリップボードに関門の行がありません。";
inline constexpr char kCutoffBeyond[] = "この関門はレースの距離 (%1 km) の外にあります。";
inline constexpr char kCutoffNearStart[] = "この関門はスタートラインから 10 m 未満です。関門は 10 m 以上先にしてください。";

// The band
inline constexpr char kBandFromGun[] = "号砲から";
inline constexpr char kBandTimeOfDay[] = "時刻";
inline constexpr char kBandStrip[] = "%1/%2";
inline constexpr char kBandGoal[] = "ゴール %1";
// a hilly segment beside its place: "↑85m", "↓40m"
inline constexpr char kBandClimb[] = "↑%1m";
inline constexpr char kBandDescent[] = "↓%1m";
inline constexpr char kBandSize[] = "帯の大きさ: 幅 %1 mm × 長さ %2 mm（トンボの内側）";
inline constexpr char kBandPrint100[] =
    "100 %（実際のサイズ）で印刷してください。「用紙に合わせる」などの拡大・縮小はしないでください。";

}  // namespace kelmira::plan_texts
