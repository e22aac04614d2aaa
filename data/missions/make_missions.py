#!/usr/bin/python3
"""Writes the data folder's space missions by sampling real bodies (run by the data build):

  make_missions.py <ssystem_minor.ini> <satellites.dat> <mission folder>

  <mission folder>/Tesla Roadster.xyz   a single-file, heliocentric mission: the Roadster's
      positions from its elements in stellarium-data's ssystem_minor.ini, through PyEphem,
      every two days for two years after launch (heliocentric ecliptic and equinox of
      J2000.0, km; each sample's date is the one at which the light left the craft)
  <mission folder>/Stations/ISS/ISS track of <date>.txt  a multi-file mission in the Earth's
      turning frame: two revolutions of the ISS from its two-line set in gpredict's list
      (<date> the set's epoch, so that Find tells the track from the satellite "ISS (ZARYA)"),
      through python3-sgp4, one sample every five seconds, a trajectory file a revolution
      (relative to the Earth, ecliptic of date, km)
"""
import configparser
import math
import os
import sys

import ephem
from sgp4.api import Satrec

KM_PER_AU = 149597870.66
# Seconds between two samples of the ISS's track. The samples are joined by straight chords,
# which cut inside the orbit (6780 km from the Earth's centre, a revolution in 92.7 min) by
# r (1 - cos(pi dt / P)): 3.9 km for a minute, 27 m for five seconds, under a quarter of an
# arcminute even from 400 km below.
ISS_SAMPLE_SECONDS = 5
MONTHS = ['January', 'February', 'March', 'April', 'May', 'June', 'July', 'August', 'September',
          'October', 'November', 'December']
LIGHT_DAYS_PER_AU = 499.004786 / 86400.0


def roadster(ini, out):
    config = configparser.ConfigParser(interpolation=None, strict=False)
    config.read(ini)
    r = config['TeslaRoadster']
    q = float(r['orbit_PericenterDistance'])
    e = float(r['orbit_Eccentricity'])
    tp = ephem.Date(float(r['orbit_TimeAtPericenter']) - 2415020.0)
    y, m, d = tp.triple()
    body = ephem.readdb(','.join(['Roadster', 'e', r['orbit_Inclination'], r['orbit_AscendingNode'],
                                  r['orbit_ArgOfPericenter'], repr(q / (1.0 - e)), '0', repr(e), '0',
                                  '%d/%.8f/%d' % (m, d, y), '2000', 'H25.3', '0.15']))
    launch = ephem.Date('2018/2/6 20:45')
    with open(out, 'w') as f:
        f.write('# The Tesla Roadster, from its elements in stellarium-data 0.22.2 (JPL/HORIZONS),\n')
        f.write('# sampled with PyEphem: Julian date (UT), x, y, z (km), heliocentric J2000 ecliptic.\n')
        f.write('launchTime=%.6f\n' % ephem.julian_date(launch))
        f.write('event=%.6f,Launch\n' % ephem.julian_date(launch))
        f.write('orbitColor=(1.0,0.3,0.3) start\n')
        for step in range(0, 366):
            date = ephem.Date(launch + 2 * step + 1)
            body.compute(date)
            ecliptic = ephem.Ecliptic(body.hlon, body.hlat, epoch=date)
            j2000 = ephem.Ecliptic(ephem.Equatorial(ephem.Equatorial(ecliptic, epoch=date), epoch=ephem.J2000),
                                   epoch=ephem.J2000)
            rho = body.sun_distance * KM_PER_AU
            lon, lat = float(j2000.lon), float(j2000.lat)
            jd = ephem.julian_date(date) - body.earth_distance * LIGHT_DAYS_PER_AU
            f.write('%.6f %.1f %.1f %.1f\n' % (jd, rho * math.cos(lat) * math.cos(lon),
                                                rho * math.cos(lat) * math.sin(lon), rho * math.sin(lat)))


def iss(satellites, folder):
    name = line1 = None
    sets = {}
    with open(satellites) as f:
        for line in f:
            line = line.rstrip('\r\n')
            if line.startswith('NAME='):
                name = line[5:]
            elif line.startswith('TLE1='):
                line1 = line[5:]
            elif line.startswith('TLE2=') and name:
                sets[name] = (line1, line[5:])
    l1, l2 = sets['ISS (ZARYA)']
    sat = Satrec.twoline2rv(l1, l2)
    epoch = sat.jdsatepoch + sat.jdsatepochF
    period = 2.0 * math.pi / sat.no_kozai  # minutes
    os.makedirs(folder, exist_ok=True)
    # A track written under an earlier name would stand beside this one as a second mission.
    for old in os.listdir(folder):
        if old.endswith('.txt') or old.endswith('.pos'):
            os.remove(os.path.join(folder, old))
    files = []
    for revolution in (1, 2):
        file = 'orbit%d.pos' % revolution
        files.append(file)
        with open(os.path.join(folder, file), 'w') as f:
            f.write('# Revolution %d of the ISS from gpredict\'s two-line set, python3-sgp4:\n' % revolution)
            f.write('# Julian date (UT), x, y, z (km) from the Earth, ecliptic of date.\n')
            start = (revolution - 1) * period
            steps_per_minute = 60 // ISS_SAMPLE_SECONDS
            for step in range(0, (int(period) + 2) * steps_per_minute):
                t = start + step / steps_per_minute
                jd = epoch + t / 1440.0
                error, p, _ = sat.sgp4(sat.jdsatepoch, sat.jdsatepochF + t / 1440.0)
                if error:
                    continue
                # SGP4's frame is the true equator of date: turned about x by the obliquity
                # of date into the ecliptic.
                T = (jd - 2451545.0) / 36525.0
                eps = math.radians(23.439291 - 0.0130042 * T)
                x, y, z = p
                f.write('%.8f %.3f %.3f %.3f\n' % (jd, x, y * math.cos(eps) + z * math.sin(eps),
                                                     -y * math.sin(eps) + z * math.cos(eps)))
    year, month, day = ephem.Date(epoch - 2415020.0).triple()
    name = 'ISS track of %d %s %d' % (year, MONTHS[month - 1], int(day))
    with open(os.path.join(folder, name + '.txt'), 'w') as f:
        f.write('# The ISS: two revolutions after the epoch of its two-line set, drawn over the\n')
        f.write('# turning Earth.\n')
        f.write('coordinateReferencePlanet=earth,geo\n')
        f.write('lifetime=infinite\n')
        for k, file in enumerate(files, 1):
            f.write('trajectoryFile%d=%s\n' % (k, file))
        f.write('orbitColor=(0.3,0.8,1.0) start\n')
        f.write('orbitColor=(1.0,0.8,0.2) %.8f\n' % (epoch + period / 1440.0))
        f.write('event=%.8f,Second revolution\n' % (epoch + period / 1440.0))


def main():
    ini, satellites, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    roadster(ini, os.path.join(out, 'Tesla Roadster.xyz'))
    iss(satellites, os.path.join(out, 'Stations', 'ISS'))


if __name__ == '__main__':
    main()
