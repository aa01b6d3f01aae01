#!/usr/bin/env python3
"""Writes the seed inputs of plan_request_fuzz into corpus/plan_request.

Layout (see plan_request_fuzz.cpp): the distance text and a NUL, flags (bit 0: per
5 km, bit 1: goal to lap, bits 2-3: split points 1 km, 5 km, mile), lap, goal, loss
and gun as seconds (unsigned 32-bit), the strategy (double), the cut-off count, then
per cut-off: place (0 km, 1 half-way, 2 finish), km (double), closing seconds,
next day; little-endian. The first five are the commands that once crashed or
printed nonsense. Run it again after changing the cases.
"""
import pathlib
import struct

LAP_TO_GOAL, GOAL_TO_LAP = 0, 2
EVERY_1, EVERY_5, EVERY_MILE = 0, 4, 8
KM, HALF, FINISH = 0, 1, 2


def s(h, m, sec=0):
    return h * 3600 + m * 60 + sec


def seed(distance, flags, lap=0, goal=0, loss=0, gun=s(9, 0), strategy=0.0, cutoffs=()):
    data = distance.encode() + b"\0" + struct.pack("<BIIIIdB", flags, lap, goal, loss, gun, strategy, len(cutoffs))
    for place, km, closes, next_day in cutoffs:
        data += struct.pack("<BdIB", place, km, closes, next_day)
    return data


SEEDS = {
    # plan --goal 11:40:00 --loss 3:00 --cutoff "0.00000000000000000005=翌3:00" -- 100
    "cutoff_a_hair_from_the_start": seed("100", GOAL_TO_LAP | EVERY_5, goal=s(11, 40), loss=s(0, 3),
                                         cutoffs=[(KM, 5e-20, s(3, 0), 1)]),
    # plan --goal 0:00 --loss 5:00 --split 0 -- 1e-300
    "goal_at_zero_subnormal_race": seed("1e-300", GOAL_TO_LAP | EVERY_5, loss=s(0, 5)),
    # plan --goal 0:00 --loss 5:00 --split 2.5 --format json -- 1e-300
    "goal_at_zero_subnormal_race_split": seed("1e-300", GOAL_TO_LAP | EVERY_5, loss=s(0, 5), strategy=2.5),
    # plan --goal 11:40:00 --loss 3:00 --cutoff "0.0000000001=翌3:00" -- 100
    "cutoff_a_tenth_of_a_micron_out": seed("100", GOAL_TO_LAP | EVERY_5, goal=s(11, 40), loss=s(0, 3),
                                           cutoffs=[(KM, 1e-10, s(3, 0), 1)]),
    # plan --goal 0:00 --loss 5:00 --split 2.5 -- 42.195
    "goal_before_the_loss_marathon": seed("42.195", GOAL_TO_LAP | EVERY_5, loss=s(0, 5), strategy=2.5),
    "marathon_by_km_with_cutoffs": seed("42.195", LAP_TO_GOAL | EVERY_1, lap=s(0, 5), loss=s(0, 1, 30),
                                        strategy=-2.0, cutoffs=[(KM, 10, s(10, 10), 0), (HALF, 0, s(10, 50), 0),
                                                                (FINISH, 0, s(15, 10), 0)]),
    "night_100_km_by_mile": seed("100", LAP_TO_GOAL | EVERY_MILE, lap=s(0, 7), loss=s(0, 3), gun=s(20, 0),
                                 cutoffs=[(KM, 50, s(3, 0), 1), (KM, 60, s(19, 0), 0), (KM, 80, s(5, 30), 1)]),
    "half_per_5_km_late": seed("21.0975", 1 | GOAL_TO_LAP | EVERY_5, goal=s(2, 30), loss=s(0, 4),
                               strategy=10.0, cutoffs=[(KM, 10.0000001, s(10, 0), 0), (KM, 0.01, s(9, 4), 0)]),
    "nan_strategy_and_cutoff": seed("10", LAP_TO_GOAL | EVERY_1, lap=s(0, 6), strategy=float("nan"),
                                    cutoffs=[(KM, float("nan"), s(9, 30), 0), (KM, float("inf"), s(9, 30), 0)]),
    "huge_race": seed("1e300", GOAL_TO_LAP | EVERY_1, goal=s(23, 59, 59), loss=s(0, 1), strategy=-10.0),
}

out = pathlib.Path(__file__).resolve().parent / "corpus" / "plan_request"
out.mkdir(parents=True, exist_ok=True)
for name, data in SEEDS.items():
    (out / name).write_bytes(data)
