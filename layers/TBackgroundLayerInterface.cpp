/*
 * Keeps the destructor's definition out of line, in one translation unit.
 */
#include "layers/TBackgroundLayerInterface.h"

TBackgroundLayerInterface::~TBackgroundLayerInterface() = default;
