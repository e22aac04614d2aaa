/*
 * Shows and switches the compass flag of the info option set from one row of the options tree. The
 * state is read from the set each time it is asked for. A change is written straight into the set,
 * and then the document, the row and the scene are told of it in turn.
 */
#include "options/TCompassItem.h"

#include "document/TSituation.h"
#include "foundation/system/TProduct.h"
#include "layers/background/TInfoOptions.h"

namespace {
constexpr SInt32 kGroupType = 1000;
constexpr SInt32 kSortOrder = 8000;
constexpr SInt16 kNameItem = 28;
}  // namespace

TCompassItem::TCompassItem(TSituation* situation, TInfoOptions* options)
    : TOptionObjectItem(kGroupType, situation, options, kSortOrder, true, false) {}

TCompassItem::~TCompassItem() = default;

void TCompassItem::GetOptionName(LStr255& outName) const { outName = LStr255(kOptionNameStrings, kNameItem); }

void TCompassItem::GetItemNameForDisplay(LStr255& outName) const { TOptionItem::GetItemNameForDisplay(outName); }

bool TCompassItem::GetOptionOn() const {
  return fOptions != nullptr && static_cast<const TInfoOptions*>(fOptions)->fShowCompass;
}

void TCompassItem::SetOptionOn(bool on) {
  if (fOptions == nullptr) return;
  static_cast<TInfoOptions*>(fOptions)->fShowCompass = on;
  // The flag is written without a value list, so the row itself has to mark the document as
  // changed.
  if (fSituation != nullptr) fSituation->SetModified(true);
  UpdateItem(0);
  RefreshScene();
}

// Without a product object, or without its Cobalt features, the row offers no settings, although
// the constructor hands the base a plain true.
bool TCompassItem::HasSettings() const {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->HasCobaltFeatures();
}
