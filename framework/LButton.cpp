/*
 * Shows one of two graphics and swaps them as the pointer crosses the hot spot's edge.
 * HotSpotAction records the state in fPressed and paints at once if it can focus; DrawSelf reads
 * the same flag, so a later redraw agrees with it.
 */
#include "framework/LButton.h"

#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "framework/StPaneGLOrigin.h"
#include "render/TOstrelGDI.h"

LButton::LButton(const SPaneInfo& paneInfo, MessageT valueMessage, ResType graphicsType, ResIDT normalID,
                 ResIDT pushedID)
    : LControl(paneInfo, valueMessage, 0, 0, 0),
      fGraphicsType(graphicsType),
      fNormalID(normalID),
      fPushedID(pushedID) {}

LButton::LButton(LStream* stream) : LControl(stream) {
  // Without a stream the graphic members keep their defaults: 'PICT' and identifiers 0.
  if (stream == nullptr) return;
  fGraphicsType = stream->ReadUInt32();
  fNormalID = stream->ReadInt16();
  fPushedID = stream->ReadInt16();
}

void LButton::DrawSelf() { DrawGraphic(fPressed ? fPushedID : fNormalID); }

void LButton::HotSpotAction(SInt16, bool currentlyInside, bool previouslyInside) {
  // Only a crossing repaints; a pointer staying inside costs nothing.
  if (currentlyInside == previouslyInside) return;
  fPressed = currentlyInside;
  if (FocusDraw()) DrawGraphic(currentlyInside ? fPushedID : fNormalID);
}

void LButton::DrawGraphic(ResIDT id) {
  StPaneGLOrigin origin(this);
  Rect frame;
  if (!CalcLocalFrameRect(frame)) return;
  // Any type other than 'PICT' is plotted as an icon.
  if (fGraphicsType == kGraphicPicture) gGDI.DrawPicture(SInt16(id), FRect(frame));
  else gGDI.PlotIcon(SInt16(id), FRect(frame), 0, 0);
}
