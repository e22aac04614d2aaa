#pragma once
// EPoint lives beside ERect.
#include "foundation/geometry/ERect.h"
