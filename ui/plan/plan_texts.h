// Every word of the race plan window, its pace band and its files, in one place (UTF-8).
#pragma once

namespace kelmira::plan_texts {

inline constexpr char kTitle[] = "レースプラン";
inline constexpr char kMenuEntry[] = "レースプラン...";
// the menu of the race file's entries, the main window's own (ui/texts.h)
inline constexpr char kRaceMenu[] = "レース";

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
inline constexpr char kGun[] = "号砲時刻";
inline constexpr char kDate[] = "日付";
inline constexpr char kHintDate[] = "号砲の日付。付けると、時刻に日付と曜日が付きます（表、帯、CSV）";
inline constexpr char kHintGun[] = "スタートの号砲が鳴る時刻";
inline constexpr char kEvery[] = "通過点";
inline constexpr char kHintEvery[] = "プランの行を置く間隔";
inline constexpr char kEvery1Km[] = "1 km";
inline constexpr char kEvery5Km[] = "5 km";
inline constexpr char kEveryMile[] = "1 マイル";
inline constexpr char kEvery10Km[] = "10 km";
inline constexpr char kEveryCutoffs[] = "関門のみ";
inline constexpr char kStrategy[] = "ペース配分";
inline constexpr char kStrategySuffix[] = " %";
// what a negative split means here, in one sentence
inline constexpr char kHintStrategy[] =
    "-2 %：後半のペースが前半より 2 % 速くなります。ゴールタイムは変わりません。";
inline constexpr char kBigNumber[] = "帯の大きな数字";
inline constexpr char kHintBigNumber[] = "ペースバンドで大きく印刷する時刻";
inline constexpr char kBigFromGun[] = "号砲からの時間";
inline constexpr char kBigTimeOfDay[] = "時刻";

// The course (コース): a GPX file whose hills the plan follows
inline constexpr char kCourseOpen[] = "コース...";
inline constexpr char kHintCourseOpen[] =
    "GPX ファイルのコースを読み込み、上り下りに合わせて区間の時間を配分します（ゴールタイムは変わりません）。"
    "ファイルをこのウィンドウにドロップしても読み込めます";
inline constexpr char kCourseDrop[] = "コースを外す";
inline constexpr char kHintCourseDrop[] = "コースを外し、平坦なコースとして計画します";
inline constexpr char kCourseLineName[] = "コース";
inline constexpr char kHintCourseLine[] =
    "読み込んだコース: 名前、実測距離とレースの距離、累積標高。記録の切れ目の飛びや、標高を強めに平滑化したときはその理由も";
inline constexpr char kCourseDialog[] = "コースを開く";
inline constexpr char kCourseFilter[] = "GPX ファイル (*.gpx);;すべてのファイル (*)";
// %1 the name, %2 "コース実測 42.48 km → 42.195 km に合わせています", %3 climb, %4 descent (m)
inline constexpr char kCourseLine[] = "コース: %1 ・ %2 ・ 累積標高 上り %3 m 下り %4 m";
// between the course line and each of its notes (a jump left out, a noisy track smoothed more)
inline constexpr char kCourseNoteSeparator[] = " ・ ";
inline constexpr char kCourseNone[] = "コース: なし（平坦として計画しています）";
inline constexpr char kCourseUnused[] = "%1 — 平坦として計画しています";

// Cut-offs
inline constexpr char kCutoffs[] = "関門";
inline constexpr char kHintCutoffList[] = "関門の一覧";
inline constexpr char kPlaceKm[] = "距離";
inline constexpr char kPlaceHalf[] = "中間点";
inline constexpr char kPlaceFinish[] = "ゴール";
inline constexpr char kHintPlace[] = "関門の場所";
inline constexpr char kHintCutoffKm[] = "関門の距離 (km)";
inline constexpr char kHintCloses[] = "関門の閉鎖時刻。号砲より前の時刻は翌日です";
inline constexpr char kNextDay[] = "翌";
inline constexpr char kHintNextDay[] = "閉鎖時刻が翌日であることを明示します";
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
