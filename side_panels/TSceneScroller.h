#pragma once
// TSceneScroller ('SSce'): the view around a sky window's scene, whose two scroll bars pan
// the gaze instead of scrolling an image. The vertical bar is the gaze altitude (the
// latitude in the localizer's orientation frame, -90 at the top to +90 at the bottom: the
// value is minus the altitude in degrees), the horizontal bar the azimuth (360 less the
// longitude in degrees). An arrow turns the gaze by a fifteenth of the field of view, the
// track by a whole field; a click or drag of a bar is one undoable pan (11000, 67).
//
// The bottom bar holds the window's location display 'LocD' and time display 'TimD' left of
// the horizontal bar; below 415 pixels they shrink to make room for the bar. Command 7003
// hides or shows the bars and the displays, the scroller growing or shrinking in small
// steps by the bar thickness, and keeps the choice in the show-scroll-bars preference. The
// scroller follows the window's side-panel strip (23241): its left edge goes to the strip's
// edge, past the divider 'Divi' that sits between them, its right edge staying.
//
// Stream form: the class library's scroller, then two Boolean bytes that are not kept.

#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/TPolar.h"
#include "framework/LScrollerView.h"
#include "render/LCommander.h"

class LStream;
class TScene;
class TSelection;

class TSceneScroller : public LScrollerView, public LCommander {
 public:
  static constexpr OSType kClassID = 'SSce';
  static constexpr CommandT kShowHideScrollBarsCommand = 7003;
  // A bar click begins (10100) and ends (10101); the gaze changed and the bars are to follow
  // (10010); the scene's projector was replaced (10015).
  static constexpr MessageT kBarClickBegins = 10100;
  static constexpr MessageT kBarClickEnds = 10101;
  // The window attribute of a window whose sky shows its scroll bars (bit 25).
  static constexpr UInt32 kScrollBarsShownAttribute = 1u << 25;
  // Below this width (pixels) the bottom bar's displays shrink.
  static constexpr SInt16 kNarrowWidth = 415;

  explicit TSceneScroller(LStream* stream);
  ~TSceneScroller() override;

  static void RegisterClass();

  // Binds the scroller to the window's scene 'SkyV' (made its scrolled view and commander),
  // listens to the gaze and sets the bars as the show-scroll-bars preference says.
  void InitializeScroller();
  TScene* GetScene() const { return fScene; }
  bool AreBarsShown() const { return fBarsShown; }

  void AdjustScrollBars() override;
  void ThumbScroll(LScrollBar* bar, SInt32 value) override;
  void VertScroll(SInt16 part) override;
  void HorizScroll(SInt16 part) override;
  void ListenToMessage(const TMessage* message) override;
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  // The wheel zooms the sky (the scene's), it does not scroll it.
  bool ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) override;

  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         Str255 outName) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;

 protected:
  LScrollBar* MakeScrollBar(const SPaneInfo& info, MessageT valueMessage) override;
  // The sky scrolls the scene, which the window's set-up finds and installs
  // (InitializeScroller), not the OpenGL view the layout puts inside.
  void FinishCreateSelf() override;

 private:
  // Turns the gaze by the change (radians) of the altitude (vertical) or azimuth.
  void StepGaze(bool vertical, SInt16 part);
  // Draws the scene at once as one step of an animation, and gives the bar the focus.
  void DrawPanStep(LScrollBar* bar);
  void BarClickBegins();
  void BarClickEnds();
  void FollowSidePanel(LPane* panel);
  void ListenToProjector();
  // Shows or hides the bars and the bottom bar's displays.
  void ShowBarsAndDisplays(bool show);
  // Grows (positive) or shrinks the frame by the bar thickness in steps of 2 pixels, the window
  // drawn after each.
  void AnimateFrameBy(SInt16 sign);

  bool fBarsShown = false;
  TPolar fGazeAtDragStart;
  TSelection* fLockAtDragStart = nullptr;  // owned until handed to the undo action
  QDRect fDragRect;
  bool fDragPrepared = false;  // the scene was set up for direct drawing at the click
  bool fDragRecorded = false;  // the gaze and lock at the click are kept for the undo
  TScene* fScene = nullptr;    // not owned: the pane 'SkyV' of the window
  LBroadcaster* fProjector = nullptr;  // the gaze listened to; not owned
};
