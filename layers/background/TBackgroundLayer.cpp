/*
 * Works out the look of the sky at the start of a frame and prepares the view for what is drawn
 * next. DrawLayer treats off-screen drawing and one situation option specially; otherwise it runs
 * WorkOutSky and then FillView, in that order because FillView tests the colour just stored.
 * Colour, halo and magnitude stay in fields, and the getters and NeedColourSkyDrawn report them
 * until the next frame. With an OpenGL drawer the sky colour is not painted here: the pending flag
 * leaves it to DrawSky.
 */
#include "layers/background/TBackgroundLayer.h"

#include <algorithm>
#include <cmath>

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TTimer.h"
#include "layers/TLayerDebugFloater.h"
#include "layers/background/TAmbientAudioOptions.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TAmbientSoundMedia.h"
#include "location/TLocation.h"
#include "projection/TProjector.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"

namespace {

constexpr RGBColor kBlack = {0, 0, 0};
constexpr RGBColor kWhite = {65535, 65535, 65535};
constexpr RGBColor kDarknessHalo = {0, 0, 0};

// Debug-floater titles (string list 10010).
constexpr SInt16 kDebugTitleStrings = 10010;
constexpr SInt16 kBackgroundTitleItem = 1;

// The program's stopwatch when the entry made one, else one of the layer's own.
class Stopwatch {
 public:
  // Resets the shared timer when there is one, so a measurement already running on it starts again
  // from here.
  Stopwatch() : fTimer(gTimer != nullptr ? gTimer : &fOwn) { fTimer->Reset(); }
  double Milliseconds() { return fTimer->ElapsedMilliseconds(); }

 private:
  TTimer fOwn;
  TTimer* fTimer;
};

bool IsShown(const TFadingBoolean& value) { return value.GetBoolean() || value.GetFadeLevel() > 0.0; }

bool IsBlack(const RGBColor& colour) { return colour.red == 0 && colour.green == 0 && colour.blue == 0; }

}  // namespace

TBackgroundLayer::TBackgroundLayer(TSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {
  fOptions = new TBackgroundOptions;
  fAmbientAudioOptions = std::make_unique<TAmbientAudioOptions>();
  fSceneMedia = std::make_unique<TAmbientSoundMedia>(nullptr);
}

TBackgroundLayer::~TBackgroundLayer() = default;

// The cast is unchecked and relies on fOptions keeping the type the constructor gave it.
TBackgroundOptions* TBackgroundLayer::GetBackgroundOptions() const {
  return static_cast<TBackgroundOptions*>(fOptions);
}

void TBackgroundLayer::GetDaylight(bool& on, double& fadeLevel) const {
  const TBackgroundOptions* options = GetBackgroundOptions();
  on = options->fDaylight.GetBoolean();
  fadeLevel = options->fDaylight.GetFadeLevel();
}

// ---------------------------------------------------------------- the frame

void TBackgroundLayer::DrawLayer(TScene* scene, const VRect& frame, unsigned char) {
  Stopwatch stopwatch;
  // Kept in a field because FillView takes no rectangle and reads this one.
  fSkyRect = QDRect(SInt16(frame.top), SInt16(frame.left), SInt16(frame.bottom), SInt16(frame.right));
  fSkyPending = true;

  TSituation* situation = GetSituation();
  if (TSceneServices::Get().IsDrawingOffScreen(scene)) {
    // A printout: white paper, nothing painted (not even the day sky later in the frame,
    // which would be the paper's white), every star let through.
    fSkyColour = kWhite;
    fHaloColour = kDarknessHalo;
    fSkyMagnitude = kNoLimit;
    fSkyPending = false;
  } else if (situation != nullptr && situation->GetSituationOptions().fWhiteSky) {
    SetDark();
    if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
      TOpenGLDrawer::StateSetTexturingOff();
      drawer->StateSet(TOpenGLDrawer::kOpaque);
      drawer->PaintRect(FRect(VRect(fSkyRect)), TOpenGLColour(0.0f, 0.0f, 0.0f, 1.0f));
    } else {
      gGDI.RGBForeColor(&kBlack);
      gGDI.PaintRect(FRect(VRect(fSkyRect)));
    }
  } else {
    WorkOutSky(scene);
    FillView(scene);
  }
  // Runs in all three cases, so the sound follows its switch whatever was drawn, and its cost is
  // included in fTime.
  CheckAmbientAudio(situation);
  fTime = stopwatch.Milliseconds();
}

// Eclipse and atmosphere are left alone and keep the values of the last GetSky call.
void TBackgroundLayer::SetDark() {
  fSkyColour = kBlack;
  fHaloColour = kDarknessHalo;
  fSkyMagnitude = kNoLimit;
}

void TBackgroundLayer::WorkOutSky(TScene* scene) {
  TBackgroundOptions* options = GetBackgroundOptions();
  TSituation* situation = GetSituation();
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  const bool pollution = IsShown(options->fLocalLightPollution);
  const SInt16 pollutionLimit =
      LightPollutionLimit(options->fLocalLightPollutionLevel, options->fLocalLightPollution.GetFadeLevel());
  CRGBColor pollutionColour;
  if (pollution) options->GetLocalLightPollutionSkyColour(situation, pollutionColour);

  // Daylight needs a location; without one the sky falls through to light pollution alone, or to
  // dark.
  if (IsShown(options->fDaylight) && location != nullptr) {
    // The sky follows the Sun's last computed place: compute it for this frame in case no
    // layer before this one has (it costs nothing when one has).
    if (TDynamicPlanet* sun = situation->FindPlanet(kSunID)) sun->ValidatePlanetLocation(0.0);
    location->GetSky(fSkyColour, fHaloColour, fSkyMagnitude, &fEclipse, &fAtmosphere);
    // Each component takes the brighter of the two, so pollution never darkens a day sky: red 2000
    // against 9000 gives 9000. The magnitude takes the stricter limit: 600 against 475 gives 475.
    // The halo stays as GetSky set it.
    if (pollution) {
      fSkyColour.red = std::max(fSkyColour.red, pollutionColour.red);
      fSkyColour.green = std::max(fSkyColour.green, pollutionColour.green);
      fSkyColour.blue = std::max(fSkyColour.blue, pollutionColour.blue);
      fSkyMagnitude = std::min(fSkyMagnitude, pollutionLimit);
    }
  } else if (pollution) {
    fHaloColour = kDarknessHalo;
    fSkyColour = RGBColor{pollutionColour.red, pollutionColour.green, pollutionColour.blue};
    fSkyMagnitude = pollutionLimit;
  } else {
    SetDark();
  }

  // A view without a TProjector keeps the uncorrected limit.
  if (fSkyMagnitude != kNoLimit) {
    auto* projector = dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene));
    if (projector != nullptr) fSkyMagnitude = ZoomCorrectedLimit(fSkyMagnitude, projector->GetViewSize(), fSkyColour);
  }
}

// Without an OpenGL drawer the sky colour is painted at once, under the other layers. With one,
// the buffer is only cleared to black, and the fill state is set to adding for the later painting.
void TBackgroundLayer::FillView(TScene* scene) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) {
    fFillState = TOpenGLDrawer::kOpaqueWhite;
    gGDI.RGBForeColor(&fSkyColour);
    gGDI.PaintRect(FRect(VRect(fSkyRect)));
    return;
  }
  fFillState = TOpenGLDrawer::kConstantColourAdd;
  // The sky colour itself is added by DrawSky, over the finished layers. A black sky may
  // keep what the last frame left, when the options ask for it, but not while a cross-fade
  // runs: the fade blends over a cleared frame.
  if (GetBackgroundOptions()->fBlackSkyUncleared && !TSceneServices::Get().IsCrossFading(scene) &&
      IsBlack(fSkyColour))
    return;
  // Opaque: kColourOpenGL_ClearBlack would leave the alpha at 0, and a window whose visual
  // keeps alpha would show through where the sky is black.
  drawer->ClearBufferToColour(TOpenGLColour(0.0f, 0.0f, 0.0f, 1.0f));
}

// Level 0.5 at full fade gives 6.5 - 1.75 = 4.75, returned as 475; level 1 gives 300. A level or
// fade of 0 gives 650, not kNoLimit, so WorkOutSky uses the result only while pollution is shown.
SInt16 TBackgroundLayer::LightPollutionLimit(double level, double fadeLevel) {
  return static_cast<SInt16>(std::trunc((6.5 - 3.5 * level * fadeLevel) * 100.0));
}

// The shift is the natural logarithm of the ratio, scaled down by the brightest colour component.
// For 650 at ratio 0.5, a black sky adds 69.3 and gives 719, while a component of 65535 cancels
// the shift and leaves 650. The negated test also turns away a ratio that is not a number.
SInt16 TBackgroundLayer::ZoomCorrectedLimit(SInt16 magnitude, double viewRatio, const RGBColor& sky) {
  if (magnitude == kNoLimit || !(viewRatio > 0.0)) return magnitude;
  const double brightest = std::max({sky.red, sky.green, sky.blue});
  const double corrected = magnitude + (-100.0 * std::log(viewRatio) * (1.0 - brightest / 65535.0));
  // Clamped before the cast, since a value outside SInt16 could not be converted. The top is
  // 32766, so that a very large limit is not mistaken for kNoLimit.
  return static_cast<SInt16>(std::clamp(std::trunc(corrected), -32768.0, double(kNoLimit - 1)));
}

// ---------------------------------------------------------------- what others ask

bool TBackgroundLayer::NeedColourSkyDrawn() {
  if (!IsShown(GetBackgroundOptions()->fDaylight)) return false;
  TSituation* situation = GetSituation();
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  return location != nullptr && location->HasAtmosphere() && !location->InsidePlanet() && !IsBlack(fSkyColour);
}

void TBackgroundLayer::GetSkyColour(TScene*, RGBColor& colour, FPoint) const { colour = fSkyColour; }

// ---------------------------------------------------------------- commands and debugging

void TBackgroundLayer::FindCommandStatus(SInt32 command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                         unsigned char* outName) {
  GetBackgroundOptions()->FindCommandStatus(GetSituation(), command, outEnabled, outUsesMark, outMark, outName);
  if (!outEnabled)
    fAmbientAudioOptions->FindCommandStatus(GetSituation(), command, outEnabled, outUsesMark, outMark, outName);
}

// The audio options see a command only when the background options did not take it.
bool TBackgroundLayer::ObeyCommand(SInt32 command) {
  return GetBackgroundOptions()->ObeyCommand(GetSituation(), command) ||
         fAmbientAudioOptions->ObeyCommand(GetSituation(), command);
}

void TBackgroundLayer::DrawDebugTitle() {
  if (TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance)
    floater->DrawTitle(LStr255(kDebugTitleStrings, kBackgroundTitleItem));
}

void TBackgroundLayer::DrawDebugInfo() {
  TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance;
  if (floater == nullptr) return;
  TLayer::DrawDebugInfo();
  // Shown in the stored hundredths: 650 means magnitude 6.5, and 32767 means no limit.
  floater->DrawSplitLine(LStr255("Sky magnitude"), LStr255(double(fSkyMagnitude), 1, 0), false, kBlack);
  floater->DrawSplitLine(LStr255("Total ->"), LStr255(fTime, 1, 0), true, kBlack);
}
