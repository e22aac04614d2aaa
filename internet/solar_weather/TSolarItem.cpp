#include "internet/solar_weather/TSolarItem.h"

#include "foundation/geometry/FRect.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/solar_weather/TSolarBrowser.h"
#include "internet/solar_weather/TSolarWeatherPanel.h"
#include "render/TOstrelGDI.h"
#include "ui/browser/TDataBrowser.h"

namespace {
// Theme fonts of the rows: the heading of a top-level row, the name of the others.
constexpr SInt16 kHeadingFont = 3, kNameFont = 2;

LStr255 GroupOpenKey(const LStr255& name) {
  LStr255 key(TSolarItem::kGroupOpenStrings, TSolarItem::kGroupOpenItem);
  key.Append(name);
  return key;
}
}  // namespace

TSolarItem::TSolarItem(SInt32 rowID, const LStr255& name, bool container)
    : TDataBrowserItem(true), fRowID(rowID), fName(name), fContainer(container ? 1 : 0) {
  fEditable = false;
}

TSolarItem::~TSolarItem() = default;

bool TSolarItem::FindItemByID(long id, TSolarItem*& outItem) {
  if (fRowID == id) {
    outItem = this;
    return true;
  }
  for (UInt32 i = 1; i <= GetNumberOfChildren(); ++i) {
    auto* child = dynamic_cast<TSolarItem*>(GetChild(ArrayIndexT(i)));
    if (child != nullptr && child->FindItemByID(id, outItem)) return true;
  }
  return false;
}

TSolarItem* TSolarItem::GetFirstNonContainerItem() {
  if (!IsContainer()) return this;
  for (UInt32 i = 1; i <= GetNumberOfChildren(); ++i) {
    auto* child = dynamic_cast<TSolarItem*>(GetChild(ArrayIndexT(i)));
    if (child == nullptr) continue;
    if (TSolarItem* found = child->GetFirstNonContainerItem()) return found;
  }
  return nullptr;
}

void TSolarItem::GetName(LStr255& outName) const { outName = fName; }

void TSolarItem::GetItemNameForDisplay(LStr255& outName) const {
  LStr255 name;
  GetName(name);
  outName = name;
  if (gUniversalTranslator != nullptr) {
    LStr255 translated;
    if (gUniversalTranslator->TranslateName(LStr255(kTranslatorStrings, kTranslatorContextItem), name, translated))
      outName = translated;
  }
}

TSolarBrowser* TSolarItem::GetSolarBrowser() const { return dynamic_cast<TSolarBrowser*>(fDataBrowser); }

TSolarWeatherPanel* TSolarItem::GetPanel() const {
  TSolarBrowser* browser = GetSolarBrowser();
  return browser != nullptr ? browser->GetParentPanel() : nullptr;
}

bool TSolarItem::UsesColumn(DataBrowserPropertyID column) const { return column == kNameColumn; }

OSStatus TSolarItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16& font, SInt16& truncation,
                                       FRect&, SInt16&) {
  if (column != kNameColumn) return kNotSupported;
  GetItemNameForDisplay(text);
  font = fParent == nullptr ? kHeadingFont : kNameFont;
  truncation = 0;  // at the end
  return kSupplied;
}

bool TSolarItem::DrawItemBackground(const FRect& rect, bool active, bool& handled) {
  if (fParent != nullptr || fDataBrowser == nullptr || IsSelected()) return TDataBrowserItem::DrawItemBackground(rect, active, handled);
  // A heading band over the first line of a top-level row.
  FRect band = rect;
  band.bottom = rect.top + fDataBrowser->fRowHeight;
  RGBColor colour = active ? RGBColor{0x3A00, 0x4A00, 0x6000} : RGBColor{0x4800, 0x4800, 0x4800};
  gGDI.RGBForeColor(&colour);
  gGDI.PaintRect(band);
  handled = false;
  return true;
}

void TSolarItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifyInserted:
      if (IsContainer() && sPreferenceList != nullptr) {
        unsigned char open = 0;
        if (sPreferenceList->GetBoolean(GroupOpenKey(fName), open)) SetContainerOpen(open != 0);
      }
      break;
    case kNotifyOpened:
    case kNotifyClosed:
      if (IsContainer() && sPreferenceList != nullptr) {
        const Boolean allowed = sPreferenceList->fAllowNewEntries;
        sPreferenceList->fAllowNewEntries = true;
        sPreferenceList->SetBoolean(GroupOpenKey(fName), notification == kNotifyOpened, false);
        sPreferenceList->fAllowNewEntries = allowed;
      }
      break;
    case kNotifySelected:
      if (TSolarWeatherPanel* panel = GetPanel()) {
        panel->UpdateButtons();
        panel->RefreshPanes();
      }
      break;
    default:
      break;
  }
  TDataBrowserItem::HandleNotification(notification);
}
