#include <algorithm>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "side_panels/TDividerControl.h"
#include "side_panels/TPanelServices.h"
#include "side_panels/TVerticalTabButton.h"
#include "side_panels/TVerticalTabsView.h"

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
  const SInt16 size = SInt16(std::clamp<SInt32>(stored, 0, 32767));
  // A tab strip on the left was stored open when its width exceeds its button column: it
  // opens with its panels that wide (or closes), rather than widening an empty strip.
  auto* strip = dynamic_cast<TVerticalTabsView*>(GetLeftView());
  LView* column = strip != nullptr ? strip->GetTabButtonView() : nullptr;
  if (column == nullptr || strip->GetSelectedTabButton() == nullptr) {
    SetLeftViewSize(size, animate);
    return true;
  }
  SDimension16 columnSize;
  column->GetFrameSize(columnSize);
  const SInt32 closed = SInt32(columnSize.width) + TVerticalTabsView::kAccentBarWidth;
  // Slid only in a window on screen: a slide in a window not yet shown leaves its panel undrawn.
  const bool slide = animate && TPanelServices::Get().AnimateUserInterface() && GetVisibleState() == triState_On;
  if (size <= closed) {
    if (!strip->IsCollapsed()) strip->Collapse(slide);
    return true;
  }
  for (SInt32 index = 1; index <= strip->GetTabButtonCount(); ++index)
    if (TVerticalTabButton* button = strip->GetTabButtonByIndex(index)) button->SetPanelSize(UInt16(size - closed));
  if (strip->IsCollapsed())
    strip->Expand(slide);
  else
    SetLeftViewSize(size, animate);
  return true;
}
