// The rows of information about the view itself: where it looks (azimuth and altitude,
// right ascension and declination of date), its field of view, the stars' limiting
// magnitude, the date and time, the Julian date and delta T. The rows are made once; their
// texts are worked out each time they are shown, so they follow the view as it moves.

#include <cstdio>

#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "layers/TChunkedLayer.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "selection/TSceneAtom.h"
#include "selection/TStaticAtom.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeFormatting.h"
#include "time/UTimeUtilities.h"

namespace {

constexpr SInt16 kAtomTexts = 10100;
constexpr SInt16 kInfoTexts = 10036;
constexpr char kTessaryEdition = 'k';

// Groups of the rows in the display.
constexpr UInt32 kViewGroup = 7;
constexpr UInt32 kTimeGroup = 8;

// The format must take exactly one double. snprintf cuts the result to 63 characters and the
// closing zero, so the buffer cannot overrun.
LStr255 Decimal(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return LStr255(text);
}

// A plain function, so that its address fits the static hook of TSceneAtom. The scene is called
// without a null check.
void DescriptorOfScene(TScene* scene, UInt32 type, LStr255& out, bool displayForm) {
  scene->GetAtomDescriptor(type, out, displayForm);
}

}  // namespace

// Appends the rows in display order to whatever the list already holds. They are made with new and
// handed over as bare pointers; the scene keeps none of them.
void TScene::MakeInfoAtoms(TArray<TInfoAtom*>* list) {
  if (list == nullptr) return;
  // One hook serves the atoms of every scene, because the scene comes in as an argument; setting
  // it again for another scene changes nothing.
  TSceneAtom::sSceneDescriptor = &DescriptorOfScene;
  const TProduct* edition = TProduct::GetProduct(true);
  const LStr255 none;
  auto add = [list](TInfoAtom* atom) { list->AddItem(atom); };
  // The only row with fixed text: both its strings are read here, once, and GetAtomDescriptor has
  // no case for it.
  if (edition->GetProductChar() != kTessaryEdition)
    add(new TStaticAtom(kExportAtom, kViewGroup, LStr255(kInfoTexts, 37), LStr255(kInfoTexts, 31)));
  add(new TSceneAtom(kGazeAzimuthAtom, kViewGroup, LStr255(kAtomTexts, 5)));
  // Altitude, like field height below, gets the default label and comes straight after the
  // labelled row it pairs with.
  add(new TSceneAtom(kGazeAltitudeAtom, kViewGroup, none));
  add(new TSceneAtom(kFieldWidthAtom, kViewGroup, LStr255(kAtomTexts, 8)));
  add(new TSceneAtom(kFieldHeightAtom, kViewGroup, none));
  add(new TSceneAtom(kLimitingMagnitudeAtom, kViewGroup, LStr255(kAtomTexts, 11)));
  // Only the making of these two rows depends on the edition; GetAtomDescriptor answers their
  // types in any edition.
  if (edition->HasCobaltFeatures()) {
    add(new TSceneAtom(kJulianDateAtom, kTimeGroup, LStr255(kAtomTexts, 1)));
    add(new TSceneAtom(kDeltaTAtom, kTimeGroup, LStr255(kAtomTexts, 2)));
  }
  add(new TSceneAtom(kDateAtom, kTimeGroup, LStr255(kAtomTexts, 4)));
}

// Writes the text for one row type. When the projector, time or star layer it needs is absent, or
// the type is unknown, it returns with the text untouched, so the caller's earlier contents
// remain.
void TScene::GetAtomDescriptor(UInt32 type, LStr255& text, bool) {
  TProjector* projector = fProjector.get();
  TFlowingTime* time = fSituation != nullptr ? fSituation->GetTime() : nullptr;
  const TProduct* edition = TProduct::GetProduct(true);
  LStr255 part;
  switch (type) {
    case kGazeAzimuthAtom: {
      if (projector == nullptr) return;
      TPolar gaze;
      projector->GetGazePolarAltAz(gaze);
      // The local frame's longitude runs the other way round from the azimuth.
      const double azimuth = k2Pi - gaze.phi;
      // The pattern is loaded first, then its numbered arguments are filled: 1 with the compass
      // direction, 2 with the angle. For example, a phi of pi/2 gives an azimuth of 3 pi/2, which
      // is 270 degrees.
      text.Assign(LStr255(kAtomTexts, 6));
      UStrings::AzimuthToCompassDirection(azimuth, part, 1);
      text.ReplaceArg(1, part);
      UStrings::Angle2StringAccurate(azimuth, part, 0, 0);
      text.ReplaceArg(2, part);
      return;
    }
    case kGazeAltitudeAtom: {
      if (projector == nullptr) return;
      TPolar gaze;
      // The altitude is asked for as drawn, by a different call from the azimuth's, and theta is
      // used without conversion.
      projector->GetGazeDirectionAsDrawn(this, kLocalCoordinates, gaze);
      text.Assign(LStr255(kAtomTexts, 7));
      UStrings::Angle2StringAccurate(gaze.theta, part, 0, 0);
      text.ReplaceArg(1, part);
      return;
    }
    case kGazeRightAscensionAtom:
    case kGazeDeclinationAtom: {
      if (projector == nullptr) return;
      TPolar gaze;
      projector->GetGazePolarRaDec(gaze);
      // Right ascension is the longitude phi and declination the latitude theta of the same gaze;
      // each is written straight into the text, with no pattern.
      if (type == kGazeRightAscensionAtom) UStrings::RA2String(gaze.phi, text, 0);
      else UStrings::Dec2String(gaze.theta, text, 0);
      return;
    }
    case kFieldWidthAtom:
    case kFieldHeightAtom: {
      if (projector == nullptr) return;
      double width = 0.0, height = 0.0;
      projector->GetFieldOfView(width, height, false);
      // In a Lumenvault edition both rows share one pattern, and only the number tells them apart;
      // otherwise width takes item 9 and height item 10.
      if (edition->GetIsLumenvault()) text.Assign(LStr255(kInfoTexts, 23));
      else text.Assign(LStr255(kAtomTexts, type == kFieldWidthAtom ? 9 : 10));
      UStrings::Angle2StringAccurate(type == kFieldWidthAtom ? width : height, part, 2, 0);
      text.ReplaceArg(1, part);
      return;
    }
    case kLimitingMagnitudeAtom: {
      // Hundredths of a magnitude, as the star layer keeps it.
      auto* stars = dynamic_cast<TChunkedLayer*>(fSituation != nullptr ? fSituation->FindLayer(kStarLayerID) : nullptr);
      // One test covers a missing situation, a missing layer and a layer of another class, as
      // dynamic_cast yields null for each.
      if (stars == nullptr) return;
      // Dividing by 100.0 keeps the fraction: 650 shows as 6.5, and %g drops trailing zeros, so
      // 600 shows as 6.
      text.Assign(Decimal("%g", stars->GetLimitingMagnitude() / 100.0));
      return;
    }
    case kDateAtom: {
      if (time == nullptr) return;
      OstrelDateTimeRec civil{};
      UTimeUtilities::Julian2Civil(time->GetJulianDate(), civil);
      UTimeFormatting::Civil2String(civil, text, 0, UTimeFormatting::kUniversalTimeFormat);
      return;
    }
    case kJulianDateAtom:
      // Five decimals of a day are steps of 0.864 seconds.
      if (time != nullptr) text.Assign(Decimal("%.5f", time->GetJulianDate()));
      return;
    case kDeltaTAtom:
      if (time == nullptr) return;
      text.Assign(LStr255(kAtomTexts, 3));
      // Delta T is kept in days and shown in seconds: 0.0008 days becomes 69.1.
      text.ReplaceArg(1, Decimal("%.1f", time->GetDeltaT() * kSecondsPerDay));
      return;
    default:
      return;
  }
}
