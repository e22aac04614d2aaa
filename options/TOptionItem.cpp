// TOptionItem: the tree's questions, check boxes, hovering and the remembered open state.

#include "options/TOptionItem.h"

#include <vector>

#include "document/TOptions.h"
#include "document/TOptionsList.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "render/LPane.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserServices.h"
#include "options/UOptionRows.h"

namespace {

// The translation context of option names: string list 10093 item 27.
constexpr SInt16 kTranslationContextStrings = 10093;
constexpr SInt16 kOptionNameContextItem = 27;

}  // namespace

TOptionItem::TOptionItem(SInt32 sortOrder, TSituation* situation, SInt32 groupType)
    : TDataBrowserItem(true), fSortOrder(sortOrder), fSituation(situation), fGroupType(groupType) {
  fEditable = false;
}

TOptionItem::~TOptionItem() = default;

void TOptionItem::AddChildren() {
  if (GetNumberOfChildren() > 0 || fSituation == nullptr || fDataBrowser == nullptr) return;
  TOptionsList* sets = fSituation->GetOptionsList();
  if (sets == nullptr) return;
  // A copy: a set may not change the list while it adds rows, but the rows may outlive it.
  const std::vector<TOptions*> order(sets->begin(), sets->end());
  for (TOptions* options : order) UOptionRows::AddListItems(options, fSituation, fDataBrowser, GetGroupType(), this);
}

void TOptionItem::GetOptionName(LStr255& outName) const { outName = ""; }

void TOptionItem::GetItemNameForDisplay(LStr255& outName) const {
  GetOptionName(outName);
  if (gUniversalTranslator == nullptr) return;
  const LStr255 name(outName);
  LStr255 translated;
  if (gUniversalTranslator->TranslateName(LStr255(kTranslationContextStrings, kOptionNameContextItem), name, translated))
    outName = translated;
}

void TOptionItem::SetOptionOn(bool) {}

void TOptionItem::SetLabelOn(bool) {}

bool TOptionItem::IsDomeEdition() {
  // Asked each time: cheap, and the edition does not change while the program runs.
  const TProduct* product = TProduct::GetProduct(false);
  return product != nullptr && product->GetIsADomeProduct();
}

bool TOptionItem::BrowserIsActive() const {
  return fDataBrowser != nullptr && fDataBrowser->IsActive() && fDataBrowser->IsEnabled();
}

UInt16 TOptionItem::DrawingState(bool on) const { return on ? 1 : 8; }

FRect TOptionItem::FirstLine(const FRect& cell) const {
  FRect line = cell;
  const SInt16 rowHeight = fDataBrowser != nullptr ? fDataBrowser->fRowHeight : 20;
  const SInt16 margin = fDataBrowser != nullptr ? fDataBrowser->fCellMarginV : 2;
  line.bottom = cell.top + float(rowHeight - 2 * margin);
  return line;
}

void TOptionItem::RefreshScene() const {
  if (fSituation != nullptr) fSituation->RefreshScenes(true);
}

// ---------------------------------------------------------------- check boxes

bool TOptionItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  switch (column) {
    case kLabelColumn: return HasLabel() && GetLabelOn();
    case kNameColumn: return CanBeTurnedOnOff() && GetOptionOn();
    default: return false;
  }
}

void TOptionItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  switch (column) {
    case kLabelColumn:
      // Labels of a hidden layer stay as they are, except on dome editions, whose operators
      // prepare labels before the layer is shown.
      if (!GetOptionOn() && !IsDomeEdition()) return;
      if (GetLabelOn() == value) return;
      SetLabelOn(value);
      break;
    case kNameColumn:
      LPane::sClickCount = 0;
      SetOptionOn(value);
      break;
    default:
      return;
  }
  RefreshScene();
}

bool TOptionItem::UsesColumn(DataBrowserPropertyID column) const {
  switch (column) {
    case kLabelColumn: return HasLabel();
    case kBrightnessColumn:
    case kInfoColumn: return false;
    default: return TDataBrowserItem::UsesColumn(column);
  }
}

bool TOptionItem::IsRepeatableCheckbox(DataBrowserPropertyID column) const {
  // While the settings button stands in place of the name, a click there is the button's.
  if (column == kNameColumn && fMouseOver) return false;
  if (column == kNameColumn) return CanBeTurnedOnOff();
  if (column == kLabelColumn) return HasLabel();
  return TDataBrowserItem::IsRepeatableCheckbox(column);
}

OSStatus TOptionItem::GetItemDescriptor(DataBrowserPropertyID, LStr255&, SInt16&, SInt16&, FRect&, SInt16&) {
  return kNotSupported;
}

// ---------------------------------------------------------------- hovering

void TOptionItem::MouseEnterItem(Point point) { MouseWithinItem(point); }

void TOptionItem::MouseWithinItem(Point point) {
  bool over = false;
  if (WantsMouseOvers() && HasSettings() && BrowserIsActive() && ParentIsOn()) {
    VRect cell;
    const TColumnInfo* column = fDataBrowser->Mouse2ColumnEx(this, VPoint(point.v, point.h), cell);
    if (column == nullptr) {
      over = fMouseOver;
    } else if (column->fID == kNameColumn) {
      FRect text(float(cell.top), float(cell.left), float(cell.bottom), float(cell.right));
      ColumnRect2TextRect(kNameColumn, GetNestingLevel(), text);
      // Right of the check box the name is the settings button; on the box it is the box.
      over = !CanBeTurnedOnOff() || float(point.h) > text.left + float(fCheckboxWidth + 10);
    }
  }
  if (over == fMouseOver) return;
  fMouseOver = over;
  UpdateItem(0);
}

// ---------------------------------------------------------------- open state

void TOptionItem::MakeOpenStateKey(LStr255& outKey) const {
  outKey = LStr255(kOptionNameStrings, kOpenStateKeyItem);
  LStr255 name;
  GetOptionName(name);
  outKey += name;
}

void TOptionItem::HandleNotification(SInt32 notification) {
  TValueList* preferences = TDataBrowserServices::Get().GetPreferences();
  LStr255 key;
  switch (notification) {
    case kNotifyOpened:
    case kNotifyClosed:
      if (notification == kNotifyOpened) AddChildren();
      if (preferences != nullptr) {
        MakeOpenStateKey(key);
        // The preferences list may be a template that refuses new names; this key is ours.
        const Boolean allowed = preferences->fAllowNewEntries;
        preferences->fAllowNewEntries = true;
        preferences->SetBoolean(key, notification == kNotifyOpened, 0);
        preferences->fAllowNewEntries = allowed;
      }
      break;
    case kNotifyInserted: {
      if (preferences == nullptr || !IsContainer()) break;
      MakeOpenStateKey(key);
      unsigned char open = 0;
      if (preferences->GetBoolean(key, open)) SetContainerOpen(open != 0);
      break;
    }
    default:
      break;
  }
  TDataBrowserItem::HandleNotification(notification);
}
