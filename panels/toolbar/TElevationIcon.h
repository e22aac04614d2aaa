#pragma once
// TElevationIcon: the toolbar's rise (user constant 1) and descend buttons. Held, they move
// the observer of the sky view's situation up or down step by step (a step grows with the
// elevation and the frame time), between 0 m and the edition's largest elevation and within
// what the location allows; a spaceship is not moved. Let go, the new place is recorded
// once, undoable back to the elevation at the press. The wheel over the icon steps it too.
// Its static stepping also serves the sky view's elevation commands and Control with the
// wheel (installed by RegisterZoomControlClasses). Created from layouts as 'EleI'; the main
// toolbar knows them as 'UpUp' and 'Down'.

#include "scene/TScenePushButton.h"

class TScene;

class TElevationIcon : public TScenePushButton {
 public:
  static constexpr SInt32 kClassID = 'EleI';
  static constexpr PaneIDT kUpPaneID = 'UpUp';
  static constexpr PaneIDT kDownPaneID = 'Down';

  explicit TElevationIcon(LStream* stream);
  // paneInfo.userCon 1 makes the rise icon.
  TElevationIcon(const SPaneInfo& paneInfo, MessageT valueMessage, const LStr255& overlayName);
  ~TElevationIcon() override;

  void ChangeSceneParameters() override;
  void PreTrack() override;
  void PostTrack() override;
  void UpdateOtherInfo() override;
  // One undoable step per unit of the vertical wheel, rising for a positive movement.
  bool ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) override;

  bool IsUp() const { return fUp; }
  double GetMinElevation() const { return fMinElevation; }
  double GetMaxElevation() const { return fMaxElevation; }
  // The elevations (metres) within which the icon's steps keep the observer: a view of its
  // own (the orbit editor's) narrows them to what suits the body it shows.
  void SetElevationLimits(double minimum, double maximum) {
    fMinElevation = minimum;
    fMaxElevation = maximum;
  }

  // One step of the observer of the scene's situation, at once and without a value list,
  // kept within [minimum, maximum] metres and then the location's own limits. Nothing
  // without a scene, situation or location, nor for a spaceship.
  static void StepElevation(TScene* scene, bool up, double minimum, double maximum);
  // Records the observer's present place through the situation (the view keeps looking the
  // same way) and posts one undo action from oldElevation (metres) to the present one.
  static void SetElevationViaValueList(TScene* scene, double oldElevation);
  // StepElevation, then SetElevationViaValueList from the elevation before the step.
  static void StepElevationViaValueList(TScene* scene, bool up, double minimum, double maximum);

  static void RegisterClass();

 private:
  bool fUp = false;
  double fStartElevation = 0.0;  // metres, at the press
  double fMinElevation = 0.0;    // metres
  double fMaxElevation = 0.0;    // metres, the edition's largest
};
