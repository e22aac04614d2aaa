/*
 * Turns the direction a sky view looks in into the text of a toolbar display. SetScene and the
 * menu both end in UpdateGaze, which has GetGazeDirectionString format the direction and stores
 * the result when it differs from the shown text. The mode index picks one table row, which
 * settles the projector's frame and the text template together.
 */
#include "panels/toolbar/TGazeDirectionDisplay.h"

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "framework/URegistrar.h"
#include "panels/toolbar/TGazePopupHelper.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"

namespace {

constexpr short kTemplates = 10036;

struct Mode {
  CoordinateSystemEnum frame;
  short templateItem;
  bool hoursAndDegrees;
};

// The row number is the mode, and the menu derives its commands from the same number, so moving a
// row changes what a menu entry selects.
constexpr Mode kModes[TGazeDirectionDisplay::kModeCount] = {
    {kLocalCoordinates, 25, false},   {kJ2000Coordinates, 38, true},     {kJNowCoordinates, 38, true},
    {kEclipticCoordinates, 39, false}, {kGalacticCoordinates, 39, false},
};

}  // namespace

TGazeDirectionDisplay::TGazeDirectionDisplay(LStream* stream) : TLCDDisplay(stream) {}

TGazeDirectionDisplay::TGazeDirectionDisplay(const SPaneInfo& info, bool hasPopup) : TLCDDisplay(info, hasPopup) {}

TGazeDirectionDisplay::~TGazeDirectionDisplay() = default;

void TGazeDirectionDisplay::RegisterClass() { URegistrar::RegisterClass<TGazeDirectionDisplay>(kClassID); }

void TGazeDirectionDisplay::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  UpdateGaze();
}

void TGazeDirectionDisplay::GetGazeDirectionString(LStr255& out) {
  out = LStr255();
  TProjector* projector = fScene != nullptr ? fScene->GetProjector() : nullptr;
  if (projector == nullptr) return;
  const Mode& mode = kModes[fCoordinateMode < kModeCount ? fCoordinateMode : 0];
  TPolar gaze;
  projector->GetGazeDirectionAsDrawn(fScene, mode.frame, gaze);
  const LStr255 templ(kTemplates, mode.templateItem);
  if (mode.hoursAndDegrees) {
    out = templ;
    LStr255 part;
    UStrings::Float2DecimalHoursString(gaze.phi, part, 0);
    out.ReplaceArg(1, part);
    UStrings::Float2DegreesString(gaze.theta, part, 0);
    out.ReplaceArg(2, part);
    return;
  }
  // The template's writer turns a horizon longitude into an azimuth (2 pi less it); ecliptic
  // and galactic longitudes count eastward as they stand, so they go in turned back.
  const double longitude = mode.frame == kLocalCoordinates ? gaze.phi : k2Pi - gaze.phi;
  // A galactic longitude of 30 degrees goes in as 330; the writer takes that from 360 and shows 30
  // again.
  UStrings::AltAzTemplate2String(longitude, gaze.theta, templ, out);
}

bool TGazeDirectionDisplay::UpdateGaze() {
  LStr255 text;
  GetGazeDirectionString(text);
  // SetDescriptor skips equal texts as well; the comparison is made here because the caller is
  // told whether the text changed.
  if (text.CompareTo(fDescriptor) == 0) return false;
  SetDescriptor(text);
  return true;
}

void TGazeDirectionDisplay::ClickSelf(const SMouseDownEvent&) {
  if (fScene == nullptr || !fHasPopup || !TProduct::GetProduct(true)->HasCobaltFeatures()) return;
  {
    // The helper updates the mode and the text itself while it tracks, so nothing is read back
    // from it here.
    TGazePopupHelper helper(this, fScene);
    Rect frame;
    CalcLocalFrameRect(frame);
    helper.ShowAndTrack(this, Point{frame.top, frame.left});
  }
  Refresh();
}
