#include "app/TStartUpCaptionLayer.h"

#include <algorithm>
#include <cstdio>

#include "document/TSituation.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "platform/QuickDraw.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "time/OstrelDateTimeRec.h"
#include "time/UTimeFormatting.h"
#include "time/UTimeUtilities.h"

namespace {

constexpr long kCaptionTextSize = 18;      // pixels
constexpr float kCaptionBaseline = 28.0f;  // pixels below the pane's top
constexpr float kCaptionLeft = 12.0f;      // pixels right of the pane's left
const RGBColor kCaptionColour{0xFFFF, 0xE000, 0x8000};
// Nothing else clears the sky under the caption yet: the caption stands on a dark band.
const RGBColor kBandColour{0x1000, 0x1000, 0x2000};
constexpr float kBandMargin = 6.0f;  // pixels around the text

}  // namespace

TStartUpCaptionLayer::TStartUpCaptionLayer(TSituation* situation, TLayerHandler* handler) : TLayer(situation, handler) {}

LStr255 TStartUpCaptionLayer::MakeCaption(SInt32 frames, double julianDateUT) {
  OstrelDateTimeRec date;
  UTimeUtilities::Julian2Civil(julianDateUT, date);
  LStr255 when;
  UTimeFormatting::Civil2String(date, when, 1, UTimeFormatting::kUniversalTimeFormat);
  char count[32];
  std::snprintf(count, sizeof count, "Frame %ld   ", long(frames));
  LStr255 caption(count);
  caption += when;
  return caption;
}

void TStartUpCaptionLayer::DrawLayer(TScene*, const VRect&, unsigned char) {
  TSituation* situation = GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  ++fFramesDrawn;
  fCaption = MakeCaption(fFramesDrawn, situation->GetTime()->GetJulianDate());
  if (gGDI.GetOpenGLDrawer() == nullptr) return;
  gGDI.TextName(LStr255("Geneva"));
  gGDI.TextSize(kCaptionTextSize);
  // Never narrower than before, so that a shorter caption covers the last one whole.
  fBandWidth = std::max(fBandWidth, float(gGDI.StringWidth(fCaption)));
  const float width = fBandWidth;
  gGDI.RGBForeColor(&kBandColour);
  gGDI.PaintRect(FRect(kCaptionBaseline - float(kCaptionTextSize) - kBandMargin, kCaptionLeft - kBandMargin,
                       kCaptionBaseline + kBandMargin, kCaptionLeft + width + kBandMargin));
  gGDI.RGBForeColor(&kCaptionColour);
  gGDI.DrawJustifiedString(FPoint(kCaptionBaseline, kCaptionLeft), fCaption, 0);
  gGDI.TextSize(0);
}
