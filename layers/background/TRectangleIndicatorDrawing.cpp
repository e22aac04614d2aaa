/*
 * Draws the rectangle around its window position, or nothing when GetWindowLocation reports that
 * there is none.
 */
#include "layers/background/TRectangleIndicator.h"
#include "render/TOpenGLColour.h"

void TRectangleIndicator::DrawIndicator(TScene* scene) {
  FPoint where;
  if (!GetWindowLocation(scene, where)) return;
  DrawRectangleIndicator(scene, where, fWidth, fHeight, fAligned, fRollAngle, fName, GetDrawingColour(scene));
}
