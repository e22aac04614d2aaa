#pragma once
// LButton: the class library's picture button: a control drawn with one graphic while it is up
// and another while it is pressed. The graphics are picture resources ('PICT') or icon
// families ('icns', 'cicn') by identifier; a click released over it broadcasts the value
// message.

#include "framework/LControl.h"

class LButton : public LControl {
 public:
  enum : ResType { kGraphicPicture = 'PICT', kGraphicIconFamily = 'icns', kGraphicColourIcon = 'cicn' };

  LButton(const SPaneInfo& paneInfo, MessageT valueMessage, ResType graphicsType, ResIDT normalID, ResIDT pushedID);
  // SPaneInfo, SControlInfo, then the graphics type (32 bits) and the normal and pushed
  // graphic identifiers (16 bits each).
  explicit LButton(LStream* stream);

  void DrawSelf() override;
  ResType GetGraphicsType() const { return fGraphicsType; }
  ResIDT GetNormalID() const { return fNormalID; }
  ResIDT GetPushedID() const { return fPushedID; }

 protected:
  void HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside) override;
  // Draws the graphic of the identifier over the frame; nothing when it does not exist.
  virtual void DrawGraphic(ResIDT id);

  ResType fGraphicsType = kGraphicPicture;
  ResIDT fNormalID = 0;
  ResIDT fPushedID = 0;
};
