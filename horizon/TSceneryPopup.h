#pragma once
// The pop-up button that chooses a scenery by name (in the horizon options and location
// dialogs): its menu is the scenery list's menu of names, which it shows but never owns;
// its value is the chosen item. Created from layouts as 'LoSc'.

#include "framework/LPopupButton.h"

class TSceneryPopup : public LPopupButton {
 public:
  static constexpr UInt32 class_ID = 'LoSc';

  // The pop-up button of the layout, showing gScenery's menu (an empty one without it).
  explicit TSceneryPopup(LStream* stream);
  TSceneryPopup(const SPaneInfo& info, MessageT valueMessage);

  static void RegisterClass();

  // The name of the chosen item.
  void GetSelectedSceneryName(LStr255& out) const;
  // Chooses the first item whose name is the name, byte for byte; nothing changes when
  // none is.
  void SetSelectedSceneryName(const LStr255& name);
};
