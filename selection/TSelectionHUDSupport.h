#pragma once
// What the desktop and dome forms of the heads-up text share (TSelectionHUD.cpp and
// TSelectionDomeHUD.cpp): the temporary rows of the chosen chooser rows, the 2-D layer's
// foreground colour kept over a block, and the rule of the horizon's edit mode.

#include <vector>

#include "foundation/containers/TArray.h"
#include "platform/MacTypes.h"

class TChooserAtom;
class TInfoAtom;
class TScene;
class TSelection;

namespace hudsupport {

// The foreground colour of the 2-D layer, put back when the block is done.
class StForeColour {
 public:
  StForeColour();
  ~StForeColour();
  StForeColour(const StForeColour&) = delete;
  StForeColour& operator=(const StForeColour&) = delete;

 private:
  RGBColor fSaved{};
};

// A list of rows owned for the duration of a block; deleted with the list.
class StHUDAtoms {
 public:
  StHUDAtoms();
  ~StHUDAtoms();
  StHUDAtoms(const StHUDAtoms&) = delete;
  StHUDAtoms& operator=(const StHUDAtoms&) = delete;
  TArray<TInfoAtom*>* Get() { return fAtoms; }
  // The rows in list order.
  std::vector<TInfoAtom*> Items() const;

 private:
  TArray<TInfoAtom*>* fAtoms;
};

// The rows of the chooser's chosen rows that the object supplies, in chooser order.
void MakeChosenAtoms(TSelection& selection, TScene* scene, TArray<TChooserAtom*>* chooser, TArray<TInfoAtom*>* atoms);
// The rows of a borrowed list, in order (null: none).
std::vector<TInfoAtom*> Items(TArray<TInfoAtom*>* atoms);
// While the horizon is edited only its elements show a block.
bool AllowedWhileEditing(const TSelection& selection);

}  // namespace hudsupport
