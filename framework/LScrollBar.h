#pragma once
// LScrollBar: the class library's scroll bar, a control whose value is the scroll position in
// pixels (0 .. maximum). It is horizontal when its frame is wider than high. A click finds the
// part under the mouse: the arrows step by a line, the track on either side of the thumb by a
// page, and the thumb follows the mouse; each change of the value is broadcast (the value
// message, as every control does) while the button is held. From a layout ('sbar') it reads
// the control's data: value message, value, minimum and maximum.

#include "framework/LControl.h"

struct FRect;

class LScrollBar : public LControl {
 public:
  // Part codes.
  enum : SInt16 {
    kControlNoPart = 0,
    kControlUpButtonPart = 20,
    kControlDownButtonPart = 21,
    kControlPageUpPart = 22,
    kControlPageDownPart = 23,
    kControlIndicatorPart = 129,
  };

  static constexpr UInt32 class_ID = 'sbar';

  LScrollBar(const SPaneInfo& paneInfo, MessageT valueMessage);
  explicit LScrollBar(LStream* stream);

  bool IsHorizontal() const { return fFrameSize.width > fFrameSize.height; }
  // The size of what shows (pixels): the thumb's share of the track.
  void SetViewSize(SInt32 size) { fViewSize = size; }
  SInt32 GetViewSize() const { return fViewSize; }
  void SetLineStep(SInt32 pixels) { fLineStep = pixels; }
  SInt32 GetLineStep() const { return fLineStep; }
  // The page step is the view size less one line.
  SInt32 GetPageStep() const;

  // The part under a point in local coordinates (its superview's image).
  SInt16 FindPart(Point localPoint) const;
  // The thumb's rectangle in local coordinates; empty when there is nothing to scroll.
  bool GetThumbRect(FRect& rect) const;
  // What a click on the part does once (the thumb: nothing). A bar of a scroller view leaves
  // it to the scroller (VertScroll, HorizScroll), which by default steps the bar's value.
  void StepPart(SInt16 part);
  // Steps the value by a line or a page as the part says.
  void StepValue(SInt16 part);

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawSelf() override;

 private:
  // The track between the arrows, along the bar: start and end in local coordinates.
  void GetTrack(float& start, float& end) const;
  float Along(Point p) const { return IsHorizontal() ? float(p.h) : float(p.v); }

  SInt32 fViewSize = 0;
  SInt32 fLineStep = 16;
};
