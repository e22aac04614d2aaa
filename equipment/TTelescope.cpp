/*
 * Works out what a telescope, eyepiece, camera chip or pair of binoculars shows, and checks type
 * names against the program's text resources. The static calculations return the unrounded number
 * and write a rounded display text beside it. The two field-of-view methods instead use the
 * telescope's own values and take the device's lens factor into the focal length first. The static
 * equipment lists of several classes are also defined here, and they own their items.
 */
#include "equipment/TTelescope.h"

#include <cmath>

#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFilters.h"
#include "equipment/TFinderscope.h"
#include "platform/Resources.h"

std::vector<std::unique_ptr<TTelescope>> TTelescope::sTelescopes;
std::vector<std::unique_ptr<TTelescope>> TTelescope::sTelescopesDB;
std::vector<std::unique_ptr<TEyepiece>> TEyepiece::sEyepieces;
std::vector<std::unique_ptr<TEyepiece>> TEyepiece::sEyepiecesDB;
std::vector<std::unique_ptr<TFinderscope>> TFinderscope::sFinderscopes;
std::vector<std::unique_ptr<TFinderscope>> TFinderscope::sFinderscopesDB;
std::vector<std::unique_ptr<TBinoculars>> TBinoculars::sBinoculars;
std::vector<std::unique_ptr<TBinoculars>> TBinoculars::sBinocularsDB;
std::vector<std::unique_ptr<TBarlow>> TBarlow::sBarlows;
std::vector<std::unique_ptr<TBarlow>> TBarlow::sBarlowsDB;
std::vector<std::unique_ptr<TFocalReducer>> TFocalReducer::sFocalReducers;
std::vector<std::unique_ptr<TFocalReducer>> TFocalReducer::sFocalReducersDB;
std::vector<std::unique_ptr<TFilters>> TFilters::sFilters;

namespace {

constexpr SInt16 kBarrelSizeMenu = 1324;
constexpr double kInchesPerMM = 0.03937007874015748;

// The number with its decimals, then the text of the equipment texts' item unitIndex (none
// for 0).
void NumberText(LStr255& text, double value, short decimals, short unitIndex) {
  text.Assign(value, 1, decimals);
  if (unitIndex > 0) text.Append(LStr255(kEquipmentTexts, unitIndex));
}

// Replaces the first "@1" or "@2" of the text by the number; false when there is none.
bool ReplacePlaceholder(LStr255& text, const char* placeholder, double value, short decimals) {
  // Find counts from 1, so 0 means the placeholder is absent. Both placeholders are two characters
  // long, which is the 2 here and in Replace.
  const UInt8 at = text.Find(placeholder, 2);
  if (at == 0) return false;
  LStr255 number;
  number.Assign(value, 1, decimals);
  text.Replace(at, 2, number.ConstTextPtr(), number.Length());
  return true;
}

bool SameBytes(const LStr255& a, const LStr255& b) {
  // The lengths are compared first so that std::equal cannot run past the end of b. Upper and
  // lower case count as different.
  return a.Length() == b.Length() && std::equal(a.ConstTextPtr(), a.ConstTextPtr() + a.Length(), b.ConstTextPtr());
}

}  // namespace

TEyepiece::TEyepiece(const LStr255& name, double focalLengthMM, double apparentField)
    : TFocalPointBase(name, sDefaultEyepieceIndicatorColour, 5),
      fFocalLength(focalLengthMM),
      fApparentField(apparentField),
      fEyepieceType(kEquipmentTexts, 14),
      fBarrelSize(kEquipmentTexts, 15) {}

double TTelescope::GetFocalLength(double aperture, double focalRatio, LStr255& text) {
  const double focalLength = aperture * focalRatio;
  NumberText(text, focalLength, 1, 3);
  return focalLength;
}

double TTelescope::GetLimitingMagnitude(double aperture, double, LStr255& text) {
  // The test keeps zero and negative apertures away from the logarithm. 200 mm gives 7.5 + 5
  // log10(20), about 14.0.
  const double magnitude = aperture > 1.0 ? 7.5 + 5.0 * std::log10(aperture / 10.0) : 7.5;
  NumberText(text, magnitude, 1, 0);
  return magnitude;
}

double TTelescope::GetDawesLimit(double aperture, double, LStr255& text) {
  // The aperture is turned into inches first: 200 mm is 7.87 inches, giving 0.58 and the text 0.6.
  // The cut-off also avoids dividing by zero.
  const double limit = aperture > 1.0 ? 4.56 / (aperture * kInchesPerMM) : 4.56;
  NumberText(text, limit, 1, 5);
  return limit;
}

double TTelescope::GetLightGrasp(double aperture, double, LStr255& text) {
  const double grasp = (aperture / 7.0) * (aperture / 7.0);
  NumberText(text, grasp, 0, 13);
  return grasp;
}

double TTelescope::GetMagnitudeRange(double aperture, double, LStr255& text) {
  text.Assign(kEquipmentTexts, 6);
  double lowest = 0.0;
  // For 200 mm the text gets 28 and 472, while the returned value stays unrounded at about 27.56.
  if (ReplacePlaceholder(text, "@1", aperture * kInchesPerMM * 3.5, 0)) lowest = aperture * kInchesPerMM * 3.5;
  ReplacePlaceholder(text, "@2", aperture * kInchesPerMM * 60.0, 0);
  return lowest;
}

void TTelescope::ValidateTelescopeType(LStr255& type) {
  // Items 1 to 13 are the accepted types and item 14 is the fallback, which ValidateBarrelSize
  // uses too; a change in the order of these strings affects both.
  for (short item = 1; item <= 13; ++item)
    if (SameBytes(type, LStr255(kTelescopeTypeStrings, item))) return;
  type.Assign(kTelescopeTypeStrings, 14);
}

double TBinoculars::GetFieldAt1000Yards(double field, LStr255& text) {
  // The field is in radians; 1000 yards times 3 gives feet. A field of 7 degrees gives about 365.6
  // feet.
  const double feet = std::sin(field) * 1000.0 * 3.0;
  text.Assign(kEquipmentTexts, 17);
  ReplacePlaceholder(text, "@1", feet, 1);
  return feet;
}

double TBinoculars::GetExitPupil(double power, double aperture, LStr255& text) {
  // Binoculars of power 10 and aperture 50 mm give 5 mm.
  const double pupil = aperture / power;
  NumberText(text, pupil, 1, 2);
  return pupil;
}

long TFinderscope::ValidateFinderKind(LStr255& text) {
  if (SameBytes(text, LStr255(kFinderKindStrings, 1))) return kTelrad;
  if (SameBytes(text, LStr255(kFinderKindStrings, 2))) return kRigelQuikFinder;
  text.Assign(kFinderKindStrings, 3);
  return kOtherFinder;
}

void TEyepiece::ValidateBarrelSize(LStr255& size) {
  // The barrel menu's sizes; its last item ("Other") is not a size.
  MenuResource menu;
  // If the menu cannot be loaded, the size falls through to the fallback text. Writing item + 1 <
  // size, not item < size - 1, keeps an empty menu from wrapping the unsigned count.
  if (GetMenuResource(kBarrelSizeMenu, menu))
    for (std::size_t item = 0; item + 1 < menu.items.size(); ++item)
      if (SameBytes(size, LStr255(menu.items[item].text.c_str()))) return;
  size.Assign(kTelescopeTypeStrings, 14);
}

double TTelescope::GetFieldOfViewForEyepiece(const TEyepiece* eyepiece) const {
  // The negated comparison rejects NaN as well as zero and negative lengths; the tests on the
  // effective focal length below work the same way.
  if (eyepiece == nullptr || !(eyepiece->GetFocalLength() > 0.0)) return 0.0;
  const double focalLength = GetEffectiveFocalLength(eyepiece->GetFocalLengthFactor());
  if (!(focalLength > 0.0)) return 0.0;
  // A 200 mm f/10 telescope with a 25 mm eyepiece magnifies 80 times, so a 50 degree apparent
  // field becomes 0.625 degrees; a 2x Barlow lens halves that.
  const double magnification = focalLength / eyepiece->GetFocalLength();
  return eyepiece->GetApparentField() / magnification;
}

void TTelescope::GetFieldOfViewForCCD(const TCCD* camera, double& width, double& height, unsigned char guideChip) const {
  // Both results are cleared before the checks, so each early return leaves 0 and 0 and not the
  // caller's old values.
  width = 0.0;
  height = 0.0;
  if (camera == nullptr) return;
  if (guideChip != 0 && !camera->HasGuideChip()) return;
  const double focalLength = GetEffectiveFocalLength(camera->GetFocalLengthFactor());
  if (!(focalLength > 0.0)) return;
  const double w = guideChip != 0 ? camera->GetGuideChipWidth() : camera->GetChipWidth();
  const double h = guideChip != 0 ? camera->GetGuideChipHeight() : camera->GetChipHeight();
  // A side of 24 mm at 2000 mm gives 2 atan(0.006), about 0.012 radians or 0.69 degrees.
  width = 2.0 * std::atan(w / (2.0 * focalLength));
  height = 2.0 * std::atan(h / (2.0 * focalLength));
}
