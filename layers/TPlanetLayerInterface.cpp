/*
 * Holds the out-of-line virtual destructor of an interface whose other members are inline or pure.
 */
#include "layers/TPlanetLayerInterface.h"

TPlanetLayerInterface::~TPlanetLayerInterface() = default;
