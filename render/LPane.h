#pragma once
// LPane: the class library's rectangular area of a window, as far as drawing needs it: a
// frame (size, and location in its superview's image), visibility, and the focusing that
// makes it the target of drawing. Coordinates: port coordinates run from the window
// content's top-left corner; local coordinates are those of the superview's image.
// The full interface toolkit builds its panes on this.

#include "foundation/geometry/VRect.h"
#include "platform/MacTypes.h"

class GLContext;
class LView;
class LWindow;

using SPoint32 = VPoint;  // two signed 32-bit values, vertical then horizontal

struct SDimension16 {
  SInt16 width = 0;
  SInt16 height = 0;
};

class LPane {
 public:
  LPane();
  virtual ~LPane();
  LPane(const LPane&) = delete;
  LPane& operator=(const LPane&) = delete;

  // Puts the pane into the view (null takes it out of its view).
  void PutInside(LView* superView);
  LView* GetSuperView() const { return fSuperView; }
  // The window the pane is in (the top of its superviews), or none.
  LWindow* GetWindow() const;

  // ---- Frame
  void GetFrameSize(SDimension16& size) const { size = fFrameSize; }
  // The frame's top-left in the superview's image coordinates.
  void GetFrameLocation(SPoint32& location) const;
  void PlaceInSuperImageAt(SInt32 h, SInt32 v);
  virtual void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh);
  void ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh);
  // The frame in port coordinates; false when it is empty.
  bool CalcPortFrameRect(Rect& frame) const;
  // The frame in local coordinates (its superview's image); false when it is empty.
  virtual bool CalcLocalFrameRect(Rect& frame) const;
  // The frame's top-left in port coordinates.
  SPoint32 GetPortLocation() const;
  void PortToGlobalPoint(Point& point) const;

  // ---- Visibility: shown when it and every superview are shown.
  bool IsVisible() const;
  void Show();
  void Hide();
  virtual void ShowSelf();
  virtual void HideSelf();

  // ---- Drawing
  // Makes the pane's superview the focus of drawing; true when there is something to see.
  virtual bool FocusDraw(LPane* subPane = nullptr);

 protected:
  SDimension16 fFrameSize;
  SPoint32 fFrameLocation;  // in the superview's image
  bool fShown = true;
  LView* fSuperView = nullptr;
};

