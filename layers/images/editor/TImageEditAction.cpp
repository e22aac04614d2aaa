/*
 * Exchanges an image's corners, centre and transparency with a stored copy, one routine serving
 * both undo and redo, since after a run the copy holds the state just replaced.
 */
#include "layers/images/editor/TImageEditAction.h"

#include <utility>

#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"

TImageEditAction::TImageEditAction(TImageLH* handler, long number, const std::array<TCartesian, 4>& corners,
                                   const TCartesian& centre, UInt8 transparency, short undoItem)
    : LAction(LStr255(kUndoStrings, undoItem), LStr255(kUndoStrings, undoItem), true),
      fHandler(handler),
      fNumber(number),
      fCorners(corners),
      fCentre(centre),
      fTransparency(transparency) {}

void TImageEditAction::Swap() {
  // Looked up anew on each run, because the image may have been deleted since the edit.
  TImageObject* image = fHandler != nullptr ? fHandler->FindImageObject(fNumber) : nullptr;
  if (image == nullptr) return;
  for (int k = 1; k <= 4; ++k) {
    const TCartesian now = image->GetCorner(k);
    image->SetCorner(k, fCorners[std::size_t(k - 1)]);
    fCorners[std::size_t(k - 1)] = now;
  }
  const TCartesian centre = image->GetCentre();
  image->SetCentre(fCentre);
  fCentre = centre;
  const UInt8 transparency = image->GetTransparency();
  image->SetTransparency(fTransparency);
  fTransparency = transparency;
  // Comes after all four corners and the centre are set, so it sees one consistent shape.
  image->CornerPointChanged();
  image->DumpTextures();
}

void TImageEditAction::UndoSelf() { Swap(); }

void TImageEditAction::RedoSelf() { Swap(); }
