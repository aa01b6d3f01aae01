// The race plan as text: the times as the plan window, the band and the command
// line show them, and the table as tab- or comma-separated text or for a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/distance_text.h"
#include "core/race_plan.h"

namespace kelmira {

// A span from the gun as the main split list shows it, hours past 24 kept:
// "03:32:28", "25:10:00". Rounded to the millisecond, then cut to the second.
// A span that is not Showable (NaN, infinity, a million days) is "—", as in the
// three functions below.
std::string SpanText(TDateTime span);

// A cut-off margin with its sign: "+0:12:00", "-0:08:30", "+0:00:00".
std::string MarginText(TDateTime margin);

// A time of day, marked when it falls on a later day: "10:05:00", "翌05:00:00",
// two days later "翌々05:00:00", from the fourth day on "4日目05:00:00" (before the day "前日23:59:00").
// Rounded to the millisecond, then cut to the second, as SpanText.
std::string TimeOfDayText(TDateTime timeOfDay);

// A time of day of the plan as a runner reads it: with the race's date, that day and its
// weekday, "5/4(月) 08:00:00" (the gun's day as well); without one, as TimeOfDayText.
std::string PlanClockText(const RacePlan& plan, TDateTime timeOfDay);

// The day of the race a time of day falls on, the gun's day being 1: 10:05 -> 1,
// 翌05:00 -> 2, 4日目05:00 -> 4, as TimeOfDayText marks it (前日 -> 0). Held within int.
int RaceDay(TDateTime timeOfDay);

// A pace per km: "4:54", rounded to the whole second, ties to even, as the main
// window rounds its lap (299.988 s -> "5:00"); minutes past 59 kept ("65:00").
// Over a day per km (or not a number) it is "—": no runner means such a pace.
std::string PaceText(TDateTime perKm);

// A count of whole seconds (not negative) as H:MM:SS, the hours in as many digits as
// they take, and as M:SS: 3725 -> "1:02:05"; 270 -> "4:30".
std::string HoursText(std::int64_t seconds);
std::string MinutesText(std::int64_t seconds);

// Cells joined with `between`: ({"a", "b"}, "\t") -> "a\tb".
std::string Join(const std::vector<std::string>& cells, std::string_view between);

// The course's measured length and the distance it is fitted to:
// "コース実測 42.48 km → 42.195 km に合わせています".
std::string MeasuredText(const CourseSummary& course, double distance);

// What a course's numbers do not say, each empty when there is nothing to say: jumps
// between its segments left out of its length, "記録の切れ目で 12.70 km 飛んでいる所
// （1か所）は距離に含めていません"; a noisy track smoothed more, and why, "標高の平滑化
// 前後 1100 m（上り下りが 100 m ごとに入れ替わる…前後 100 m では上り 380m）".
std::string GapNote(const CourseSummary& course);
std::string SmoothingNote(const CourseSummary& course);

// The place of a row: "5km" (or "3マイル" when splitting by mile), "中間点", "関門", "ゴール";
// with the cut-off's name where it has one: "県庁前交差点" for a cut-off between the split
// points, "50km しおさい橋" for one at a split point.
std::string PlaceText(const PlanRow& row, SplitEvery every);
// The place of a row by its kind alone, without any name.
std::string PlainPlaceText(const PlanRow& row, SplitEvery every);

// Where a cut-off lies and when it closes, as the cut-offs read from a race guide are
// shown: "18.2km", "中間点", "ゴール"; the time of day with its day as the cut-off's own
// line marks it, so that it reads back as that day: "翌02:20:00", "翌々05:00:00",
// "4日目 05:00:00".
std::string CutoffPlaceText(const Cutoff& cutoff);
std::string CutoffClosesText(const Cutoff& cutoff, TDateTime gun);

// One CSV field, RFC 4180: quoted, with its quotes doubled, when it holds a comma, a
// quote, a CR or a LF; as it is otherwise. a,b -> "a,b"; 5" -> "5""".
std::string CsvField(std::string_view field);

// The column headings of a plan's table, as PlanTsv, PlanCsv and PlanText give them;
// 標高, 上り and 下り after the distance only when the plan is made on a course.
std::vector<std::string> PlanHeadings(const RacePlan& plan);

// The cells of one row under those headings.
std::vector<std::string> PlanCells(const RacePlan& plan, const PlanRow& row);

// The summary lines under the table: "ネットタイム 03:30:58", "平均ペース 5:00/km" …,
// on a course also its name, measured length, 累積標高 and lowest and highest points, and
// the notes above where they have something to say.
std::vector<std::string> PlanSummaryLines(const RacePlan& plan);

// The table with a header row, one line a row: tab-separated for the clipboard,
// comma-separated (RFC 4180 quoting) for a file. Every line ends in "\n"; no byte-order mark.
std::string PlanTsv(const RacePlan& plan);
std::string PlanCsv(const RacePlan& plan);

// The plan as plain text for a terminal: the rows lined up, then the summary.
std::string PlanText(const RacePlan& plan);

}  // namespace kelmira
