#!/usr/bin/env python3
"""Writes the seed inputs of pace_calculator_fuzz into corpus/pace_calculator.

Layout (see pace_calculator_fuzz.cpp): distance as a double, LapKm as an
unsigned 16-bit value, then lap, goal and loss as doubles in days, little-endian.
Run it again after changing the cases; the fuzzer itself never writes here.
"""
import math
import pathlib
import struct

DAY = 86400.0


def t(h, m, s, ms=0):
    return (h * 3600 + m * 60 + s + ms / 1000) / DAY


INF, NAN = math.inf, math.nan

SEEDS = {
    # name: (distance, LapKm, lap, goal, loss)
    "marathon_per_km": (42.195, 1, t(0, 5, 0), t(3, 30, 58), 0.0),
    "marathon_per_5km": (42.195, 5, t(0, 25, 0), t(3, 30, 58), 0.0),
    "marathon_start_loss": (42.195, 1, t(0, 5, 0), t(3, 30, 0), t(0, 2, 0)),
    "ten_km_half_minute_loss": (10.0, 1, t(0, 5, 0), t(0, 50, 0), t(0, 0, 30)),
    "zero_distance": (0.0, 1, t(0, 5, 0), t(3, 30, 0), t(0, 2, 0)),
    "negative_distance": (-42.195, 1, t(0, 5, 0), t(3, 30, 0), 0.0),
    "nan_distance": (NAN, 1, t(0, 5, 0), t(3, 30, 0), 0.0),
    "infinite_distance": (INF, 5, 0.0, t(3, 30, 0), t(0, 1, 0)),
    "minus_infinite_distance": (-INF, 1, t(0, 5, 0), t(3, 30, 0), 0.0),
    "subnormal_distance": (5e-324, 1, t(0, 5, 0), 0.0, t(0, 1, 0)),
    "huge_distance": (1e300, 1, 0.0, t(3, 30, 0), t(0, 2, 0)),
    "line_bound_exactly": (10005.0, 5, 0.0, t(23, 59, 59), 0.0),
    "just_below_a_multiple_of_5": (math.nextafter(10.0, 0.0), 1, t(0, 5, 0), t(0, 50, 0), 0.0),
    "just_above_a_multiple_of_5": (math.nextafter(10.0, 20.0), 1, t(0, 5, 0), t(0, 50, 0), 0.0),
    "hundred_km_inside_the_day": (100.0, 1, t(0, 14, 23), t(23, 58, 20), 0.0),
    "hundred_km_over_the_day": (100.0, 1, t(0, 15, 0), t(23, 59, 59), 0.0),
    "carry_to_24_hours": (86399.5, 1, t(0, 0, 1), 0.0, 0.0),
    "past_midnight": (20.0, 5, t(0, 25, 0), t(1, 40, 0), t(23, 50, 0)),
    "loss_longer_than_goal": (10.0, 1, t(0, 5, 0), t(0, 1, 0), t(0, 2, 0)),
    "lap_length_zero": (42.195, 0, t(0, 5, 0), t(3, 30, 0), 0.0),
    "lap_length_two": (42.195, 2, t(0, 10, 0), t(3, 30, 0), 0.0),
    "lap_length_max": (42.195, 65535, t(23, 59, 59), t(23, 59, 59), 0.0),
    "times_with_dates": (42.195, 1, 40000 + t(0, 5, 0), 45000 + t(3, 30, 0), 39000 + t(0, 1, 0)),
    "negative_times": (42.195, 1, -t(0, 5, 0), -1.25, -t(0, 2, 0)),
    "multi_day_times": (21.0975, 5, 3.75, 12.5, 7.0 + t(0, 1, 30)),
    "times_with_milliseconds": (42.195, 1, t(0, 4, 59, 999), t(3, 30, 58, 500), t(0, 0, 0, 999)),
    "time_rounding_to_midnight": (42.195, 1, 1.0 - 1e-12, 1.0 - 1e-12, 1.0 - 1e-12),
    "nan_times": (42.195, 1, NAN, NAN, NAN),
    "infinite_times": (42.195, 5, INF, -INF, INF),
    "huge_times": (42.195, 1, 1e300, -1e300, 1.7976931348623157e308),
}

out = pathlib.Path(__file__).resolve().parent / "corpus" / "pace_calculator"
out.mkdir(parents=True, exist_ok=True)
for name, (distance, lap_km, lap, goal, loss) in SEEDS.items():
    (out / name).write_bytes(struct.pack("<dHddd", distance, lap_km, lap, goal, loss))
