/*
 * Holds the one out-of-line member of an otherwise abstract interface, its virtual destructor.
 */
#include "layers/TPlanetDataInterface.h"

TPlanetDataInterface::~TPlanetDataInterface() = default;
