/*
 * Clears the shared floater pointer on destruction, unless another floater has replaced it.
 */
#include "layers/TLayerDebugFloater.h"

TLayerDebugFloater* TLayerDebugFloater::sSingleInstance = nullptr;

TLayerDebugFloater::~TLayerDebugFloater() {
  if (sSingleInstance == this) sSingleInstance = nullptr;
}
