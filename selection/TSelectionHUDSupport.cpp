/*
 * Builds, reads and frees the rows of a heads-up block, and saves and restores the drawing colour
 * around it. StHUDAtoms owns a list that MakeChosenAtoms can fill; Items copies its pointers out,
 * and those pointers end with the StHUDAtoms.
 */
#include "selection/TSelectionHUDSupport.h"

#include "render/TOstrelGDI.h"
#include "selection/TChooserAtom.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelection.h"
#include "selection/TSelectionSceneHost.h"

namespace hudsupport {

StForeColour::StForeColour() { gGDI.GetForeColor(&fSaved); }
StForeColour::~StForeColour() { gGDI.RGBForeColor(&fSaved); }

StHUDAtoms::StHUDAtoms() : fAtoms(new TArray<TInfoAtom*>) {}
StHUDAtoms::~StHUDAtoms() { TInfoAtom::DeleteInfoAtomArray(fAtoms); }
// Qualified, because a plain Items would find this member, which takes no argument.
std::vector<TInfoAtom*> StHUDAtoms::Items() const { return hudsupport::Items(fAtoms); }

std::vector<TInfoAtom*> Items(TArray<TInfoAtom*>* atoms) {
  std::vector<TInfoAtom*> items;
  if (atoms == nullptr) return items;
  TInfoAtom* atom = nullptr;
  // Indexes start at 1; a false answer from FetchItemAt ends the loop.
  for (ArrayIndexT i = 1; atoms->FetchItemAt(i, atom); ++i)
    if (atom != nullptr) items.push_back(atom);
  return items;
}

void MakeChosenAtoms(TSelection& selection, TScene* scene, TArray<TChooserAtom*>* chooser, TArray<TInfoAtom*>* atoms) {
  if (chooser == nullptr) return;
  TSituation* situation = TSelectionSceneHost::Get().GetSituation(scene);
  TChooserAtom* row = nullptr;
  for (ArrayIndexT i = 1; chooser->FetchItemAt(i, row); ++i)
    if (row != nullptr && row->IsChosen()) selection.MakeInfoAtom(AtomTypeT(row->GetType()), situation, atoms);
}

bool AllowedWhileEditing(const TSelection& selection) {
  return !TSelectionSceneHost::Get().IsEditingHorizon() || selection.IsHorizonSelection();
}

}  // namespace hudsupport
