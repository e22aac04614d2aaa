/*
 * Gives the chunk action base class its out-of-line virtual destructor.
 */
#include "layers/universe3d/cubes/T3dChunkActionMixin.h"

T3dChunkActionMixin::~T3dChunkActionMixin() = default;
