#!/usr/bin/python3
"""Writes calendar_expectations.inc, the month view tests' expected values:

- for every month of 1583, 1900, 2000 and 2100, the first and the last of the 42 days the
  month view shows, from Python's calendar module (weeks from Sunday); a month that starts
  on a Sunday shows the whole week before it, so the first row always holds days of the
  month before;
- for every day of March 2024 and December 2026, the Moon's age at noon UT in whole days
  from PyEphem (python3-ephem 4.1.4): the elongation of the Moon from the Sun along the
  ecliptic of date, 0 to 360 degrees, as a fraction of the mean synodic month;
- the UT days of the new and full moons of those months, from PyEphem.

Run: /usr/bin/python3 tests/events/calendar/views/calendar_expectations.py
"""

import calendar
import datetime
import math
import os

import ephem

SYNODIC_MONTH = 29.530589
HERE = os.path.dirname(os.path.abspath(__file__))


def grid(year, month):
    weeks = calendar.Calendar(firstweekday=6).monthdatescalendar(year, month)
    first = weeks[0][0]
    if first == datetime.date(year, month, 1):
        first -= datetime.timedelta(days=7)
    last = first + datetime.timedelta(days=41)
    return first, last


def moon_age(date):
    moon = ephem.Moon(date)
    sun = ephem.Sun(date)
    lm = ephem.Ecliptic(moon, epoch=date).lon
    ls = ephem.Ecliptic(sun, epoch=date).lon
    elongation = math.degrees(lm - ls) % 360.0
    return elongation / 360.0 * SYNODIC_MONTH


def main():
    lines = ["// Written by calendar_expectations.py; do not edit.", "// year, month, first shown (y, m, d), last shown (y, m, d)",
             "const MonthGrid kMonthGrids[] = {"]
    for year in (1583, 1900, 2000, 2100):
        for month in range(1, 13):
            first, last = grid(year, month)
            lines.append(f"    {{{year}, {month}, {first.year}, {first.month}, {first.day}, "
                         f"{last.year}, {last.month}, {last.day}}},")
    lines.append("};")
    lines.append("// year, month, day, the Moon's age at noon UT in whole days (PyEphem)")
    lines.append("const MoonDay kMoonDays[] = {")
    for year, month in ((2024, 3), (2026, 12)):
        days = calendar.monthrange(year, month)[1]
        for day in range(1, days + 1):
            age = moon_age(ephem.Date(f"{year}/{month}/{day} 12:00:00"))
            lines.append(f"    {{{year}, {month}, {day}, {int(age)}}},")
    lines.append("};")
    lines.append("// year, month, day of a new (0) or full (1) moon, UT (PyEphem)")
    lines.append("const PhaseDay kPhaseDays[] = {")
    for year, month in ((2024, 3), (2026, 12)):
        start = ephem.Date(f"{year}/{month}/1")
        end = ephem.Date(f"{year + (month == 12)}/{month % 12 + 1}/1")
        for kind, finder in ((0, ephem.next_new_moon), (1, ephem.next_full_moon)):
            d = finder(start)
            while d < end:
                y, m, dd = d.triple()
                lines.append(f"    {{{y}, {m}, {int(dd)}, {kind}}},")
                d = finder(d + 1)
    lines.append("};")
    with open(os.path.join(HERE, "calendar_expectations.inc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
