#pragma once
// A row about a selection, whose value the selection computes afresh each time for the
// scene's situation. The selection is borrowed: the array goes before the selection.

#include "selection/TInfoAtom.h"

class TSelection;
class TSituation;

class TSelectionAtom : public TInfoAtom {
 public:
  TSelectionAtom(UInt32 type, UInt32 group, const LStr255& title, TSelection* selection)
      : TInfoAtom(type, group, title), fSelection(selection) {}
  void GetDescriptorString(LStr255& out, TScene* scene, bool displayForm) override;
  bool GetHasDynamicDescriptor() override { return true; }
  TSelection* GetSelection() const { return fSelection; }

  // The situation of a scene (installed by the sky view; null: none).
  static TSituation* (*sSituationOfScene)(TScene* scene);

 private:
  TSelection* fSelection;
};
