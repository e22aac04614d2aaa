#include <algorithm>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "ui/panels/TDividerControl.h"

// A sky window's divider width in documents and preferences: the left-view size, a 16-bit
// integer under the key "SidePanelWidth".

namespace {

constexpr SInt16 kKeyList = 10108;
constexpr SInt16 kKeyIndex = 51;

}  // namespace

void TDividerControl::WriteLeftViewSize(TValueList& list) const {
  list.SetInt16(LStr255(kKeyList, kKeyIndex), GetLeftViewSize(), false);
}

bool TDividerControl::ReadLeftViewSize(const TValueList& list, bool animate) {
  SInt32 stored = 0;
  if (!list.GetInt32(LStr255(kKeyList, kKeyIndex), stored)) return false;
  // A width that cannot be a size (negative, or past 16 bits) is taken to the nearest one.
  SetLeftViewSize(SInt16(std::clamp<SInt32>(stored, 0, 32767)), animate);
  return true;
}
