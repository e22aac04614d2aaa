// The label of a selected Hipparcos/Tycho star: its user-formatted name beside the star,
// in the selection colour, sized like the star's label in the star layer and placed with
// the other labels of the frame.

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "layers/TChunkedLayer.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/TStarLayer.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TFontFace.h"
#include "render/TSkyDrawingServices.h"

UInt32 THTSelection::GetLabelKey(const TSituation*) const { return GetRecord().GetLabelKey(); }

void THTSelection::AddSelectionToNameList(TScene* scene, const RGBColor* colour) {
  // The selection fades in and out with its fader's level.
  const double fade = GetFadingBoolean().GetFadeLevel();
  if (scene == nullptr || fade <= 0.0) return;
  TSituation* situation = TDocumentSceneServices::Get().GetSituationOfScene(scene);
  auto* layer = situation != nullptr ? dynamic_cast<TStarLayer*>(situation->FindLayer(kStarLayerID)) : nullptr;
  TProjector* projector = TChunkedLayer::GetSceneProjector(scene);
  if (layer == nullptr || projector == nullptr) return;
  TCartesian direction;
  FPoint where;
  if (!GetCentreFloat(situation, direction) || !projector->CoordSphere2Window(kJ2000Coordinates, direction, where))
    return;
  LStr255 name;
  GetUserFormattedName(name, situation, true);
  if (name.Length() == 0) return;

  TLabelFont font;
  if (TFontFace* face = layer->GetFont()) {
    face->GetFontName(font.fFontName);
    font.fFontNumber = face->GetFontNumber();
    font.fFontSize = face->GetFontSize();
    font.fFontStyle = face->GetFontStyle();
  }
  const RGBColor white = {65535, 65535, 65535};
  auto* list = new TNameList(1, &font, colour != nullptr ? *colour : white, true, kStarLayerID, 0);
  const SInt16 magnitude = GetMagnitudeHundredths();
  const double diameter = layer->Magnitude2PixelDiameter(scene, magnitude);
  // The most important label of the frame: a selected star is always named.
  list->Add(where, &name[0], -2147483647L, false, static_cast<float>(diameter), GetLabelKey(situation), 0, true, -1.0,
            1.0);
  if (!TSkyDrawingServices::Get().HandOverNameList(scene, list, fade)) delete list;
}
