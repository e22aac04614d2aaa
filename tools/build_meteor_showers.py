#!/usr/bin/python3
"""Builds the meteor-shower file of the data folder from the showers list that the
stellarium program carries inside its binary (a zlib-compressed resource, "meteor showers
data", JSON). The list gives each shower's activity as solar longitudes (start, peak and end,
J2000 degrees), its zenithal hourly rate, its radiant and its speed; each year of the span
becomes one line a shower, its dates the moments at which the Sun reaches those longitudes.

  build_meteor_showers.py <stellarium binary> <output file> [first year] [last year]
                          --sun <sun_longitude_moments> <vsop87Dearth.js>

The moments come from the program's own Sun: the tool sun_longitude_moments (built beside
this script) finds them from the Earth's VSOP87D series with the program's delta T and
precession, all of a run's moments in one call.

A line holds twelve tab-separated fields: the name, the radiant's suffix ("Radiant"), no
alternate radiant name ("-"), start, end and peak as "YYYY-MM-DD HH:MM:SS" (UT), the
speed in km/s, the radiant's right ascension and declination (J2000 degrees), its daily drift
in right ascension and declination (degrees), and the rate. Year-specific entries of the list
replace the generic rate or peak in their year. A variable rate ("60-200") counts as its
upper figure. The all-year antihelion source has no activity period and is left out. Greek
letters of the names, which Mac Roman lacks, are spelt out ("Eta Aquariids").
"""

import json
import math
import os
import struct
import subprocess
import sys
import zlib

MEAN_MOTION = 0.9856473  # the Sun's, degrees a day

GREEK = {"α": "Alpha", "β": "Beta", "γ": "Gamma", "δ": "Delta", "ε": "Epsilon", "ζ": "Zeta",
         "η": "Eta", "θ": "Theta", "ι": "Iota", "κ": "Kappa", "λ": "Lambda", "μ": "Mu",
         "ν": "Nu", "ξ": "Xi", "ο": "Omicron", "π": "Pi", "ρ": "Rho", "σ": "Sigma",
         "τ": "Tau", "υ": "Upsilon", "φ": "Phi", "χ": "Chi", "ψ": "Psi", "ω": "Omega"}


def find_showers(binary):
    """The decompressed showers resource: a zlib stream after its four-byte length."""
    at = 0
    marker = b'"meteor showers data"'
    while True:
        at = binary.find(b"\x78", at + 1)
        if at < 0:
            raise SystemExit("build_meteor_showers: no showers list in the binary")
        if binary[at + 1] not in (0x01, 0x5e, 0x9c, 0xda) or at < 4:
            continue
        size = struct.unpack(">I", binary[at - 4:at])[0]
        if size == 0 or size > 1 << 24:
            continue
        try:
            text = zlib.decompressobj().decompress(binary[at:at + size + 1024], size)
        except zlib.error:
            continue
        if len(text) == size and marker in text[:200]:
            return json.loads(text.decode("utf-8"))


def plain_name(name):
    for letter, word in GREEK.items():
        if name.startswith(letter + "-"):
            name = word + " " + name[2:]
        name = name.replace(" " + letter + "-", " " + word + " ")
    return name.encode("mac_roman", "replace").decode("mac_roman")


def julian_date(year, month, day):
    if month <= 2:
        year -= 1
        month += 12
    a = year // 100
    b = 2 - a + a // 4
    return math.floor(365.25 * (year + 4716)) + math.floor(30.6001 * (month + 1)) + day + b - 1524.5


def civil(jd):
    # Rounded to the whole second first, so that a moment a fraction of a second before
    # midnight becomes 00:00:00 of the next day rather than 24:00:00.
    jd = math.floor(jd * 86400.0 + 0.5) / 86400.0 + 0.5
    z = math.floor(jd)
    f = jd - z
    alpha = math.floor((z - 1867216.25) / 36524.25)
    a = z + 1 + alpha - alpha // 4
    b = a + 1524
    c = math.floor((b - 122.1) / 365.25)
    d = math.floor(365.25 * c)
    e = math.floor((b - d) / 30.6001)
    day = b - d - math.floor(30.6001 * e)
    month = e - 1 if e < 14 else e - 13
    year = c - 4716 if month > 2 else c - 4715
    seconds = round(f * 86400)
    return year, month, day, seconds // 3600, seconds // 60 % 60, seconds % 60


class ProgramSun:
    """The program's Sun, through its tool: moments at which solar longitudes are reached."""

    def __init__(self, tool, series):
        self.tool, self.series = tool, series

    def moments(self, requests):
        """The Julian dates (UT) at which the Sun reaches each (longitude, near) request's
        J2000 longitude, within half a year of its Julian date near."""
        text = "".join("%.9f %.9f\n" % (longitude, near) for longitude, near in requests)
        done = subprocess.run([self.tool, self.series], input=text, capture_output=True, text=True)
        if done.returncode != 0:
            raise SystemExit("build_meteor_showers: " + done.stderr.strip())
        answers = [float(line) for line in done.stdout.split()]
        if len(answers) != len(requests):
            raise SystemExit("build_meteor_showers: the Sun's tool answered %d of %d requests"
                             % (len(answers), len(requests)))
        return answers


def near(longitude, year):
    """A first guess at the Julian date in the year at which the Sun reaches the longitude
    (about 280 degrees on January 1, a mean motion)."""
    return julian_date(year, 1, 1) + (longitude - 280.0) % 360.0 / MEAN_MOTION


def stamp(jd):
    year, month, day, hour, minute, second = civil(jd)
    return "%04d-%02d-%02d %02d:%02d:%02d" % (year, month, day, hour, minute, second)


def rate_of(entry):
    zhr = entry.get("zhr")
    if zhr is not None and float(zhr) >= 0:
        return int(round(float(zhr)))
    variable = str(entry.get("variable", ""))
    if "-" in variable:
        return int(variable.split("-")[-1])
    return 0


def main():
    args = sys.argv[1:]
    if "--sun" not in args or len(args) - args.index("--sun") != 3:
        raise SystemExit(__doc__)
    at = args.index("--sun")
    sun = ProgramSun(args[at + 1], args[at + 2])
    args = args[:at]
    if len(args) not in (2, 4):
        raise SystemExit(__doc__)
    first, last = (int(args[2]), int(args[3])) if len(args) == 4 else (1950, 2100)
    with open(args[0], "rb") as f:
        showers = find_showers(f.read())["showers"]
    lines = ["// Meteor showers " + str(first) + " to " + str(last) + ", from the showers list of the stellarium "
             "program (GNU GPL 2 or later); dates for the solar longitudes of their activity"]
    # Each shower's year: its fields but the dates, and the longitudes of its start, end and
    # peak with first guesses of their moments (the start before the peak, the end after it).
    pending = []
    requests = []
    for code, shower in showers.items():
        activity = shower.get("activity", [])
        generic = next((a for a in activity if a.get("year") == "generic"), None)
        if generic is None:
            continue
        start, finish, peak = (float(generic[k]) for k in ("start", "finish", "peak"))
        if (finish - start) % 360.0 == 0.0:
            continue  # active all year
        name = plain_name(shower.get("designation", code))
        for year in range(first, last + 1):
            special = next((a for a in activity if a.get("year") == str(year)), {})
            this_peak = float(special.get("peak", peak))
            rate = rate_of(special) if ("zhr" in special and float(special["zhr"]) >= 0) or "variable" in special \
                else rate_of(generic)
            peak_near = near(this_peak, year)
            requests += [(start, peak_near - ((this_peak - start) % 360.0) / MEAN_MOTION),
                         (finish, peak_near + ((finish - this_peak) % 360.0) / MEAN_MOTION),
                         (this_peak, peak_near)]
            pending.append((name, shower, rate))
    moments = sun.moments(requests)
    records = []
    for k, (name, shower, rate) in enumerate(pending):
        start_jd, end_jd, peak_jd = moments[3 * k:3 * k + 3]
        fields = [name, "Radiant", "-", stamp(start_jd), stamp(end_jd), stamp(peak_jd),
                  "%g" % float(shower.get("speed", 0)), "%g" % float(shower.get("radiantAlpha", 0)),
                  "%g" % float(shower.get("radiantDelta", 0)), "%g" % float(shower.get("driftAlpha", 0)),
                  "%g" % float(shower.get("driftDelta", 0)), str(rate)]
        records.append((peak_jd, "\t".join(fields)))
    records.sort()
    os.makedirs(os.path.dirname(os.path.abspath(args[1])), exist_ok=True)
    with open(args[1], "w", encoding="mac_roman", newline="\r") as f:
        f.write("\n".join(lines + [r for _, r in records]) + "\n")


if __name__ == "__main__":
    main()
