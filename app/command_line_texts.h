// Every word the command line speaks beyond the calculation's (core/words.h) and the
// window's (ui/texts.h), in one place (UTF-8). %1, %2: QString::arg.
#pragma once

namespace kelmira::cli {

inline constexpr char kHelp[] = R"(使い方:
  kelmira                                ウィンドウを開きます
  kelmira goal DISTANCE LAP [オプション]    ラップタイムからゴールタイム (≫)
  kelmira lap  DISTANCE GOAL [オプション]   ゴールタイムからラップタイム (≪)
  kelmira plan DISTANCE (--lap TIME | --goal TIME) [オプション]
  kelmira plan --race FILE [DISTANCE] [オプション]
                                         レースプラン: 通過時刻、関門までの余裕
  kelmira race new NAME DISTANCE (--lap TIME | --goal TIME) [オプション] -o FILE
                                         レースファイル (.kelmira) を作ります
  kelmira race show FILE [--format text|json]
                                         レースファイルの中身を表示します
  kelmira predict DISTANCE TIME [オプション]
                                         記録から予測: 直近のレースから各距離のタイム
  kelmira cutoffs FILE [オプション]      大会要項の関門: 各行の読み方
  kelmira export FILE --race RACE.kelmira [--format fit|gpx] [--workout] [--date YYYY-MM-DD]
                                         時計用に書き出します: FIT コース・ワークアウト、時刻付き GPX
                                         (kelmira export --help で詳しく)
  kelmira results FILE [--goal TIME] [--race RACE.kelmira]
                                         過去の結果 (CSV・TSV・貼り付け) の読み方と、
                                         目標に近い完走者の各分割点の割合
                                         (--race: 見出しの関門の名前をそのレースの関門で読みます)
  kelmira --help | --version

  DISTANCE  距離 (Km)。ウィンドウの距離欄と同じ読み方です: 42.195, 21.0975, 1e2
  TIME      H:MM:SS、1時間未満は MM:SS も可 ("25:30" は 25分30秒)
            plan と race new では 24 時間を超えても可、239:59:59 まで ("28:30:00")
            predict の TIME (直近のレースのタイム) は 24 時間を超えても可

goal・lap・plan のオプション:
  --per5              ラップを 5Km あたりとします (/5Km)。既定は 1Km あたり
  --loss TIME         スタートロス: 号砲からスタートラインまで。既定 0:00
  --format FORMAT     text (既定): ウィンドウの Ctrl+C と同じペース表
                      json: 結果を JSON で。plan では tsv と csv も

plan のオプション:
  --race FILE         レースファイル (.kelmira) のレースを計画します。DISTANCE と
                      --lap・--goal は省けます。指定したオプションはファイルの値に代わります。
                      --cutoff か --cutoffs-file があれば、ファイルの関門は使いません
  --lap TIME          ラップタイムから算出します (≫)
  --goal TIME         ゴールタイムから算出します (≪)
  --start TIME        号砲時刻 H:MM か H:MM:SS (20:00 は午後8時)。既定 9:00:00
  --every 1|5|10|mile|cutoffs  通過地点の間隔。既定 5 (Km)、cutoffs は関門とゴールだけ
  --date YYYY-MM-DD   号砲の日付。時刻に日付と曜日が付きます
  --split PERCENT     後半のペースを前半より何 % 遅くするか。-10〜10、0.5 刻み。既定 0
                      typical: 実績型 (実際の完走者の配分: 後半の失速、トレイルの登り)
  --cutoff KM=TIME    関門: 距離か 中間点・ゴール と、閉鎖時刻。何度でも指定できます
                      例: 25=12:10  中間点=11:40  ゴール=15:10  50=翌3:00  "80=+1 5:30"
  --aid KM[=STOP]     エイド: 距離と停止時間 (M:SS)。停止時間がなければレースの距離からの既定値。
                      実績型 (--split typical) で止まります。関門もエイドとして数えます。何度でも
  --cutoffs-file FILE 大会要項から貼り付けた関門の行のファイル (- は標準入力)。
                      read と check の関門をとり、check の行は理由とともに、
                      unread の行も標準エラーに示します。読めないファイルは終了コード 1
  --start-day DAY     号砲の日 (土曜, 13日, 5/3): 要項の曜日・日付をこの日から数えます
  --time-column N     要項の表に時刻の列が複数あるとき、左から N 番目 (1〜) をとります。
                      既定は右端
                      同じ地点の関門が二つあれば、後の指定 (--cutoffs-file は
                      --cutoff の後) が前のものに置き換わり、標準エラーに示します
  --course FILE       コース (GPX) の上り下りで各区間の時間を配分します。ゴールは変わりません。
                      表に 標高・上り・下り (m) の列が加わります。読めないファイルは終了コード 1
  --results FILE      過去の結果のファイル: 目標の±5〜30% の完走者 (20人以上) の各分割点での
                      ゴールタイムの割合 (中央値) で計画します。分割点の間はコースで配分します。
                      足りなければそう示し、--split の配分を使います。race new はファイルに
                      完走タイムの帯ごとの割合と人数だけを入れます (氏名や行は入れません)

race new のオプション: plan と同じ (--race と --format はなし)。関門とコースも
                      ファイルに入ります。計算したラップかゴールも書き込みます
  -o, --output FILE   書き出すレースファイル。あれば置き換えます

race show のオプション:
  --format FORMAT     text (既定): 1行に1項目
                      json: ファイルの項目 (コースは名前・地点数・バイト数)

cutoffs のオプション:
  --start H:MM[:SS]   号砲時刻。既定 9:00:00
  --distance KM       レースの距離。これを超える距離は関門の場所とせず、
                      ほかの距離の種目の行は読みません
  --start-day DAY     号砲の日 (土曜, 13日, 5/3)
  --time-column N     時刻の列が複数あるとき、左から N 番目 (1〜) をとります
  --format FORMAT     text (既定): 1行に1項目、最後に件数
                      json: {"lines": [...], "summary": {...}}
                      状態: read 読めた、check 推測あり (確認を)、
                      unread 読めない、none 見出し・空行・注記

results のオプション:
  --goal TIME         この完走タイムの計画が基づく完走者と、各分割点の割合を示します
  --format FORMAT     text (既定)、json

predict のオプション:
  --to KM             予測する距離 (Km、0 より大)。何度でも指定できます
                      既定は 5, 10, ハーフ, フル, 50, 100
  --exponent K        Riegel の指数 k。1.00〜1.20 の数。既定 1.06
  --format FORMAT     text (既定)、tsv、json
                      直近のレースは 1.5〜100 Km、ペース 2:30〜15:00/Km。
                      VDOT はフルまで。予測は秒に丸めた目安です

  -h, --help          この使い方を表示します
  -v, --version       バージョンを表示します

終了コード: 0 結果あり、1 計算できない・使えないファイル (理由は標準エラーに)、2 引数の誤り
          cutoffs: 0 読めた (読めない行、check の行があっても)、1 一つも読めない
                   か、ファイルを読めない、2 引数の誤り
負の距離は -- の後に書きます: kelmira goal -- -5 5:00
)";

// A usage error: the line that says what is wrong, then this one.
inline constexpr char kUsageHint[] = "使い方は kelmira --help で表示します。";
inline constexpr char kUnknownOption[] = "知らないオプションです: %1";
inline constexpr char kMissingValue[] = "%1 の値がありません";
inline constexpr char kUnexpectedValue[] = "%1 は値をとりません: %2";
inline constexpr char kMissingArgument[] = "%1 がありません";
inline constexpr char kExtraArgument[] = "余分な引数です: %1";
// %1 the word; %2 the commands nearest it, as "goal" or "plan か race"
inline constexpr char kUnknownCommand[] = "知らないコマンドです: %1 (コマンドは goal, lap, plan, race, cutoffs, predict, results, export)";
inline constexpr char kUnknownCommandNear[] =
    "知らないコマンドです: %1 (%2 のことですか? コマンドは goal, lap, plan, race, cutoffs, predict, results, export)";
inline constexpr char kNearOr[] = " か ";
inline constexpr char kBadDate[] = "--date '%1' は日付ではありません (YYYY-MM-DD: 2026-05-03)";
inline constexpr char kBadSpan[] = "%1 '%2' は時間ではありません (H:MM:SS、239:59:59 まで。1時間未満は MM:SS)";
inline constexpr char kBadTime[] = "%1 '%2' は時間ではありません (H:MM:SS、1時間未満は MM:SS)";
inline constexpr char kBadFormat[] = "--format '%1' は使えません (%2)";
inline constexpr char kLapOrGoal[] = "--lap と --goal のどちらか一つを指定してください";
inline constexpr char kBadStart[] = "--start '%1' は時刻ではありません (H:MM か H:MM:SS)";
inline constexpr char kBadEvery[] = "--every '%1' は使えません (1, 5, 10, mile, cutoffs)";
inline constexpr char kBadAid[] = "--aid '%1' が読めません (KM か KM=STOP: 50、61.2=5:00)";
// %1 the aid station as given, %2 the distance
inline constexpr char kAidOutside[] = "--aid '%1' はスタートラインから 10 m 以上、%2 km のゴールより前にしてください";
inline constexpr char kBadSplit[] = "--split '%1' は -10 から 10 まで、0.5 刻みの数か typical です";
inline constexpr char kBadCutoff[] = "--cutoff '%1' が読めません (KM=TIME: 25=12:10, 中間点=11:40, 50=翌3:00)";
inline constexpr char kCutoffOutside[] = "--cutoff '%1' は %2Km のコースの外です";
inline constexpr char kCutoffNearStart[] = "--cutoff '%1' はスタートラインから 10 m 未満です";
// plan --race, race new, race show
// %1 the race file as given, %2 its cut-off, %3 the distance
inline constexpr char kRaceCutoffUnfit[] = "%1 の関門 '%2' は %3Km のレースでは使えません (--cutoff で置き換えられます)";
inline constexpr char kRaceNoCommand[] = "race の後に new か show を書きます";
inline constexpr char kRaceUnknownCommand[] = "知らない race のコマンドです: %1 (new, show)";
// race show: "label: value", one field a line; the labels beyond the windows' own
inline constexpr char kShowSeparator[] = ": ";
inline constexpr char kShowName[] = "名前";
inline constexpr char kShowDirection[] = "計算";
inline constexpr char kShowGuide[] = "大会要項";
inline constexpr char kShowGuideLines[] = "%1 行";
inline constexpr char kShowNone[] = "なし";
// %1 the GPX file, %2 the course's name, %3 its points
inline constexpr char kShowCourse[] = "%1 (%2、%3 地点)";
// %1 the results' year, %2 the finishers, %3 the bands they are kept as
inline constexpr char kShowResults[] = "%1年 %2 人 (完走タイムの帯 %3)";
inline constexpr char kShowNoYear[] = "不明な";
// predict
inline constexpr char kBadRaceKm[] = "DISTANCE '%1' は数ではありません";
inline constexpr char kBadTarget[] = "--to '%1' は 0 より大きい距離ではありません";
inline constexpr char kBadRaceTime[] = "TIME '%1' は時間ではありません (H:MM:SS、1時間未満は MM:SS)";
inline constexpr char kBadExponent[] = "--exponent '%1' は 1.00 から 1.20 までの数です";

// kelmira results, plan --results
inline constexpr char kBadResultsGoal[] = "--goal '%1' は時間ではありません (H:MM:SS、24時間を超えても可)";
// %1 the bands, %2 the fewest finishers a band stands for
inline constexpr char kResultsBands[] = "保存する形: 完走タイムの帯 %1 (各 %2 人以上、行は残しません)";
// %1 the split point's header, %2 its share of the finish in per cent
inline constexpr char kResultsShare[] = "  %1: ゴールタイムの %2 %";

// kelmira cutoffs, plan --cutoffs-file
inline constexpr char kCutoffsFileUnread[] = "%1 を読めません: %2";
inline constexpr char kBadDistance[] = "--distance '%1' は 0 より大きい距離 (Km) ではありません";
inline constexpr char kNoCutoffRead[] = "関門を一つも読めませんでした";
inline constexpr char kBadStartDay[] = "--start-day '%1' は日ではありません (土曜, 13日, 5/3)";
inline constexpr char kBadTimeColumn[] = "--time-column '%1' は 1 以上の整数です";
// a later cut-off at a place that had one: %1 the earlier, %2 the later
inline constexpr char kCutoffReplaced[] = "関門 %1 を %2 に置き換えました (同じ地点)";
// file:line: status (reason): the line as given
inline constexpr char kGuideLineSaid[] = "%1:%2: %3 (%4): %5";
// kelmira cutoffs as text, and the lines above: how a line reads and how its time was
// given, in the paste dialog's words (the JSON keeps read, check, unread, none, clock, elapsed)
inline constexpr char kGuideRead[] = "読めた";
inline constexpr char kGuideCheck[] = "要確認";
inline constexpr char kGuideUnread[] = "読めない";
inline constexpr char kGuideNone[] = "関門なし";
inline constexpr char kGuideFromClock[] = "時刻";
inline constexpr char kGuideFromElapsed[] = "経過時間";
// %1 the columns ("1 閉鎖時刻, 2 スタートから"), %2 the one taken
inline constexpr char kGuideTimeColumns[] = "時刻の列: %1 (使った列 %2)";
// %1 read, %2 check, %3 unread, %4 none
inline constexpr char kGuideCounts[] = "読めた %1、要確認 %2、読めない %3、関門なし %4";

// The window's module is not where the program looks for it, or cannot be loaded:
// %1 the path tried; the system's reason follows a broken module's line.
inline constexpr char kNoWindowModule[] = "ウィンドウのモジュール %1 がありません。インストールが不完全です。";
inline constexpr char kBrokenWindowModule[] = "ウィンドウのモジュール %1 を読み込めません。インストールが不完全です。";

}  // namespace kelmira::cli
