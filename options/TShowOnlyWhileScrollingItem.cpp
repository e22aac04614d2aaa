/*
 * Reads and writes fShowOnlyWhileScrolling directly in the options object, not through a value
 * list, so SetOptionOn itself has to mark the situation modified, update the row and refresh the
 * scene.
 */
#include "options/TShowOnlyWhileScrollingItem.h"

#include "document/TSituation.h"
#include "layers/background/TInfoOptions.h"
#include "options/TOnscreenInfoGroupItem.h"

namespace {
constexpr SInt32 kSortOrder = 99000;
constexpr SInt16 kNameItem = 45;
}  // namespace

TShowOnlyWhileScrollingItem::TShowOnlyWhileScrollingItem(TSituation* situation, TInfoOptions* options)
    : TCustomNameItem(TOnscreenInfoGroupItem::kRowsGroup, situation, options, LStr255(kOptionNameStrings, kNameItem),
                      kSortOrder, false, false) {}

TShowOnlyWhileScrollingItem::~TShowOnlyWhileScrollingItem() = default;

bool TShowOnlyWhileScrollingItem::GetOptionOn() const {
  return fOptions != nullptr && static_cast<const TInfoOptions*>(fOptions)->fShowOnlyWhileScrolling;
}

void TShowOnlyWhileScrollingItem::SetOptionOn(bool on) {
  if (fOptions == nullptr) return;
  static_cast<TInfoOptions*>(fOptions)->fShowOnlyWhileScrolling = on;
  // Without a situation the value is still stored and shown; only the modified mark is left out.
  if (fSituation != nullptr) fSituation->SetModified(true);
  UpdateItem(0);
  RefreshScene();
}
