/*
 * Defines the virtual destructor through which layers and handlers delete their option sets.
 */
#include "layers/TLayerOptions.h"

TLayerOptions::~TLayerOptions() = default;
