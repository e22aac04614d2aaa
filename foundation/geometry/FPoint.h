#pragma once
// FPoint lives beside FRect.
#include "foundation/geometry/FRect.h"
