#pragma once
// TCVToolbarView: the main toolbar of a sky window ('CVTo'), the hub of the window's controls.
// When it is made it finds its controls and displays by pane identifier (each optional: a
// missing pane, or one of another class, is skipped); bound to a scene it passes the scene
// to every scene-bound pane, wires each control to whoever must hear it (itself, the scene,
// the situation or the document) and brings the displays up to date; afterwards it turns the
// messages of its controls, the situation and the projector into actions: the time to now,
// to the Sun's rise, transit or set or to the next midnight, direction and home commands to
// the scene, the location, gaze and field-of-view displays redrawn, a short time status text,
// the Harborview edition's toggle buttons mirrored. Its slide in or out (the window's toolbar
// command) is told to the scene (23243, 23242 per step, 23240), which keeps the sky drawn.

#include "foundation/system/LListener.h"
#include "panels/toolbar/TToolbarView.h"
#include "scene/TSceneAssociationMixin.h"

class LControl;
class TProjector;
class TScene;

class TCVToolbarView : public TToolbarView, public TSceneAssociationMixin, public LListener {
 public:
  static constexpr OSType class_ID = 'CVTo';

  // Messages of the toolbar's controls and notices (the layout gives each control its message).
  enum : SInt32 {
    kLocationDialog = 4002,
    kLookNorth = 6111,
    kLookSouth = 6112,
    kLookEast = 6113,
    kLookWest = 6114,
    kLookZenith = 6124,
    kGoHome = 6130,
    kSetHome = 6131,
    kNow = 6140,
    kSunrise = 6141,
    kSunset = 6142,
    kSunTransit = 6143,
    kNextMidnight = 6144,
    kToolbarAnimationEnded = 23240,
    kToolbarAnimationStep = 23242,
    kToolbarAnimationBegins = 23243,
  };
  // The Sun's and midnight commands act only below this elevation (metres).
  static constexpr double kHighestSurfaceElevation = 1000000.0;

  explicit TCVToolbarView(LStream* stream);
  TCVToolbarView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool useWindowToolbarButton,
                 bool themedBackground, PaneIDT contentPaneID);
  ~TCVToolbarView() override;

  // Binds the toolbar and its panes to the scene, or unbinds them for none. Binding to the
  // same scene again repeats the work.
  void SetScene(TScene* scene) override;
  void ListenToMessage(const TMessage* message) override;

  void UpdateTimeStatus();
  void UpdateHarborviewButtons(TScene* scene);

  void WidgetToggled() override;
  void DoStuffDuringAnimation() override;

  LControl* GetTimeStatus() const { return fTimeStatus; }

 protected:
  void FinishCreateSelf() override;

 private:
  void SetTimeToSunEvent(SInt32 command);
  void SetTimeToNextMidnight();
  void SetElevationFromText(const TMessage& message);
  void ClearGuides();
  void LocationReplaced();
  void UpdateLocationDisplay();
  // The projector listened to follows the scene's (a change of projection makes a new one).
  void FollowProjector();
  // Whether the observer stands on a body's surface below kHighestSurfaceElevation.
  bool ObserverOnABody() const;

  LControl* fTimeStatus = nullptr;     // 'Stat', a pane of the toolbar
  TProjector* fProjector = nullptr;    // listened to; the scene's
};
