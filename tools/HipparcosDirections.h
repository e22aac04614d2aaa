#pragma once
// The J2000 directions of the Hipparcos stars of the program's star file (Stars.cvdata), by
// HIP number: what the data builders place figures and pictures on, so that they meet the
// stars the star layer draws.

#include <functional>
#include <map>
#include <string>

#include "foundation/geometry/TCartesian.h"

class LStr255;
class THTStar;

// Visits every star of the star file that has a HIP number, once for each number (the
// first record met), with its 28-byte record and its auxiliary text (names, designations).
void ForEachHipparcosStar(const std::string& starFile,
                          const std::function<void(long hip, const THTStar& star, const LStr255& text)>& visit);

std::map<long, TCartesian> ReadHipparcosDirections(const std::string& starFile);
