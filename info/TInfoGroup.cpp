/*
 * Draws a group's heading band and remembers whether the group is open. The constructor sets a
 * default state, which a saved preference replaces when the group is inserted; opening or closing
 * it writes the new state back. The preference key is built from the title, so groups with the
 * same title share one state.
 */
#include "info/TInfoGroup.h"

#include <algorithm>

#include "foundation/geometry/FRect.h"
#include "foundation/valuelists/TValueList.h"
#include "render/TOstrelGDI.h"
#include "info/TInfoBrowser.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserServices.h"

namespace {
// The key of a heading's open state: (10167, 48) followed by its title.
constexpr SInt16 kKeyStrings = 10167;
constexpr SInt16 kOpenStateKeyItem = 48;
constexpr SInt16 kHeadingHeight = 22;
// The heading band, active and inactive.
const RGBColor kBand{0xD4D4, 0xDCDC, 0xE8E8};
const RGBColor kInactiveBand{0xE4E4, 0xE4E4, 0xE4E4};
}  // namespace

TInfoGroup::TInfoGroup(const LStr255& title, UInt32 group, bool startsOpen)
    : TDataBrowserItem(true), fGroupID(group), fTitle(title) {
  fExpanded = startsOpen;
  fEditable = false;
}

OSStatus TInfoGroup::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16&, SInt16&, FRect&,
                                       SInt16& justification) {
  if (column != TInfoBrowser::kTitleColumn) return kNotSupported;
  text = fTitle;
  justification = 0;
  return kSupplied;
}

bool TInfoGroup::UsesColumn(DataBrowserPropertyID column) const { return column != TInfoBrowser::kValueColumn; }

bool TInfoGroup::DrawItemBackground(const FRect& rect, bool active, bool& handled) {
  handled = false;
  gGDI.RGBForeColor(active ? &kBand : &kInactiveBand);
  // Only the top 22 pixels of the rectangle are painted, however tall it is.
  gGDI.PaintRect(FRect(rect.top, rect.left, rect.top + float(kHeadingHeight), rect.right));
  return true;
}

void TInfoGroup::MakeOpenStateKey(LStr255& key) const {
  key = LStr255(kKeyStrings, kOpenStateKeyItem);
  key += fTitle;
}

void TInfoGroup::HandleNotification(SInt32 notification) {
  TValueList* preferences = TDataBrowserServices::Get().GetPreferences();
  if (preferences != nullptr && (notification == kNotifyOpened || notification == kNotifyClosed)) {
    LStr255 key;
    MakeOpenStateKey(key);
    // The preferences may refuse names they do not hold; this key is the panel's own.
    const Boolean allowed = preferences->fAllowNewEntries;
    // The flag is raised just for this write and then put back, so other unknown names are still
    // treated as before.
    preferences->fAllowNewEntries = true;
    preferences->SetBoolean(key, notification == kNotifyOpened, 0);
    preferences->fAllowNewEntries = allowed;
  } else if (preferences != nullptr && notification == kNotifyInserted) {
    LStr255 key;
    MakeOpenStateKey(key);
    unsigned char open = 0;
    // Without a stored value the state chosen in the constructor stands.
    if (preferences->GetBoolean(key, open)) SetContainerOpen(open != 0);
  }
  // The base class gets every notification, with or without preferences, and only after the saved
  // state has been applied.
  TDataBrowserItem::HandleNotification(notification);
}
