#pragma once
// The row of a selection's text description: readers fetch the text from the selection.

#include "selection/TInfoAtom.h"

class TSelection;

class TDescriptionAtom : public TInfoAtom {
 public:
  TDescriptionAtom(UInt32 type, UInt32 group, TSelection* selection, const LStr255& title)
      : TInfoAtom(type, group, title), fSelection(selection) {}
  TSelection* GetSelection() const { return fSelection; }

 private:
  TSelection* fSelection;  // borrowed
};
