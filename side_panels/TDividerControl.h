#pragma once
// TDividerControl: a draggable bar between two views of a window, a left and a right one (or,
// for a bar wider than tall, an upper and a lower one). Dragging it moves the boundary
// between them while each keeps its minimum size; a drag snaps to the home position (the
// user constant: the divider's coordinate in its superview); the boundary can move in
// animated steps, and the left view can be collapsed to its minimum. The last left-view size
// above 20 pixels is kept for reopening a closed left view.
//
// Below, size means width for a vertical divider and height for a horizontal one; position is
// the horizontal or the vertical coordinate in the divider's superview, all in layout pixels
// (the mouse is read in the same units, whatever the window scale).

#include "document/TSidePanelWidth.h"
#include "framework/LControl.h"

class TUITexture;
class TValueList;

class TDividerControl : public LControl, public TSidePanelWidth {
 public:
  static constexpr UInt32 class_ID = 'dVid';
  // Within this distance (inclusive) of the home position a drag snaps home.
  static constexpr SInt16 kSnapDistance = 29;
  // An animated move advances this many pixels a step.
  static constexpr SInt16 kAnimationStep = 14;
  // Left-view sizes above this are remembered for reopening.
  static constexpr SInt16 kSmallestRestoreSize = 20;

  // From a layout: the control's data, then the minimum left and right sizes (int16 each)
  // and the pane ids of the left and right views (int32 each).
  explicit TDividerControl(LStream* stream);
  // The same from values; the home position is the pane's user constant.
  TDividerControl(const SPaneInfo& info, SInt16 minLeftSize, SInt16 minRightSize, PaneIDT leftViewID,
                  PaneIDT rightViewID);
  ~TDividerControl() override;

  // Finds the left and the right view by pane id in the window; either may be missing.
  void FinishCreateSelf() override;

  // The left view's size, 0 without a left view.
  SInt16 GetLeftViewSize() const;
  // Moves the boundary so that the left view gets this size (clamped by both minimum sizes);
  // 0 hides the left view. Animated in steps only when asked, with an active scene that can
  // draw with OpenGL and the divider visible. Nothing without a left view.
  void SetLeftViewSize(SInt16 size, bool animate);
  // Moves the divider and both views by delta from the state recorded when the current move
  // began, clamped by the minimum sizes. The flag has no effect.
  void MoveDividerBy(SInt16 delta, bool unused = false);
  // Leaves the left view at its minimum size. The flag has no effect.
  void Minimize(bool unused = false);
  void SetDark(bool dark);
  bool IsDark() const { return fDark; }

  SInt16 GetRestoreSize() const { return fRestoreSize; }
  void SetRestoreSize(SInt16 size) { fRestoreSize = size; }
  bool IsVertical() const { return fVertical; }
  SInt16 GetHomePosition() const { return fHomePosition; }
  LPane* GetLeftView() const { return fLeftView; }
  LPane* GetRightView() const { return fRightView; }

  // The theme's divider texture: 3 light horizontal, 4 light vertical, 5 dark horizontal,
  // 6 dark vertical; none when its picture is missing.
  static TUITexture* GetDividerTexture(bool vertical, bool dark);
  static SInt16 DividerTextureID(bool vertical, bool dark) { return SInt16((dark ? 5 : 3) + (vertical ? 1 : 0)); }

  // Whether the active scene can draw with OpenGL, which animated moves need. The default asks
  // the sky view's active scene; tests install their own (null restores the default).
  using SceneCheck = bool (*)();
  static void SetSceneCheck(SceneCheck check);

  // The left-view size of a sky window under its value-list key (string list 10108, item 51)
  // as a 16-bit integer; reading applies it with SetLeftViewSize (a tab strip on the left
  // opens to it, or closes when it is no wider than the strip's button column) and answers
  // whether the key was there.
  void WriteLeftViewSize(TValueList& list) const override;
  bool ReadLeftViewSize(const TValueList& list, bool animate) override;

  // A drag; when it ends, the control's value is the left view's size and its value message
  // (if any) goes out, so that the window can keep the width.
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle mouseRegion) override;
  void DrawSelf() override;

 protected:
  // One step of a drag: the mouse is at fMouse (local coordinates).
  void HotSpotAction(SInt16 hotSpot, bool currentlyInside, bool previouslyInside) override;

 private:
  void InitDivider();
  // The divider's frame and both views' locations and sizes, from which a move is computed.
  void RecordStartState();
  // Draws the left view, the right view and the divider now.
  void DrawViewsNow();
  SInt16 SizeAlongAxis(const SDimension16& size) const { return fVertical ? size.width : size.height; }
  SInt32 PositionAlongAxis(const SPoint32& location) const { return fVertical ? location.h : location.v; }

  bool fDark = false;
  SInt16 fRestoreSize = 100;
  Point fClickPoint{0, 0};
  Rect fStartFrame{0, 0, 0, 0};
  bool fVertical = true;
  LPane* fLeftView = nullptr;  // not owned
  PaneIDT fLeftViewID = 0;
  SInt16 fMinLeftSize = 0;
  SPoint32 fLeftStartLocation;
  SDimension16 fLeftStartSize;
  LPane* fRightView = nullptr;  // not owned
  PaneIDT fRightViewID = 0;
  SInt16 fMinRightSize = 0;
  SPoint32 fRightStartLocation;
  SDimension16 fRightStartSize;
  SInt16 fHomePosition = 0;
  SInt16 fLastDelta = 0;
  Point fMouse{0, 0};  // the mouse during a drag, local coordinates
};
