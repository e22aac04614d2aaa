/*
 * Translates between the application's preferences record and the print values the documents use.
 * The record holds fields of view in degrees and the documents work in radians, so reading
 * multiplies by kRadiansPerDegree and writing divides by it. The page format travels separately,
 * as a block of bytes copied out of or into a memory handle. The application pointer is used
 * without a null check, so the application must exist for as long as this object is used.
 */
#include "app/TAppPrintPreferences.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/TXApplication.h"
#include "foundation/geometry/MathUtilities.h"
#include "platform/Handles.h"

namespace {

// The preferences keep degrees; a field outside (0, 360] is read as the pane's default and
// logged, as every value read from a file is outside input.
double FieldFromPreference(double degrees, double fallbackRadians, int pane) {
  // The finite test turns away NaN and infinity. A stored 90 becomes about 1.5708 radians, 360 is
  // still accepted and 0 is not.
  if (std::isfinite(degrees) && degrees > 0.0 && degrees <= 360.0) return degrees * kRadiansPerDegree;
  // Keys 86 to 88 of list 10070 hold the three panes' fields.
  std::fprintf(stderr, "Print preferences: the field of view %g of pane %d (10070, %d) is refused for the default\n",
               degrees, pane, 85 + pane);
  // Already in radians, so it is returned without conversion.
  return fallbackRadians;
}

}  // namespace

TPrintPreferences::Values TAppPrintPreferences::GetPrintValues() const {
  const TPreferences& p = fApplication->GetPreferences();
  Values values;
  values.onePane = p.onePanePrinting;
  values.fullSky = p.printFullSky;
  values.withPreset = p.printWithPreset;
  values.legend = p.printLegend;
  values.equipment[0] = p.printPaneEquipment1;
  values.equipment[1] = p.printPaneEquipment2;
  values.equipment[2] = p.printPaneEquipment3;
  // A freshly built Values supplies the fallback fields. A refused field is replaced in the result
  // alone; the record keeps the bad number, so the next read logs it again.
  const Values defaults;
  values.fieldOfView[0] = FieldFromPreference(p.printPaneFieldOfView1, defaults.fieldOfView[0], 1);
  values.fieldOfView[1] = FieldFromPreference(p.printPaneFieldOfView2, defaults.fieldOfView[1], 2);
  values.fieldOfView[2] = FieldFromPreference(p.printPaneFieldOfView3, defaults.fieldOfView[2], 3);
  return values;
}

void TAppPrintPreferences::SetPrintValues(const Values& values) {
  TPreferences& p = fApplication->GetPreferences();
  p.onePanePrinting = values.onePane;
  p.printFullSky = values.fullSky;
  p.printWithPreset = values.withPreset;
  p.printLegend = values.legend;
  p.printPaneEquipment1 = values.equipment[0];
  p.printPaneEquipment2 = values.equipment[1];
  p.printPaneEquipment3 = values.equipment[2];
  p.printPaneFieldOfView1 = values.fieldOfView[0] / kRadiansPerDegree;
  p.printPaneFieldOfView2 = values.fieldOfView[1] / kRadiansPerDegree;
  p.printPaneFieldOfView3 = values.fieldOfView[2] / kRadiansPerDegree;
  // Comes after all the assignments, so that the saved preferences hold the complete new set.
  fApplication->SavePreferences();
}

std::vector<UInt8> TAppPrintPreferences::GetPageFormat() const {
  const Handle format = fApplication->GetPageFormat();
  // Both the handle and the block it points to can be null, and either one gives an empty vector.
  if (format == nullptr || *format == nullptr) return {};
  const auto* bytes = reinterpret_cast<const UInt8*>(*format);
  return std::vector<UInt8>(bytes, bytes + GetHandleSize(format));
}

void TAppPrintPreferences::SetPageFormat(const std::vector<UInt8>& bytes) {
  Handle format = NewHandle(SInt32(bytes.size()));
  // When memory runs out the application keeps the page format it had.
  if (format == nullptr) return;
  std::memcpy(*format, bytes.data(), bytes.size());
  fApplication->SetPageFormat(format);
}
