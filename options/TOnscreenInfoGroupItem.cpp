/*
 * Sets up the on-screen information row and decides from the product whether it can be opened.
 */
#include "options/TOnscreenInfoGroupItem.h"

#include "foundation/system/TProduct.h"
#include "layers/background/TInfoOptions.h"

namespace {
constexpr SInt32 kSortOrder = 10000;
}  // namespace

TOnscreenInfoGroupItem::TOnscreenInfoGroupItem(TSituation* situation, TInfoOptions* options)
    : TOptionObjectItem(kRowsGroup, situation, options, kSortOrder, true, false) {}

TOnscreenInfoGroupItem::~TOnscreenInfoGroupItem() = default;

bool TOnscreenInfoGroupItem::IsContainer() const {
  const TProduct* product = TProduct::GetProduct(true);
  // With no product known the row stays a plain one that cannot be opened.
  return product != nullptr && product->HasCobaltFeatures() && !product->GetIsADriftmarkProduct();
}
