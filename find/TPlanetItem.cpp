/*
 * Drives the rows of the solar system browser, where a row stands either for one body or for a
 * group of its parent's children. Opening a row calls AddChildren, which walks the static body's
 * children and makes body, group and segment rows. Cells and check boxes ask the dynamic body,
 * which GetBody caches per situation and listens to. Clicks on boxes go through ExecuteSwitches as
 * value lists, while the disc size slider writes to the body directly during the drag. Messages
 * from both bodies come back to ListenToMessage, which redraws a cell, re-sorts, rebuilds or
 * removes the row.
 */
#include "find/TPlanetItem.h"

#include <algorithm>
#include <cmath>

#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TStaticUserPlanet.h"
#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "find/TOrbitSegmentItem.h"
#include "find/TSelectionBrowser.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TOstrelOS.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/UThemeDrawing.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "platform/EventLoop.h"
#include "selection/TSelectionMessage.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserCheckbox.h"
#include "ui/sliders/TNeoSlider.h"

namespace {

// Group names: string list 10263.
constexpr SInt16 kGroupNames = 10263;
// AddChildren asks only for kinds that have a case here; another kind would give index 0.
constexpr SInt16 GroupNameIndex(PlanetType kind) {
  switch (kind) {
    case kCometType: return 7;
    case kSatelliteType: return 5;
    case kAsteroidType: return 6;
    case kSpaceMissionType: return 10;
    case kDwarfPlanetType: return 12;
    case TPlanetItem::kSmallMoonsGroup: return 9;
    case TPlanetItem::kUserBodiesGroup: return 15;
    default: return 0;
  }
}

// The selection columns a group row leaves empty, and a body row without a body.
bool IsDataColumn(DataBrowserPropertyID column) {
  switch (column) {
    case kColumnConstellation:
    case kColumnDistance:
    case kColumnMagnitude:
    case kColumnSize:
    case kColumnIllumination:
    case kColumnDec:
    case kColumnRA: return true;
    default: return false;
  }
}

// The slot of the cells whose change since the last drawing is asked, or -1.
int ChangeSlot(DataBrowserPropertyID column) {
  // The numbers index fLastText and fHasLastText, so a new slot needs room in both arrays.
  switch (column) {
    case kColumnConstellation: return 0;
    case kColumnDistance: return 1;
    case kColumnMagnitude: return 2;
    case kColumnSize: return 3;
    case kColumnIllumination: return 4;
    default: return -1;
  }
}

// Truncation in the middle (an artificial satellite's long catalogue name).
constexpr SInt16 kTruncateMiddle = 0x4000;
// The slider is drawn this far below the cell's top (pixels).
constexpr float kSliderDrop = 3.0f;
// Messages of the scene: a selection locked or unlocked.
constexpr MessageT kSelectionLocked = 10019;
constexpr MessageT kSelectionUnlocked = 10020;

bool IsUserBody(const TStaticPlanet* body) { return dynamic_cast<const TStaticUserPlanet*>(body) != nullptr; }

}  // namespace

TPlanetItem::TPlanetItem(TPlanetSelection* selection, bool mayHaveChildren, bool bodyRow, PlanetType groupKind,
                         bool owns)
    : TSelectionItem(selection, owns, 1),
      fBodyRow(bodyRow),
      fGroupKind(groupKind),
      fPlanetSelection(selection),
      fMayHaveChildren(mayHaveChildren) {
  // The static body is looked up once, without a situation, and the row listens to it for changes
  // of name, children and life. The dynamic body depends on the situation and is left to GetBody.
  fStaticPlanet = selection != nullptr ? selection->GetStaticPlanet(nullptr) : nullptr;
  if (fStaticPlanet != nullptr) fStaticPlanet->AddListener(this);
}

// Returns the cached body unless the situation has changed or no body was found last time, so a
// failed lookup is tried again at the next call. The listener registration follows the cached
// pointer: it is taken from the old body before the new one is stored and given to the new one.
TDynamicPlanet* TPlanetItem::GetBody() const {
  TSituation* situation = GetSituation();
  if (situation != fCachedSituation || (fCachedBody == nullptr && situation != nullptr)) {
    // This call needs the old body to be alive, which is why msg_DynamicPlanetDying empties the
    // cache.
    if (fCachedBody != nullptr) fCachedBody->RemoveListener(const_cast<TPlanetItem*>(this));
    fCachedSituation = situation;
    fCachedBody = situation != nullptr && fPlanetSelection != nullptr ? fPlanetSelection->GetPlanet(situation) : nullptr;
    // The body announces its switches (orbit, paths, cones, hiding, disc size).
    if (fCachedBody != nullptr) fCachedBody->AddListener(const_cast<TPlanetItem*>(this));
  }
  return fCachedBody;
}

// A group row answers its group kind, which for small moons and user bodies is a constant of this
// class and not a type read from a body.
PlanetType TPlanetItem::GetPlanetType() const {
  if (fGroupKind != kBodyRow) return fGroupKind;
  return fStaticPlanet != nullptr ? fStaticPlanet->GetPlanetType() : kNoPlanetType;
}

// ---------------------------------------------------------------- the tree

bool TPlanetItem::IsContainer() const {
  if (!fMayHaveChildren) return false;
  if (fStaticPlanet != nullptr) {
    // One child not marked for deletion is enough. The test matches the one in AddChildren, so
    // marked children neither make a row a container nor get rows.
    for (TFamilyObject* member : fStaticPlanet->GetChildren()) {
      auto* child = dynamic_cast<TStaticPlanet*>(member);
      if (child != nullptr && !child->fMarkedForDeletion) return true;
    }
  }
  // Only a mission's trajectory has segments to list.
  if (fStaticPlanet == nullptr || fStaticPlanet->GetPlanetType() != kSpaceMissionType) return false;
  auto* tabulated = dynamic_cast<TDynamicXYZPlanet*>(GetBody());
  // A single segment gets no row of its own, so it does not make the mission a container;
  // AddChildren uses the same limit of two.
  return tabulated != nullptr && tabulated->GetNumberOfOrbitSegments() > 1;
}

// On a body row, children of the gathered kinds collapse into one group row per kind, and the
// others get rows of their own. On a group row the same child list is walked again, but only
// members of that group get rows. A planet with 2 primary moons and 50 lesser ones thus shows 2
// bodies and 1 group, and opening the group adds the 50. The answer counts segment rows too.
int TPlanetItem::AddChildren() {
  TDataBrowser* browser = GetDataBrowser();
  // Without a browser or a static body nothing is inserted and the answer is 0.
  if (browser == nullptr || fStaticPlanet == nullptr || fPlanetSelection == nullptr) return 0;
  int added = 0;
  // The rows settle (size and order) once, after the last; a caller's deferral stands.
  const bool wasDeferred = browser->GetDeferAdjustment();
  if (!wasDeferred) browser->SetDeferAdjustment(true);
  const auto insert = [&](TPlanetItem* row) {
    browser->InsertItem(row, this);
    ++added;
  };
  bool userGroup = false;
  bool groups[10] = {};
  bool smallMoons = false;
  // Copied: a row made below may change nothing of the tree, but the walk must not depend
  // on it.
  const std::vector<TFamilyObject*> children = fStaticPlanet->GetChildren();
  for (TFamilyObject* member : children) {
    auto* child = dynamic_cast<TStaticPlanet*>(member);
    if (child == nullptr || child->fMarkedForDeletion) continue;
    const bool user = IsUserBody(child);
    const PlanetType type = child->GetPlanetType();
    TPlanetItem* row = nullptr;
    if (fGroupKind == kBodyRow) {
      PlanetType group = 0;
      // The user test comes before the type, so a user's comet goes to the user group and not to
      // the comets. The group branches below exclude user bodies in the same way, which keeps a
      // body from being listed twice.
      if (user) {
        if (userGroup) continue;
        userGroup = true;
        group = kUserBodiesGroup;
      } else if (type == kMoonType && !child->IsPrimaryMoon()) {
        // The first lesser moon makes the group row; later ones are skipped, as the group finds
        // them itself when it is opened.
        if (smallMoons) continue;
        smallMoons = true;
        group = kSmallMoonsGroup;
      } else if (type == kCometType || type == kSatelliteType || type == kAsteroidType || type == kSpaceMissionType ||
                 type == kDwarfPlanetType) {
        if (groups[type]) continue;
        groups[type] = true;
        group = type;
      }
      if (group != 0) {
        // The group row gets a clone of this row's selection. It therefore still leads to the body
        // whose children it must list, while the new name touches only the clone. The row owns the
        // clone, as the final true says.
        auto* copy = dynamic_cast<TPlanetSelection*>(fPlanetSelection->Clone());
        if (copy == nullptr) continue;
        const LStr255 name(kGroupNames, GroupNameIndex(group));
        copy->SetName(static_cast<ConstStringPtr>(name));
        insert(new TPlanetItem(copy, true, false, group, true));
        continue;
      }
    } else if (fGroupKind == kSmallMoonsGroup) {
      // Keeps exactly the moons that the body row's walk sent to this group.
      if (user || type != kMoonType || child->IsPrimaryMoon()) continue;
    } else if (fGroupKind == kUserBodiesGroup) {
      if (!user) continue;
    } else if (user || type != fGroupKind) {
      continue;
    }
    // Each body row owns a fresh selection of its child.
    row = new TPlanetItem(new TPlanetSelection(child), true, true, kBodyRow, true);
    insert(row);
    if (fGroupKind == kSpaceMissionType) {
      // The segments of a mission of several, last first under the mission's row.
      auto* tabulated = dynamic_cast<TDynamicXYZPlanet*>(row->GetBody());
      const std::uint32_t segments = tabulated != nullptr ? tabulated->GetNumberOfOrbitSegments() : 0;
      if (segments >= 2) {
        // Three segments are inserted as 3, 2, 1. The test n >= 1 ends the loop at 0, before the
        // unsigned counter could wrap.
        for (std::uint32_t n = segments; n >= 1; --n) {
          // Segment rows borrow the mission row's selection, so they must cope with its death;
          // ListenToMessage clears the pointer for that case.
          browser->InsertItem(new TOrbitSegmentItem(row->GetPlanetSelection(), n), row);
          ++added;
        }
      }
    }
    // Brings back the open state that HandleNotification stored in the static body, so it outlives
    // the row. This comes after the insertion, when the row belongs to the browser.
    if (!child->GetChildren().empty()) row->SetContainerOpen(child->fExpanded);
  }
  // Only a deferral begun here is ended here.
  if (!wasDeferred) browser->SetDeferAdjustment(false);
  return added;
}

// ---------------------------------------------------------------- predicates

bool TPlanetItem::ShowsOrbitSize() const { return fGroupKind == kBodyRow; }

bool TPlanetItem::ShowsOrbit() const {
  // The Sun gets no orbit box, and neither does a row without a situation.
  return fGroupKind == kBodyRow && fPlanetSelection != nullptr && fPlanetSelection->GetPlanetID() != kSunID &&
         GetSituation() != nullptr;
}

bool TPlanetItem::ShowsLocalPath() const { return fGroupKind == kBodyRow && GetSituation() != nullptr; }

bool TPlanetItem::ShowsCelestialPath() const { return fGroupKind == kBodyRow && GetSituation() != nullptr; }

bool TPlanetItem::ShowsShadowCone() const {
  TDynamicPlanet* body = GetBody();
  // With no situation or body the box counts as shown, yet GetCheckboxValue reads it as off
  // because it needs a body.
  if (GetSituation() == nullptr || body == nullptr) return true;
  const TStaticPlanet* record = body->GetStaticPlanet();
  const PlanetType type = record != nullptr ? record->GetPlanetType() : kNoPlanetType;
  return type == kPlanetType || type == kMoonType || type == kDwarfPlanetType;
}

// Decides whether an altitude has meaning for this row. The body one stands on has none. A
// top-level row has one, as do the Sun, its direct children and the moons of the planet one stands
// on: seen from the Earth, the Moon qualifies but a moon of Jupiter listed under its planet does
// not.
bool TPlanetItem::ShowsAltitude() const {
  if (fGroupKind != kBodyRow) return false;
  TSituation* situation = GetSituation();
  TDynamicPlanet* body = GetBody();
  if (situation == nullptr || body == nullptr || body->IsHomePlanet()) return false;
  if (GetParent() == nullptr) return true;
  const PlanetID parent = body->GetStaticPlanet() != nullptr ? body->GetStaticPlanet()->GetParentID() : 0;
  if (fPlanetSelection->GetPlanetID() == kSunID || parent == kSunID) return true;
  TLocation* location = situation->GetLocation();
  return location != nullptr && parent == location->GetPlanetID();
}

bool TPlanetItem::HasTextDescription(TSituation* situation) {
  return fGroupKind == kBodyRow && TSelectionItem::HasTextDescription(situation);
}

bool TPlanetItem::UsesColumn(DataBrowserPropertyID column) const {
  switch (column) {
    case kColumnOrbit: return ShowsOrbit();
    case kColumnLocalPath: return ShowsLocalPath();
    case kColumnCelestialPath: return ShowsCelestialPath();
    case kColumnHidden: return true;
    case kColumnShadowCone: return ShowsShadowCone();
    case kColumnDiskSize: return true;
    case kColumnInfo:
    case kColumnOrbitSize: return fGroupKind == kBodyRow && TSelectionItem::UsesColumn(column);
    default: return TSelectionItem::UsesColumn(column);
  }
}

// ---------------------------------------------------------------- cells

OSStatus TPlanetItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                        SInt16& truncation, FRect& textRect, SInt16& justification) {
  if (column == kColumnName) {
    if (fStaticPlanet != nullptr && fStaticPlanet->GetPlanetType() == kSatelliteType && fGroupKind == kBodyRow)
      truncation = kTruncateMiddle;
    return TSelectionItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
  }
  // Past the name, a group row has only blank cells. Answering kSupplied with empty text keeps the
  // base from filling in values of the parent body, to which the group's selection leads.
  if (fGroupKind != kBodyRow) {
    text = "";
    return kSupplied;
  }
  if (IsDataColumn(column)) {
    TDynamicPlanet* body = GetBody();
    // The home planet is blanked along with missing bodies, so the observer's own planet shows no
    // distance or magnitude.
    if (GetSituation() == nullptr || body == nullptr || body->IsHomePlanet()) {
      text = "";
      return kSupplied;
    }
  }
  return TSelectionItem::GetItemDescriptor(column, text, font, truncation, textRect, justification);
}

// Formats the cell again and compares texts, so a change too small to alter the shown digits does
// not count. Asking also stores the new text: a second question straight after the first answers
// false if the value stands still. Columns without a slot are left to the base.
bool TPlanetItem::HasChangedSinceLastDraw(DataBrowserPropertyID column) const {
  if (fGroupKind != kBodyRow) return false;
  const int slot = ChangeSlot(column);
  if (slot < 0) return TSelectionItem::HasChangedSinceLastDraw(column);
  LStr255 now;
  SInt16 font = 0, truncation = 0, justification = 0;
  FRect rect{};
  const_cast<TPlanetItem*>(this)->GetItemDescriptor(column, now, font, truncation, rect, justification);
  // The first question has nothing to compare with; it counts as a change only when there is text
  // to draw.
  if (!fHasLastText[slot]) {
    fHasLastText[slot] = true;
    fLastText[slot] = now;
    return now.Length() > 0;
  }
  const bool changed = now != fLastText[slot];
  fLastText[slot] = now;
  return changed;
}

// ---------------------------------------------------------------- check boxes

bool TPlanetItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  // GetBody may be null without a situation, so each box tests it before asking and then reads as
  // off.
  TDynamicPlanet* body = GetBody();
  switch (column) {
    case kColumnHidden: return body != nullptr && body->GetPlanetHidingOverride();
    case kColumnOrbit: return body != nullptr && ShowsOrbit() && body->GetOrbit();
    case kColumnLocalPath: return body != nullptr && ShowsLocalPath() && body->GetLocalPath(false);
    case kColumnCelestialPath: return body != nullptr && ShowsCelestialPath() && body->GetCelestialPath(false);
    case kColumnShadowCone: return body != nullptr && ShowsShadowCone() && body->GetShadowCones();
    default: return TSelectionItem::GetCheckboxValue(column);
  }
}

// Puts the wanted state of one box into a value list and lets the situation execute it. The column
// must be one of the five switches.
void TPlanetItem::ExecuteSwitches(DataBrowserPropertyID column, bool value) const {
  TSituation* situation = GetSituation();
  TDynamicPlanet* body = GetBody();
  if (situation == nullptr || body == nullptr) return;
  auto* list = new TValueList(1, 2);
  if (column == kColumnHidden) {
    // The writer below is not given the value, so the body must hold it first. The other switches
    // are passed to their writers instead, and the body is not set here.
    body->SetPlanetHidingOverride(value, false);
    long number = 1;
    body->WritePlanetHidingOverridesToValueList(list, number, false);
  } else {
    // The writers take orbit and both paths together, so the current states are read first and
    // only the clicked one is replaced. Ticking the local path of a body whose orbit is on sends
    // orbit true, local true and the celestial path as it was.
    bool orbit = body->GetOrbit(), local = body->GetLocalPath(false), celestial = body->GetCelestialPath(false);
    bool cones = body->GetShadowCones();
    list->SetBoolean(kChangeKeys, kReadBodyPartKey, true, false);
    list->SetBoolean(kChangeKeys, kClearOrbitsAndPathsKey, false, false);
    list->SetBoolean(kChangeKeys, kClearShadowConesKey, false, false);
    if (column == kColumnOrbit) orbit = value;
    if (column == kColumnLocalPath) local = value;
    if (column == kColumnCelestialPath) celestial = value;
    if (column == kColumnShadowCone) cones = value;
    // Mind the order of the arguments: the celestial path comes before the local one.
    body->WritePassedOrbitsAndPathsToValueList(list, orbit, celestial, local);
    body->WritePassedShadowConesToValueList(list, cones);
  }
  situation->ExecuteValueList(list, true, false, true);
}

void TPlanetItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  switch (column) {
    case kColumnHidden:
    case kColumnOrbit:
    case kColumnLocalPath:
    case kColumnCelestialPath:
    case kColumnShadowCone: {
      TDynamicPlanet* body = GetBody();
      if (body == nullptr) return;
      bool now = false;
      switch (column) {
        case kColumnHidden: now = body->GetPlanetHidingOverride(); break;
        case kColumnOrbit: now = body->GetOrbit(); break;
        case kColumnLocalPath: now = body->GetLocalPath(false); break;
        case kColumnCelestialPath: now = body->GetCelestialPath(false); break;
        // The outer cases let only five columns in, so the default can only be the shadow cones.
        default: now = body->GetShadowCones(); break;
      }
      // A box set to the state it already has executes nothing.
      if (now == value) return;
      ExecuteSwitches(column, value);
      return;
    }
    default: TSelectionItem::SetCheckboxValue(column, value);
  }
}

// ---------------------------------------------------------------- drawing

void TPlanetItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  TDataBrowser* browser = GetDataBrowser();
  // A row without a browser is drawn as active.
  const bool active = browser == nullptr || (browser->IsActive() && browser->IsEnabled());
  switch (column) {
    case kColumnHidden:
    case kColumnOrbit:
    case kColumnLocalPath:
    case kColumnCelestialPath:
    case kColumnShadowCone: {
      if (!UsesColumn(column)) return;
      // The box is centred on one row's height instead of the whole cell, so in a taller row it
      // stays beside the first line.
      const float line = browser != nullptr ? float(browser->fRowHeight) : rect.bottom - rect.top;
      UDataBrowserCheckbox::DrawCheckbox(FRect(rect.top, rect.left, rect.top + line, rect.right),
                                         GetCheckboxValue(column),
                                         active ? UThemeDrawing::kThemeStateActive : UThemeDrawing::kThemeStateInactive);
      return;
    }
    case kColumnDiskSize: {
      TDynamicPlanet* body = GetBody();
      // An override above kMostDiskSize draws a full slider, and a missing body an empty one.
      const double fraction = body != nullptr ? std::min(1.0, body->GetPlanetDiskSizeOverride() / kMostDiskSize) : 0.0;
      const Rect cell{SInt16(rect.top + kSliderDrop), SInt16(rect.left), SInt16(rect.bottom), SInt16(rect.right)};
      TNeoSlider::DrawMiniSlider(&cell, fraction);
      return;
    }
    case kColumnPopup:
      if (fGroupKind != kBodyRow) return;
      break;
    default: break;
  }
  TSelectionItem::DrawItem(column, selected, rect);
}

void TPlanetItem::DrawThemedItem(bool selected, const LStr255& text, const FRect& rect, SInt16 font, SInt16 state,
                                 SInt16 justification, SInt16 truncation, DataBrowserPropertyID column) {
  // A body below the horizon is written in the inactive text colour.
  auto* browser = dynamic_cast<TSelectionBrowser*>(GetDataBrowser());
  // ShowsAltitude is asked before GetAltitude, so bodies without a meaningful altitude are not
  // greyed. An altitude of exactly 0 counts as below the horizon.
  if (fGroupKind == kBodyRow && browser != nullptr && browser->IsHorizonAware() && ShowsAltitude() &&
      GetAltitude() <= 0.0) {
    RGBColor colour;
    UThemeDrawing::GetListTextColour(false, false, colour);
    UThemeDrawing::DrawTextBox(text, rect, justification, truncation, colour);
    // Called here because this branch returns without going through the base.
    PostGetDescriptor(column);
    return;
  }
  TSelectionItem::DrawThemedItem(selected, text, rect, font, state, justification, truncation, column);
}

// ---------------------------------------------------------------- clicks

double TPlanetItem::DiskSizeAt(const FRect& cell, float mouseV, float mouseH) {
  // Far above or below the row the track widens by that distance on both sides.
  float widen = 0.0f;
  if (mouseV < cell.top) widen = cell.top - mouseV;
  if (mouseV > cell.bottom) widen = mouseV - cell.bottom;
  // For a cell from 100 to 200 and a mouse 10 pixels above it, the track runs from 90 to 210, so a
  // mouse at 150 gives (150 - 90) / 120, half of kMostDiskSize. Moving away from the row therefore
  // gives finer control.
  const double left = double(cell.left) - widen, right = double(cell.right) + widen;
  if (mouseH < left) return 0.0;
  // The second test also keeps a cell without width from reaching the division.
  if (mouseH > right || right <= left) return kMostDiskSize;
  return kMostDiskSize * (double(mouseH) - left) / (right - left);
}

// Handles the slider by following the mouse until the button is released, changing the body and
// redrawing the scenes at every step. The browser itself is refreshed only when the drawn fraction
// changes. Other columns go to the base, except the popup of a group row, which is swallowed.
SInt32 TPlanetItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                   UInt16 modifiers) {
  if (column == kColumnPopup && fGroupKind != kBodyRow) return kHandledByRow;
  if (column != kColumnDiskSize) return TSelectionItem::TrackingResult(column, textRect, point, modifiers);
  TDataBrowser* browser = GetDataBrowser();
  TDynamicPlanet* body = GetBody();
  double size = body != nullptr ? body->GetPlanetDiskSizeOverride() : 0.0;
  const auto follow = [&](float v, float h) {
    size = DiskSizeAt(textRect, v, h);
    if (body != nullptr) body->SetPlanetDiskSizeOverride(size, false);
    if (TSituation* situation = GetSituation()) situation->RefreshScenes(false);
    const double fraction = std::min(1.0, size / kMostDiskSize);
    if (fraction != fDrawnSize && browser != nullptr) {
      fDrawnSize = fraction;
      browser->Refresh();
    }
  };
  // The press itself counts as the first step, so a click without a drag sets the size. The point
  // is used unconverted against textRect, unlike the tracked points below.
  follow(float(point.v), float(point.h));
  while (browser != nullptr && gOS.StillDown()) {
    Point where;
    UInt16 result = 0;
    gOS.TrackMouseLocation(browser, &where, &result);  // port coordinates
    // Tracking answers in port coordinates, while textRect is in the scrolled image, so each point
    // is converted before it is compared.
    const VPoint image = browser->PortToImagePoint(where);
    follow(float(image.v), float(image.h));
    // The loop ends after the last position has been applied. A cancelled drag ends the same way
    // and keeps the size reached.
    if (result == kMouseTrackingMouseUp || result == kMouseTrackingUserCancelled) break;
  }
  if (body != nullptr) {
    body->SetPlanetDiskSizeOverride(std::min(size, kMostDiskSize), false);
    const TProduct* edition = TProduct::GetProduct(true);
    TSituation* situation = GetSituation();
    if (edition != nullptr && edition->GetIsADriftmarkProduct() && situation != nullptr) {
      // The dome's display machines take the override from the controller.
      TValueList list(1, 2);
      long number = 1;
      body->WritePlanetDiskSizeOverridesToValueList(&list, number, false);
      TDocumentSceneServices::Get().SendOptionsViaTCP(TDocumentSceneServices::Get().GetSceneOfSituation(situation),
                                                      &list, false);
    }
  }
  if (TSituation* situation = GetSituation()) situation->RefreshScenes(false);
  // No fraction can be -1, so the first step of the next drag refreshes the browser.
  fDrawnSize = -1.0;
  UpdateItem(kColumnDiskSize);
  return kHandledByRow;
}

void TPlanetItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifyOpened:
      // Kept in the static body, where AddChildren reads it when the row is made anew.
      if (fStaticPlanet != nullptr) fStaticPlanet->fExpanded = true;
      // Children are made at the first opening and kept on closing, so opening again does not add
      // them twice.
      if (GetNumberOfChildren() == 0) AddChildren();
      break;
    case kNotifyClosed:
      if (fStaticPlanet != nullptr) fStaticPlanet->fExpanded = false;
      return;
    case kNotifySelected:
    case kNotifyDeselected:
    case kNotifyDoubleClicked:
      // Selecting or double-clicking a group row stops here, because the group's selection leads
      // to the parent body and the base would act on that.
      if (fGroupKind != kBodyRow) return;
      break;
    default: break;
  }
  TSelectionItem::HandleNotification(notification);
}

// Switch messages redraw just their own cell. Changes that can alter the order re-sort the
// siblings, and a change among the children rebuilds them all. The cases that end a cached
// pointer's life must clear it before anything else asks for it.
void TPlanetItem::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  TDataBrowser* browser = GetDataBrowser();
  switch (message->GetMessage()) {
    case msg_PlanetOrbitChanged: UpdateItem(kColumnOrbit); return;
    case msg_PlanetCelestialPathChanged: UpdateItem(kColumnCelestialPath); return;
    case msg_PlanetLocalPathChanged: UpdateItem(kColumnLocalPath); return;
    case msg_PlanetDiskSizeChanged: UpdateItem(kColumnDiskSize); return;
    case msg_PlanetHidingChanged: UpdateItem(kColumnHidden); return;
    case msg_PlanetShadowConesChanged: UpdateItem(kColumnShadowCone); return;
    case msg_PlanetElementsChanged:
      if (browser == nullptr) return;
      // New elements can change the order only when the browser is sorted by one of these two
      // columns; otherwise redrawing one cell is enough.
      if (browser->GetSortColumn() == kColumnOrbitSize || browser->GetSortColumn() == kColumnAltitude) {
        // A top-level row has no parent, so its siblings are the browser's own items.
        browser->ReSort(GetParent() != nullptr ? GetParent()->GetChildren() : &browser->GetItems());
        browser->Refresh();
      } else {
        UpdateItem(kColumnOrbitSize);
      }
      return;
    case msg_PlanetNameChanged:
    case 10312:
      if (browser == nullptr || !browser->HasProperty(kColumnName)) return;
      if (browser->GetSortColumn() == kColumnName) {
        browser->ReSort(GetParent() != nullptr ? GetParent()->GetChildren() : &browser->GetItems());
        browser->Refresh();
      } else {
        UpdateItem(kColumnName);
      }
      return;
    case msg_PlanetDying:
      // The description goes: forget it before the browser lets the row go.
      if (fStaticPlanet != nullptr) fStaticPlanet->RemoveListener(this);
      // Cleared before the removal, so that nothing called on the way out reaches the dying body
      // through this row.
      fStaticPlanet = nullptr;
      [[fallthrough]];
    case msg_PlanetMarkedForDeletion:
      // Nothing may touch the row's members after this call.
      if (browser != nullptr) browser->RemoveItem(this);  // may delete the row
      return;
    case msg_PlanetChildAdded:
    case 10316:
      if (browser == nullptr) return;
      // The children are rebuilt as a whole, since a new child may need a group row or belong in
      // an existing one. A closed row stays empty, and HandleNotification fills it at the next
      // opening.
      browser->RemoveChildren(this);
      if (IsExpanded()) {
        AddChildren();
        browser->Refresh();
      }
      return;
    case msg_DynamicPlanetDying:
      // The body is going, so the pointer is dropped without RemoveListener, and the next GetBody
      // looks for a new one.
      fCachedBody = nullptr;
      fCachedSituation = nullptr;
      return;
    case 9501: return;
    case kSelectionLocked:
    case kSelectionUnlocked:
      // The body pointer is kept on purpose: GetBody needs it to stop listening before it stores
      // the body of the new situation.
      fCachedSituation = nullptr;  // looked up again at the next question
      return;
    default:
      // A shared selection (a segment row's) may go before the row: forget it first, as the
      // base may let the row go.
      if (message->GetMessage() == msg_SelectionDying) fPlanetSelection = nullptr;
      // Last step, because the row may be gone when the base returns.
      TSelectionItem::ListenToMessage(message);
  }
}
