#pragma once
// LHelpTags: the program's help tags. When the pointer has rested on a pane for a second
// (kRestTicks) without moving, the pane's help text shows in a small tag beside the pointer;
// moving the pointer, a click, a key or the wheel hides it, and after a click or a key no tag
// comes back until the pointer moves again. The text is the pane's own help (a pane that
// answers DoHelpTag through gOS's tooltip, e.g. with a text that changes), else its help
// attachment (LHelpTagAttachment), else that of the nearest view around it that has one.
//
// The tag is a pane (LHelpTagPane) put last inside the OpenGL view that draws the pane
// under the pointer, so that it draws over that view's panes, kept inside that view.
// Time comes in as ticks of 1/60 s from the caller (the application passes TickCount), so
// that a test can script the pointer and the clock.

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"
#include "platform/QuickDraw.h"

class LHelpTagPane;
class LPane;
class LView;
class LWindow;

class LHelpTags {
 public:
  static constexpr UInt32 kRestTicks = 60;  // a second without movement
  static constexpr SInt16 kTagHeight = 18;  // pixels
  static constexpr SInt16 kPointerGap = 18; // the tag's top below the pointer (pixels)

  static LHelpTags& Get();

  // The pointer is at the port point of the window (null: over no window of ours).
  void MouseMoved(LWindow* window, Point portPoint, UInt32 nowTicks);
  // A click, a key or the wheel: the tag goes, and stays away until the pointer moves.
  void Dismiss();
  // Shows the tag once the pointer has rested long enough.
  void Idle(UInt32 nowTicks);

  // A pane's own help tag (gOS's tooltip, asked while Idle looks for a text).
  void ShowText(const LStr255& text);
  // Hides the tag (gOS's tooltip); it may come back after the next rest.
  void Hide();

  bool IsShown() const { return fTag != nullptr; }
  const LStr255& GetText() const { return fText; }
  LHelpTagPane* GetTagPane() const { return fTag; }
  // The pane whose help shows.
  LPane* GetHelpPane() const { return fHelpPane; }

  // The tag pane is going (its view is being deleted).
  void TagDeleted(const LHelpTagPane* tag);

 private:
  LHelpTags() = default;
  bool WindowStillOpen() const;
  void PutUpTag(LPane* paneUnderPointer);

  LWindow* fWindow = nullptr;  // the window under the pointer, checked against the open ones
  Point fPortPoint{};
  UInt32 fMovedAt = 0;
  bool fHasPointer = false;
  bool fTriedThisRest = false;  // one look a rest: a pane without help is not asked again
  bool fAskingPane = false;     // inside a pane's DoHelpTag
  LStr255 fPaneText;            // what the pane's DoHelpTag showed
  LStr255 fText;
  LHelpTagPane* fTag = nullptr;
  LPane* fHelpPane = nullptr;
};
