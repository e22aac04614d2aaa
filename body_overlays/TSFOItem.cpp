/*
 * Presents one surface feature as a browser row: its text, its position and size worked out from
 * the stored centre and diameter, and a check box bound to the outlines delegate of the view's
 * planet. Latitude, Longitude and DiameterKm compute their results at each call and keep nothing.
 * The checked state lives in the delegate, so drawing, reading and setting the box share it.
 */
#include "body_overlays/TSFOItem.h"

#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "body_overlays/TSFOutlinesView.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "layers/solar_system/TFeatureOutlinesDelegate.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserCheckbox.h"

namespace {

constexpr UInt16 kActiveState = 1, kInactiveState = 8;
constexpr DistanceUnitT kKilometres = 2;

}  // namespace

TSFOItem::TSFOItem(TSFOutlinesView* view, TSurfaceFeatureItem* feature)
    : TDataBrowserItem(true), fView(view), fFeature(feature) {}

// The stored centre is turned into polar form at each call; a row without a feature reports 0.
double TSFOItem::Latitude() const { return fFeature != nullptr ? TPolar(fFeature->fCentre).theta : 0.0; }

double TSFOItem::Longitude() const { return fFeature != nullptr ? TPolar(fFeature->fCentre).phi : 0.0; }

double TSFOItem::DiameterKm() const {
  TDynamicPlanet* body = fView != nullptr ? fView->GetPlanet() : nullptr;
  const TStaticPlanet* description = body != nullptr ? body->GetStaticPlanet() : nullptr;
  // The radius comes from the body's description, so a missing view, planet or description gives 0
  // just as a missing feature does.
  if (fFeature == nullptr || description == nullptr) return 0.0;
  // The stored diameter counts in radii of the body and the radius in AU: 0.5 on a body of 6000 km
  // radius gives 3000 km.
  return fFeature->fDiameter * description->GetRealRadius() * kMetresPerAU / 1000.0;
}

OSStatus TSFOItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                                     FRect& textRect, SInt16& justification) {
  if (fFeature == nullptr) return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  switch (column) {
    case kNameColumn:
      text = fFeature->fName;
      return kSupplied;
    case kTypeColumn:
      text = fFeature->fTypeName;
      return kSupplied;
    case kLatitudeColumn:
      UStrings::Latitude2String(Latitude(), text, 0, 0);
      return kSupplied;
    // A centre at 350 degrees becomes -10 through modpi and is handed to the helper as 10.
    case kLongitudeColumn:
      // The body's frame counts longitudes eastward, the text helper westward.
      UStrings::Longitude2String(-modpi(Longitude()), text, 0, 0);
      return kSupplied;
    case kDiameterColumn:
      // The kilometres are turned back into metres for the helper, which is told separately to
      // write kilometres.
      UStrings::Distance2String(DiameterKm() * 1000.0, 5, text, kKilometres, 1);
      return kSupplied;
    default:
      return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  }
}

void TSFOItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != kShownColumn) {
    TDataBrowserItem::DrawItem(column, selected, rect);
    return;
  }
  const bool active = fDataBrowser != nullptr && fDataBrowser->IsActive();
  UDataBrowserCheckbox::DrawCentredCheckbox(rect, GetCheckboxValue(kShownColumn),
                                            active ? kActiveState : kInactiveState);
}

bool TSFOItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  if (column != kShownColumn) return TDataBrowserItem::GetCheckboxValue(column);
  const TFeatureOutlinesDelegate* delegate = TFeatureOutlinesDelegate::Of(fView != nullptr ? fView->GetPlanet() : nullptr);
  // A row that cannot reach a delegate, or has no feature, reads as unchecked.
  return delegate != nullptr && fFeature != nullptr && delegate->Contains(fFeature);
}

void TSFOItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  if (column != kShownColumn) {
    TDataBrowserItem::SetCheckboxValue(column, value);
    return;
  }
  TFeatureOutlinesDelegate* delegate = TFeatureOutlinesDelegate::Of(fView != nullptr ? fView->GetPlanet() : nullptr);
  // The same two conditions that make GetCheckboxValue report false make a new value go nowhere.
  if (delegate == nullptr || fFeature == nullptr) return;
  if (value)
    delegate->AddItem(fFeature, 1);
  else
    delegate->RemoveItem(fFeature, 1);
}

void TSFOItem::HandleNotification(SInt32 notification) {
  // A double click stops here, so the base class does not act on it; other notifications are
  // passed on.
  if (notification == kNotifyDoubleClicked) return;
  TDataBrowserItem::HandleNotification(notification);
}
