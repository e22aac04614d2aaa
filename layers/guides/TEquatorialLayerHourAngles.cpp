// The hour-angle lines of the equatorial guide: for each object whose hour angle the user
// asked for (the situation's two lists, the fading one too), and for the vernal equinox,
// the arc of its circle of declination to the meridian, an arc near the pole labelled with
// the hour angle, and its hour circle to the pole, in the look of the situation's hour-angle
// options. Positions in the equatorial frame of date; the pole is the south one for an
// observer on a body at latitude 0 or south of it.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "document/TDocumentSceneServices.h"
#include "document/TSelectionHourAngleOptions.h"
#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/geometry/VRect.h"
#include "foundation/system/TProduct.h"
#include "layers/guides/TEquatorialLayer.h"
#include "layers/guides/TEquatorialOptions.h"
#include "location/TPlanetLocation.h"
#include "projection/TLocalizer.h"
#include "render/TAngledStringDrawer.h"
#include "render/TChunkerGrid.h"
#include "render/TFontFace.h"
#include "render/TGridLines.h"
#include "render/TOpenGLColour.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "selection/TSelection.h"
#include "selection/TSelectionList.h"

namespace {

// The polar arc is left out within 0.1 rad of the pole.
constexpr double kPolarArcLimit = kHalfPi - 0.1;
constexpr float kOneThird = 0.33333334f;

// Over a white sky the colours are inverted.
RGBColor Inverted(const RGBColor& c) { return RGBColor{UInt16(65535 - c.red), UInt16(65535 - c.green), UInt16(65535 - c.blue)}; }

TOpenGLColour Faded(const RGBColor& rgb, double alpha, bool white) {
  const RGBColor c = white ? Inverted(rgb) : rgb;
  TOpenGLColour colour(&c);
  colour.MultByFactor(float(alpha));
  colour.alpha = float(alpha);
  return colour;
}

}  // namespace

bool TEquatorialOptions::GetDrawSelectionsHourAngles(TScene* scene) {
  const TProduct* edition = TProduct::GetProduct(true);
  if (edition == nullptr || !edition->AllowHourAngleDrawing()) return false;
  if (scene == nullptr) scene = TSceneServices::Get().GetActiveScene();
  if (scene == nullptr) return false;
  TSituation* situation = TDocumentSceneServices::Get().GetSituationOfScene(scene);
  if (situation == nullptr) return false;
  return situation->IsDrawingAnyHourAngles() || situation->GetFadingHourAngleSelections().GetCount() > 0;
}

bool TEquatorialLayer::PrepareHourAngleDrawer(TScene* scene, const TSelectionHourAngleOptions& options) {
  if (!fHourAngleStringDrawer) fHourAngleStringDrawer = std::make_unique<TAngledStringDrawer>();
  fHourAngleStringDrawer->SetupForScene(scene, TSceneServices::Get().IsDrawingOffScreen(scene));
  if (!options.GetShouldDrawLabels()) return false;
  auto& labels = const_cast<TSelectionHourAngleOptions&>(options);
  TFontFace* font = labels.GetLabelFont();
  if (font == nullptr) return false;
  RGBColor colour = options.GetLabelColour();
  if (TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene)) colour = Inverted(colour);
  LStr255 name;
  font->GetFontName(name);
  fHourAngleStringDrawer->SetFont(name, font->GetFontSize(), &colour, TSceneServices::Get().GetLabelScale(scene),
                                  static_cast<unsigned char>(font->GetFontStyle()));
  return true;
}

void TEquatorialLayer::DrawSelectionsHourAngles(TScene* scene, TChunkerBase* chunker) {
  if (scene == nullptr || chunker == nullptr || fSituation == nullptr) return;
  auto* options = static_cast<TEquatorialOptions*>(fGuideOptions);
  if (!options->GetDrawSelectionsHourAngles(scene)) return;
  for (const TSelectionList* list : {&fSituation->GetHourAngleSelections(), &fSituation->GetFadingHourAngleSelections()})
    for (ArrayIndexT i = 1; i <= ArrayIndexT(list->GetCount()); ++i) DrawHourAngleLinesForSelection(scene, chunker, (*list)[i]);
}

void TEquatorialLayer::DrawHourAngleLinesForSelection(TScene* scene, TChunkerBase* chunker, TSelection* selection) {
  if (scene == nullptr || fSituation == nullptr || selection == nullptr) return;
  TSelectionHourAngleOptions* options = fSituation->GetHourAngleOptions();
  if (options == nullptr) return;
  TPolar position;
  if (!selection->GetCentrePolar(fSituation, kJNowCoordinates, position)) return;
  const double fade = selection->GetFadingBoolean().GetFadeLevel();
  const bool labels = PrepareHourAngleDrawer(scene, *options);
  DrawHourAngleAtRaDecJNow(scene, chunker, position, *options, fade, fHourAngleStringDrawer.get(),
                           labels ? TGridLines::kHourAngleLabel2 : AngleLabelType(0));
}

void TEquatorialLayer::DrawVernalEquinoxHourAngle(TScene* scene, const VRect& frame) {
  if (scene == nullptr || fSituation == nullptr) return;
  TSelectionHourAngleOptions* options = fSituation->GetHourAngleOptions();
  if (options == nullptr) return;
  TChunkerBase* chunker = MakeChunker(scene, frame);
  if (chunker == nullptr) return;
  const auto* guide = static_cast<const TEquatorialOptions*>(fGuideOptions);
  const bool labels = PrepareHourAngleDrawer(scene, *options);
  DrawHourAngleAtRaDecJNow(scene, chunker, TPolar(0.0, 0.0, 1.0), *options, guide->fEquinoxHourAngle.GetFadeLevel(),
                           fHourAngleStringDrawer.get(), labels ? TGridLines::kHourAngleLabel2 : AngleLabelType(0));
}

void TEquatorialLayer::DrawHourAngleAtRaDecJNow(TScene* scene, TChunkerBase* chunker, const TPolar& position,
                                                const TSelectionHourAngleOptions& options, double fade,
                                                TAngledStringDrawer* drawer, AngleLabelType labelType) {
  if (scene == nullptr || chunker == nullptr || fSituation == nullptr) return;
  TLocalizer* localizer = fSituation->GetLocalizer();
  if (localizer == nullptr) return;
  // The meridian: the south point of the horizon (azimuth longitude pi) in the equator of date.
  TCartesian south(TPolar(std::numbers::pi, 0.0, 1.0));
  TCartesian meridianPoint;
  localizer->CoordSystem2CoordSystemFloat(kLocalCoordinates, kJNowCoordinates, south, meridianPoint);
  const double meridian = TPolar(meridianPoint).phi;
  const TPolar atMeridian(meridian, position.theta, 1.0);

  const bool white = TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene);
  const double width = options.GetLineWidth();
  auto partAlpha = [&](int part) { return options.GetPartSetting(part)->GetFadeLevel() * fade; };
  TChunkerGrid chunks(*chunker);

  // 1: along the circle of declination to the meridian, unlabelled.
  if (options.GetShouldDrawPart(1)) {
    TGridLines lines(chunks, scene);
    lines.DrawLineAboutZAxis(nullptr, 0, position, atMeridian, Faded(options.GetPartColour(1), partAlpha(1), white),
                             width);
  }

  auto* planet = dynamic_cast<TPlanetLocation*>(fSituation->GetLocation());
  const bool southPole = planet != nullptr && planet->GetLatitude() <= 0.0;
  const double pole = southPole ? -kHalfPi : kHalfPi;
  const double q = southPole ? (position.theta + kHalfPi) * double(kOneThird) - kHalfPi
                             : kHalfPi - (kHalfPi - position.theta) * double(kOneThird);

  // 2: the arc one third of the way from the pole, labelled with the hour angle.
  bool polarArcDrawn = false;
  if (options.GetShouldDrawPart(2) && std::fabs(q) < kPolarArcLimit) {
    TGridLines lines(chunks, scene);
    lines.DrawLineAboutZAxis(drawer, labelType, TPolar(position.phi, q, 1.0), TPolar(meridian, q, 1.0),
                             Faded(options.GetPartColour(2), partAlpha(2), white), width);
    polarArcDrawn = true;
  }

  // 3: the hour circle to the pole, labelled when the polar arc is not.
  if (options.GetShouldDrawPart(3)) {
    TGridLines lines(chunks, scene);
    lines.DrawGreatCircleLine(drawer, polarArcDrawn ? AngleLabelType(0) : labelType, true, position,
                              TPolar(position.phi, pole, 1.0), Faded(options.GetPartColour(3), partAlpha(3), white),
                              width);
  }
}
TEquatorialLayer::~TEquatorialLayer() = default;
