#pragma once
// TIntegerMatrix lives beside TIntegerCartesian.
#include "foundation/geometry/TIntegerCartesian.h"
