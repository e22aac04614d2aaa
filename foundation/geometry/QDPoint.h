#pragma once
// QDPoint lives beside QDRect.
#include "foundation/geometry/QDRect.h"
