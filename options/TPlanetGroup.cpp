/*
 * Sets up the planets' row and lets the product decide whether it can hold rows: without a
 * product, or without HasCobaltFeatures, it is no container.
 */
#include "options/TPlanetGroup.h"

#include "foundation/system/TProduct.h"
#include "layers/solar_system/TPlanetOptions.h"

TPlanetGroup::TPlanetGroup(TSituation* situation, TPlanetOptions* options)
    : TOptionObjectItem(kPlanetRowsGroup, situation, options, 8000, true, true) {}

TPlanetGroup::~TPlanetGroup() = default;

bool TPlanetGroup::IsContainer() const {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->HasCobaltFeatures();
}
