#pragma once
// One undoable keyboard edit of an image in the image editor: a run of presses of one key
// (a move, a resize, a turn or a mirroring). It keeps the image's corners, centre and
// transparency from before the run and swaps them with the image's on undo and redo. It names
// the image by its handler and number, so that an image that went meanwhile is left alone.

#include <array>

#include "foundation/geometry/TCartesian.h"
#include "render/LAction.h"

class TImageLH;

class TImageEditAction : public LAction {
 public:
  static constexpr SInt16 kUndoStrings = 13001;

  // Already done: the image holds the new state, the arguments the old one.
  TImageEditAction(TImageLH* handler, long number, const std::array<TCartesian, 4>& corners, const TCartesian& centre,
                   UInt8 transparency, short undoItem);

 protected:
  void UndoSelf() override;
  void RedoSelf() override;

 private:
  void Swap();

  TImageLH* fHandler;
  long fNumber;
  std::array<TCartesian, 4> fCorners;
  TCartesian fCentre;
  UInt8 fTransparency;
};
