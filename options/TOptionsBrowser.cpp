/*
 * Lets only key handling select a row: it raises fKeyboardSelects for the length of a base-class
 * call, and SelectItem selects while the flag is up and otherwise deselects. Name search walks the
 * open rows depth first, using the browser's comparator. Resizing shares a width change between
 * the labels and name columns, and rows are switched off before insertion while the installed
 * query reports all layers disabled.
 */
#include "options/TOptionsBrowser.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserItemComparator.h"
#include "options/TOptionItem.h"

namespace {

// Shared by all browsers, since the setter is static; it stays in force until another query or
// null replaces it.
TOptionsBrowser::AllLayersDisabledQuery sAllLayersDisabled = nullptr;

// The utility window's background, active and inactive.
constexpr RGBColor kActiveBackground{0xEDED, 0xEDED, 0xEDED};
constexpr RGBColor kInactiveBackground{0xF6F6, 0xF6F6, 0xF6F6};

// Sets a flag for the length of a call.
class StFlag {
 public:
  // The earlier value is kept and put back, not simply false, so when two guarded calls nest, the
  // end of the inner one leaves the flag up for the outer.
  explicit StFlag(bool& flag) : fFlag(flag), fWas(flag) { fFlag = true; }
  ~StFlag() { fFlag = fWas; }

 private:
  bool& fFlag;
  bool fWas;
};

}  // namespace

TOptionsBrowser::TOptionsBrowser(LStream* stream) : TDataBrowser(stream) { InitOptionsBrowser(); }

TOptionsBrowser::TOptionsBrowser(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander)
    : TDataBrowser(paneInfo, viewInfo, LStr255("Options"), superCommander) {
  InitOptionsBrowser();
}

TOptionsBrowser::~TOptionsBrowser() = default;

void TOptionsBrowser::InitOptionsBrowser() {
  fVariableRowHeights = true;
  fAnimateDisclosure = false;
  fTypeAheadEnabled = true;
  fStriped = false;
  fSaveColumnSettings = false;
}

void TOptionsBrowser::SetAllLayersDisabledQuery(AllLayersDisabledQuery query) { sAllLayersDisabled = query; }

void TOptionsBrowser::SelectItem(TDataBrowserItem* item) {
  if (fKeyboardSelects) {
    TDataBrowser::SelectItem(item);
    return;
  }
  DeselectItem(fSelectedItem);
}

bool TOptionsBrowser::HandleKeyPress(const EventRecord& event) {
  StFlag keyboard(fKeyboardSelects);
  return TDataBrowser::HandleKeyPress(event);
}

void TOptionsBrowser::DoStringSelection(const LStr255& key) {
  StFlag keyboard(fKeyboardSelects);
  TDataBrowser::DoStringSelection(key);
}

// A row is tested before its children, so the result is the first match from top to bottom. The
// children of a closed row are skipped, as they are not on screen. Indexes start at 1, and a null
// array simply finds nothing.
TDataBrowserItem* TOptionsBrowser::FindShownByName(DataBrowserItemArray* rows, const LStr255& key) {
  if (rows == nullptr || fComparator == nullptr) return nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (row == nullptr) continue;
    if (fComparator->CompareRowToKey(row, key) == 0) return row;
    if (row->IsExpanded())
      if (TDataBrowserItem* found = FindShownByName(row->GetChildren(), key)) return found;
  }
  return nullptr;
}

TDataBrowserItem* TOptionsBrowser::FindByString(const LStr255& key) { return FindShownByName(&fItems, key); }

void TOptionsBrowser::InsertItem(TDataBrowserItem* item, TDataBrowserItem* parent) {
  if (sAllLayersDisabled != nullptr && sAllLayersDisabled()) {
    // Switched off as a click would; a row that is off already makes no change.
    if (auto* row = dynamic_cast<TOptionItem*>(item); row != nullptr && row->CanBeTurnedOnOff() && row->GetOptionOn())
      row->SetOptionOn(false);
  }
  // Comes last, so that the row is already off when it joins the tree.
  TDataBrowser::InsertItem(item, parent);
}

void TOptionsBrowser::DrawBackground(const FRect& rect, SInt32) {
  const RGBColor colour = IsActive() ? kActiveBackground : kInactiveBackground;
  gGDI.RGBForeColor(&colour);
  gGDI.PaintRect(rect);
}

void TOptionsBrowser::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  TDataBrowser::ResizeFrameBy(widthDelta, heightDelta, refresh);
  TColumnInfo* name = FindColumn(TOptionItem::kNameColumn);
  if (name == nullptr || widthDelta == 0) return;
  TColumnInfo* label = FindColumn(TOptionItem::kLabelColumn);
  if (label == nullptr) {
    name->SetCurrentWidth(SInt16(name->fWidth + widthDelta));
    RefreshWithHeader();
    return;
  }
  const SInt32 minimum = 2 * fCellMarginH + TOptionItem::kSmallCheckboxWidth;
  // Read after the base call, so that the thresholds below are compared with the new width.
  const SInt32 width = fFrameSize.width;
  SInt32 labelWidth = label->fWidth;
  SInt32 nameDelta = widthDelta;
  if (widthDelta < 0) {
    if (width < kNarrowWidth) {
      // With a minimum of 30 and a change of -20, labels of 70 go to 50 and the name column keeps
      // its width. Labels of 40 would reach 20, so they stop at 30 and the name column takes the
      // remaining -10.
      const SInt32 narrowed = labelWidth + widthDelta;
      if (narrowed >= minimum) {
        labelWidth = narrowed;
        nameDelta = 0;
      } else {
        nameDelta = narrowed - minimum;  // what the labels column could not take
        labelWidth = minimum;
      }
    }
  } else if (width >= kNarrowWidth - minimum) {
    // Labels of 50 widened by 30 stop at 70; they use 20 of the change and the name column gets
    // the other 10.
    const SInt32 grown = std::min<SInt32>(kLabelColumnWidth, labelWidth + widthDelta);
    nameDelta = widthDelta - (grown - labelWidth);
    labelWidth = grown;
  }
  label->fWidth = SInt16(labelWidth);
  name->fWidth = SInt16(std::clamp<SInt32>(name->fWidth + nameDelta, name->fMinWidth, name->fMaxWidth));
  RefreshWithHeader();
}
