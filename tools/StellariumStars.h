#pragma once
// Reads the star catalogue of the stellarium-data package: zone files of stars on a
// geodesic grid (a subdivided icosahedron), little-endian, each star placed by two integer
// offsets in the tangent plane of its zone's centre, and the side files of Hipparcos proper
// motions, double stars (WDS) and variable stars (GCVS) by HIP number.
//
// Zone file: eight u32 (magic 0x835f040a, record type, major and minor version, grid level,
// brightest magnitude in thousandths, magnitude range in thousandths, magnitude steps), the
// number of stars of each of the 20 x 4^level zones, then the stars zone by zone. Record
// type 0 holds 28-byte stars with HIP numbers, type 1 10-byte stars, type 2 6-byte stars.
// A 28-byte star: u32 HIP (bits 0-23) and component (bits 24-31), two i32 offsets, B-V and
// magnitude bytes, u16 index of its spectral type, two i32 offset rates, i32 parallax.
// Only one order of the icosahedron's faces places the stars in their zones: the one here.

#include <map>
#include <string>
#include <vector>

struct StellariumStar {
  double ra = 0.0;          // degrees, J2000 equatorial at epoch J2000
  double dec = 0.0;         // degrees
  double magnitude = 0.0;   // V
  double bv = 0.0;          // B-V, magnitudes
  double parallax = 0.0;    // mas; 0 when none
  double pmRA = 0.0;        // mu-alpha cos delta, mas a year
  double pmDec = 0.0;       // mas a year
  long hip = 0;             // 0 when none
  int component = 0;        // the file's component number for stars that share a HIP number
  int spectralType = 0;     // line of the spectral-type list; 0 (an empty line) when none
};

struct StellariumZoneFile {
  int type = 0;
  int level = 0;
  long zones = 0;
  long stars = 0;
  long outsideZone = 0;  // stars that do not lie in their zone's triangle
};

// Appends the stars of one zone file; false with the reason for a file that cannot be read
// or whose counts do not fit its length.
bool ReadStellariumZoneFile(std::string const& path, std::vector<StellariumStar>& stars, StellariumZoneFile& info,
                            std::string& error);

// hip_pm.dat: HIP, mu-alpha cos delta and mu-delta (mas a year) per line.
bool ReadHipparcosProperMotions(std::string const& path, std::map<long, std::pair<double, double>>& motions,
                                std::string& error);

// stars_hip_sp_*.cat: the spectral types of the 28-byte stars, one a line; line n (from 0)
// is type n, and line 0 is empty.
bool ReadSpectralTypeList(std::string const& path, std::vector<std::string>& types, std::string& error);

// wds_hip_part.dat: HIP to the separation (arcseconds) of its closest listed companion.
bool ReadDoubleStars(std::string const& path, std::map<long, double>& separations, std::string& error);

// gcvs_hip_part.dat: HIP to the amplitude of its light variation (magnitudes); -1 when the
// catalogue gives no amplitude.
bool ReadVariableStars(std::string const& path, std::map<long, double>& amplitudes, std::string& error);
