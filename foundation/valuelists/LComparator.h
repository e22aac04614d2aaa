#pragma once
// LComparator moved to the containers folder, beside the arrays it orders; this name is
// kept until the includes that still use it are changed.

#include "foundation/containers/LComparator.h"
