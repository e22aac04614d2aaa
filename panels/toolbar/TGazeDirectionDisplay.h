#pragma once
// TGazeDirectionDisplay: the toolbar's LCD display of where its sky view looks: the
// direction of the view's centre as drawn, in one of five frames (azimuth and altitude, the
// J2000 equator, the equator of date, the ecliptic, the galactic frame), chosen from its
// menu, which also opens the go-to dialog of the view's situation.

#include "panels/toolbar/TLCDDisplay.h"
#include "scene/TSceneAssociationMixin.h"

class TGazeDirectionDisplay : public TLCDDisplay, public TSceneAssociationMixin {
 public:
  static constexpr SInt32 kClassID = 'gAzE';
  static constexpr PaneIDT kPaneID = 'gazD';
  static constexpr UInt8 kModeCount = 5;

  explicit TGazeDirectionDisplay(LStream* stream);
  TGazeDirectionDisplay(const SPaneInfo& info, bool hasPopup);
  ~TGazeDirectionDisplay() override;

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void SetScene(TScene* scene) override;
  // Recomputes the text; true when it changed (the pane is then refreshed).
  virtual bool UpdateGaze();
  // The text for the current mode; empty without a scene.
  void GetGazeDirectionString(LStr255& out);

  UInt8 GetCoordinateMode() const { return fCoordinateMode; }
  void SetCoordinateMode(UInt8 mode) { fCoordinateMode = mode < kModeCount ? mode : 0; }

  static void RegisterClass();

 private:
  UInt8 fCoordinateMode = 0;
};
