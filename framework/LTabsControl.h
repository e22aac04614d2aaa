#pragma once
// LTabsControl: a row of tabs over a page area; its value is the chosen tab (1 to the number of
// tabs). Choosing an enabled tab, by a click or by SetValue, broadcasts the value message, so a
// multi-panel view listening for that message shows the matching page. A disabled tab cannot
// be chosen by a click; when the chosen tab is disabled the first enabled one is chosen.
//
// From a layout: an SPaneInfo, an SControlInfo, then the tab titles as one Pascal string,
// separated by '|'. The range is 1 to the number of titles.

#include <vector>

#include "foundation/strings/LString.h"
#include "framework/LControl.h"

class LTabsControl : public LControl {
 public:
  static constexpr UInt32 class_ID = 'tabs';
  static constexpr SInt16 kTabHeight = 22;  // pixels

  LTabsControl(const SPaneInfo& info, MessageT valueMessage, ConstStr255Param titles);
  explicit LTabsControl(LStream* stream);

  // index from 1; out of range does nothing.
  void EnableTab(SInt32 index, bool enabled);
  bool IsTabEnabled(SInt32 index) const;
  SInt32 CountTabs() const { return SInt32(fTitles.size()); }
  const LStr255& GetTabTitle(SInt32 index) const;
  // The tab under a local point, or 0.
  SInt32 TabAt(Point localPoint) const;

  void SetValue(SInt32 value) override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;

 private:
  void SetTitles(const LStr255& titles);
  FRect TabRect(SInt32 index) const;

  std::vector<LStr255> fTitles;
  std::vector<bool> fEnabled;
};
