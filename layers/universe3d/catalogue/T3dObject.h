#pragma once
// One galaxy of the 3D catalogue: a fixed 52-byte record, kept by value in the cube chunks
// and stored byte for byte (big-endian) in the cache file. It carries what drawing and
// picking need; the names go to the handler's names stream, the record keeps the offset of
// its names record there.
//
// The catalogue text has one galaxy a line in fixed columns (numbered from 1):
//   1-8 catalogue number, 45-52 / 54-61 supergalactic longitude / latitude (degrees),
//   62-68 absolute magnitude for H = 100, 69-74 diameter for H = 100 (kpc), 76-79 apparent
//   axis ratio, 81-84 position angle (degrees), 86-88 numeric type, 90-96 a value kept in the
//   names record, 97-104 velocity (km/s), 129-141 designation, 145-149 group, 157-165
//   filament, 167-170 type string. A line shorter than 130 characters is not a galaxy.
//
// Names record (big-endian): float catalogue number, float (columns 90-96) x 100 / H,
// designation and common name as Pascal strings.

#include <cstddef>
#include <string_view>

#include "foundation/geometry/AstronomicalConstants.h"
#include "platform/MacTypes.h"

class LStr255;
class LStream;
class TCartesian;
class TLanguageTranslator;
class TValueList;

// Astronomical units and metres in one light-year; light-years in one parsec.
constexpr double kLightYearsPerParsec = 3.261633;
// The Hubble constant of the catalogue's distances, km/s per megaparsec.
constexpr double kDefaultHubbleConstant = 70.8;

// The shortest line that is read as a galaxy.
constexpr std::size_t kShortestGalaxyLine = 130;

// The unclassified type code.
constexpr SInt8 kUnclassifiedGalaxyType = 99;

// String lists of the catalogue's texts: the catalogue-number prefix (10054 item 3) and the
// translation context of common and filament names (10107 item 54).
constexpr SInt16 kGalaxyNumberPrefixStrings = 10054;
constexpr SInt16 kGalaxyNumberPrefixItem = 3;
constexpr SInt16 kGalaxyNameContextStrings = 10107;
constexpr SInt16 kGalaxyNameContextItem = 54;

struct T3dObject {
  // Which name GetGalaxyName gives (the layer options' name format).
  enum NameFormat : UInt8 { kCatalogueNumber = 0, kDesignation = 1, kCommonName = 2 };

  float fPosition[3];         // supergalactic (coordinate system 7), light-years
  float fAxis[3];             // unit spin axis, same frame
  float fDiameter;            // light-years
  float fThickness;           // intrinsic axis ratio of the type
  UInt32 fReserved;           // 0
  float fAbsoluteMagnitude;   // for the handler's Hubble constant
  SInt8 fType;                // -6 to 19, or 99
  UInt8 fPadding1;
  SInt16 fFilament;           // index of the filament attribute, -1 none
  SInt16 fGroup;              // index of the group attribute, -1 none
  UInt8 fPadding2[2];
  SInt32 fNamesOffset;        // of the names record in the names stream

  // Fills the record from one catalogue line and appends its names record to the names
  // stream; registers the galaxy with its filament and group. False (nothing changed) for a
  // line that is not a galaxy: too short, a header line, or no names stream.
  bool ReadFromTullyRawLine(std::string_view line, double hubbleConstant, LStream* names,
                            const TValueList* namesList, const TValueList* filamentNames,
                            const TLanguageTranslator* translator);

  // The type code of a de Vaucouleurs type string ("SBa" .. "SBm"); 99 for any other.
  static SInt8 GetTypeFromDeVaucouleursString(std::string_view type);
  // The intrinsic thickness and the object kind of a type code.
  static float GetThickness(SInt8 type);
  static OSType GetObjectKind(SInt8 type);

  // The spin axis of a galaxy at the position (supergalactic) seen with the inclination and
  // position angle (radians): along the line of sight when face-on, across it when edge-on.
  static void CalculateGalacticAxis(const TCartesian& position, double inclination, double positionAngle,
                                    TCartesian& outAxis);

  // The name of the format from the names record. Without exact, an empty common name falls
  // back to the designation and an empty designation to the number, and the format is set to
  // the one used; with exact the name may be empty. An unknown format leaves the name alone.
  void GetGalaxyName(LStream* names, LStr255& outName, UInt8& ioFormat, bool exact) const;

  // The position as a vector (light-years).
  void GetPosition(TCartesian& out) const;
};

static_assert(sizeof(T3dObject) == 52, "the record is stored byte for byte");
