#pragma once
// TBlitter: saves the patch of the current port under a rectangle into an off-screen world
// and puts it back later, any number of times; the heads-up display and the vertical tab
// buttons restore what they drew over with it.

#include "foundation/geometry/VRect.h"
#include "platform/MacTypes.h"
#include "platform/QuickDraw.h"
#include "render/LPane.h"

class TBlitter {
 public:
  TBlitter() = default;
  virtual ~TBlitter();
  TBlitter(const TBlitter&) = delete;
  TBlitter& operator=(const TBlitter&) = delete;

  // Forgets what was saved and makes a world of the size (at the deepest screen's depth);
  // none when the size is not positive or the world cannot be made.
  void Setup(SDimension16 size);
  // Adopts the world (owned from now on) in place of the current one.
  void SetGWorld(GWorldPtr world);
  bool IsEmpty() const { return fWorld == nullptr; }
  // Copies the current port's pixels under the patch whose top-left is p (port coordinates).
  void Screen2Blit(VPoint p);
  // Copies the saved patch back where it came from.
  void Blit2Screen();
  void VoidBlit();

  Rect GetSavedRect() const { return fSavedRect; }
  GWorldPtr GetGWorld() const { return fWorld; }

 private:
  void DisposeWorld();

  Rect fSavedRect;
  SDimension16 fSize;
  GWorldPtr fWorld = nullptr;
  RgnHandle fRegion = nullptr;
};
