#!/usr/bin/env python3
"""Local times of the information rows' test events from the tz database (Python's zoneinfo).

Prints, for each place and UT instant, the local wall-clock time and the UTC offset in
hours, which TEventInfoItemTest.cpp lists in its tables: single instants, then the start,
best moment and end of events that span a change of Paris's and New York's clocks.
"""
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo

CASES = [
    ("Europe/Berlin", datetime(2026, 3, 28, 12, 0, 0)),   # the day before summer time
    ("Europe/Berlin", datetime(2026, 3, 30, 12, 0, 0)),   # the day after
    ("Australia/Sydney", datetime(2026, 4, 3, 12, 0, 0)), # before summer time ends
    ("Australia/Sydney", datetime(2026, 4, 6, 12, 0, 0)), # after
    ("Asia/Tokyo", datetime(2026, 3, 29, 12, 0, 0)),      # no daylight saving
]

SPANNING = [
    ("Europe/Paris", datetime(2026, 3, 29, 0, 30)),       # the clocks go forward at 1h UT
    ("Europe/Paris", datetime(2026, 10, 25, 0, 30)),      # and back at 1h UT
    ("America/New_York", datetime(2026, 3, 8, 6, 30)),    # forward at 7h UT
    ("America/New_York", datetime(2026, 11, 1, 5, 30)),   # back at 6h UT
]

for zone, ut in CASES:
    local = ut.replace(tzinfo=timezone.utc).astimezone(ZoneInfo(zone))
    offset = local.utcoffset().total_seconds() / 3600
    print(f"{zone:18} {ut:%Y-%m-%d %H:%M} UT -> {local:%Y-%m-%d %H:%M:%S} (UTC{offset:+g})")

for zone, start in SPANNING:
    for ut in (start, start + timedelta(minutes=30), start + timedelta(hours=1)):
        local = ut.replace(tzinfo=timezone.utc).astimezone(ZoneInfo(zone))
        offset = local.utcoffset().total_seconds() / 3600
        print(f"{zone:18} {ut:%Y-%m-%d %H:%M} UT -> {local:%Y-%m-%d %H:%M:%S} (UTC{offset:+g})")
