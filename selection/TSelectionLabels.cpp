// How an object shows its name in the sky view: where the label is anchored, how large it
// is, and how its request enters the scene's label placement (one name list of its own,
// owned by the scene, at the lowest priority so that the placement never drops it for
// another of the same list).

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "platform/QuickDraw.h"
#include "projection/TLabelServices.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TFontFace.h"
#include "render/TOstrelGDI.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSceneHost.h"

const FPoint kAbsurdlyLargeLabel(300.0f, 1000.0f);

TFontFace* TSelection::sDefaultSelectionFont = nullptr;

namespace {

// Window points further than this from the origin on either axis get no label.
constexpr long kFarthestLabelPixels = 30000;
// Labels of this precedence and above go into a list of their own kind.
constexpr SInt32 kHighLabelPrecedence = 9999;
constexpr long kHighPrecedenceListKind = 6;
constexpr long kLowestPriority = -2147483647L - 1;

}  // namespace

TFontFace* TSelection::GetFont(TScene* scene) {
  if (TFontFace* font = TSelectionSceneHost::Get().GetLayerFont(scene, fLayerID)) return font;
  // Made once with the default font settings; it lives for the whole run.
  if (sDefaultSelectionFont == nullptr) sDefaultSelectionFont = new TFontFace();
  return sDefaultSelectionFont;
}

bool TSelection::GetLabelPosition(TScene* scene, FPoint& where, float& offset) {
  offset = 0.0f;
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  TProjector* projector = host.GetProjector(scene);
  TCartesian direction;
  if (projector == nullptr || !GetCentreFloat(host.GetSituation(scene), direction)) return false;
  const bool inFront = projector->CoordSphere2Window(kJ2000Coordinates, direction, where);
  // Any part of the largest label beside the point may reach into the window.
  const auto k = static_cast<float>(host.GetLabelScale(scene));
  FRect reach(where.v - kAbsurdlyLargeLabel.v * k, where.h - kAbsurdlyLargeLabel.h * k,
              where.v + kAbsurdlyLargeLabel.v * k, where.h + kAbsurdlyLargeLabel.h * k);
  FRect extent;
  host.GetFExtent(scene, extent);
  if ((reach & extent).Empty()) return false;
  return inFront;
}

bool TSelection::GetLabelDimensions(TScene* scene, long& width, long& ascent, long& below, long& leading,
                                    FPoint& anchor) {
  width = ascent = below = leading = 0;
  anchor = FPoint();
  FPoint where;
  float offset = 0.0f;
  if (!GetLabelPosition(scene, where, offset)) return false;
  anchor = FPoint(where.v, where.h + offset);
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  const double k = host.GetLabelScale(scene);
  if (TFontFace* font = GetFont(scene)) font->UseFont(k);
  LStr255 text;
  GetUserFormattedName(text, host.GetSituation(scene), true);
  // Room for a marker only while the preferences' label-arrows switch is on, as the name
  // lists measure their labels.
  width = long(gGDI.StringWidth(text)) + GetExtraLabelWidth(TLabelServices::Get().LabelPointersOn(), k);
  FontInfo info{};
  gGDI.GetFontInfo(&info);
  // The baseline lies a third of the ascent below the anchor.
  ascent = info.ascent;
  below = info.ascent / 3 + info.descent;
  leading = info.leading;
  return true;
}

bool TSelection::GetLabelInfo(TScene* scene, LStr255& text, FPoint& where, unsigned char& symbol, float& offset,
                              short& magnitudeHundredths) {
  TSituation* situation = TSelectionSceneHost::Get().GetSituation(scene);
  GetUserFormattedName(text, situation, false);
  // The names here carry no symbol-font character.
  symbol = 0;
  const bool visible = GetLabelPosition(scene, where, offset);
  // An object without a magnitude answers -9999, far below what a short holds: the priority
  // saturates rather than wrapping to an arbitrary one.
  const double hundredths = std::trunc(GetMagnitude(situation) * 100.0);
  magnitudeHundredths = static_cast<short>(std::clamp(hundredths, double(SHRT_MIN), double(SHRT_MAX)));
  return visible;
}

void TSelection::AddSelectionToNameList(TScene* scene, const RGBColor* colour) {
  TSelectionSceneHost& host = TSelectionSceneHost::Get();
  if (!host.NeedNewNameLists(scene)) return;
  FPoint where;
  float offset = 0.0f;
  if (!GetLabelPosition(scene, where, offset)) return;
  if (std::labs(long(where.h)) > kFarthestLabelPixels || std::labs(long(where.v)) > kFarthestLabelPixels) return;
  if (host.IsBodyHidden(scene, *this)) return;

  TLabelFont labelFont;
  if (TFontFace* face = GetFont(scene)) {
    face->GetFontName(labelFont.fFontName);
    labelFont.fFontNumber = face->GetFontNumber();
    labelFont.fFontSize = face->GetFontSize();
    labelFont.fFontStyle = face->GetFontStyle();
  }
  TSituation* situation = host.GetSituation(scene);
  LStr255 text;
  GetUserFormattedName(text, situation, true);
  const RGBColor white = {65535, 65535, 65535};
  const long kind = fLabelPrecedence > kHighLabelPrecedence ? kHighPrecedenceListKind : 0;
  auto* list = new TNameList(1, &labelFont, colour != nullptr ? *colour : white, true, fLayerID, kind);
  list->Add(where, &text[0], kLowestPriority, false, offset, GetKey(situation), 0, true, -1.0, 1.0);
  // The scene multiplies the label's colour by the fade level: a fading selection fades its
  // label.
  if (!host.AddNameList(scene, list, fFader.GetFadeLevel())) delete list;
}
