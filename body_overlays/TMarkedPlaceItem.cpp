/*
 * Shows one city as a row of a data browser and ties its check box to the markers of the view's
 * planet. The text columns are filled straight from the city. The mark is not kept in the row but
 * asked of the planet's TLocationMarkersDelegate each time, so drawing and setting the box work on
 * the same state. Columns not handled here, and text requests for a row without a city, go to
 * TDataBrowserItem.
 */
#include "body_overlays/TMarkedPlaceItem.h"

#include "bodies/TCityItem.h"
#include "bodies/TDynamicPlanet.h"
#include "body_overlays/TLocationMarkerView.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/UStrings.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserCheckbox.h"

namespace {

constexpr UInt16 kActiveState = 1, kInactiveState = 8;

}  // namespace

TMarkedPlaceItem::TMarkedPlaceItem(TLocationMarkerView* view, TCityItem* city)
    : TDataBrowserItem(true), fView(view), fCity(city) {}

OSStatus TMarkedPlaceItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                             SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (fCity == nullptr) return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  switch (column) {
    case kNameColumn:
      text = LStr255(fCity->fName.c_str());
      return kSupplied;
    case kCountryColumn:
      text = LStr255(fCity->fCountry.c_str());
      return kSupplied;
    case kLatitudeColumn:
      UStrings::Latitude2String(fCity->fPosition.theta, text, 0, 0);
      return kSupplied;
    case kLongitudeColumn:
      // The longitude goes through modpi before it becomes text, while the latitude is passed on
      // as it stands.
      UStrings::Longitude2String(modpi(fCity->fPosition.phi), text, 0, 0);
      return kSupplied;
    default:
      return TDataBrowserItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  }
}

void TMarkedPlaceItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != kMarkColumn) {
    TDataBrowserItem::DrawItem(column, selected, rect);
    return;
  }
  // A row with no browser set is drawn as inactive.
  const bool active = fDataBrowser != nullptr && fDataBrowser->IsActive();
  UDataBrowserCheckbox::DrawCheckbox(rect, GetCheckboxValue(kMarkColumn), active ? kActiveState : kInactiveState);
}

bool TMarkedPlaceItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  if (column != kMarkColumn) return TDataBrowserItem::GetCheckboxValue(column);
  // Without a view the delegate is looked up for a null planet; a missing delegate or city then
  // reads as unchecked.
  const TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(fView != nullptr ? fView->GetPlanet() : nullptr);
  return markers != nullptr && fCity != nullptr && markers->Contains(fCity);
}

void TMarkedPlaceItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  if (column != kMarkColumn) {
    TDataBrowserItem::SetCheckboxValue(column, value);
    return;
  }
  TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(fView != nullptr ? fView->GetPlanet() : nullptr);
  // With no delegate or no city the new value is dropped, and GetCheckboxValue goes on reporting
  // false.
  if (markers == nullptr || fCity == nullptr) return;
  if (value)
    markers->AddItem(fCity, 1);
  else
    markers->RemoveItem(fCity, 1);
}
