// A cut-off (関門): a place in the race and the time of day it closes, with the rules
// that every reader of cut-offs and the plan share: where one may stand, when it closes
// counted from the gun, which place two of them share, and the cut-off's own one-line
// text, which reads back to the same cut-off.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock_time.h"

namespace kelmira {

// What a cut-off names as its place: a distance, the half-way point or the finish.
enum class CutoffPlace { Km, Half, Finish };

// A cut-off as the runner gives it: a place, a closing time of day and the day it
// closes on, counted from the gun's day. Day 0 is the gun's day, except that a closing
// time earlier than the gun (or the gun's own time) is then the next day; a day said
// explicitly ("翌5:00", "+1 5:00", "翌々5:00", "3日目 5:00") counts that many days
// after the gun's day whatever the time (ClosesFromGun). name is the place's name where
// the runner or the guide gives one (「県庁前交差点」), empty otherwise.
struct Cutoff {
    CutoffPlace place = CutoffPlace::Km;
    double km = 0.0;  // for CutoffPlace::Km
    TDateTime closes;  // time of day, whole seconds
    int day = 0;       // days after the gun's day, 0 to kCutoffLastDay
    std::string name;
    friend bool operator==(const Cutoff&, const Cutoff&) = default;
};

// The last day a cut-off may close on, counted from the gun's day: races of up to 240
// hours close at the latest on the tenth day after the gun's.
inline constexpr int kCutoffLastDay = 10;

// The nearest a cut-off may be to the start line: 10 m. Nearer, the pace that makes it
// means nothing (and a hair from the line it is no number at all).
inline constexpr double kCutoffMinKm = 0.01;

// Two places closer than this (a millimetre) are one place: a cut-off typed as
// 16.09344 km and the 10th mile row, or 42.195 km and the finish.
inline constexpr double kSamePlaceKm = 1e-6;

// Why a cut-off cannot stand in a race: beyond the finish (or in a race of no length),
// or nearer the start line than kCutoffMinKm.
enum class CutoffFault { None, Beyond, NearStart };

// Where a cut-off lies in a race of this distance: the half-way point at half of it.
double CutoffKm(const Cutoff& cutoff, double distance);

// The fault of a cut-off in a race of that distance, or in a race whose distance is not
// known yet (none): then only the start line can refuse it, and the half-way point and
// the finish always stand. 42.195 km: 42.195 km and 中間点 -> None; 42.2 km -> Beyond;
// 0.005 km -> NearStart.
CutoffFault CutoffRefusal(const Cutoff& cutoff, std::optional<double> distance);

// Whether a cut-off can stand in this race (CutoffRefusal finds no fault).
bool CutoffFits(const Cutoff& cutoff, double distance);

// The span from the gun to the closing time: the time of day on its day (CutoffDay),
// less the gun. Whole seconds, up to eleven days.
// gun 20:00, 19:00 -> 23:00:00; gun 09:00, 10:10 -> 01:10:00; gun 20:00, 翌 21:00 -> 25:00:00;
// gun 05:00, 翌々 05:00 -> 48:00:00.
TDateTime ClosesFromGun(const Cutoff& cutoff, TDateTime gun);

// The days after the gun's day on which a cut-off closes: its day, or for day 0 the
// next day when the time is not after the gun. gun 20:00, 19:00 -> 1; gun 9:00, 10:10
// -> 0; 翌々 3:00 -> 2.
int CutoffDay(const Cutoff& cutoff, TDateTime gun);

// A cut-off's name as every reader keeps it: on one line, each run of blanks and
// control characters one space, none at either end, so that it stands in one cell of a
// table; byte-order marks left out. "\t県庁前\r\n 交差点 " -> "県庁前 交差点".
std::string CutoffName(std::string_view text);

// The mark before a closing time of the given day after the gun's: "" for the gun's
// day, "翌", "翌々", then "4日目" for day 3 and so on (the days counted from the gun's day
// as the first).
std::string CutoffDayMark(int day);

// Where a cut-off's place lies, as one number that tells places apart: its km in a race
// of known distance (中間点 at half of it); with the distance not known yet, 中間点 is -1
// and ゴール -2, apart from every distance.
double PlacePosition(const Cutoff& cutoff, std::optional<double> distance);

// Whether two cut-offs name the same place: the same kind and distance, or, in a race of
// a known distance, the same point (中間点 of 42.195 km is 21.0975 km).
bool SamePlace(const Cutoff& a, const Cutoff& b, std::optional<double> distance);

// The list with the cut-off added, one cut-off a place: a cut-off at a place the list
// already holds replaces that one where it stands. What it replaced, if anything.
std::optional<Cutoff> PutCutoff(std::vector<Cutoff>& list, const Cutoff& cutoff, std::optional<double> distance);

// A cut-off as one line: "5km 09:53:00", "中間点 11:40:00", "50km 翌03:00:00",
// "150km 翌々05:00:00", "230km 4日目 05:00:00"; the day as CutoffDayMark says it, the km
// as the shortest decimal that reads back exactly. The name is not part of it.
std::string CutoffText(const Cutoff& cutoff);

// The cut-off's line with its name after it, where it has one, as lists show it:
// "5.2km 10:00:00 県庁前交差点"; CutoffText alone otherwise.
std::string NamedCutoffText(const Cutoff& cutoff);

// The one line of CutoffText read back, and the few ways a runner types the same thing
// (the settings file, --cutoff KM=TIME as "KM TIME", a corrected row): a place (a
// number, with km, k or キロ or without; 中間点, 中間, ゴール, フィニッシュ, finish, goal),
// spaces or a comma, then H:MM or H:MM:SS. The km unit follows the number at once or
// after blanks, never after a comma ("5,k10:00" is none, as the guide reader has it).
// The day before the time: 翌, 翌日 or +1 for the next day, 翌々, 翌々日 or +2 for the
// one after, +N, or N日目 from 2日目 (the gun's day is 1日目); or an hour of 24 and more, each 24
// hours a day later ("24:30" is 翌00:30). Up to kCutoffLastDay. Full-width forms read
// as ASCII. Nothing else: a whole race guide is read by ReadCutoffGuide (cutoff_guide.h).
// "5 9:53" -> 5 km 09:53:00; "50km 翌3:00" -> 50 km 翌03:00:00; "150km 翌々5:00" -> day 2;
// "5km 9時53分" -> none.
std::optional<Cutoff> ReadCutoffText(std::string_view line);

// Every line of the text that ReadCutoffText reads, in their order; the others are left
// out. "5km 09:53:00\n中間点 11:40:00\n" -> two cut-offs.
std::vector<Cutoff> ReadCutoffList(std::string_view text);

}  // namespace kelmira
