/*
 * Converts a body's computed values into two outward forms: a length-prefixed text line and a
 * fixed-width draw-time record. Neither function computes positions or keeps state.
 */
#include "bodies/BodyInfo.h"

#include <cmath>
#include <cstring>

#include "plugins/api/CorvantisPlugin.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"

namespace {

constexpr signed char kFixed = 1;

// Truncated toward zero into the field's width; values beyond it saturate.
template <typename Int>
Int Truncated(double value, double lowest, double highest) {
  // Tested first because fmin and fmax ignore a NaN operand, which would turn it into the highest
  // value instead of 0.
  if (std::isnan(value)) return 0;
  // Limited before the cast, since converting an out-of-range double to an integer is undefined.
  // For SInt16, 40000.0 gives 32767 and -2.7 gives -2.
  return Int(std::trunc(std::fmax(lowest, std::fmin(highest, value))));
}

}  // namespace

void FormatBodyInfo(const BodyInfoFields& f, ConstStringPtr separator, unsigned char* text) {
  LStr255 line;
  // The separator follows the last field too, and a null name still leaves an empty field, so each
  // value keeps its place in the line.
  auto field = [&](const LStr255& value) {
    line += value;
    line += separator;
  };
  field(f.fName != nullptr ? LStr255(f.fName) : LStr255());
  field(LStr255(f.fRightAscension, kFixed, 6));
  field(LStr255(f.fDeclination, kFixed, 6));
  field(LStr255(f.fMagnitude, kFixed, 2));
  field(LStr255(f.fDistance, kFixed, 8));
  field(LStr255(f.fDiameter, kFixed, 3));
  field(LStr255(f.fIllumination, kFixed, 1));
  field(LStr255(f.fX, kFixed, 7));
  field(LStr255(f.fY, kFixed, 7));
  field(LStr255(f.fZ, kFixed, 7));
  // The extra byte is the length prefix: a line of 3 characters copies 4 bytes. No terminator is
  // written.
  std::memcpy(text, static_cast<ConstStringPtr>(line), size_t(line.Length()) + 1);
}

void FillDrawTimeRecord(PDrawTimeObject& record, const TCartesian& directionJ2000, SInt32 planetID,
                        OSType objectType, SInt16 magnitudeCache, double viewerDistance, float windowV,
                        float windowH, SInt32 sceneReference, double pixelDiameter) {
  record.x = directionJ2000.x;
  record.y = directionJ2000.y;
  record.z = directionJ2000.z;
  record.objectID = planetID;
  record.layerID = kPlanetLayerID;
  record.index = planetID;
  record.idKind = SInt32('PlId');
  record.objectKind = SInt32(objectType);
  record.magnitude = magnitudeCache;
  // 1.5 AU is stored as 15000; distances beyond about 214748 AU saturate.
  record.distance = Truncated<SInt32>(viewerDistance * 10000.0, -2147483648.0, 2147483647.0);
  record.windowV = Truncated<SInt16>(windowV, -32768.0, 32767.0);
  record.windowH = Truncated<SInt16>(windowH, -32768.0, 32767.0);
  record.scene = UInt32(sceneReference);
  record.radius = Truncated<SInt32>(pixelDiameter / 2.0, -2147483648.0, 2147483647.0);
}
