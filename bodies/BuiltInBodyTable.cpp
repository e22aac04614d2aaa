// The constants of the 41 built-in bodies. The data-file builder makes each description,
// fills it here and writes it as one record of the solar-system data file, so these
// tables are the source of every built-in body.
//
// Poles, prime meridians and rotation rates (degrees per day) are those of the IAU
// working group on cartographic coordinates and rotational elements; the mean elements
// of the planets are those of Meeus, Astronomical Algorithms, chapter 31 (mean equinox of
// date, then J2000.0). Moons are given by mean elements on their own reference planes.

#include <cmath>

#include "bodies/PlanetColours.h"
#include "bodies/TStaticChaprontPlanet.h"
#include "bodies/TStaticGalileanMoon.h"
#include "bodies/TStaticGoffinPlanet.h"
#include "bodies/TStaticSunPlanet.h"
#include "bodies/TStaticVSOP87Planet.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "time/orbits/TDoubleStageElements.h"
#include "time/orbits/TGalileanElements.h"
#include "time/orbits/TMajorPlanetElements.h"
#include "time/orbits/TSimpleSingleStageElements.h"
#include "time/orbits/TSingleStageElements.h"

// Turns the compiled-in tables of elements, sizes, colours and rotation into filled body objects,
// one FillAs method per body. The usual path is FillConstants, then a freshly allocated element
// set handed to the body's fElements, then FillDerived, which reads the magnitude that
// FillConstants stored and so must follow it. Table angles are mostly in degrees and are converted
// once, after the set is complete; the moons of Uranus and the bodies filled through setters have
// theirs in radians already. The update interval comes from how fast the orbit's node or periapsis
// drifts, or is a fixed large number where no drift rate is tabulated.
double CalculateUpdateTime(double rate) {
  // Callers pass degrees per century, of either sign, and just the size of the drift matters; the
  // result is therefore in centuries.
  const double speed = std::fabs(rate);
  // This keeps a zero rate from reaching the division. Triton, whose node and periapsis rates are
  // both zero, leaves here with one century, the same value the cap below would give.
  if (speed <= 1e-8) return 1.0;
  // The time to move 0.02 degrees.
  const double t = 0.00034906585039886593 / (speed * kRadiansPerDegree);
  // A drift slower than 0.02 degrees per century would give more than a century, so it is capped.
  // Pluto's 0.0367 degrees per century stays under the cap, at 0.02 / 0.0367 = 0.544 centuries.
  if (t > 1.0) return 1.0;
  if (t < 0.0002737850787132101) return 0.001;
  return t;
}

namespace {

constexpr SInt16 kBodyNameStrings = 10011;
// Degrees to radians times the days in a Julian century. The Earth's 360.9856235 degrees per day
// becomes about 230,122 radians per century, the unit in which fRotationRate is kept.
constexpr double kDegreesPerDayToRadiansPerCentury = 0.017453292519943295 * 36525.0;

double Km(double kilometres) { return kilometres / kKilometresPerAU; }
// Element epochs are kept in Julian centuries from J2000.0. JD 2452600.5, the epoch of Pluto's
// moons, gives 1055.5 / 36525 = 0.0289.
double CenturiesFromJD(double jd) { return (jd - kJ2000) / 36525.0; }

// Filled by position in every FillAs method, so reordering fields would silently swap the ids and
// the name item, which are all plain integers.
struct Identity {
  PlanetID id;
  PlanetID parent;
  PlanetType type;
  // Not the same number as the id and not in the same order: Mercury has id 2 and item 1, Ariel id
  // 29 and item 33.
  SInt16 nameItem;  // of string list 10011
  RGBColor colour;
  RGBColor orbitColour;
};

// Also filled by position. The radius is in kilometres here and is turned into AU when it is
// stored.
struct Physical {
  double radiusKm;
  double flattening;
  double mass;       // solar masses
  SInt16 magnitude;  // hundredths
  // For the outer planets this is the semi-major axis less 1 AU, for Mercury and Venus 1 AU less
  // the axis: Mars 1.523679342 - 1, Mercury 1 - 0.38709831. It must be greater than zero wherever
  // FillDerived is used, because its logarithm is taken.
  double d;          // AU; the distance of the brightest magnitude from the Earth
  // The Earth's 1.58e-07 centuries is about 499 seconds, the time light needs for 1 AU.
  double minLightTime;  // Julian centuries
};

// The pole's rates are per century but the spin is per day, so FillConstants scales them
// differently. A negative spin, as for Venus, keeps its sign through the conversion.
struct Rotation {  // degrees, degrees per century, degrees per day
  double poleRA, poleRARate, poleDec, poleDecRate, primeMeridian, degreesPerDay;
};

// Steps 1 to 3 of every fill: identity, colours, physical and rotation constants.
void FillConstants(TStaticPlanet& body, const Identity& who, const Physical& physical, const Rotation& rotation) {
  // These assignments do not touch fElements, fUpdateInterval or fMeanMagnitude; the caller sets
  // those afterwards.
  body.SetIDs(who.id, who.parent);
  body.fPlanetType = who.type;
  // The English name is read from the string list by item number, and the new string is handed to
  // the body, which replaces the one it held.
  body.fEnglishName.reset(LString::MakePString(LStr255(kBodyNameStrings, who.nameItem)));
  // Cleared so that a translation belonging to an earlier fill cannot stay beside the new English
  // name.
  body.fTranslatedName.reset();
  body.fColour = who.colour;
  body.fOrbitColour = who.orbitColour;
  body.fMass = physical.mass;
  body.fMinLightTime = physical.minLightTime;
  body.fOblateness = physical.flattening;
  body.fRadius = Km(physical.radiusKm);
  // Stored in hundredths and without any distance correction; FillDerived starts from this field.
  body.fMagnitude = physical.magnitude;
  body.fPoleRA = rotation.poleRA * kRadiansPerDegree;
  body.fPoleRARate = rotation.poleRARate * kRadiansPerDegree;
  body.fPoleDec = rotation.poleDec * kRadiansPerDegree;
  body.fPoleDecRate = rotation.poleDecRate * kRadiansPerDegree;
  body.fPrimeMeridian = rotation.primeMeridian * kRadiansPerDegree;
  // The day-based spin goes through its own factor. Using kRadiansPerDegree, as the lines above
  // do, would leave it 36525 times too slow for a T in centuries.
  body.fRotationRate = rotation.degreesPerDay * kDegreesPerDayToRadiansPerCentury;
}

// The magnitude at the closest distance d (AU) from the Earth, truncated toward zero.
SInt16 BrightestMagnitude(SInt16 magnitude, double d) { return SInt16(std::trunc(magnitude + 500.0 * std::log10(d))); }

// Step 5 and 6.
void FillDerived(TStaticPlanet& body, double updateRate, double d) {
  // The rate must be in degrees per century, even when the body's own elements are already in
  // radians.
  body.fUpdateInterval = CalculateUpdateTime(updateRate);
  // Dimming with distance is 5 log10(d) magnitudes, or 500 log10(d) in hundredths. Mars: -152 +
  // 500 x log10(0.523679342) = -152 - 140.47 = -292.47, which truncates to -292, magnitude -2.92.
  body.fMeanMagnitude = BrightestMagnitude(body.fMagnitude, d);
}

// ---- major planets: a (3 coefficients), e (4), then L, i, node, perihelion (4 each),
// of the mean equinox of date and of J2000.0; degrees and AU.
struct MajorPlanet {
  // Coefficient k multiplies the k-th power of T, so index 0 is the value at the epoch and index 1
  // the rate per century. Only the angles need converting; a is in AU and e is a pure number.
  double a[3], e[4];
  // The two longitude sets share their constant term and differ in rate by the precession of the
  // equinox. For the Earth, 36000.7698 - 35999.3729 = 1.397 degrees per century.
  double L[4], L2000[4];
  double i[4], i2000[4];
  double node[4], node2000[4];
  double peri[4], peri2000[4];
};

// Taking both arrays by reference lets the compiler deduce N from each, so a table row and a field
// of different lengths do not compile.
template <std::size_t N>
void Copy(double (&to)[N], const double (&from)[N]) {
  for (std::size_t k = 0; k < N; ++k) to[k] = from[k];
}

// Returns a newly allocated set that the caller must own; FillVSOP87 gives it to the body's
// fElements at once.
TMajorPlanetElements* NewMajorPlanetElements(const MajorPlanet& m) {
  auto* set = new TMajorPlanetElements;
  // The epoch is counted in centuries from J2000.0, so zero makes the T of the polynomials plain
  // centuries from J2000.0.
  set->SetEpoch(0.0);
  // The frame describes the primary coefficients, those of date. The fields ending in 2nd hold the
  // J2000.0 coefficients beside them.
  set->SetReferenceFrame(TKeplerianElements::kEclipticOfDate);
  Copy(set->fA, m.a);
  Copy(set->fE, m.e);
  Copy(set->fL, m.L);
  Copy(set->fL2nd, m.L2000);
  Copy(set->fI, m.i);
  Copy(set->fI2nd, m.i2000);
  Copy(set->fNode, m.node);
  Copy(set->fNode2nd, m.node2000);
  Copy(set->fPeri, m.peri);
  Copy(set->fPeri2nd, m.peri2000);
  // Runs last because it has to find every degree value in place; a coefficient copied after it
  // would stay in degrees.
  set->ConvertToRadians();
  return set;
}

// Rows follow the order of MajorPlanet: a, e, then L, i, node and perihelion, each of date first
// and of J2000.0 second. A longitude rate of 149474.07 degrees per century is 415.2 turns, or one
// in 87.97 days.
constexpr MajorPlanet kMercury{{0.38709831, 0, 0},
                               {0.20563175, 0.000020406, -0.0000000284, -0.00000000017},
                               {252.250906, 149474.0722491, 0.00030397, 0.000000018},
                               {252.250906, 149472.6746358, -0.00000535, 0.000000002},
                               {7.004986, 0.0018215, -0.00001809, 0.000000053},
                               {7.004986, -0.0059516, 0.00000081, 0.000000041},
                               {48.330893, 1.186189, 0.00017587, 0.000000211},
                               {48.330893, -0.1254229, -0.00008833, -0.000000196},
                               {77.456119, 1.5564775, 0.00029589, 0.000000056},
                               {77.456119, 0.1588643, -0.00001343, 0.000000039}};
constexpr MajorPlanet kVenus{{0.72332982, 0, 0},
                             {0.00677188, -0.000047766, 0.0000000975, 0.00000000044},
                             {181.979801, 58519.2130302, 0.0003106, 0.000000015},
                             {181.979801, 58517.815676, 0.00000165, -0.000000002},
                             {3.394622, 0.0010037, -0.00000088, -0.000000007},
                             {3.394662, -0.0008568, -0.00003244, 0.00000001},
                             {76.67992, 0.901119, 0.00040665, -0.00000008},
                             {76.67992, -0.278008, -0.00014256, -0.000000198},
                             {131.563707, 1.4022188, -0.00107337, -0.000005315},
                             {131.563707, 0.0048646, -0.00138232, -0.000005332}};
// The ecliptic of date is the plane of the Earth's own orbit, so inclination and node of date are
// zero throughout. Against the fixed ecliptic of J2000.0 the plane tilts slowly, and the second
// rows hold that drift.
constexpr MajorPlanet kEarth{{1.000001018, 0, 0},
                             {0.01670862, -0.000042037, -0.0000001236, 0.00000000004},
                             {100.466449, 36000.7698231, 0.00030368, 0.000000021},
                             {100.466449, 35999.3728519, -0.00000568, 0},
                             {0, 0, 0, 0},
                             {0, 0.0130546, -0.00000931, -0.000000034},
                             {0, 0, 0, 0},
                             {174.873174, -0.2410908, 0.00004067, -0.000001327},
                             {102.937348, 1.7195269, 0.00045962, 0.000000499},
                             {102.937348, 0.3225557, 0.00015026, 0.000000478}};
constexpr MajorPlanet kMars{{1.523679342, 0, 0},
                            {0.09340062, 0.000090483, -0.0000000806, -0.00000000035},
                            {355.433275, 19141.6964746, 0.00031097, 0.000000015},
                            {355.433275, 19140.2993313, 0.00000261, -0.000000003},
                            {1.849726, -0.000601, 0.00001276, -0.000000006},
                            {1.849726, -0.0081479, -0.00002255, -0.000000027},
                            {49.558093, 0.7720923, 0.00001605, 0.000002325},
                            {49.558093, -0.2949846, -0.00063993, -0.000002143},
                            {336.060234, 1.8410331, 0.00013515, 0.000000318},
                            {336.060234, 0.4438898, -0.00017321, 0.0000003}};
// The axis of this orbit has a linear term, unlike those of the four inner planets, which are
// constant.
constexpr MajorPlanet kJupiter{{5.202603191, 0.0000001913, 0},
                               {0.04849485, 0.000163244, -0.0000004719, -0.00000000197},
                               {34.351484, 3036.3027889, 0.00022374, 0.000000025},
                               {34.351484, 3034.9056746, -0.00008501, 0.000000004},
                               {1.30327, -0.0054966, 0.00000465, -0.000000004},
                               {1.30327, -0.0019872, 0.00003318, 0.000000092},
                               {100.464441, 1.020955, 0.00040117, 0.000000569},
                               {100.464441, 0.1766828, 0.00090387, -0.000007032},
                               {14.331309, 1.6126668, 0.00103127, -0.000004569},
                               {14.331309, 0.2155525, 0.00072252, -0.00000459}};
constexpr MajorPlanet kSaturn{{9.554909596, -0.0000021389, 0},
                              {0.05550862, -0.000346818, -0.0000006456, 0.00000000338},
                              {50.077471, 1223.5110141, 0.00051952, -0.000000003},
                              {50.077471, 1222.1137943, 0.00021004, -0.000000019},
                              {2.488878, -0.0037363, -0.00001516, 0.000000089},
                              {2.488878, 0.0025515, -0.00004903, 0.000000018},
                              {113.665524, 0.8770979, -0.00012067, -0.00000238},
                              {113.665524, -0.2566649, -0.00018345, 0.000000357},
                              {93.056787, 1.9637694, 0.00083757, 0.000004899},
                              {93.056787, 0.5665496, 0.00052809, 0.000004882}};
// Here and for Neptune the axis uses all three coefficients, which is why the a row has room for a
// quadratic term.
constexpr MajorPlanet kUranus{{19.218446062, -0.0000000372, 0.00000000098},
                              {0.0462959, -0.000027337, 0.000000079, 0.00000000025},
                              {314.055005, 429.8640561, 0.00030434, 0.000000026},
                              {314.055005, 428.4669983, -0.00000486, 0.000000006},
                              {0.773196, 0.0007744, 0.00003749, -0.000000092},
                              {0.773196, -0.0016869, 0.00000349, 0.000000016},
                              {74.005947, 0.5211258, 0.00133982, 0.000018516},
                              {74.005947, 0.0741461, 0.0004054, 0.000000104},
                              {173.005159, 1.4863784, 0.0002145, 0.000000433},
                              {173.005159, 0.0893206, -0.0000947, 0.000000413}};
constexpr MajorPlanet kNeptune{{30.110386869, -0.0000001663, 0.00000000069},
                               {0.00898809, 0.000006408, -0.0000000008, -0.00000000005},
                               {304.348665, 219.8833092, 0.00030926, 0.000000018},
                               {304.348665, 218.4862002, 0.00000059, -0.000000002},
                               {1.769952, -0.0093082, -0.00000708, 0.000000028},
                               {1.769952, 0.0002257, 0.00000023, 0},
                               {131.784057, 1.1022057, 0.00026006, -0.000000636},
                               {131.784057, -0.0061651, -0.00000219, -0.000000078},
                               {48.123691, 1.4262677, 0.00037918, -0.000000003},
                               {48.123691, 0.0291587, 0.00007051, -0.000000023}};

// A VSOP87 planet: constants, elements (the update interval from the rate of the
// perihelion of date), brightest magnitude and series.
void FillVSOP87(TStaticVSOP87Planet& body, const Identity& who, const Physical& physical, const Rotation& rotation,
                const MajorPlanet& elements, int planetNumber, long termData, const PlanetIndicies* indices,
                void (TStaticVSOP87Planet::*setSeries)(int, long, const PlanetIndicies*)) {
  FillConstants(body, who, physical, rotation);
  // The body takes ownership of the set, and the set it had before is released.
  body.fElements.reset(NewMajorPlanetElements(elements));
  // Element 1 is read from the degree table, not from the set just converted. In radians the rate
  // would be 57 times smaller and the interval that much longer, up to the cap. Mercury's
  // 1.5564775 degrees per century gives 0.02 / 1.5564775 = 0.01285 centuries, about 469 days.
  FillDerived(body, elements.peri[1], physical.d);
  // With no index table the body still has its constants and mean elements, but no series is set.
  // The setter arrives as a member pointer, so each FillAs method can name it through its own
  // class.
  if (indices != nullptr) (body.*setSeries)(planetNumber, termData, indices);
}

// ---- single-stage sets (and the Galilean moons'); degrees, rates per century
struct SingleStage {
  // The tables fill this struct by position too, zeros included, so a skipped field would shift
  // every number after it.
  SInt8 code;
  double epochJD;
  double a0, a1;  // AU
  double e0, e1;
  // Suffix 0 is the value at the epoch, 1 the rate per century and 2 the quadratic term. Angles
  // are not always reduced to one turn: the Moon's P0 of 803.35 is 83.35 degrees plus two turns.
  double L0, L1, L2;
  double i0, i1;
  double N0, N1, N2;
  double P0, P1;
};

// Works on a reference to the base set, so the plain, Galilean and double-stage sets can share it.
// It copies values as they are; conversion is left to the caller, since the moons of Uranus must
// skip it.
void FillSingleStage(TSingleStageElements& set, const SingleStage& s) {
  set.SetReferenceFrame(s.code);
  // The table holds a Julian date but the set wants centuries, and the rates count from this
  // moment, not from J2000.0. JD 2451545.0, used for the Moon and Pluto, gives zero.
  set.SetEpoch(CenturiesFromJD(s.epochJD));
  set.fA0 = s.a0;
  set.fA1 = s.a1;
  set.fE0 = s.e0;
  set.fE1 = s.e1;
  set.fL0 = s.L0;
  set.fL1 = s.L1;
  set.fL2 = s.L2;
  set.fI0 = s.i0;
  set.fI1 = s.i1;
  set.fNode0 = s.N0;
  set.fNode1 = s.N1;
  set.fNode2 = s.N2;
  set.fPeri0 = s.P0;
  set.fPeri1 = s.P1;
}

// Set must be TSingleStageElements or derive from it. The template keeps the concrete type, so the
// conversion called is the one of that type. The caller owns the result.
template <typename Set>
Set* NewSingleStage(const SingleStage& s) {
  auto* set = new Set;
  FillSingleStage(*set, s);
  set->ConvertToRadians();
  return set;
}

// ---- double-stage sets: a1 = e1 = i1 = N2 = 0; the second plane's rates only linear
struct DoubleStage {
  // The orbit is given on a second plane, and the plane fields place that plane in the reference
  // frame. Keep the field order: the tables below are positional.
  SInt8 code;
  double epochJD;
  double a0;  // AU
  double e0;
  double L0, L1, L2;
  double i0;
  double N0, N1;
  double P0, P1;
  double planeI0, planeI1;
  double planeN0, planeN1;
};

// The flag tells whether the table is in degrees. It covers the orbit and the plane angles
// together, so one table must not mix units.
TDoubleStageElements* NewDoubleStage(const DoubleStage& d, bool inDegrees) {
  auto* set = new TDoubleStageElements;
  // The zeros stand, in order, for a1, e1, i1 and N2, the terms that DoubleStage leaves out.
  FillSingleStage(*set, {d.code, d.epochJD, d.a0, 0, d.e0, 0, d.L0, d.L1, d.L2, d.i0, 0, d.N0, d.N1, 0, d.P0, d.P1});
  set->fPlaneI0 = d.planeI0;
  set->fPlaneI1 = d.planeI1;
  set->fPlaneI2 = 0.0;
  set->fPlaneN0 = d.planeN0;
  set->fPlaneN1 = d.planeN1;
  set->fPlaneN2 = 0.0;
  // Comes after the plane fields are set, so that they are converted with the rest. For radian
  // tables it is skipped, or every angle would shrink 57-fold.
  if (inDegrees) set->ConvertToRadians();
  return set;
}

// A moon on a double-stage set in degrees: the update interval from N1 + P1.
void FillDoubleStageMoon(TStaticPlanet& body, const Identity& who, const Physical& physical,
                         const Rotation& rotation, const DoubleStage& elements) {
  FillConstants(body, who, physical, rotation);
  body.fElements.reset(NewDoubleStage(elements, true));
  // Called once the elements are in place. The moons of Uranus and Pluto and the Galilean moons
  // are filled without this step.
  body.AttachPeriodicTerms();
  // The node moves back and the periapsis forward, so their sum is the slow remainder. Phobos:
  // -15900.42825 + 15897.8715 = -2.55675 degrees per century, giving 0.00782 centuries, about 286
  // days.
  FillDerived(body, elements.N1 + elements.P1, physical.d);
}

// A moon of Uranus: its angles are radians already; the rate (P1 - N1) in degrees.
void FillUranusMoon(TStaticPlanet& body, const Identity& who, const Physical& physical, const Rotation& rotation,
                    const DoubleStage& elements) {
  FillConstants(body, who, physical, rotation);
  // False leaves the radian angles as they stand.
  body.fElements.reset(NewDoubleStage(elements, false));
  // The factor is needed because CalculateUpdateTime works in degrees. Titania: 0.10725 + 0.51185
  // = 0.6191 radians, or 35.47 degrees per century, giving 0.000564 centuries, about 20.6 days.
  FillDerived(body, (elements.P1 - elements.N1) * 57.29577951308232, physical.d);
}

// ---- simple single-stage sets of Pluto's moons, in degrees: the set's record is
// written as the table gives it and read back, then converted.
struct SimpleStage {
  // Node and periapsis have no rates in this table; the orbit moves through meanMotion alone.
  SInt8 code;
  double epochJD;
  double aKm;
  double e;
  double meanLatitudeArgument;  // at the epoch: mean anomaly plus argument of periapsis
  double meanMotion;            // degrees per century
  double inclination, node, periapsis;
};

// Goes through the stream constructor of the set, so the writes below must keep the order and
// widths that constructor reads.
TSimpleSingleStageElements* NewSimpleStage(const SimpleStage& s) {
  LHandleStream record;
  record.WriteDouble(CenturiesFromJD(s.epochJD));
  record.WriteInt8(s.code);
  // Both zeros hold places that the table has no value for. Dropping either would move
  // inclination, node or periapsis into the wrong field.
  const double values[] = {Km(s.aKm), s.e, s.meanLatitudeArgument, s.meanMotion, 0.0, s.inclination,
                           s.node,    0.0, s.periapsis};
  for (double v : values) record.WriteDouble(v);
  record.WriteInt32(0);  // catalogue number
  record.WriteInt32(0);  // revolution number
  record.WriteInt16(0);  // element set number
  // Writing leaves the marker at the end of the record; without going back to the start the
  // constructor would have nothing to read.
  record.SetMarker(0, streamFrom_Start);
  auto* set = new TSimpleSingleStageElements(&record);
  // The record carries degrees, so conversion waits until the set has been read.
  set->ConvertToRadians();
  return set;
}

void FillPlutoMoon(TStaticPlanet& body, const Identity& who, const Physical& physical, const Rotation& rotation,
                   const SimpleStage& elements) {
  FillConstants(body, who, physical, rotation);
  body.fElements.reset(NewSimpleStage(elements));
  // With no drift rate tabulated there is nothing to pass to CalculateUpdateTime. The fixed figure
  // lies far beyond the one-century cap of that function.
  body.fUpdateInterval = 100000.0;
  body.fMeanMagnitude = BrightestMagnitude(body.fMagnitude, physical.d);
}

// ---- the dwarf planets and Dysnomia, filled through the setters
struct SetterFilled {
  // The eccentricity comes before the axis here, the reverse of SimpleStage. Angles are in
  // radians, so no conversion follows.
  double e, a, inclination, node, argumentOfPeriapsis, meanAnomaly;  // AU, radians
  double epochJD;
};

// Every body filled by FillThroughSetters shares this pole, in degrees.
constexpr double kDwarfPoleRA = 299.36;
constexpr double kDwarfPoleDec = 41.17;

// The central mass and the two bounds are parameters because Dysnomia circles Eris while the
// others circle the Sun.
void FillThroughSetters(TStaticPlanet& body, const Identity& who, const Physical& physical, const SetterFilled& s,
                        double centralMass, double smallestPeriapsis, double largestApoapsis,
                        double rotationDegreesPerDay, bool rotationGiven) {
  body.SetIDs(who.id, who.parent);
  body.fPlanetType = who.type;
  body.fEnglishName.reset(LString::MakePString(LStr255(kBodyNameStrings, who.nameItem)));
  body.fTranslatedName.reset();
  body.fColour = who.colour;
  body.fOrbitColour = who.orbitColour;
  body.fOblateness = physical.flattening;
  body.fMinLightTime = physical.minLightTime;
  body.SetMagnitude(physical.magnitude);

  // The order matters: the distance is bounded with the eccentricity already set, and the
  // mean anomaly adds the argument of periapsis already set.
  auto* set = new TSimpleSingleStageElements;
  set->SetReferenceFrame(TKeplerianElements::kEclipticJ2000);
  set->SetEccentricity(s.e, kSunRadiusAU);
  // The bounds are meant for a(1 - e) and a(1 + e). Ceres passes well inside them, with a
  // periapsis of 2.766 x 0.9207 = 2.547 AU.
  set->SetMeanDistance(s.a, centralMass, smallestPeriapsis, largestApoapsis);
  set->SetInclination(s.inclination);
  set->SetAscendingNode(s.node);
  set->SetArgumentOfPerihelion(s.argumentOfPeriapsis);
  set->SetMeanAnomaly(s.meanAnomaly);
  // Takes the Julian date itself, unlike SetEpoch, which is given centuries elsewhere in these
  // fills.
  set->SetEpochDate(s.epochJD);
  // Until this point the set is held by a plain pointer; from here the body owns it.
  body.fElements.reset(set);

  // Declination goes first and right ascension second, the opposite of the order in Rotation.
  body.SetPolePosition(kDwarfPoleDec * kRadiansPerDegree, kDwarfPoleRA * kRadiansPerDegree);
  body.SetPrimeMeridian(0.0);
  if (rotationGiven) {
    body.fRotationRate = rotationDegreesPerDay * kDegreesPerDayToRadiansPerCentury;
  } else {
    // An unknown spin is marked with kNoRotationRate and not with zero. The 0 that callers pass
    // with a false flag is never used.
    body.SetRotationRate(kNoRotationRate);
  }
  body.fUpdateInterval = 100000.0;
  body.fMeanMagnitude = BrightestMagnitude(physical.magnitude, physical.d);
  // Must stay ahead of the mass, because this setter also writes an estimated mass into the body.
  body.SetRadius(Km(physical.radiusKm));
  body.fMass = physical.mass;  // the table's mass, not the radius setter's estimate
}

// Heliocentric dwarf planets: the Sun's mass, periapsis beyond the Sun's surface.
void FillDwarfPlanet(TStaticPlanet& body, const Identity& who, const Physical& physical, const SetterFilled& s,
                     double rotationDegreesPerDay, bool rotationGiven) {
  // The 5000 AU ceiling on the apoapsis leaves ample room: Eris, the widest of these orbits,
  // reaches 67.96 x 1.435 = 97.5 AU.
  FillThroughSetters(body, who, physical, s, 1.0, kSunRadiusAU, 5000.0, rotationDegreesPerDay, rotationGiven);
}

}  // namespace

// ---- the Sun

void TStaticSunPlanet::FillAsSun() {
  // FillDerived is not used for the Sun: its d is 0, and the logarithm of zero would have no
  // usable magnitude. The steps below set the derived fields by hand.
  FillConstants(*this, {1, 0, kSunType, 9, kSunRGBColour, kSunOrbitColour},
                {0.0, 0, 1, -2690, 0, 0}, {286.13, 0, 63.87, 0, 84.1, 14.1844});
  // Replaces the zero radius that FillConstants has just stored, so it has to come after that
  // call.
  fRadius = kSunRadiusAU;
  // The Sun is the centre of the planets' orbits, so its set gets an epoch and a frame but no
  // orbital numbers.
  auto* set = new TKeplerianElements;
  set->SetEpoch(0.0);
  set->SetReferenceFrame(TKeplerianElements::kEclipticOfDate);
  fElements.reset(set);
  fUpdateInterval = 1000000.0;
  // No distance correction: the tabulated -2690, magnitude -26.90, is kept as it is.
  fMeanMagnitude = fMagnitude;
}

// ---- the planets

void TStaticVSOP87Planet::FillAsMercury(long termData, PlanetIndicies* indices) {
  FillVSOP87(*this, {2, 1, kPlanetType, 1, kMercuryRGBColour, kMercuryOrbitColour},
             {2439.7, 0, 1.66013679527e-07, -36, 0.61290169, 6.11e-08},
             {281.01, -0.003, 61.45, -0.005, 329.71, 6.1385025}, kMercury, 1, termData, indices,
             &TStaticVSOP87Planet::SetSeriesFromIndices);
}

void TStaticVSOP87Planet::FillAsVenus(long termData, PlanetIndicies* indices) {
  // The spin is negative, -1.4813596 degrees per day, so the rotation angle decreases with time.
  FillVSOP87(*this, {3, 1, kPlanetType, 2, kVenusRGBColour, kVenusOrbitColour},
             {6051.9, 0, 2.44783959797e-06, -429, 0.27667018, 1.14e-07},
             {272.72, 0, 67.15, 0, 160.26, -1.4813596}, kVenus, 2, termData, indices,
             &TStaticVSOP87Planet::SetSeriesFromIndices);
}

void TStaticVSOP87Planet::FillAsEarth(long termData, PlanetIndicies* indices) {
  // With d = 1 the logarithm is zero, so FillVSOP87 leaves the mean magnitude at -386 until it is
  // overwritten below.
  FillVSOP87(*this, {4, 1, kPlanetType, 3, kEarthColour, kEarthOrbitColour},
             {6378.14, 0.00335277945417, 3.00303581174e-06, -386, 1, 1.58e-07},
             {0, -0.641, 90, -0.557, 190.16, 360.9856235}, kEarth, 3, termData, indices,
             &TStaticVSOP87Planet::SetSeriesFromIndices);
  // Has to follow FillVSOP87, which writes this field last of all the magnitudes.
  fMeanMagnitude = 0;  // not seen from the Earth
}

void TStaticVSOP87Planet::FillAsMars(long termData, PlanetIndicies* indices) {
  FillVSOP87(*this, {6, 1, kPlanetType, 4, kMarsRGBColour, kMarsOrbitColour},
             {3397, 0.0052, 3.22714936215e-07, -152, 0.523679342, 2.4098e-07},
             {317.681, -0.108, 52.886, -0.061, 176.868, 350.891983}, kMars, 4, termData, indices,
             &TStaticVSOP87Planet::SetSeriesFromIndices);
}

void TStaticVSOP87Planet::FillAsJupiter(long termData, PlanetIndicies* indices) {
  FillVSOP87(*this, {9, 1, kPlanetType, 5, kJupiterRGBColour, kJupiterOrbitColour},
             {71492, 0.062, 0.000954786104043, -925, 4.202603191, 8.2265e-07},
             {268.05, -0.009, 64.49, 0.003, 43.3, 870.27}, kJupiter, 5, termData, indices,
             &TStaticVSOP87Planet::SetSeriesFromIndices);
}

void TStaticSaturn::FillAsSaturn(long termData, PlanetIndicies* indices) {
  // The setter is named through this class but must be the one inherited from TStaticVSOP87Planet;
  // one declared in the derived class itself would not convert to the parameter's type.
  FillVSOP87(*this, {17, 1, kPlanetType, 6, kSaturnRGBColour, kSaturnOrbitColour},
             {60268, 0.096, 0.000286574007737, -888, 8.554909596, 1.50849e-06},
             {40.58, -0.036, 83.54, -0.004, 38.9, 810.7939024}, kSaturn, 6, termData, indices,
             &TStaticSaturn::SetSeriesFromIndices);
}

void TStaticUranus::FillAsUranus(long termData, PlanetIndicies* indices) {
  FillVSOP87(*this, {28, 1, kPlanetType, 7, kUranusRGBColour, kUranusOrbitColour},
             {25559, 0.06, 4.37273164546e-05, -719, 18.218446062, 8.24418e-09},
             {257.43, 0, -15.1, 0, 203.81, -501.1600928}, kUranus, 7, termData, indices,
             &TStaticUranus::SetSeriesFromIndices);
}

void TStaticNeptune::FillAsNeptune(long termData, PlanetIndicies* indices) {
  FillVSOP87(*this, {34, 1, kPlanetType, 8, kNeptuneRGBColour, kNeptuneOrbitColour},
             {24764, 0, 5.17759138449e-05, -687, 29.110386869, 4.7547e-06},
             {299.36, 0, 43.46, 0, 253.18, 536.3128492}, kNeptune, 8, termData, indices,
             &TStaticNeptune::SetSeriesFromIndices);
}

// ---- the Moon and Pluto

void TStaticChaprontPlanet::FillAsMoon(long seriesData) {
  // The pole constants pass through FillConstants and so are in degrees. The zeros for prime
  // meridian and spin are replaced just below.
  FillConstants(*this, {5, 4, kMoonType, 11, kMoonRGBColour, kMoonOrbitColour},
                {1738, 0, 3.69379410916e-08, 21, 0.00256955529049, 4.063111184e-10},
                {kBuiltInPoleRightAscension, 0, kBuiltInPoleDeclination, 0, 0, 0});
  // This constant and the next are assigned directly, so they are already in radians and radians
  // per century.
  fPrimeMeridian = kBuiltInPrimeMeridian;
  fRotationRate = kBuiltInRotationRate;
  const SingleStage moon{4, 2451545.0, Km(384400), 0, 0.054900489, 0, 218.3164591, 481267.88134236, -0.0013268,
                         5.145, 0, 125.04448559, -1934.1368145, 0, 803.3536162, 4069.01649};
  fElements.reset(NewSingleStage<TSingleStageElements>(moon));
  // The distance equals the d given above, 384400 km in AU. The result is 21 + 500 x
  // log10(0.00256955) = -1274.07, truncated to -1274: magnitude -12.74, the familiar full Moon.
  FillDerived(*this, moon.P1, Km(384400));
  // The body records where its series lies and how long it is; the terms are not loaded here. The
  // offset is narrowed to 32 bits, so it must fit in them.
  fDataOffset = SInt32(seriesData);
  fDataLength = kDataBytes;
}

void TStaticGoffinPlanet::FillAsPluto(long seriesData) {
  FillConstants(*this, {37, 1, kDwarfPlanetType, 10, kPlutoRGBColour, kPlutoOrbitColour},
                {1151, 0, 3.33333333333e-07, -101, 38.48168677, 6.16e-06}, {313.02, 0, 9.09, 0, 236.77, -56.3623195});
  const SingleStage pluto{0, 2451545.0, 39.48168677, -0.00076912, 0.24880766, 0.00006465, 238.92881, 145.20775, 0,
                          17.14175, 0.003075, 110.30347, -0.0103694444444, 0, 224.06676, -0.0367361111111};
  fElements.reset(NewSingleStage<TSingleStageElements>(pluto));
  // A rate of -0.0367361 degrees per century, which is -132.25 arcseconds, gives an interval of
  // 0.544 centuries, some 54 years.
  FillDerived(*this, pluto.P1, 38.48168677);
  fDataOffset = SInt32(seriesData);
  fDataLength = kDataBytes;
}

// ---- moons of Mars

void TStaticPlanet::FillAsPhobos() {
  FillDoubleStageMoon(*this, {7, 6, kMoonType, 21, kPhobosRGBColour, kPhobosOrbitColour},
                      {10.8, 0, 4.84072404323e-15, 1180, 0.523679342, 9.91403096445e-12},
                      {317.68, -0.108, 52.9, -0.061, 35.06, 1128.844585},
                      {3, 2441266.5, 0.0000626974, 0.015, 232.41, 41231047.4079, 12.4, 1.1, 327.9, -15900.42825, 278.96,
                       15897.8715, 37.27, 0.08, 47.39, -0.14});
}

void TStaticPlanet::FillAsDeimos() {
  // The two rates nearly cancel, -657.81525 + 656.7195 = -1.09575 degrees per century, so the
  // interval is 0.01825 centuries, about 667 days.
  FillDoubleStageMoon(*this, {8, 6, kMoonType, 22, kDeimosRGBColour, kDeimosOrbitColour},
                      {6.1, 0, 9.68144808646e-16, 1289, 0.523679342, 2.47984389798e-11},
                      {316.65, -0.108, 53.52, -0.061, 79.41, 285.161897},
                      {3, 2441266.5, 0.000156828, 0.0004, 28.96, 10415537.9592, 0, 1.79, 240.38, -657.81525, 111.7,
                       656.7195, 36.62, 0.08, 46.37, -0.14});
}

// ---- the Galilean moons (B1950 ecliptic, on the plane AstroBigI)

namespace {

// The four moons differ in axis, eccentricity and mean longitude; inclination, node and periapsis
// are common to them.
void FillGalilean(TStaticGalileanMoon& body, const Identity& who, const Physical& physical,
                  const Rotation& rotation, double a0, double e0, double L0, double L1) {
  FillConstants(body, who, physical, rotation);
  const SingleStage s{1, 2443000.5, a0, 0, e0, 0, L0, L1, 0, 1.30691, 0, 99.99754, 0, 0, 316.500101, -0.09052};
  body.fElements.reset(NewSingleStage<TGalileanElements>(s));
  // As the periapsis rate is shared, all four get the same interval: 0.02 / 0.09052 = 0.221
  // centuries, about 22 years.
  FillDerived(body, s.P1, physical.d);
}

}  // namespace

void TStaticGalileanMoon::FillAsIo() {
  // The longitude rate is per century and the spin per day: 7432434.09 / 36525 = 203.489, equal to
  // the spin, so Io keeps one face to Jupiter. Changing one of the two numbers alone would make
  // the face drift.
  FillGalilean(*this, {10, 9, kMoonType, 12, kIoRGBColour, kIoOrbitColour},
               {1815, 0, 4.46839896692e-08, -168, 4.202603191, 4.45809450751e-10},
               {268.05, -0.009, 64.5, 0.003, 200.39, 203.4889538}, 0.002819347, 0.0041, 106.07859, 7432434.09464);
}

void TStaticGalileanMoon::FillAsEuropa() {
  FillGalilean(*this, {11, 9, kMoonType, 13, kEuropaRGBColour, kEuropaOrbitColour},
               {1569, 0, 2.40606098219e-08, -141, 4.202603191, 7.09328838366e-10},
               {268.08, -0.009, 64.51, 0.003, 35.72, 101.3747235}, 0.004485872, 0.0094, 175.733787,
               3702711.81443071);
}

void TStaticGalileanMoon::FillAsGanymede() {
  FillGalilean(*this, {12, 9, kMoonType, 14, kGanymedeRGBColour, kGanymedeOrbitColour},
               {2631, 0, 7.44733161154e-08, -209, 4.202603191, 1.13144055877e-09},
               {268.2, -0.009, 64.57, 0.003, 43.14, 50.3176081}, 0.007155352, 0.0013, 120.5613855, 1837850.67433);
}

void TStaticGalileanMoon::FillAsCallisto() {
  // The same lock holds here: 787883.36 / 36525 = 21.5711 degrees per day, the tabulated spin.
  FillGalilean(*this, {13, 9, kMoonType, 15, kCallistoRGBColour, kCallistoOrbitColour},
               {2400, 0, 5.40408934888e-08, -105, 4.202603191, 1.99007298875e-09},
               {268.72, -0.009, 64.83, 0.003, 259.67, 21.5710715}, 0.012585436, 0.0074, 84.455823, 787883.363716);
}

// ---- moons of Saturn

namespace {

constexpr double kSaturnD = 8.554909596;

// The inner moons share Saturn's equatorial plane on the B1950 ecliptic.
DoubleStage SaturnInnerMoon(double a0, double e0, double L0, double L1, double i0, double N0, double N1, double P0,
                            double P1) {
  // Supplies the zero L2 and a second plane without rates, so a caller gives just the numbers of
  // its own orbit.
  return {1, 2411093.0, a0, e0, L0, L1, 0, i0, N0, N1, P0, P1, 28.0817, 0, 168.8112, 0};
}

// The update rate is a separate argument because the moons choose differently: Iapetus adds its
// node rate to that of the periapsis, while the others use the periapsis alone.
void FillSaturnSingleStage(TStaticPlanet& body, const Identity& who, const Physical& physical,
                           const Rotation& rotation, const SingleStage& s, double updateRate) {
  FillConstants(body, who, physical, rotation);
  body.fElements.reset(NewSingleStage<TSingleStageElements>(s));
  body.AttachPeriodicTerms();
  FillDerived(body, updateRate, physical.d);
}

}  // namespace

void TStaticPlanet::FillAsMimas() {
  // The mean longitude is Meeus's (chapter 46, 127.64 degrees at the epoch and 381.994497
  // degrees a day), the one its libration is reckoned about: the older 118.839 degrees and
  // its rate left Mimas 8 degrees behind once the libration was added.
  FillDoubleStageMoon(*this, {18, 17, kMoonType, 23, kMimasRGBColour, kMimasOrbitColour},
                      {196, 0, 2.2925920619e-11, 330, kSaturnD, 1.96345484643e-10},
                      {40.66, -0.036, 83.52, -0.004, 337.46, 381.994555},
                      SaturnInnerMoon(0.00124171, 0.01986, 127.64, 381.994497 * 36525.0, 1.57, 49.4, -36502.5, 107.0, 36556.0));
}

void TStaticPlanet::FillAsEnceladus() {
  FillDoubleStageMoon(*this, {19, 17, kMoonType, 24, kEnceladusRGBColour, kEnceladusOrbitColour},
                      {250, 0, 3.72546210059e-11, 210, kSaturnD, 2.5131608509e-10},
                      {40.66, -0.036, 83.52, -0.004, 2.82, 262.7318996},
                      SaturnInnerMoon(0.00158935, 0.00532, 200.155, 9596282.83743, 0.036, 145.0, -15270, 312.7, 12342.0));
}

void TStaticPlanet::FillAsTethys() {
  // The remainder of the two rates is 4.246 degrees per century, which gives 0.00471 centuries,
  // about 172 days.
  FillDoubleStageMoon(*this, {20, 17, kMoonType, 25, kTethysRGBColour, kTethysOrbitColour},
                      {530, 0, 3.72546210059e-10, 60, kSaturnD, 3.11615500505e-10},
                      {40.66, -0.036, 83.52, -0.004, 10.45, 190.6979085},
                      SaturnInnerMoon(0.00197069, 0.000212, 284.9982, 6965241.53815395, 1.1121, 111.41, -7224.754, 97.0,
                                      7229));
}

void TStaticPlanet::FillAsDione() {
  FillDoubleStageMoon(*this, {21, 17, kMoonType, 26, kDioneRGBColour, kDioneOrbitColour},
                      {560, 0, 5.30161914314e-10, 80, kSaturnD, 3.99128241016316e-10},
                      {40.66, -0.036, 83.52, -0.004, 357, 131.5349316},
                      SaturnInnerMoon(0.00252413, 0.001715, 255.1183, 4804312.95395, 0.0289, 228.0, -3061.97, 173.6,
                                      3083.81));
}

void TStaticPlanet::FillAsRhea() {
  // The node has no rate, so 52.19 appears twice: as P1 in the elements and again as the update
  // rate. Change both together. The interval is 0.000383 centuries, about 14 days.
  FillSaturnSingleStage(*this, {22, 17, kMoonType, 27, kRheaRGBColour, kRheaOrbitColour},
                        {765, 0, 1.26092563404e-09, 10, kSaturnD, 5.572327579568e-10},
                        {40.38, -0.036, 83.55, -0.004, 235.16, 79.6900478},
                        {1, 2411093.0, 0.003524, 0, 0.001, 0, 359.4727, 2910678.71356, 0, 28.0362, 0, 168.8034, 0, 0,
                         276.0971, 52.19},
                        52.19);
}

void TStaticPlanet::FillAsTitan() {
  FillSaturnSingleStage(*this, {23, 17, kMoonType, 28, kTitanRGBColour, kTitanOrbitColour},
                        {2575, 0, 6.82046138415e-08, -128, kSaturnD, 1.29151025412198e-09},
                        {36.41, -0.036, 83.94, -0.004, 189.64, 22.5769768},
                        {1, 2411368.0, 0.00816765, 0, 0.028815, 0, 261.3121, 824623.969871, 0, 27.4613, 0, 168.6694, 0,
                         0, 275.837, 52.19},
                        52.19);
}

void TStaticPlanet::FillAsHyperion() {
  FillSaturnSingleStage(*this, {24, 17, kMoonType, 29, kHyperionRGBColour, kHyperionOrbitColour},
                        {130, 0, 8.59722023212e-12, 463, kSaturnD, 1.5660707249728e-09},
                        {67, -0.036, -83.94, -0.004, 189.64, 2},
                        {1, 2415020.0, 0.009904, 0, 0.10441, 0, 176.7481, 618001.224885, 0, 27.3347, 0, 168.8112, 0, 0,
                         69.993, -1867.02},
                        -1867.02);
}

void TStaticPlanet::FillAsIapetus() {
  // Kept as a named constant so that the update rate can be taken from it: -3.797 + 11.65 = 7.853
  // degrees per century, giving 0.00255 centuries, about 93 days.
  const SingleStage s{1, 2409786.0, 0.02380984, 0, 0.0288184, 0.000575, 76.19854, 165748.88344275, 0,
                      18.45959, -0.9555, 143.1294, -3.797, 0.116, 352.905, 11.65};
  FillSaturnSingleStage(*this, {25, 17, kMoonType, 30, kIapetusRGBColour, kIapetusOrbitColour},
                        {730, 0, 9.45694225533744e-10, 150, kSaturnD, 3.76493269288e-09},
                        {318.16, -3.949, 75.03, -1.143, 350.2, 4.5379572}, s, s.N1 + s.P1);
}

void TStaticPlanet::FillAsPhoebe() {
  // The mean longitude decreases, by 23891.25 / 36525 = 0.654 degrees per day, and the inclination
  // of 173.949 lies beyond 90 degrees.
  FillSaturnSingleStage(*this, {26, 17, kMoonType, 31, kPhoebeRGBColour, kPhoebeOrbitColour},
                        {110, 0, 2.00601805416e-13, 689, kSaturnD, 1.36897098373e-08},
                        {355.16, 0, 68.7, -1.143, 304.7, 930.833872},
                        {1, 2433282.5, 0.0865752, 0, 0.16326, 0, 277.872, -23891.25087, 0, 173.949, -2.0, 245.998,
                         -41.353, 0, 280.165, -19.586},
                        -19.586);
}

// ---- moons of Uranus (angles in radians, rates per century)

namespace {

// A rounded distance shared by the five moons, where the planet uses 18.218446062. Either value
// adds 630 hundredths to these magnitudes after truncation.
constexpr double kUranusMoonsD = 18.2;

DoubleStage UranusMoon(double aKm, double e0, double L0, double L1, double i0, double N0, double N1, double P0,
                       double P1) {
  // The axis arrives in kilometres and is stored in AU. The two plane angles are in radians like
  // the arguments, and the plane is fixed.
  return {3, 2444239.5, Km(aKm), e0, L0, L1, 0, i0, N0, N1, P0, P1, 1.30725160974, 0, 2.92220476661, 0};
}

}  // namespace

void TStaticPlanet::FillAsMiranda() {
  // Angles are in radians: a longitude rate of 162360.58 per century is 254.69 degrees per day,
  // the size of the tabulated spin, whose sign is negative.
  FillUranusMoon(*this, {33, 28, kMoonType, 32, kMirandaRGBColour, kMirandaOrbitColour},
                 {240, 0, 3.49818531637e-11, 360, kUranusMoonsD, 1.36765337174e-10},
                 {257.43, 0, -15.08, 0, 30.7, -254.6906892},
                 UranusMoon(129390, 0.0027, -0.23805158, 162360.584839, 0.075761537, 5.7, -5.641249725, 0.61,
                            5.57846325));
}

void TStaticPlanet::FillAsAriel() {
  FillUranusMoon(*this, {29, 28, kMoonType, 33, kArielRGBColour, kArielOrbitColour},
                 {579, 0, 6.82146136692e-10, 145, kUranusMoonsD, 2.01908298222e-10},
                 {257.43, 0, -15.08, 0, 156.22, -142.8356681},
                 UranusMoon(191020, 0.0034, 3.09804641, 91055.090793, 0.0007165, 0.4, -1.7467986285, 2.41,
                            1.726837716));
}

void TStaticPlanet::FillAsUmbriel() {
  FillUranusMoon(*this, {30, 28, kMoonType, 34, kUmbrielRGBColour, kUmbrielOrbitColour},
                 {586, 0, 5.90318772137e-10, 210, kUranusMoonsD, 2.81479320577e-10},
                 {257.43, 0, -15.08, 0, 108.05, -86.8688923},
                 UranusMoon(266300, 0.005, 2.28540169, 55377.30971775, 0.00222, 0.59, -78770.8377, 2.07,
                            0.795927963));
}

void TStaticPlanet::FillAsTitania() {
  FillUranusMoon(*this, {31, 28, kMoonType, 35, kTitaniaRGBColour, kTitaniaOrbitColour},
                 {790, 0, 1.77532904806e-09, 102, kUranusMoonsD, 4.60757231066e-10},
                 {257.43, 0, -15.08, 0, 77.74, -41.3514316},
                 UranusMoon(435910, 0.0022, 0.85635879, 26360.76857775, 0.00137, 1.75, -0.51185148825, 0.43,
                            0.10724860587));
}

void TStaticPlanet::FillAsOberon() {
  // Node and periapsis, with their rates, are the same as Titania's, so both moons get the same
  // update interval.
  FillUranusMoon(*this, {32, 28, kMoonType, 36, kOberonRGBColour, kOberonOrbitColour},
                 {762, 0, 1.51733788097e-09, 123, kUranusMoonsD, 6.16781123331e-10},
                 {257.43, 0, -15.08, 0, 6.77, -26.7394932},
                 UranusMoon(583520, 0.0008, -0.9155918, 17045.929683, 0.0011926, 1.75, -0.51185148825, 0.43,
                            0.10724860587));
}

// ---- moons of Neptune

void TStaticPlanet::FillAsTriton() {
  // The second plane's node, 388.72 degrees, reduced into [0, 360): 28.72; the orbit's
  // node and longitude of periapsis both lie 151.401 degrees beyond it.
  const double planeNode = modpi2(388.72 * kRadiansPerDegree) * kDegreesPerRadian;
  const double node = planeNode + 151.401;
  // The same angle, 28.72 + 151.401 = 180.121 degrees, serves as node and as periapsis, which puts
  // the periapsis of this circular orbit at the node. With both rates zero the update interval is
  // one century.
  FillDoubleStageMoon(*this, {35, 34, kMoonType, 37, kTritonRGBColour, kTritonOrbitColour},
                      {1353, 0, 1.08211659936e-08, -124, 29.110386869, 3.74981613849e-10},
                      {299.36, 0, 41.17, 0, 296.53, -61.2572637},
                      {3, 2433282.5, Km(354760), 0, 364.314, 2237479.61313, 0, 158.996, node, 0, node, 0, 47.37, 0,
                       planeNode, 0});
}

void TStaticPlanet::FillAsNereid() {
  // The rates leave -2.4 + 2.68 = 0.28 degrees per century, so the interval is 0.0714 centuries,
  // about seven years.
  FillDoubleStageMoon(*this, {36, 34, kMoonType, 38, kNereidRGBColour, kNereidOrbitColour},
                      {170, 0, 1.0355182769e-11, 400, 29.110386869, 5.82975519874e-09},
                      {299.36, 0, 41.17, 0, 0, 1.000378306},
                      {3, 2433680.5, 0.036868, 0.74515, 641.81, 36511.317735, 0, 6.71197, 329.3, -2.4, 282.9, 2.68,
                       22.313, 0, 3.522, 0});
}

// ---- moons of Pluto

void TStaticPlanet::FillAsCharon() {
  FillPlutoMoon(*this, {38, 37, kMoonType, 20, kCharonRGBColour, kCharonOrbitColour},
                {593, 0, 7.33333333333e-08, 90, 38.48168677, 1.8e-11},
                {312.02, 0, 9.09, 0, 56.77, -56.3623195},
                {2, 2452600.5, 19571.4, 0, 257.946, 2058638.74896387, 96.145, 223.046, 0});
}

void TStaticPlanet::FillAsNix() {
  // Pole, prime meridian and spin repeat Charon's row; a change to one does not reach the other.
  FillPlutoMoon(*this, {40, 37, kMoonType, 39, kNixRGBColour, kNixOrbitColour},
                {45, 0, 2.51454032946e-13, 980, 38.48168677, 4.48e-11},
                {312.02, 0, 9.09, 0, 56.77, -56.3623195},
                {2, 2452600.5, 48675, 0.0023, 123.14, 529002.824245, 96.18, 223.14, 216.0});
}

void TStaticPlanet::FillAsHydra() {
  // Ids and name items run crosswise for these two moons: Hydra has id 39 and item 40, Nix id 40
  // and item 39.
  FillPlutoMoon(*this, {39, 37, kMoonType, 40, kHydraRGBColour, kHydraOrbitColour},
                {57, 0, 2.51454032946e-13, 640, 38.48168677, 5.96e-11},
                {312.02, 0, 9.09, 0, 56.77, -56.3623195},
                {2, 2452600.5, 64780, 0.0052, 322.71, 344156.099093, 96.36, 223.173, 200.1});
}

// ---- dwarf planets and Dysnomia

void TStaticPlanet::FillAsCeres() {
  // The one body in this group whose spin is given, so the final flag is true and the rate before
  // it is used.
  FillDwarfPlanet(*this, {41, 1, kDwarfPlanetType, 44, kCeresRGBColour, kCeresOrbitColour},
                  {476.1, 0, 4.75751030333e-10, 334, 1.76636387532, 4.37e-07},
                  {0.07934334898892145, 2.766363875319042, 0.18475260669220248, 1.4032280715137149,
                   1.2710396574930527, 0.4790716656745384, 2455000.5},
                  1.000378306, true);
}

void TStaticPlanet::FillAsEris() {
  FillDwarfPlanet(*this, {42, 1, kDwarfPlanetType, 45, kErisRGBColour, kErisOrbitColour},
                  {1225, 0, 8.04652905426e-09, -117, 66.9607284905, 1.07e-05},
                  {0.4350207826555522, 67.96072849047762, 0.7673926267804665, 0.6280780459880313,
                   2.6432432939357016, 3.47820812776644, 2455000.5},
                  0, false);
}

void TStaticPlanet::FillAsDysnomia() {
  // Dysnomia goes round Eris: Eris' mass is the central mass, and the periapsis is kept
  // between Eris' surface and 1 AU (a bound at the Sun's radius would move the orbit).
  constexpr double kErisMass = 8.04652905426e-09;
  // Here the periapsis is 0.0002498 x 0.987 = 0.000247 AU, above Eris' radius of 0.0000082 AU but
  // far below the Sun's radius of about 0.00465 AU. The d is that of Eris, since both are seen
  // from the same distance.
  FillThroughSetters(*this, {43, 42, kMoonType, 41, kErisRGBColour, kErisOrbitColour},
                     {75, 0, 1.00581613178e-12, 335, 66.96072849047762, 3.95e-11},
                     {0.013, 0.00024980302082596486, 2.478367537831948, 0, 0, 0, 2452600.5}, kErisMass, Km(1225),
                     1.0, 0, false);
}

void TStaticPlanet::FillAsHaumea() {
  // Id 44 goes with name item 42, and the spin is marked as not given.
  FillDwarfPlanet(*this, {44, 1, kDwarfPlanetType, 42, kHaumeaRGBColour, kHaumeaOrbitColour},
                  {700, 0, 2.11221387674e-09, 18, 42.0801827048, 6.81e-06},
                  {0.1963144215970718, 43.08018270484791, 0.4926106741494598, 2.131115143363826,
                   4.177620317884734, 3.5460580699698383, 2455000.5},
                  0, false);
}

void TStaticPlanet::FillAsMakemake() {
  FillDwarfPlanet(*this, {45, 1, kDwarfPlanetType, 43, kMakemakeRGBColour, kMakemakeOrbitColour},
                  {800, 0, 2.01163226356e-09, -45, 44.3816054205, 7.18e-06},
                  {0.1623699988990454, 45.38160542049764, 0.5061487462256811, 1.3881990606065737,
                   5.1514097381704165, 2.656739154255585, 2455000.5},
                  0, false);
}
