/*
 * Defines the virtual destructor out of line, in one translation unit.
 */
#include "layers/TChunkActionMixin.h"

TChunkActionMixin::~TChunkActionMixin() = default;
