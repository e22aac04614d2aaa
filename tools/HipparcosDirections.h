#pragma once
// The J2000 directions of the Hipparcos stars of the program's star file (Stars.cvdata), by
// HIP number: what the data builders place figures and pictures on, so that they meet the
// stars the star layer draws.

#include <map>
#include <string>

#include "foundation/geometry/TCartesian.h"

std::map<long, TCartesian> ReadHipparcosDirections(const std::string& starFile);
