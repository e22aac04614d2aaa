/*
 * Splits one title string into equal tabs across the top of the frame and keeps an enabled flag
 * for each. The control's value is the index of the chosen tab, counted from 1, while both vectors
 * count from 0. Clicks and EnableTab change it through SetValue, which turns disabled tabs away;
 * drawing and hit testing share TabRect, so a tab is clicked where it is seen.
 */
#include "framework/LTabsControl.h"

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "framework/UControlAppearance.h"
#include "render/TOstrelGDI.h"

LTabsControl::LTabsControl(const SPaneInfo& info, MessageT valueMessage, ConstStr255Param titles)
    : LControl(info, valueMessage, 1, 1, 1) {
  SetTitles(LStr255(titles));
}

LTabsControl::LTabsControl(LStream* stream) : LControl(stream) {
  Str255 titles{0};
  // The titles are optional: a stream that ends after the control's own data gives a control
  // without tabs.
  if (stream != nullptr && stream->GetMarker() < stream->GetLength()) stream->ReadPString(titles);
  SetTitles(LStr255(static_cast<ConstStringPtr>(titles)));
}

void LTabsControl::SetTitles(const LStr255& titles) {
  fTitles.clear();
  std::string current;
  for (SInt32 i = 1; i <= titles.Length(); ++i) {
    const char c = char(titles[i]);
    if (c == '|') {
      fTitles.emplace_back(current.c_str());
      current.clear();
    } else {
      current += c;
    }
  }
  // The text after the last '|' is a title too, even when empty: "A|" makes two tabs, the second
  // untitled, while an empty string makes none.
  if (!current.empty() || !fTitles.empty()) fTitles.emplace_back(current.c_str());
  fEnabled.assign(fTitles.size(), true);
  fMinValue = 1;
  fMaxValue = fTitles.empty() ? 1 : SInt32(fTitles.size());
  // Set directly, since this runs in the constructors: SetValue's refresh is not wanted for a mere
  // default.
  if (fValue < fMinValue || fValue > fMaxValue) fValue = fMinValue;
}

const LStr255& LTabsControl::GetTabTitle(SInt32 index) const {
  // The function returns a reference, so an index out of range needs an empty title that outlives
  // the call.
  static const LStr255 kNone;
  return index >= 1 && index <= CountTabs() ? fTitles[std::size_t(index - 1)] : kNone;
}

bool LTabsControl::IsTabEnabled(SInt32 index) const {
  return index >= 1 && index <= CountTabs() && fEnabled[std::size_t(index - 1)];
}

void LTabsControl::EnableTab(SInt32 index, bool enabled) {
  if (index < 1 || index > CountTabs()) return;
  // Cleared before the search below, which must not find this tab again. If no other tab is
  // enabled, the value stays as it is.
  fEnabled[std::size_t(index - 1)] = enabled;
  // The page of a disabled tab does not stay in view.
  if (!enabled && fValue == index)
    for (SInt32 i = 1; i <= CountTabs(); ++i)
      if (IsTabEnabled(i)) {
        SetValue(i);
        break;
      }
  Refresh();
}

void LTabsControl::SetValue(SInt32 value) {
  // Only a disabled tab is refused here; a value outside the tabs goes on to LControl::SetValue.
  if (value >= 1 && value <= CountTabs() && !IsTabEnabled(value)) return;
  LControl::SetValue(value);
  Refresh();
}

FRect LTabsControl::TabRect(SInt32 index) const {
  Rect r;
  CalcLocalFrameRect(r);
  // The width stays fractional so that the tabs fill the frame: 3 tabs over 100 pixels are 33.33
  // wide, and the second runs from 33.33 to 66.67.
  const float width = CountTabs() > 0 ? float(r.right - r.left) / float(CountTabs()) : 0.0f;
  const float left = float(r.left) + width * float(index - 1);
  return FRect(float(r.top), left, float(r.top + kTabHeight), left + width);
}

SInt32 LTabsControl::TabAt(Point localPoint) const {
  for (SInt32 i = 1; i <= CountTabs(); ++i) {
    const FRect tab = TabRect(i);
    // Right and bottom edges are excluded, so a point on a shared edge belongs to the tab on its
    // right alone.
    if (localPoint.h >= tab.left && localPoint.h < tab.right && localPoint.v >= tab.top && localPoint.v < tab.bottom)
      return i;
  }
  return 0;
}

void LTabsControl::ClickSelf(const SMouseDownEvent& mouseDown) {
  const SInt32 tab = TabAt(mouseDown.whereLocal);
  if (tab != 0 && IsTabEnabled(tab)) SetValue(tab);
}

void LTabsControl::DrawSelf() {
  StPaneGLOrigin origin(this, false);
  Rect r;
  CalcLocalFrameRect(r);
  // The page area's outline under the tabs, then each tab; the chosen one pressed.
  gGDI.PenNormal();
  // The outline's top overlaps the lowest pixel row of the tabs, which are drawn over it.
  gGDI.FrameRect(FRect(float(r.top + kTabHeight - 1), float(r.left), float(r.bottom), float(r.right)));
  for (SInt32 i = 1; i <= CountTabs(); ++i) {
    const FRect tab = TabRect(i);
    const bool enabled = IsEnabled() && IsTabEnabled(i);
    UControlAppearance::DrawFace(tab, enabled, i == fValue, false);
    const float top = tab.top + (tab.bottom - tab.top - UControlAppearance::kLineHeight) / 2.0f;
    UControlAppearance::DrawText(FRect(top, tab.left, tab.bottom, tab.right), fTitles[std::size_t(i - 1)], 1, enabled);
  }
}
