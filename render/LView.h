#pragma once
// LView: a pane that holds other panes, and owns them (it deletes them with itself). It has an
// image of its own, whose top-left lies at an offset from the view's frame (0, 0 unless the
// image is scrolled or, in a window, the menu strip takes the top rows); the view's local
// coordinates are those of its image. Focusing a view makes its port current with the view's
// origin and clip, and binds the OpenGL drawer it draws into (its own for an OpenGL view, else
// its superview's) to the drawing layer while that drawer is drawing.

#include <vector>

#include "render/LPane.h"

class TOpenGLDrawer;
struct OpaqueGrafPtr;
struct SViewInfo;

class LView : public LPane {
 public:
  LView();
  LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  // Reads an SPaneInfo and an SViewInfo from the stream.
  explicit LView(LStream* stream);
  ~LView() override;

  // The drawer the view draws into: its superview's, or none at the top.
  virtual TOpenGLDrawer* GetViewOpenGLDrawer();
  // Whether the view draws into a drawer of its own (not its superview's).
  bool OwnsOpenGLDrawer();
  // Unbinds the drawing layer's drawer, makes the view's port current with its origin and
  // clipped to what is revealed, then binds the view's drawer when it is available and
  // drawing. True when the revealed rectangle is not empty.
  bool FocusDraw(LPane* subPane = nullptr) override;
  // Makes the window's port current; false without one.
  virtual bool EstablishPort();
  // The frame in the view's own (image) coordinates.
  bool CalcLocalFrameRect(Rect& frame) const override;

  // The revealed part of the view in port coordinates (its frame within its superviews').
  Rect CalcRevealedRect() const;
  // Port to the view's own (image) coordinates and back.
  void PortToLocalPoint(Point& point) const override;
  void LocalToPortPoint(Point& point) const override;
  // The image's top-left in port coordinates, and the frame's top-left in image coordinates.
  SPoint32 GetImageLocation() const;
  SPoint32 GetFrameInImage() const { return SPoint32(-fImageOffset.v, -fImageOffset.h); }
  void GetImageSize(SDimension32& size) const { size = fImageSize; }
  void ResizeImageTo(SInt32 width, SInt32 height, Boolean refresh);
  // Scrolls the image so that the frame's top-left shows image point (h, v).
  virtual void ScrollImageTo(SInt32 left, SInt32 top, Boolean refresh);
  void ScrollImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh);
  // Scrolls by the deltas, the frame kept within the image (never past its right or bottom
  // edge, never before its origin); true when the image moved. Scrollers call it.
  virtual bool ScrollPinnedImageBy(SInt32 leftDelta, SInt32 topDelta, Boolean refresh);
  // Pixels a scroller moves the image by for one unit (a line, a row), vertical then horizontal.
  SPoint32 GetScrollUnit() const { return fScrollUnit; }
  void SetScrollUnit(SPoint32 unit) { fScrollUnit = unit; }
  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void MoveBy(SInt32 horizontalDelta, SInt32 verticalDelta, Boolean refresh) override;

  // ---- Panes
  const std::vector<LPane*>& GetSubPanes() const { return fSubPanes; }
  // Kept in step by LPane::PutInside; not called directly.
  void AddSubPane(LPane* pane);
  void RemoveSubPane(LPane* pane);
  // Depth first: this view, then its panes in order.
  LPane* FindPaneByID(PaneIDT id) override;
  // The topmost shown pane directly inside that contains the port point, or none.
  LPane* FindSubPaneHitBy(SInt32 horizontalPort, SInt32 verticalPort) const;
  // The deepest shown pane containing the port point (not this view itself), or none.
  LPane* FindDeepSubPaneContaining(SInt32 horizontalPort, SInt32 verticalPort) const;
  // The deepest enabled pane that contains the point; this view when no pane inside does.
  LPane* FindDeepestEnabledPaneAt(SInt32 horizontalPort, SInt32 verticalPort);

  // A click goes to the pane inside that was hit when it is enabled, else to this view.
  void Click(SMouseDownEvent& mouseDown) override;
  // Panes first, then the view.
  void FinishCreate() override;
  // The view, then its panes (those with an OpenGL drawer of their own are drawn apart).
  void Draw(RgnHandle region) override;

  void ShowSelf() override;
  void HideSelf() override;
  void EnableSelf() override;
  void DisableSelf() override;
  void ActivateSelf() override;
  void DeactivateSelf() override;

  // The view focused last; OutOfFocus forgets it (when it is that view, or always for null).
  static LView* sInFocusView;
  static void OutOfFocus(LView* view);

 protected:
  void InitView(const SViewInfo& info);

  std::vector<LPane*> fSubPanes;  // owned, in the order added (the last drawn on top)
  SDimension32 fImageSize;
  SPoint32 fImageOffset;          // the image's top-left from the frame's top-left
  SPoint32 fScrollUnit{1, 1};
};
