#pragma once
// TZoomSlider: the toolbar's field-of-view slider. Its value runs logarithmically from the
// widest field the sky view's projection allows (value 0) to the edition's narrowest (the
// slider's maximum); the field is the one across the view's shorter side. Dragging the knob
// zooms the view live, drawn straight into the window once per value; letting go records the
// change from the field at the click as one undoable step. When the field changes any other
// way the knob follows (differences of 0.005 of its travel or less are ignored), and a view
// zoomed in beyond the narrowest field puts the knob past the end of its track (the main
// toolbar switches the slider to unbounded for that). Created from layouts as 'ZoSl'; the
// main toolbar knows it as 'slFO'. Its help tag shows the present field of view.

#include "scene/TSceneAssociationMixin.h"
#include "ui/sliders/TNeoSlider.h"

class LStr255;
class TFOVDisplay;
class LBroadcaster;

class TZoomSlider : public TNeoSlider, public TSceneAssociationMixin {
 public:
  static constexpr SInt32 kClassID = 'ZoSl';
  static constexpr PaneIDT kPaneID = 'slFO';
  // Where the knob goes, beyond the maximum, when the field is narrower than the narrowest.
  static constexpr double kPastTheEnd = 10.0;
  // Normalised differences up to this leave the knob where it is.
  static constexpr double kFollowTolerance = 0.005;

  explicit TZoomSlider(LStream* stream);
  TZoomSlider(const SPaneInfo& paneInfo, const SSliderInfo& info);
  ~TZoomSlider() override;

  // Binds the scene (null: none), listens to it and to its projector, and puts the knob
  // where the present field is.
  void SetScene(TScene* scene) override;

  // The fields (radians; horizontal, vertical) a slider value stands for in the bound view.
  // False without a scene or projector.
  bool Value2FOV(double value, double& fovH, double& fovV);
  // The widest (value 0) and narrowest (the maximum) fields, radians. False without a
  // projector.
  bool GetRange(double& widest, double& narrowest);

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  bool TrackHotSpot(SInt16 hotSpot, Point localWhere, SInt16 modifiers) override;
  void DoneTracking(SInt16 hotSpot, bool goodTrack) override;
  // The knob keeps its value until the mouse has moved from the press: the pixel it stands
  // on would round the value, and the view would jump at a mere click.
  void HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside) override;
  void ListenToMessage(const TMessage* message) override;
  // The help text (3010, 6), its "@1" the present horizontal field. Always true.
  bool GetHelpString(Point where, LStr255& out);
  void DoHelpTag(Point globalMouse) override;

  TFOVDisplay* GetFOVDisplay() const { return fFOVDisplay; }

  static void RegisterClass();

 protected:
  void FinishCreateSelf() override;

 private:
  void FollowScene();
  void ApplyKnob();
  void ListenToProjector();

  TFOVDisplay* fFOVDisplay = nullptr;  // 'fovD' beside the slider; not owned
  LBroadcaster* fProjectorHeard = nullptr;  // the projector listened to; not owned
  double fStartFOVH = 0.0;             // radians, at the last click
  double fStartFOVV = 0.0;
  bool fTracked = false;   // the last click's knob was tracked with the view prepared
  int fLiveChanges = 0;    // fields applied during the present drag
  bool fMoved = false;
  bool fDragging = false;  // inside the knob's tracking     // the mouse left the press point during the present drag
};
