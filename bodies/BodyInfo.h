#pragma once
// The one-line description of a body that plug-ins and the info export read, and the
// fields of its draw-time record, from values the position pipeline has computed.

#include "platform/MacTypes.h"

struct CVDrawTimeObject;
typedef struct CVDrawTimeObject PDrawTimeObject;

// The planets layer's identifier.
constexpr SInt32 kPlanetLayerID = 10000;
class TCartesian;
class TDynamicPlanet;
class TPlanetScene;

struct BodyInfoFields {
  ConstStringPtr fName = nullptr;  // length-prefixed
  double fRightAscension = 0.0;    // degrees, J2000
  double fDeclination = 0.0;       // degrees, J2000
  double fMagnitude = 0.0;         // magnitudes
  double fDistance = 0.0;          // AU from the viewer
  double fDiameter = 0.0;          // arcminutes
  double fIllumination = 0.0;      // percent
  double fX = 0.0, fY = 0.0, fZ = 0.0;  // heliocentric, AU, ecliptic of date
};

// The fields, each followed by the separator (a length-prefixed string): name, right
// ascension and declination (6 decimals), magnitude (2), distance (8), diameter (3),
// illumination (1), x, y, z (7), in fixed notation; cut to 255 characters into text
// (a length-prefixed buffer of 256 bytes).
void FormatBodyInfo(const BodyInfoFields& fields, ConstStringPtr separator, unsigned char* text);

// The record's body fields: direction (unit, J2000), identifier, object type, magnitude
// cache, viewer distance (AU) in units of 1e-4 AU, window centre (truncated), scene
// reference, half the pixel diameter (truncated).
void FillDrawTimeRecord(PDrawTimeObject& record, const TCartesian& directionJ2000, SInt32 planetID,
                        OSType objectType, SInt16 magnitudeCache, double viewerDistance, float windowV,
                        float windowH, SInt32 sceneReference, double pixelDiameter);

// A body's information line (for the scene's situation; the viewer vector is brought up
// to date at full precision first): its name as shown, its apparent direction in J2000,
// magnitude, viewer distance, angular diameter, illuminated percentage and heliocentric
// position in the ecliptic of date, separated by entry 8 of string list 10081.
void WriteBodyMoreInfo(TDynamicPlanet& body, TPlanetScene* scene, unsigned char* text);
// A body's draw-time record of the frame: its last computed direction turned to J2000,
// identifiers, object type, cached magnitude, distance, window centre and pixel size in
// its draw scene.
void FillBodyDrawTimeObject(TDynamicPlanet& body, PDrawTimeObject& record);
