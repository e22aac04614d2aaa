#pragma once
// The popup in which the user picks the body to stand on. Every body popup shares one menu
// text list and one body list, built once when the program starts: the Sun, the planets and
// dwarf planets with their primary moons (indented under their planet), ordered outward.
// A body that is not listed (an asteroid, a comet) is appended to both the first time a
// popup is asked to show it, so that later popups list it too.

#include <vector>

#include "bodies/PlanetTypes.h"
#include "framework/LPopupButton.h"

class TFamilyObject;
class LStr255;

class TPlanetPopup : public LPopupButton {
 public:
  static constexpr OSType class_ID = 'PlPo';

  explicit TPlanetPopup(LStream* stream);
  ~TPlanetPopup() override;

  // Builds the shared list from the static body tree (again, when called again).
  static void InitializePopup();
  // Item n (from 1) of the shared list is the body of menu item n; null before InitializePopup.
  static std::vector<TFamilyObject*>* sSunPlanetsMoonsList;
  // The menu texts of the shared list, in the same order (Mac Roman).
  static std::vector<LStr255>* sSunPlanetsMoonsMenu;

  // Gives the popup the shared menu and list.
  void UseSharedMenu();
  void SetPlanetList(std::vector<TFamilyObject*>* list) { fPlanetList = list; }
  // Shows the body, appending it to the shared menu and list when it is not there.
  void SelectPlanet(PlanetID id);
  // The body of the chosen item; null when the value is out of range.
  TFamilyObject* GetSelectedPlanet() const;

 private:
  std::vector<TFamilyObject*>* fPlanetList = nullptr;  // not owned
};
