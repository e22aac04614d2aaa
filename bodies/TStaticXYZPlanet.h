#pragma once
// A space mission: a body whose positions are tabulated in text files written for it
// instead of given by an orbital theory. The description holds what its definition files
// say (samples, segments, colours, models, events, where the craft sits before and after
// its trajectory) and answers questions about its span; each situation computes it through
// a TDynamicXYZPlanet.
//
// Definition files (read once, at construction; every defect is skipped silently):
//   a single-file definition, "<name>.xyz": settings lines and position lines, segment 1;
//   a multi-file definition, "<name>.txt" in a mission's folder: settings lines only, whose
//   trajectoryFile<N> lines name the files of positions (segment N) in the same folder.
// A settings line starts in its first column with a key (numbered keys may carry digits
// right after it), then anything up to "=", then the value. A position line holds a Julian
// date (UT) and x, y, z in kilometres separated by blanks or tabs; "#" after z starts a
// comment. Lines starting with "#", CR or LF are skipped; at most 255 bytes form a line.
//
// Times are dynamical Julian centuries from J2000.0; positions AU, heliocentric ecliptic
// and equinox of J2000.0, or relative to the parent (Earth, Moon) in the ecliptic of date
// for a planet-centric mission.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/TPolar.h"

class LFile;
class T3DSModel;

// One tabulated position.
struct TSpacetimeValue {
  double fTime = 0.0;
  double fX = 0.0, fY = 0.0, fZ = 0.0;
};

// One segment of the trajectory: the samples of one file of positions.
struct TXYZOrbitSegment {
  std::string fName;  // the base name of its file
  std::uint32_t fFirstIndex = 0;
  std::uint32_t fLastIndex = 0;  // inclusive
};

// A 3D model and the span of time in which it represents the craft.
struct TModelDefinition {
  std::string fModelName;
  double fStartTime = 0.0;  // or a marker: -1001 the trajectory's start, +1001 its end
  double fEndTime = 0.0;    // exclusive
  std::uint8_t fOrientation = 1;  // 1 forward ... 7 tangent to a body's direction
  PlanetID fTargetPlanet = 0;
  bool fLoaded = false;
  bool fStartTimeGiven = false;
};

// The time markers of the definition files.
constexpr double kTrajectoryStartMarker = -1001.0;
constexpr double kTrajectoryEndMarker = 1001.0;

class TStaticXYZPlanet : public TStaticPlanet {
 public:
  // Reads the definition at path (multi-file: a ".txt" main file), named name.
  TStaticXYZPlanet(const char* path, LStr255 name, bool multiFile);
  ~TStaticXYZPlanet() override;

  TDynamicPlanet* CreateDynamic(TSituation* situation) override;

  // ---- the parser (public for its tests)
  void ParseMultiFilePlanetDefinition(const char* path);
  void ParseSingleFilePlanetDefinition(const char* path, std::uint32_t segment);
  // Applies one settings line; true when it began with a known key.
  bool ParseNonOrbitData(char* line);
  // The key at the line's start: the value after the first "=" without trailing white
  // space, and (with number) the digits right after the key (1 when none).
  static bool ParseLineForValue(const char* line, const char* key, std::string& value, std::uint32_t* number);
  void ParseEvent(std::string value);
  void ParseModelOrientation(std::string value, TModelDefinition& definition);
  void ParseCoordinateReferencePlanet(std::string value);
  static void ParseLatLonValue(std::string value, TPolar& out);
  // The dynamical time (centuries) of a Julian date (UT) of a definition file.
  static double TimeOfJulianDate(double jd);

  // ---- queries
  // Both ends belong to the span.
  bool IsTimeValid(double T) const;
  std::uint32_t GetNumberOfOrbitSegments() const { return std::uint32_t(fOrbitSegments.size()); }
  // A number that names no segment stands for the whole trajectory (segments 1 to N).
  bool GetOrbitPointIndexExtents(std::uint32_t segment, std::uint32_t& first, std::uint32_t& last) const;
  std::string GetOrbitSegmentName(std::uint32_t segment) const;
  void GetOrbitSegmentName(std::uint32_t segment, LStr255& out) const;
  std::uint32_t GetOrbitSegmentIndexFromName(const std::string& name) const;
  std::size_t GetOrbitColorOverrideCount() const { return fOrbitColorOverrides.size(); }
  void GetOrbitColorOverride(double T, RGBColor& out) const;
  bool GetNextEventAtTime(double T, std::string& name, double& eventTime) const;
  bool GetPreviousEventAtTime(double T, std::string& name, double& eventTime) const;

  // ---- 3D models
  // The model definition that stands for the craft at T (dynamical centuries): the first
  // in number order whose span holds it (start inclusive, end exclusive), or null.
  TModelDefinition* GetModelDefinitionAt(double T);
  const TModelDefinition* GetModelDefinitionAt(double T) const;
  // The one at the time of the active sky view; null without one.
  TModelDefinition* GetCurrentModelDefinition();
  // The definition's model, from the data folder's models folder, becomes the craft's:
  // only its side file (its radius) with metadataOnly. The craft takes the model's radius.
  bool Load3DSModelByDefinition(TModelDefinition& definition, bool metadataOnly);
  // A craft with model definitions is drawn with the model of the definition in force;
  // one without any is looked for by its name, as every body is.
  bool Has3DSModel() override;
  bool Load3DSModel() override;
  // The radius of the model in force (AU), 5 m until a model gives one.
  double GetRealRadius() const override;

  // ---- what the definition said
  std::vector<TSpacetimeValue> fSamples;
  double fStartTime = 0.0;
  double fEndTime = 0.0;
  bool fInfiniteLifetime = false;
  std::string fPreLaunchPlanet, fPostOrbitPlanet;
  TPolar fPreLaunchCoords{0.0, 0.0, 1.0};
  TPolar fPostOrbitCoords{0.0, 0.0, 1.0};
  bool fPlanetCentric = false;
  bool fGeoFrame = false;
  double fLaunchTime = -1.0;
  std::map<double, std::string> fEvents;
  std::map<std::int32_t, TModelDefinition> fModelDefinitions;
  std::map<double, RGBColor> fOrbitColorOverrides;
  std::map<std::uint32_t, TXYZOrbitSegment> fOrbitSegments;
  std::string fDefinitionFolder;

 private:
  void ParseOrbitColor(const std::string& value);
  void ResolveModelTimes();
  bool ModelFile(TModelDefinition const& definition, LFile& file) const;
  // The files of positions being read, outermost first (a file may name further files).
  std::vector<std::string> fFilesBeingRead;
  void TakeModelSize(T3DSModel* model);
};
