#pragma once
// LView: a pane that holds other panes and has an image of its own, whose top-left is by
// default at the view's frame; its local coordinates are those of the image. Focusing a
// view makes its port current with the view's origin and clip, and binds the OpenGL drawer
// it draws into (its own for an OpenGL view, else its superview's) to the drawing layer
// while that drawer is drawing.

#include <vector>

#include "render/LPane.h"

class TOpenGLDrawer;
struct OpaqueGrafPtr;

class LView : public LPane {
 public:
  LView();
  ~LView() override;

  // The drawer the view draws into: its superview's, or none at the top.
  virtual TOpenGLDrawer* GetViewOpenGLDrawer();
  // Unbinds the drawing layer's drawer, makes the view's port current with its origin and
  // clipped to what is revealed, then binds the view's drawer when it is available and
  // drawing. True when the revealed rectangle is not empty.
  bool FocusDraw(LPane* subPane = nullptr) override;
  // Makes the window's port current; false without one.
  virtual bool EstablishPort();
  bool CalcLocalFrameRect(Rect& frame) const override;

  // The revealed part of the view in port coordinates (its frame within its superviews').
  Rect CalcRevealedRect() const;
  // Port to local (image) coordinates and back.
  void PortToLocalPoint(Point& point) const;
  void LocalToPortPoint(Point& point) const;
  // The image's top-left in port coordinates.
  SPoint32 GetImageLocation() const;
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void ShowSelf() override;
  void HideSelf() override;

  const std::vector<LPane*>& GetSubPanes() const { return fSubPanes; }
  void AddSubPane(LPane* pane);
  void RemoveSubPane(LPane* pane);

  // The view focused last; OutOfFocus forgets it (when it is that view, or always for null).
  static LView* sInFocusView;
  static void OutOfFocus(LView* view);

 private:
  std::vector<LPane*> fSubPanes;
};
