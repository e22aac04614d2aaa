#pragma once
// The NORAD analytical models of Earth satellites, SGP4 (near-Earth) and SDP4 (deep
// space): Hoots and Roehrich, Spacetrack Report No. 3 (1980), with the corrections of
// Vallado, Crawford, Hujsak and Kelso, "Revisiting Spacetrack Report #3" (AIAA 2006-6753).
// Units inside the models: Earth radii, minutes, radians; WGS-72 constants.

class cOrbit;
class cEci;
class cSGx4Vector;

double sqr(double x);
// The angle of (c, s) in (-pi/2, 3pi/2): atan(s/c), plus pi when c < 0; pi/2 or 3pi/2
// when c is 0.
double AcTan(double sinx, double cosx);
// x reduced to [0, 2 pi).
double Fmod2p(double x);

class cNoradBase {
 public:
  // The outcome of one propagation; the numbers of the first four follow Vallado's error
  // codes.
  enum eStatus {
    kPositionValid = 0,
    kMeanEccentricityOutOfRange = 1,       // after drag: e >= 1 or e < -0.001
    kMeanMotionNotPositive = 2,
    kPerturbedEccentricityOutOfRange = 3,  // after the lunar-solar terms: e < 0 or e > 1
    kEccentricityAboveOne = 4,             // e^2 > 1 with the long-period terms
    kBelowLowestDistance = 6,              // closer than 6370 km to the Earth's centre
    kBeyondHighestDistance = 7,            // farther than 84483.784 km
  };

  static constexpr double kLowestDistanceKm = 6370.0;
  static constexpr double kHighestDistanceKm = 84483.784;

  explicit cNoradBase(const cOrbit& orbit);
  virtual ~cNoradBase();
  cNoradBase(const cNoradBase&) = delete;
  cNoradBase& operator=(const cNoradBase&) = delete;

  // The satellite at a time in minutes since the epoch: true and eci filled (Earth radii,
  // Earth radii per minute, units state 1) when the position is valid; false and eci
  // untouched otherwise.
  virtual bool getPosition(double minutes, cEci& eci) = 0;

  // The same computation with its outcome. The position and velocity (Earth radii and
  // Earth radii per minute, TEME) are filled when the outcome is valid or a distance
  // limit; they are left alone otherwise.
  eStatus Propagate(double minutes, cSGx4Vector& position, cSGx4Vector& velocity);

 protected:
  // The mean elements at a time as the secular (and deep-space) terms leave them.
  struct MeanElements {
    double em, inclm, argpm, nodem, mm, nm;
    double tempa, tempe, templ;
  };
  // The secular terms of the model; a status other than valid stops the propagation.
  virtual eStatus SecularTerms(double t, MeanElements& m) = 0;
  // Periodic terms applied to the osculating elements after the secular terms (SDP4's
  // lunar-solar terms); none in SGP4.
  virtual eStatus PeriodicTerms(double t, double& ep, double& incl, double& node,
                                double& argp, double& mp);

  // Gravity and drag secular terms common to both models (isimp: the simplified drag).
  void CommonSecularTerms(double t, bool simplified, MeanElements& m) const;

  bool FinalPosition(double minutes, eStatus status, const cSGx4Vector& position,
                     const cSGx4Vector& velocity, cEci& eci) const;

  const cOrbit& m_Orbit;

  // Elements at the epoch (radians, Earth radii, radians per minute; no is the Brouwer
  // mean motion) and the coefficients of the report's common initialisation.
  double m_ecco, m_inclo, m_nodeo, m_argpo, m_mo, m_no, m_ao, m_bstar;
  double m_cosio, m_sinio, m_cosio2, m_omeosq, m_rteosq, m_posq, m_rp;
  double m_con41, m_con42, m_x1mth2, m_x7thm1;
  double m_eta, m_tsi, m_sfour, m_cc1, m_cc4, m_cc5, m_coef, m_coef1;
  double m_mdot, m_argpdot, m_nodedot, m_xpidot;
  double m_omgcof, m_xmcof, m_nodecf, m_t2cof, m_xlcof, m_aycof, m_delmo, m_sinmao;
  bool m_simplified = false;  // perigee below 220 km: the higher drag terms are dropped
};
