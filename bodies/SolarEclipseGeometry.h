#pragma once
// The shadow a body casts on its planet, judged from positions alone: the bodies judge it
// from the positions they compute, and a search can judge it the same way from positions
// it interpolates. Lengths in AU, vectors equatorial of date.

class TCartesian;

// Whether any of the shadow of a body falls on its planet: bodyFromParent the body's position
// relative to the planet, parentHelio the planet's heliocentric position, radii true sizes.
bool ShadowReachesPlanet(const TCartesian& bodyFromParent, const TCartesian& parentHelio, double parentRadius,
                         double bodyRadius);

// The eclipse the Moon's shadow makes on the Earth (a value of EclipseState: none, partial,
// total or annular), from the heliocentric positions of both; reaches is ShadowReachesPlanet
// for the Moon. Partial while any of its shadow falls on the Earth; total or annular once the
// umbral cone (or its continuation beyond the tip) reaches the Earth, told apart by where the
// shadow's axis meets the ground: nearer the Moon than the umbra's tip is total, farther
// annular, missing the Earth total (a shadow cone that grazes the Earth). Where the axis
// meets the ground, hit (when given) receives that point relative to the Earth's centre and
// axisMeetsEarth is set.
int SolarEclipseState(const TCartesian& earth, const TCartesian& moon, bool reaches, double earthRadius,
                      double moonRadius, TCartesian* hit = nullptr, bool* axisMeetsEarth = nullptr);

// How far (AU) the Moon can move across the line from the Sun through the Earth before what
// ShadowReachesPlanet and SolarEclipseState tell (their arguments) could change, its distances
// from the two changing no faster than it moves: the least of the angle between the Earth's
// limb and the edge of the cone within which the shadow reaches it (times the Moon's
// distance), the distance between the Earth's limb and the umbral cone's edge, half that
// between the limb and the shadow's axis, and, where the axis meets the Earth, the distance
// between the ground and the umbra's tip over how fast the ground under the axis can climb.
// 0 when unsure.
double SolarEclipseMargin(const TCartesian& moonFromEarth, const TCartesian& earth, const TCartesian& moon,
                          double earthRadius, double moonRadius);
