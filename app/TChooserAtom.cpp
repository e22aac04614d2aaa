/*
 * Copies the constructor's arguments into a row's fields; a null colour leaves fColour zeroed and
 * fHasColour false.
 */
#include "app/TChooserAtom.h"

TChooserAtom::TChooserAtom(UInt32 atomType, SInt16 kind, const LStr255& title, bool selected, bool flag, SInt16 value,
                           const RGBColor* colour)
    : fAtomType(atomType),
      fKind(kind),
      fTitle(title),
      fSelected(selected),
      fFlag(flag),
      fValue(value),
      fHasColour(colour != nullptr) {
  if (colour != nullptr) fColour = *colour;
}
