/*
 * Adds to the common row a colour swatch, a formatted radius and a sphere's answers to the double
 * click and the delete key. The radius is formatted afresh whenever its cell is asked for, and the
 * text is remembered so that HasChangedSinceLastDraw has something to compare with. Other columns
 * and notifications go to TDSItem.
 */
#include "body_overlays/TDSSphereItem.h"

#include "bodies/PlanetTypes.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/UStrings.h"
#include "layers/solar_system/TDistanceSphere.h"
#include "layers/solar_system/TSituationVariableDistanceSphere.h"
#include "render/TOstrelGDI.h"

namespace {

// The delete question of a sphere: list 10032 from this item.
constexpr SInt16 kDeleteSphereText = 78;
constexpr RGBColor kBlack{0, 0, 0};

}  // namespace

TDSSphereItem::TDSSphereItem(TDistanceSpheresView* view, TDistanceSphereBase* object) : TDSItem(view, object) {}

LStr255 TDSSphereItem::RadiusText() const {
  LStr255 text;
  if (auto* sphere = dynamic_cast<const TDistanceSphere*>(fObject))
    UStrings::Distance2String(sphere->GetRadiusInAU() * kMetresPerAU, 3, text, kAutomaticDistanceUnit, 1);
  return text;
}

OSStatus TDSSphereItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                          SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == kRadiusColumn) {
    fRadiusText = RadiusText();
    text = fRadiusText;
    return kSupplied;
  }
  return TDSItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

void TDSSphereItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  auto* sphere = dynamic_cast<TDistanceSphere*>(fObject);
  if (column != kColourColumn || sphere == nullptr) {
    TDSItem::DrawItem(column, selected, rect);
    return;
  }
  RGBColor colour{};
  sphere->GetColour().GetRGBColor(&colour);
  // The order is top, left, bottom, right: a cell of 0, 0, 16, 40 gives a swatch of 2, 2, 14, 38.
  const FRect swatch(rect.top + 2, rect.left + 2, rect.bottom - 2, rect.right - 2);
  gGDI.PenNormal();
  gGDI.RGBForeColor(&colour);
  gGDI.PaintRect(swatch);
  // The frame comes after the fill, which would otherwise paint over it.
  gGDI.RGBForeColor(&kBlack);
  gGDI.FrameRect(swatch);
}

bool TDSSphereItem::HasChangedSinceLastDraw(DataBrowserPropertyID column) const {
  // An ordinary sphere reports no change here even after an edit; the editor refreshes the browser
  // itself.
  if (column != kRadiusColumn || dynamic_cast<const TSituationVariableDistanceSphere*>(fObject) == nullptr)
    return false;
  const LStr255 now = RadiusText();
  if (now == fRadiusText) return false;
  // Keeping the new text makes the next call return false, so a change is reported once.
  fRadiusText = now;
  return true;
}

void TDSSphereItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifyDoubleClicked:
      OpenEditor(false);
      return;
    case kNotifyDeleteKey:
      AskToDelete(kDeleteSphereText);
      return;
    default:
      TDSItem::HandleNotification(notification);
  }
}
