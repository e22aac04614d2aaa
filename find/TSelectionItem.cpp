/*
 * Supplies the texts, drawing and clicks of one sky object's row. Computed columns go through
 * CachedText, whose Compute methods ask Stale first, so that a group of values is worked out once
 * per change count of the situation. The row listens to its selection from construction on and
 * drops the pointer when the selection announces its end, so the methods have to expect a null
 * fSelection. An unfolded description lies below the first line: GetLineHeight makes the room,
 * GetInfoRect places it and DrawItem paints it.
 */
#include "find/TSelectionItem.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "framework/UThemeDrawing.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"
#include "scene/TContextPopupHelper.h"
#include "scene/TScene.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserCheckbox.h"
#include "ui/browser/UDataBrowserWell.h"
#include "find/TFindPanel.h"
#include "find/TSelectionBrowser.h"
#include "find/TSelectionItemMessage.h"
#include "selection/TSelectionMessage.h"

// Counts, over all rows together, how often Stale ordered a new computation.
UInt32 TSelectionItem::sCacheComputations = 0;

namespace {

// Information rows whose texts fill the cache columns.
constexpr UInt32 kDistanceAtom = 1300;
constexpr UInt32 kMagnitudeAtom = 2705;
constexpr UInt32 kConstellationAtom = 400;
constexpr UInt32 kIlluminationAtom = 2911;
// Theme fonts: the views font for top-level rows, the small system font for rows below.
constexpr SInt16 kViewsFont = 3;
constexpr SInt16 kSmallSystemFont = 1;

// The contextual-menu button of the 'Cpop' cells: a small round button with a down
// triangle (pixels), and how far below the cell's top the menu opens.
constexpr SInt16 kPopupButtonSize = 14;
constexpr SInt16 kMenuDrop = 4;
// Theme drawing states of the check boxes.
constexpr UInt16 kActiveState = 1;
constexpr UInt16 kInactiveState = 8;
constexpr RGBColor kButtonFace{0xF8F8, 0xF8F8, 0xF8F8};
constexpr RGBColor kButtonEdge{0x7777, 0x7777, 0x7777};
constexpr RGBColor kInactiveButtonEdge{0xAAAA, 0xAAAA, 0xAAAA};

// The info button of the 'Info' cells: the interface picture of string list 10174, item 5,
// drawn as a small textured button (kind and size), pressed while the description shows.
constexpr SInt16 kPictureNames = 10174, kInfoPictureItem = 5, kLogPictureItem = 41;
constexpr short kInfoButtonKind = 0x102;
constexpr SInt16 kInfoButtonSize = 12;
// Pixels: the unfolded description's area starts this far from the browser's left (without
// a 'Name' column to align with), its text lies this far inside it, and the row grows by the
// text's height and this much more (the well's margins and the gap below it).
constexpr float kInfoAreaLeft = 10.0f;
constexpr float kInfoTextInset = 10.0f;
// GetLineHeight adds this to the measured text height, together with the cell margins.
constexpr SInt16 kDescriptionExtra = 32;

// Slots of the drawn texts that HasChangedSinceLastDraw compares.
int DrawnSlot(DataBrowserPropertyID column) {
  switch (column) {
    case kColumnRA: return 0;
    case kColumnDec: return 1;
    case kColumnRise: return 2;
    case kColumnTransit: return 3;
    case kColumnSet: return 4;
    case kColumnAltitude: return 5;
    case kColumnAzimuth: return 6;
    // Columns without a slot have no remembered text; HasChangedSinceLastDraw decides about them
    // separately.
    default: return -1;
  }
}

}  // namespace

TSelectionItem::TSelectionItem(TSelection* selection, bool owns, UInt8 flag)
    : TDataBrowserItem(flag != 0), fSelection(selection), fOwnsSelection(owns) {
  // The row listens whether or not it owns the selection, since a selection owned elsewhere can
  // end before the row does.
  if (fSelection != nullptr) fSelection->AddListener(this);
}

TSelectionItem::~TSelectionItem() {
  if (fSelection != nullptr) {
    // Listening stops before the delete, so that a message sent while the selection is destroyed
    // cannot reach a half-destroyed row.
    fSelection->RemoveListener(this);
    if (fOwnsSelection) delete fSelection;
  }
}

TSituation* TSelectionItem::GetSituation() const {
  // Null when the row is in no browser, or in one that is not a TSelectionBrowser; callers have to
  // allow for that.
  auto* browser = dynamic_cast<TSelectionBrowser*>(GetDataBrowser());
  return browser != nullptr ? browser->GetSituation() : nullptr;
}

// The geometric altitude in radians, without the refraction that ComputeAltAz adds for the cell's
// text. A row without an altitude or a place answers -pi/2, the lowest value an altitude can have.
double TSelectionItem::GetAltitude() const {
  TSituation* situation = GetSituation();
  TPolar place;
  if (!ShowsAltitude() || fSelection == nullptr || !fSelection->GetPlaceIn(situation, kLocalCoordinates, place))
    return -M_PI / 2;
  return place.theta;
}

// Answers whether the caller must compute now, and stamps the cache as current before it has done
// so; a caller that gets true therefore has to fill the texts at once. With a stamp of 7 and a
// change count of 7 the answer is false; at count 8 the stamp becomes 8 and the answer is true.
// Without a situation or a selection it is false, which also spares the Compute methods their own
// null tests.
bool TSelectionItem::Stale(Cache& cache) const {
  TSituation* situation = GetSituation();
  if (situation == nullptr || fSelection == nullptr) return false;
  if (cache.valid && cache.stamp == situation->GetChangeCount()) return false;
  cache.valid = true;
  cache.stamp = situation->GetChangeCount();
  // Emptied first, so that a computation that fails leaves blank cells and not the values of an
  // earlier moment.
  for (LStr255& text : cache.text) text = "";
  ++sCacheComputations;
  return true;
}

void TSelectionItem::ComputeAltAz() const {
  if (!Stale(fAltAzCache)) return;
  TSituation* situation = GetSituation();
  TPolar geometric;
  // Without a place both texts stay empty, as Stale left them.
  if (!fSelection->GetPlaceIn(situation, kLocalCoordinates, geometric)) {
    fAltAz = TPolar(0.0, -M_PI / 2, 1.0);
    return;
  }
  situation->DoAtmosphericRefractionCorrection(kLocalCoordinates, geometric, fAltAz);
  UStrings::Float2DegreesString(fAltAz.theta, fAltAzCache.text[0], 1);
  // The azimuth runs opposite to phi: a phi of pi/2 gives 3*pi/2, or 270 degrees. A phi of 0 gives
  // a full turn, which the next line folds back to 0.
  double azimuth = 2 * M_PI - fAltAz.phi;
  if (azimuth >= 2 * M_PI) azimuth -= 2 * M_PI;
  UStrings::Float2DegreesString(azimuth, fAltAzCache.text[1], 1);
}

void TSelectionItem::ComputeRaDec() const {
  if (!Stale(fRaDecCache)) return;
  TPolar place;
  // On failure the return leaves both cells blank, and they are not tried again until the
  // situation's change count moves.
  if (!fSelection->GetPlaceIn(GetSituation(), kJNowCoordinates, place)) return;
  UStrings::RA2String(place.phi, fRaDecCache.text[0], false);
  UStrings::Dec2String(place.theta, fRaDecCache.text[1], false);
}

void TSelectionItem::ComputeRiseSetTransit() const {
  if (!Stale(fRiseSetCache)) return;
  TSelection::Result status = TSelection::kNotComputed;
  // One call yields all three times, so the rise, transit and set columns share a cache and cost
  // one computation. The status is not looked at; the texts are shown as they come.
  fSelection->GetRiseSetTransit(GetSituation(), kRowRiseSetStrings, fRise, fTransit, fSet, fRiseSetCache.text[0],
                                fRiseSetCache.text[1], fRiseSetCache.text[2], 1, status, false);
}

void TSelectionItem::ComputeDistance() const {
  if (!Stale(fDistanceCache)) return;
  fSelection->GetAtomDescriptor(kDistanceAtom, GetSituation(), fDistanceCache.text[0], nullptr, true);
}

void TSelectionItem::ComputeMagnitude() const {
  if (!Stale(fMagnitudeCache)) return;
  fSelection->GetAtomDescriptor(kMagnitudeAtom, GetSituation(), fMagnitudeCache.text[0], nullptr, true);
}

void TSelectionItem::ComputeConstellation() const {
  if (!Stale(fConstellationCache)) return;
  fSelection->GetAtomDescriptor(kConstellationAtom, GetSituation(), fConstellationCache.text[0], nullptr, true);
}

void TSelectionItem::ComputePercentIllumination() const {
  if (!Stale(fIlluminationCache)) return;
  fSelection->GetAtomDescriptor(kIlluminationAtom, GetSituation(), fIlluminationCache.text[0], nullptr, true);
}

void TSelectionItem::ComputeSize() const {
  if (!Stale(fSizeCache)) return;
  const double size = fSelection->GetAngularSize(GetSituation());
  // An object without an angular size keeps the empty text.
  if (size != kNoAngularSize) UStrings::Angle2StringAccurate(size, fSizeCache.text[0], 2, true);
}

// Answers true for a column whose text comes from a cache, even if that text is empty, and false
// for one that GetItemDescriptor must supply itself. Calling it is cheap while the situation
// stands still, because each Compute method returns at once when its cache is current.
bool TSelectionItem::CachedText(DataBrowserPropertyID column, LStr255& text) const {
  switch (column) {
    case kColumnAltitude:
    case kColumnAzimuth:
      // The comma expression empties the text and then answers true: the column is known, the row
      // has nothing to show in it.
      if (!ShowsAltitude()) return text = "", true;
      ComputeAltAz();
      text = fAltAzCache.text[column == kColumnAltitude ? 0 : 1];
      return true;
    case kColumnRA:
    case kColumnDec:
      ComputeRaDec();
      text = fRaDecCache.text[column == kColumnRA ? 0 : 1];
      return true;
    case kColumnRise:
    case kColumnTransit:
    case kColumnSet:
      ComputeRiseSetTransit();
      text = fRiseSetCache.text[column == kColumnRise ? 0 : column == kColumnTransit ? 1 : 2];
      return true;
    case kColumnMagnitude: ComputeMagnitude(); text = fMagnitudeCache.text[0]; return true;
    case kColumnSize: ComputeSize(); text = fSizeCache.text[0]; return true;
    case kColumnDistance: ComputeDistance(); text = fDistanceCache.text[0]; return true;
    case kColumnConstellation: ComputeConstellation(); text = fConstellationCache.text[0]; return true;
    case kColumnIllumination: ComputePercentIllumination(); text = fIlluminationCache.text[0]; return true;
    default: return false;
  }
}

OSStatus TSelectionItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font,
                                           SInt16& truncation, FRect& textRect, SInt16& justification) {
  (void)truncation, (void)justification;
  font = GetParent() == nullptr ? kViewsFont : kSmallSystemFont;
  // The texts stay on the row's first line; an unfolded description lies below it.
  if (TDataBrowser* browser = GetDataBrowser())
    textRect.bottom = std::min(textRect.bottom, textRect.top + float(browser->fRowHeight - 2 * browser->fCellMarginV));
  // Reached after the selection has announced its end; the cases below use fSelection unchecked.
  if (fSelection == nullptr) return kNotSupported;
  TSituation* situation = GetSituation();
  if (CachedText(column, text)) {
    // Without a situation Stale never renews the caches, so they may hold texts from an earlier
    // one; a blank cell is shown in their place.
    if (situation == nullptr) text = "";
    return kSupplied;
  }
  switch (column) {
    case kColumnName:
      if (!GetIsGroupContainer()) {
        // Assumed above the horizon unless the browser is horizon-aware and has a situation. The
        // value is kept in the row because HasChangedSinceLastDraw compares the next state with
        // it.
        fAboveHorizon = true;
        auto* browser = dynamic_cast<TSelectionBrowser*>(GetDataBrowser());
        if (browser != nullptr && browser->IsHorizonAware() && situation != nullptr) {
          ComputeAltAz();
          fAboveHorizon = fAltAz.theta > 0.0;
        }
      }
      fSelection->GetUserFormattedName(text, situation, false);
      return kSupplied;
    case kColumnLogCount: {
      // The number of the object's observing-log entries; nothing without any.
      const long entries = situation != nullptr ? fSelection->GetNumberOfLogEntries(situation) : 0;
      text = "";
      if (entries > 0) text.Assign(entries);
      return kSupplied;
    }
    case kColumnType: fSelection->GetObjectType(text); return kSupplied;
    case kColumnDatabase: fSelection->GetDatabaseName(text); return kSupplied;
    case kColumnOrbitSize: {
      text = "";
      if (!ShowsOrbitSize()) return kSupplied;
      const double size = fSelection->GetOrbitSize(situation);
      // An orbit size of zero or less leaves the cell blank.
      if (size > 0.0) UStrings::Distance2String(size * 149597870660.0, 3, text, -1, true);
      return kSupplied;
    }
    default: return kNotSupported;
  }
}

void TSelectionItem::PostGetDescriptor(DataBrowserPropertyID column) { TDataBrowserItem::PostGetDescriptor(column); }

bool TSelectionItem::UsesColumn(DataBrowserPropertyID column) const {
  switch (column) {
    case kColumnSelected: return !GetIsGroupContainer() && GetSituation() != nullptr;
    case kColumnInfo: return fSelection != nullptr && fSelection->HasTextDescription(GetSituation());
    // These are the body switches of TPlanetItem, which overrides this method; other rows have no
    // boxes there.
    case 'LocP':
    case 'Orbi':
    case 'HidP':
    case 'CelP': return false;
    default: return true;
  }
}

bool TSelectionItem::HasTextDescription(TSituation* situation) {
  return fSelection != nullptr && fSelection->HasTextDescription(situation);
}

void TSelectionItem::HandleNotification(SInt32 notification) {
  if (notification == kNotifyDoubleClicked && fSelection != nullptr) {
    TSituation* situation = GetSituation();
    if (situation != nullptr) {
      // The clone belongs to this block and is deleted when the block ends, after the scene has
      // been centred.
      std::unique_ptr<TSelection> copy(fSelection->Clone());
      TFindPanel::CentreFoundObject(TFindPanel::SceneShowing(situation), copy.get());
    }
  }
  TDataBrowserItem::HandleNotification(notification);
}

bool TSelectionItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  if (column == kColumnBroadcast) return fBroadcastValue;
  if (column == kColumnSelected) {
    TSituation* situation = GetSituation();
    // Read from the situation each time and not stored in the row, so the box agrees with
    // selection changes made elsewhere.
    return !GetIsGroupContainer() && situation != nullptr && situation->IsSelected(fSelection);
  }
  return TDataBrowserItem::GetCheckboxValue(column);
}

void TSelectionItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  if (column == kColumnBroadcast) {
    // An unchanged value sends no message, so listeners hear about real changes only.
    if (!fBroadcastEnabled || value == fBroadcastValue) return;
    // Stored before the broadcast, so that a listener asking the row for its value gets the new
    // one.
    fBroadcastValue = value;
    if (auto* browser = dynamic_cast<TSelectionBrowser*>(GetDataBrowser())) {
      TSelectionItemMessage message(msg_RowBroadcastChanged, this);
      browser->BroadcastMessage(message);
    }
    return;
  }
  if (column == kColumnSelected) {
    TSituation* situation = GetSituation();
    if (GetIsGroupContainer() || situation == nullptr || fSelection == nullptr) return;
    // Without this test, setting the value a row already has would still run a selection change
    // through the situation.
    if (value == situation->IsSelected(fSelection)) return;
    // Through the situation's undoable selection change; the row does not hear its own
    // selection's messages meanwhile.
    fSelection->RemoveListener(this);
    std::unique_ptr<TSelection> object(fSelection->Clone());
    // The second argument is the inverse of the box: ticking it passes false, clearing it passes
    // true.
    situation->SetSelectedViaValueList(object.get(), !value, false);
    // Must pair with the removal above: a row that no longer listens would miss msg_SelectionDying
    // and keep a pointer to a deleted object.
    fSelection->AddListener(this);
    return;
  }
  TDataBrowserItem::SetCheckboxValue(column, value);
}

// Asking has a side effect: the current text or horizon state is recorded as the drawn one. A
// second call with nothing changed in between therefore answers false for those columns, so ask
// once per redraw decision.
bool TSelectionItem::HasChangedSinceLastDraw(DataBrowserPropertyID column) const {
  const int slot = DrawnSlot(column);
  if (slot >= 0) {
    LStr255 now;
    CachedText(column, now);
    const bool changed = now != fDrawn[slot];
    fDrawn[slot] = now;
    return changed;
  }
  if (column == kColumnName) {
    auto* browser = dynamic_cast<TSelectionBrowser*>(GetDataBrowser());
    if (browser == nullptr || !browser->IsHorizonAware() || GetSituation() == nullptr) return false;
    const bool before = fAboveHorizon;
    ComputeAltAz();
    fAboveHorizon = fAltAz.theta > 0.0;
    // The name counts as changed only when the object has crossed the horizon, not with each
    // change of altitude.
    return before != fAboveHorizon;
  }
  // The selection box counts as changed each time, since the row keeps no copy of its state to
  // compare with.
  return column == kColumnSelected;
}

bool TSelectionItem::ItemsAreEqual(const TDataBrowserItem* other) const {
  auto* row = dynamic_cast<const TSelectionItem*>(other);
  // Rows that have lost their selection equal nothing, not even themselves.
  return row != nullptr && row->fSelection != nullptr && fSelection != nullptr && fSelection->AreEqual(row->fSelection);
}

void TSelectionItem::ListenToMessage(const TMessage* message) {
  if (message == nullptr || message->GetMessage() != msg_SelectionDying) return;
  if (fSelection == nullptr) return;
  // The selection is going: forget it (it deletes itself), then leave the browser.
  fOwnsSelection = false;
  // Both fields are cleared before RemoveItem, so that if the row is destroyed there, its
  // destructor neither unhooks from the dying selection nor deletes it a second time.
  fSelection = nullptr;
  if (TDataBrowser* browser = GetDataBrowser()) browser->RemoveItem(this);
}

// ---- the contextual menu of the row's object

SInt16 TSelectionItem::GetPopupTextureWidth() { return kPopupButtonSize; }

const TUITexture* TSelectionItem::GetLogTexture() {
  static TUITexture texture;
  // One texture serves all rows. It is loaded on first use; a failed load answers null and is
  // tried again at the next call.
  if (!texture.IsLoaded() && !texture.Load(LStr255(kPictureNames, kLogPictureItem))) return nullptr;
  return &texture;
}

void TSelectionItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  TDataBrowser* browser = GetDataBrowser();
  // A row outside a browser is drawn as active.
  const bool active = browser == nullptr || (browser->IsActive() && browser->IsEnabled());
  if (column == kColumnSelected || column == kColumnBroadcast) {
    if (column == kColumnSelected && !UsesColumn(kColumnSelected)) return;
    const bool enabled = active && (column != kColumnBroadcast || fBroadcastEnabled);
    const float line = browser != nullptr ? float(browser->fRowHeight) : rect.bottom - rect.top;
    // The box gets the height of the first line only, so it stays beside the name when a
    // description makes the row taller.
    UDataBrowserCheckbox::DrawCheckbox(FRect(rect.top, rect.left, rect.top + line, rect.right),
                                       GetCheckboxValue(column), enabled ? kActiveState : kInactiveState);
    return;
  }
  if (column == kColumnInfo) {
    if (!ShowsInfoButton()) return;
    static TUITexture sInfoPicture;
    // The cell here is the column's whole width (not its text area): the button is centred
    // in it, so that the click that finds this column finds the button.
    const SInt16 left = SInt16(rect.left + std::floor((rect.right - rect.left - kInfoButtonSize) / 2.0f));
    const Rect button{SInt16(rect.top + 2), left, SInt16(rect.top + 15), SInt16(left + kInfoButtonSize)};
    TOstrelGDI::DrawTexturedButton(&sInfoPicture, LStr255(kPictureNames, kInfoPictureItem), &button, kInfoButtonKind,
                                   active ? TOstrelGDI::kThemeStateActive : TOstrelGDI::kThemeStateUnavailableInactive,
                                   fDescriptionShown ? TOstrelGDI::kThemeButtonOn : 0, kInfoButtonSize);
    return;
  }
  // The whole-row pass paints the unfolded description, which spans columns and so belongs to no
  // single cell.
  if (column == kEntireRow) {
    if (!fDescriptionShown || fDescriptionText == nullptr || fDescriptionLength == 0 || browser == nullptr) return;
    FRect text, well;
    // This call settles the left and right edges only; top and bottom follow from the row. For a
    // row from 100 to 200 with a first line of 18, the well runs from 120 to 195 and the text
    // starts at 130.
    GetInfoRect(&text, &well);
    const float firstLine = rect.top + float(browser->fRowHeight);
    well.top = firstLine + 2.0f;
    well.bottom = rect.bottom - 5.0f;
    text.top = firstLine + 12.0f;
    text.bottom = rect.bottom;
    UDataBrowserWell::DrawWellAndText(fDescriptionText, fDescriptionLength, text, well,
                                      active ? UThemeDrawing::kThemeStateActive : UThemeDrawing::kThemeStateInactive);
    return;
  }
  if (column != kColumnPopup) {
    TDataBrowserItem::DrawItem(column, selected, rect);
    return;
  }
  // Centred in the first line of the row (an unfolded description lies below it).
  const float line = browser != nullptr ? float(browser->fRowHeight) : rect.bottom - rect.top;
  const float size = float(kPopupButtonSize);
  const float top = rect.top + std::floor((line - size) / 2.0f);
  const float left = rect.left + std::floor((rect.right - rect.left - size) / 2.0f);
  const FRect button(top, left, top + size, left + size);
  gGDI.RGBForeColor(&kButtonFace);
  gGDI.PaintOval(button);
  gGDI.RGBForeColor(active ? &kButtonEdge : &kInactiveButtonEdge);
  gGDI.FrameOval(button);
  // The triangle's box is 8 pixels square around the button's centre.
  const float cv = top + size / 2.0f, ch = left + size / 2.0f;
  UThemeDrawing::DrawDisclosureTriangle(FRect(cv - 4.0f, ch - 4.0f, cv + 4.0f, ch + 4.0f), true, active, false);
}

// Answers kHandledByRow when the click has opened a menu here, and kPlainClick otherwise. The info
// button also answers kPlainClick, although it has toggled the description by then.
SInt32 TSelectionItem::TrackingResult(DataBrowserPropertyID column, const FRect& textRect, Point point,
                                      UInt16 modifiers) {
  (void)point, (void)modifiers;
  if (column == kColumnInfo) {
    if (ShowsInfoButton()) ToggleDescription();
    return kPlainClick;
  }
  if (column == kColumnLogCount) {
    // The log count's cell opens the object's menu at the cell's top left corner, in the
    // window showing the row's sky, else the front sky window.
    TSituation* situation = GetSituation();
    TScene* scene = situation != nullptr ? TFindPanel::SceneShowing(situation) : nullptr;
    if (scene == nullptr) scene = TScene::GetActiveScene();
    if (scene == nullptr || fSelection == nullptr) return kPlainClick;
    FRect cell = textRect;
    VRect bounds;
    // The row's own top replaces that of the text area when the browser can supply it; otherwise
    // the cell's top stands.
    if (TDataBrowser* browser = GetDataBrowser(); browser != nullptr && browser->GetImageItemBounds(this, bounds))
      cell.top = float(bounds.top);
    Point where;
    where.h = SInt16(cell.left);
    where.v = SInt16(cell.top);
    OpenContextualMenu(where, scene);
    return kHandledByRow;
  }
  if (column != kColumnPopup) return kPlainClick;
  // The menu opens at the cell's left edge, a little below its top.
  FRect cell = textRect;
  VRect bounds;
  if (TDataBrowser* browser = GetDataBrowser(); browser != nullptr && browser->GetImageItemBounds(this, bounds))
    cell.top = float(bounds.top);
  Point where;
  where.h = SInt16(cell.left);
  where.v = SInt16(cell.top + kMenuDrop);
  // This overload takes only the scene that shows the row's situation. Unlike the log count's cell
  // it does not fall back on the front window, so without such a scene no menu opens.
  OpenContextualMenu(where);
  return kHandledByRow;
}

bool TSelectionItem::ShowsInfoButton() const {
  // Tested first, which is why ToggleDescription may use fSelection unchecked as long as it is
  // called after this method has said yes.
  if (fSelection == nullptr || GetIsGroupContainer()) return false;
  // The other hits of a grouped object show their description through the group's row.
  if (auto* parent = dynamic_cast<const TSelectionItem*>(GetParent()); parent != nullptr && parent->GetIsResultsContainer())
    return false;
  return fSelection->HasTextDescription(GetSituation());
}

void TSelectionItem::ToggleDescription() {
  // The text is fetched at the first unfolding and the pointer kept while folded, so later toggles
  // only flip the flag.
  fDescriptionShown = !fDescriptionShown;
  // The selection keeps the text; the row only points at it.
  if (fDescriptionShown && fDescriptionText == nullptr)
    fSelection->GetTextDescriptionUnicode(GetSituation(), fDescriptionText, fDescriptionLength, false);
  if (TDataBrowser* browser = GetDataBrowser()) {
    // The toggle has changed what GetLineHeight answers, so the image size is adjusted before the
    // redraw.
    browser->AdjustImageSize(false);
    browser->Refresh();
  }
}

// Sets only the left and right edges and leaves the vertical ones to the caller; either pointer
// may be null. With a frame 300 wide, a cell margin of 4 and no name column to align with, the
// area runs from 10 to 296 and the text from 20 to 286.
void TSelectionItem::GetInfoRect(FRect* text, FRect* area) const {
  FRect room = area != nullptr ? *area : FRect();
  room.left = kInfoAreaLeft;
  room.right = room.left + 1.0f;
  if (TDataBrowser* browser = GetDataBrowser()) {
    SInt32 nameLeft = 0;
    // The area lines up with the name column only when the disclosure column is 0; if the column's
    // left edge cannot be found, the fixed start remains.
    if (browser->GetDisclosureColumn() == 0)
      if (const TColumnInfo* name = browser->FindColumn(kColumnName); name != nullptr && browser->GetColumnLeft(name, nameLeft))
        room.left = float(nameLeft + browser->fCellMarginH);
    SDimension16 frame;
    browser->GetFrameSize(frame);
    // The area, like the text below, is kept at least one pixel wide, so that a very narrow
    // browser gives no empty or reversed rectangle.
    room.right = std::max(room.left + 1.0f, float(frame.width - browser->fCellMarginH));
  }
  if (area != nullptr) *area = room;
  if (text != nullptr) {
    text->left = room.left + kInfoTextInset;
    text->right = std::max(text->left + 1.0f, room.right - kInfoTextInset);
  }
}

SInt16 TSelectionItem::GetLineHeight(const FRect& frame) {
  TDataBrowser* browser = GetDataBrowser();
  const SInt16 rowHeight = browser != nullptr ? browser->fRowHeight : TDataBrowserItem::GetLineHeight(frame);
  // The same conditions under which DrawItem paints no description, so that no empty space opens
  // below the line.
  if (!fDescriptionShown || fDescriptionText == nullptr || fDescriptionLength == 0 || browser == nullptr)
    return rowHeight;
  FRect text;
  GetInfoRect(&text, nullptr);
  const SInt16 width = SInt16(text.right - text.left);
  // Measuring wraps the whole text, so the result is kept until the width changes. The width
  // suffices as key because a row fetches its text only once.
  if (width != fDescriptionWidth) {
    // The well's own measure wraps at its width less 20: a line as wide as the text's room.
    const FRect line(0.0f, text.left - kInfoTextInset - 10.0f, 0.0f, text.right + kInfoTextInset + 10.0f);
    FRect measured, well;
    SInt16 height = 0;
    UDataBrowserWell::MeasureWellDimensions(fDescriptionText, fDescriptionLength, line, measured, well, height);
    // For a measured text of 60 pixels and a cell margin of 1 this gives 60 + 32 + 4 = 96; a first
    // line of 18 then makes the row 114 high.
    fDescriptionHeight = SInt16(measured.bottom - measured.top + kDescriptionExtra + 2 * (browser->fCellMarginV + 1));
    fDescriptionWidth = width;
  }
  return SInt16(rowHeight + fDescriptionHeight);
}

void TSelectionItem::DoRightClickItem(Point localPoint, UInt16 modifiers) {
  (void)modifiers;
  if (!fContextualMenuOnRightClick) return;
  // The menu opens where the click was, over the row.
  TDataBrowser* browser = GetDataBrowser();
  VRect bounds;
  Point where = localPoint;
  if (browser != nullptr && browser->GetImageItemBounds(this, bounds)) {
    // A point above or below the row is moved to just inside its top: for a row from 100 to 118, a
    // click at 90 opens the menu at 104. The horizontal position is kept.
    if (where.v < bounds.top || where.v >= bounds.bottom) where.v = SInt16(bounds.top + kMenuDrop);
  }
  OpenContextualMenu(where);
}

void TSelectionItem::OpenContextualMenu(Point where) {
  TSituation* situation = GetSituation();
  if (situation == nullptr) return;
  // A null scene is allowed here, as the other overload then returns without a menu.
  OpenContextualMenu(where, TFindPanel::SceneShowing(situation));
}

void TSelectionItem::OpenContextualMenu(Point where, TScene* scene) {
  TDataBrowser* browser = GetDataBrowser();
  if (browser == nullptr || fSelection == nullptr || scene == nullptr) return;
  // The helper works on a copy: a command may replace the rows (and this one) meanwhile.
  std::unique_ptr<TSelection> object(fSelection->Clone());
  // The helper gets a bare pointer to the clone, so the clone is declared first and thereby
  // outlives it.
  TContextPopupHelper helper(0, 1, QDPoint(where.v, where.h), scene, 1, object.get(), nullptr);
  // Nothing of the row is used after this call, here or in the methods that lead to it, because a
  // menu command may have removed the row. Keep it the last step.
  helper.ShowAndTrack(browser, where);
}
