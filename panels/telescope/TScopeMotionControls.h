#pragma once
// The advanced telescope panel's small helpers: the four direction buttons of its motion
// view, the one-shot reader of its slew-limit fields, the multi-panel view that grows to its
// new panel, and the pane that shows a telescope's place and status in four lines.

#include "foundation/strings/LString.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LMultiPanelView.h"
#include "plugins/api/CorvantisPlugin.h"
#include "render/LPane.h"
#include "ui/buttons/TTextureButton.h"

class TAdvancedTelescopePanel;

// A direction button ('TeBu'): 'MvUp' up, 'Down' down, 'Left' left, 'Righ' right. A press
// nudges the telescope one step (a slew) or, in continuous mode, starts a motion that stops
// when the mouse is released, wherever it is.
class TScopeControlButton : public TTextureButton {
 public:
  static constexpr OSType class_ID = 'TeBu';

  explicit TScopeControlButton(LStream* stream);

  void SetOwner(TAdvancedTelescopePanel* owner) { fOwner = owner; }
  TAdvancedTelescopePanel* GetOwner() const { return fOwner; }
  bool TrackHotSpot(SInt16 hotSpot, Point localWhere, SInt16 modifiers) override;
  // The motion of a press: the pane's direction at the rate the panel's "Rate" pop-up gives.
  void ExecuteScopeButtonPressed();
  void DoScopeMotionNudge(PScopeMotion* motion);
  // The mouse was released (inside the button or not).
  void DoneTracking(SInt16 hotSpot, bool goodTrack) override;

  // The direction of a pane identifier (0 for none of the four).
  static std::int32_t DirectionOf(PaneIDT id);
  // The rate of a rate choice: 1 follows the diagonal field of view (radians).
  static std::int32_t RateOf(std::int32_t choice, double diagonalFieldOfView);
  // The nudge step in radians.
  static double NudgeStep(double step, std::int32_t unit);

 protected:
  void HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside) override;
  // Without its pictures the button draws an outline and the first letter of its direction.
  void DrawActive(const Rect& frame) override;
  void DrawPressed(const Rect& frame) override;
  void DrawInactive(const Rect& frame) override;

 private:
  void DrawPlain(const Rect& frame, bool pressed, bool active);
  TAdvancedTelescopePanel* fOwner = nullptr;  // not owned
};

// Reads the panel's slew-limit fields 15 ticks after the last edit.
class TScopeLimitsTrigger : public LPeriodical {
 public:
  TScopeLimitsTrigger(TAdvancedTelescopePanel* owner, std::int32_t delayTicks);
  // Each edit: the deadline becomes now plus the delay; checked every 0.1 s.
  void Arm();
  void SpendTime(const EventRecord& event) override;
  UInt32 GetDeadline() const { return fDeadline; }

 private:
  TAdvancedTelescopePanel* fOwner;
  std::int32_t fDelay;
  UInt32 fDeadline = 0;  // 0: not armed
};

// A multi-panel view ('aMuP') that, switching while visible, grows or shrinks its enclosing
// view a scroll unit at a time to the new panel's height before showing it. Registered for
// the side panels' layouts; none of this program's uses it yet (their multi-panel views
// switch at once).
class TAnimatedMultiPanelView : public LMultiPanelView {
 public:
  static constexpr OSType class_ID = 'aMuP';
  explicit TAnimatedMultiPanelView(LStream* stream);
  LView* ShowPanel(UInt16 index) override;
};

// A telescope's place and status in four lines ('StpA'): right ascension, declination, the
// first and the second status text. Registered for the telescope layouts; none of this
// program's holds it, since the advanced panel lists the same status in its browser.
class TStatusPane : public LPane {
 public:
  static constexpr OSType class_ID = 'StpA';
  explicit TStatusPane(LStream* stream);
  void DrawSelf() override;
  // The four lines as drawn.
  void GetLines(LStr255 lines[4]) const;

 private:
  LStr255 fText1, fText2;
  double fRightAscension = -9999.0, fDeclination = -9999.0;
};
