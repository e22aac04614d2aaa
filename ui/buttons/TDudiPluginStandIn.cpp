/*
 * Passes address placeholders on to the product and keeps the pointer to the one plug-in instance.
 */
#include "ui/buttons/TDudiPluginStandIn.h"

#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"

void TDudiPlugin::ReplaceStandardArgs(LStr255& url) {
  if (TProduct* product = TProduct::GetProduct(1)) product->ReplaceStandardArguments(url);
}

TDudiPlugin* TDudiPlugin::sOnlyInstance = nullptr;

TDudiPlugin::~TDudiPlugin() {
  // Destroying some other instance leaves the pointer alone.
  if (sOnlyInstance == this) sOnlyInstance = nullptr;
}

void TDudiPlugin::BuildListOfLogsAroundDate(double, double, LArray&) {}
