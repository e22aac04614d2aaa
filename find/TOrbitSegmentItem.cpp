/*
 * Presents one trajectory segment as a browser row. Name and orbit state are asked of the
 * mission's tabulated body by segment number, while other columns are switched off or left to
 * TPlanetItem. A click on the box compares the draw state with the wish and hands any difference
 * to the situation as a value list.
 */
#include "find/TOrbitSegmentItem.h"

#include "bodies/TDynamicXYZPlanet.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/valuelists/TValueList.h"

// Passing the mission kind instead of kBodyRow makes the base treat this as a group row, so its
// data cells stay blank. The last false leaves the selection's ownership elsewhere.
TOrbitSegmentItem::TOrbitSegmentItem(TPlanetSelection* selection, std::uint32_t segment)
    : TPlanetItem(selection, false, false, kSpaceMissionType, false), fSegment(segment) {}

OSStatus TOrbitSegmentItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                              SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == kColumnName) {
    font = 1;  // the small system font, as every row below the top
    text = "";
    // A body that is missing or of another class leaves the name empty.
    if (auto* tabulated = dynamic_cast<TDynamicXYZPlanet*>(GetBody())) tabulated->GetOrbitSegmentName(fSegment, text);
    return kSupplied;
  }
  return TPlanetItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

bool TOrbitSegmentItem::UsesColumn(DataBrowserPropertyID column) const {
  switch (column) {
    case kColumnOrbit: return true;
    case kColumnLocalPath:
    case kColumnCelestialPath:
    case kColumnHidden:
    case kColumnShadowCone:
    case kColumnDiskSize:
    case kColumnOrbitSize:
    case kColumnInfo: return false;
    default: return TPlanetItem::UsesColumn(column);
  }
}

void TOrbitSegmentItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  // These cells return before the base could draw a box or slider showing the whole mission's
  // state.
  switch (column) {
    case kColumnHidden:
    case kColumnDiskSize:
    case kColumnLocalPath:
    case kColumnCelestialPath:
    case kColumnShadowCone:
    case kColumnPopup: return;
    default: TPlanetItem::DrawItem(column, selected, rect);
  }
}

bool TOrbitSegmentItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  if (column != kColumnOrbit) return false;
  auto* tabulated = dynamic_cast<TDynamicXYZPlanet*>(GetBody());
  // Any nonzero draw state counts as ticked.
  return tabulated != nullptr && tabulated->GetOrbitSegmentDrawState(fSegment) != 0;
}

void TOrbitSegmentItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  if (column != kColumnOrbit) return;
  auto* tabulated = dynamic_cast<TDynamicXYZPlanet*>(GetBody());
  TSituation* situation = GetSituation();
  // Asking for the state already in force stops here, so no list is made or executed.
  if (tabulated == nullptr || situation == nullptr || (tabulated->GetOrbitSegmentDrawState(fSegment) != 0) == value)
    return;
  auto* list = new TValueList(1, 2);
  tabulated->WritePassedOrbitSegmentStateToValueList(list, fSegment, value ? 1 : 0);
  situation->ExecuteValueList(list, true, false, true);
}
