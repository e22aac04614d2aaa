/*
 * Holds the program's single factory table, built on first use and emptied in place.
 */
#include "layers/TLayerHandlerFactories.h"

TLayerHandlerFactories& TLayerHandlerFactories::Get() {
  static TLayerHandlerFactories table;
  return table;
}

void TLayerHandlerFactories::Reset() { Get() = TLayerHandlerFactories(); }
