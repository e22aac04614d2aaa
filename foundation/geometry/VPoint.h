#pragma once
// VPoint lives beside VRect.
#include "foundation/geometry/VRect.h"
