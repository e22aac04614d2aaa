#pragma once
// One entry of a guide spacing list: above which field (radians spanned by 1000 pixels) a
// grid spacing applies, and how many lines that spacing puts around the full circle. The
// entries come from string-list items "field, spacing" written as angles ("40deg, 20deg").

#include "platform/MacTypes.h"

class LStr255;

struct TGridSpaceInfo {
  double fField = 0.0;  // radians
  SInt32 fNumLines = 18;

  // Parses "field, spacing": fNumLines = trunc(2 pi / spacing + 0.2), so 20 degrees gives 18.
  void Assign(const LStr255& text);
};
