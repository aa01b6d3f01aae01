// Every word that the calculation puts in front of a user, in one place (UTF-8):
// the messages of a refused calculation, the split list and the pace band. The
// window adds its own captions and hints in ui/texts.h.
#pragma once

namespace kelmira::words {

// Messages of a refused calculation
inline constexpr char kOverDay[] = "計算値オーバー";
inline constexpr char kBadDistance[] = "正しい距離を入力してください。";
// The plan's own calculation runs past a day, up to these limits (core/plan_race.h).
inline constexpr char kPlanTooFar[] = "距離は 1000 km までです。それより長いレースは計画できません。";
inline constexpr char kPlanGoalTooLong[] = "目標タイムは 239:59:59 までです。240 時間以上のレースは計画できません。";
inline constexpr char kPlanPaceTooSlow[] = "ペースは 1 km 59:59 までです。それより遅いペースは計画できません。";
inline constexpr char kPlanLossTooLong[] = "スタートロスは 239:59:59 までです。";
// The distance text goes between the quotes, as data.
inline constexpr char kNotANumberOpen[] = "'";
inline constexpr char kNotANumberClose[] = "' は浮動小数点数ではありません.";
// Carried by the error raised for a clock time that cannot be encoded.
inline constexpr char kTimeConvert[] = "時刻に変換できない値が渡されました";

// The split list: a 5 km line is its km right-aligned in three places, then this.
inline constexpr char kKmLineTail[] = " Km > ";
inline constexpr char kGoalLineHead[] = "ゴール > ";

// The pace band heading
inline constexpr char kBandKm[] = "Km";
inline constexpr char kBandLap[] = " LAP ";
inline constexpr char kBandGoal[] = " ゴール ";
inline constexpr char kBandLoss[] = " ロス ";
inline constexpr char kBandLossLap[] = " ロス込LAP ";
inline constexpr char kBandAverage[] = "平均 ";
inline constexpr char kBandSpeedUnit[] = "Km/h";

// The race plan (レースプラン)
// A time of day on a later day than the gun's: the next day, the day after, then a count of days.
inline constexpr char kNextDay[] = "翌";
inline constexpr char kDayAfterNext[] = "翌々";
inline constexpr char kDayTail[] = "日目";  // from the fourth day on: "4日目05:00:00"
inline constexpr char kDayBefore[] = "前日";
// A date's weekday beside it, from Sunday: "5/3(日)"
inline constexpr const char* kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
inline constexpr char kDaysBeforeTail[] = "日前";  // "2日前23:00:00"
// The place of a row: "5km", "3マイル", then the named places.
inline constexpr char kPlanKm[] = "km";
inline constexpr char kPlanMile[] = "マイル";
inline constexpr char kPlanHalf[] = "中間点";
inline constexpr char kPlanCutoff[] = "関門";
inline constexpr char kPlanAid[] = "エイド";
inline constexpr char kPlanFinish[] = "ゴール";
inline constexpr char kPlanLate[] = "関門アウト";
// Column headings of the plan table, in their order; the mile column only when
// splitting by mile, the even column only when the strategy is not even.
inline constexpr char kColPlace[] = "地点";
inline constexpr char kColKm[] = "km";
inline constexpr char kColMile[] = "マイル";
inline constexpr char kColFromGun[] = "号砲から";
inline constexpr char kColSegment[] = "区間";
inline constexpr char kColPace[] = "区間ペース";
inline constexpr char kColTimeOfDay[] = "時刻";
inline constexpr char kColEven[] = "イーブン";
inline constexpr char kColDeparts[] = "出発";
inline constexpr char kColCloses[] = "関門";
inline constexpr char kColMargin[] = "余裕";
inline constexpr char kColRequired[] = "必要ペース";
inline constexpr char kColVerdict[] = "判定";
// The plan's summary lines: a label, a space, the value.
inline constexpr char kSumGun[] = "号砲";
inline constexpr char kSumStrategy[] = "配分";
inline constexpr char kSumEven[] = "イーブン";
// the strategy that spreads the time as real finishers do (core/pacing_model.h)
inline constexpr char kSumTypical[] = "実績型";
// under a plan with stops: what the times and the cut-off verdicts mean
inline constexpr char kSumStops[] = "エイド: 号砲からは到着時刻、出発は停止の後。関門は到着で判定します";
inline constexpr char kSumNet[] = "ネットタイム";
inline constexpr char kSumPace[] = "平均ペース";
inline constexpr char kSumSpeed[] = "平均速度";
inline constexpr char kSumLoss[] = "スタートロス";
inline constexpr char kSumFinish[] = "ゴール時刻";
inline constexpr char kPerKm[] = "/km";
inline constexpr char kKmPerHour[] = "km/h";
// Cut-off lines as a race guide writes them (the reader also takes the ASCII forms).
inline constexpr char kCutHalf[] = "中間点";
inline constexpr char kCutHalfShort[] = "中間";
inline constexpr char kCutFinish[] = "ゴール";
inline constexpr char kCutFinishAlt[] = "フィニッシュ";
inline constexpr char kCutKmKana[] = "キロ";
inline constexpr char kCutNumbered[] = "第";  // "第1関門 5km 9:53"
inline constexpr char kCutNextDayLong[] = "翌日";
inline constexpr char kCutNextDay[] = "翌";
inline constexpr char kCutDayAfterNextLong[] = "翌々日";
inline constexpr char kCutDayAfterNext[] = "翌々";
inline constexpr char kCutDayOrdinalTail[] = "日目";  // "3日目": the third day, the gun's the first
inline constexpr char kCutHour[] = "時";
inline constexpr char kCutMinute[] = "分";
inline constexpr char kCutSecond[] = "秒";
// A race guide as pasted (cutoff_guide.h): the words it is read by ...
inline constexpr char kGuideHalfShort[] = "中間";
inline constexpr char kGuideLimit[] = "制限時間";  // with a span: the finish, counted from the gun
inline constexpr const char* kGuideFromGun[] = {"スタートから", "スタート後", "号砲から", "号砲後", "経過"};
inline constexpr char kGuideMorning[] = "午前";
inline constexpr char kGuideAfternoon[] = "午後";
inline constexpr char kGuideHours[] = "時間";
inline constexpr char kGuideHalfHour[] = "半";
inline constexpr char kGuideNote[] = "※";
inline constexpr char kGuideTitleOpen[] = "【";  // a title: 【第8回 しおかぜ100km 関門一覧】
inline constexpr char kGuideTitleClose[] = "】";
// another race of the same event: 10kmの部, ハーフの部, フルマラソン部門
inline constexpr const char* kGuideCategoryTail[] = {"の部", "部門"};
inline constexpr char kGuideHalfRace[] = "ハーフ";
inline constexpr const char* kGuideFullRace[] = {"フルマラソン", "フル", "マラソン"};
// the half-way point when a place word follows ハーフ: ハーフ地点
inline constexpr const char* kGuidePlaceTail[] = {"地点", "通過", "関門"};
// days: 土曜, (土), 14日, 5月3日
inline constexpr const char* kGuideWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};  // Sunday first
inline constexpr char kGuideWeekdayTail[] = "曜";
inline constexpr char kGuideDate[] = "日";
inline constexpr char kGuideMonth[] = "月";
inline constexpr char kGuideYear[] = "年";
inline constexpr char kGuideDays[] = "日間";  // a count of days, no date
// the start as an event (not スタートから, a span), and the race's end
inline constexpr const char* kGuideStart[] = {"スタート", "号砲", "出走"};
inline constexpr const char* kGuideEnd[] = {"競技終了", "終了"};
// a count, never a distance: 1,800人
inline constexpr const char* kGuideCounters[] = {"人", "名", "回", "位", "番", "円", "歳", "台", "組", "年"};
inline constexpr const char* kGuideRange[] = {"-", "~", "〜"};
// ... its column headings: a section length or a pace is never the place
inline constexpr const char* kGuideColSkip[] = {"区間", "ペース"};
inline constexpr const char* kGuideColElapsed[] = {"経過", "スタートから", "号砲から", "制限時間"};
inline constexpr const char* kGuideColClock[] = {"時刻"};
inline constexpr const char* kGuideColKm[] = {"距離", "km", "(km)", "キロ"};
inline constexpr char kGuideColPace[] = "ペース";  // a pace column beside the times: they are spans
inline constexpr char kGuideColumnTail[] = "列目";  // "2列目": a column of times with no heading
// ... and the short reasons a line is marked for checking or left unread.
inline constexpr char kGuideBeforeGun[] = "号砲より前の時刻: 翌日としました";
inline constexpr char kGuideHourOnly[] = "分の記載がありません";
inline constexpr char kGuideDisagree[] = "時刻と経過時間が号砲と合いません: 時刻をとりました";
inline constexpr char kGuideTwoTimes[] = "時刻が二つあります: 後の方をとりました";
inline constexpr char kGuideNoTime[] = "時刻がありません";
inline constexpr char kGuideNoPlace[] = "場所 (km・中間点・ゴール) がありません";
inline constexpr char kGuideBeyond[] = "レースの距離を超えています";
inline constexpr char kGuideNearStart[] = "スタートラインから 10 m 未満です";
inline constexpr char kGuideBadTime[] = "時刻として読めません";
inline constexpr char kGuideTooLate[] = "号砲の日の 10 日後より後の時刻は扱えません";
inline constexpr char kGuideMismatch[] = "場所と時刻の数が合いません";
inline constexpr char kGuideJoined[] = "前の行の関門の時刻";
inline constexpr char kGuideAfternoonTaken[] = "号砲より前の時刻: 午後として読みました";
inline constexpr char kGuideDayUnknown[] = "曜日・日付があります: 号砲の日を指定してください";
inline constexpr char kGuideBeforeStartDay[] = "号砲の日より前の日付です";
inline constexpr char kGuideBeforeGunSameDay[] = "号砲の日の号砲より前の時刻です";
inline constexpr char kGuideStartDayLine[] = "号砲の日";
inline constexpr char kGuideOtherRace[] = "別の種目の関門です";
inline constexpr char kGuideWhichRace[] = "どの種目の関門か分かりません";
inline constexpr char kGuidePlaceName[] = "関門の名前";
inline constexpr char kGuideLimitAsFinish[] = "場所がありません: ゴールの制限時間として読みました";
inline constexpr char kGuideColumns[] = "時刻の列が複数あります: 右端の列をとりました";
inline constexpr char kGuideEitherReading[] = "時刻とも経過時間とも読めます: 時刻としました";
inline constexpr char kGuideHeaderOverruled[] = "見出しは経過時間ですが、時刻として読みました";
inline constexpr char kGuideOrder[] = "先の関門より遅い、または前の関門より早い時刻です";
inline constexpr char kGuideUnlikely[] = "このレースには遅すぎる時刻です";
inline constexpr char kGuideConflict[] = "同じ地点に別の時刻があります";
// The message for a calculation that leaves no time to run: nothing to plan.
inline constexpr char kPlanNoRunning[] = "ゴールタイムがスタートロス以下のため、レースプランを作れません。";
inline constexpr char kPlanStopsTooLong[] =
    "エイドと関門での停止時間の合計が走る時間以上のため、レースプランを作れません。";
// A figure that no runner can mean (a pace over a day per km, a time past any race).
inline constexpr char kNoValue[] = "—";

// Time prediction (記録から予測)
// A recent race outside the range: each message names the limit it crossed.
inline constexpr char kRecentTooShort[] = "直近のレースの距離が 1.5 km 未満です。1.5 km から 100 km までの記録を入れてください。";
inline constexpr char kRecentTooLong[] = "直近のレースの距離が 100 km を超えています。1.5 km から 100 km までの記録を入れてください。";
inline constexpr char kRecentTooFast[] = "直近のレースのペースが 2:30/km より速すぎます。2:30/km から 15:00/km までの記録を入れてください。";
inline constexpr char kRecentTooSlow[] = "直近のレースのペースが 15:00/km より遅すぎます。2:30/km から 15:00/km までの記録を入れてください。";
inline constexpr char kBadExponent[] = "Riegel の指数 k は 1.00 から 1.20 までです。";
// The rows' distances: a standard one by its name, any other as its km.
inline constexpr char kPredictHalf[] = "ハーフ";
inline constexpr char kPredictFull[] = "フル";
inline constexpr char kPredictKm[] = " km";
// No time from a model.
inline constexpr char kNoTime[] = "—";
// The table's headings, in their order.
inline constexpr char kPredictColDistance[] = "距離";
inline constexpr char kPredictColRiegel[] = "Riegel タイム";
inline constexpr char kPredictColRiegelPace[] = "Riegel ペース";
inline constexpr char kPredictColVdot[] = "VDOT タイム";
inline constexpr char kPredictColVdotPace[] = "VDOT ペース";
// The lines around the table.
inline constexpr char kPredictRecent[] = "直近のレース";
inline constexpr char kPredictExponent[] = "Riegel k";
inline constexpr char kPredictVdot[] = "VDOT";
inline constexpr char kPredictPastMarathon[] =
    "注: VDOT は約 3 分半から 4 時間のレースに合わせたモデルのため、フルより長い距離は「—」です。"
    "フルを超えると、どちらのモデルも不確かになります。";
// The course (コース): refusals of a course that cannot be fitted to the race.
inline constexpr char kCourseTooFewPoints[] = "コースの地点が2つ以上必要です。";
inline constexpr char kCourseNoElevation[] = "コースに標高がありません。";
// "コースの長さ 21.10 km がレースの距離 42.195 km と10%以上違います。"
inline constexpr char kCourseLengthHead[] = "コースの長さ ";
inline constexpr char kCourseLengthMiddle[] = " km がレースの距離 ";
inline constexpr char kCourseLengthTail[] = " km と10%以上違います。";
inline constexpr char kCourseTooLongHead[] = "コースを使えるのはレースの距離 ";
inline constexpr char kCourseTooLongTail[] = " km までです。";
// The course's columns in the plan table and its summary lines.
inline constexpr char kColElevation[] = "標高";
inline constexpr char kColClimb[] = "上り";
inline constexpr char kColDescent[] = "下り";
inline constexpr char kSumCourse[] = "コース";
// "コース実測 42.48 km → 42.195 km に合わせています"
inline constexpr char kSumMeasured[] = "コース実測";
inline constexpr char kSumMeasuredArrow[] = " km → ";
inline constexpr char kSumMeasuredTail[] = " km に合わせています";
inline constexpr char kSumTotalClimb[] = "累積標高";
inline constexpr char kSumClimbUp[] = "上り";
inline constexpr char kSumClimbDown[] = "下り";
// A course with jumps between its segments, and a noisy track smoothed more:
// "記録の切れ目で 12.70 km 飛んでいる所（1か所）は距離に含めていません"
inline constexpr char kSumGapHead[] = "記録の切れ目で ";
inline constexpr char kSumGapMiddle[] = " km 飛んでいる所（";
inline constexpr char kSumGapTail[] = "か所）は距離に含めていません";
// "標高の平滑化 前後 1100 m（上り下りが 100 m ごとに入れ替わる細かな揺れが多く、坂では
// なくノイズと見なしました。前後 100 m では上り 380m）"
inline constexpr char kSumNoisyHead[] = "標高の平滑化 前後 ";
inline constexpr char kSumNoisyWhy[] = " m（上り下りが 100 m ごとに入れ替わる細かな揺れが多く、坂ではなくノイズと見なしました。前後 100 m では上り ";
inline constexpr char kSumNoisyTail[] = "m）";
inline constexpr char kSumLowest[] = "最低点";
inline constexpr char kSumHighest[] = "最高点";
inline constexpr char kMetres[] = "m";

}  // namespace kelmira::words
