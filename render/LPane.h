#pragma once
// LPane: the class library's rectangular area of a window: a frame (size, and location in its
// superview's image), an identifier and a user constant, bindings of its edges to those of
// its superview, and three states that it shares with its superviews: shown, enabled and
// active. Coordinates: port coordinates run from the window content's top-left corner; local
// coordinates are those of the superview's image.
//
// Mouse-downs reach the deepest enabled pane under the mouse (Click, then ClickSelf); a pane
// that changes marks its frame for redrawing (Refresh), which the window draws at its next
// update (Draw, then DrawSelf). Panes made from a layout resource read their description
// (SPaneInfo) from the stream, and FinishCreate runs once the whole layout exists.

#include "foundation/geometry/VRect.h"
#include "platform/EventLoop.h"
#include "platform/MacTypes.h"
#include "platform/QuickDraw.h"
#include "render/LAttachable.h"
#include "render/LCommander.h"

class GLContext;
class LStream;
class LView;
class LWindow;
struct SPaneInfo;

using SPoint32 = VPoint;  // two signed 32-bit values, vertical then horizontal
using PaneIDT = SInt32;
using ResIDT = SInt16;

constexpr PaneIDT PaneIDT_Undefined = -1;
constexpr PaneIDT PaneIDT_Unspecified = -2;

struct SDimension16 {
  SInt16 width = 0;
  SInt16 height = 0;
};

struct SDimension32 {
  SInt32 width = 0;
  SInt32 height = 0;
};

// Which edges of a pane follow the same edges of its superview when that resizes.
struct SBooleanRect {
  Boolean left = false;
  Boolean top = false;
  Boolean right = false;
  Boolean bottom = false;
};

// A mouse-down as the panes receive it.
struct SMouseDownEvent {
  Point wherePort;      // port coordinates
  Point whereLocal;     // the clicked pane's local coordinates (its superview's image)
  EventRecord macEvent;
  Boolean delaySelect = false;
  UInt16 button = 1;    // 1 left, 2 right, 3 middle
};

class LPane : public virtual LAttachable {
 public:
  LPane();
  explicit LPane(const SPaneInfo& info);
  // Reads an SPaneInfo from the stream.
  explicit LPane(LStream* stream);
  ~LPane() override;
  LPane(const LPane&) = delete;
  LPane& operator=(const LPane&) = delete;

  // Puts the pane into the view (null takes it out of its view); the view owns it then.
  void PutInside(LView* superView, bool orient = true);
  LView* GetSuperView() const { return fSuperView; }
  // The window the pane is in (the top of its superviews), or none.
  LWindow* GetWindow() const;
  LPane* GetTopSuperView();

  PaneIDT GetPaneID() const { return fPaneID; }
  void SetPaneID(PaneIDT id) { fPaneID = id; }
  SInt32 GetUserCon() const { return fUserCon; }
  void SetUserCon(SInt32 value) { fUserCon = value; }
  // This pane when it has the identifier, else none (views search their panes too).
  virtual LPane* FindPaneByID(PaneIDT id);

  // A pane's text (a window's title, a button's label); Mac Roman. Empty by default.
  virtual StringPtr GetDescriptor(Str255 outDescriptor) const;
  virtual void SetDescriptor(ConstStr255Param descriptor);
  // A control's value; 0 by default.
  virtual SInt32 GetValue() const;
  virtual void SetValue(SInt32 value);

  // Called once the whole layout has been made: attachments (msg_FinishCreate), then
  // FinishCreateSelf.
  virtual void FinishCreate();

  // ---- Frame
  void GetFrameSize(SDimension16& size) const { size = fFrameSize; }
  // The frame's top-left in the superview's image coordinates.
  void GetFrameLocation(SPoint32& location) const;
  void PlaceInSuperImageAt(SInt32 h, SInt32 v, Boolean refresh = false);
  void PlaceInSuperFrameAt(SInt32 h, SInt32 v, Boolean refresh = false);
  virtual void MoveBy(SInt32 horizontalDelta, SInt32 verticalDelta, Boolean refresh);
  virtual void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh);
  void ResizeFrameTo(SInt16 width, SInt16 height, Boolean refresh);
  // The superview's frame changed by (widthDelta, heightDelta): the pane follows with the
  // edges bound to it (moving when only its right or bottom edge is bound).
  virtual void AdaptToSuperFrameSize(SInt32 widthDelta, SInt32 heightDelta, Boolean refresh);
  void SetFrameBinding(const SBooleanRect& binding) { fFrameBinding = binding; }
  void GetFrameBinding(SBooleanRect& binding) const { binding = fFrameBinding; }
  // The frame in port coordinates; false when it is empty.
  bool CalcPortFrameRect(Rect& frame) const;
  // The frame in local coordinates (its superview's image); false when it is empty.
  virtual bool CalcLocalFrameRect(Rect& frame) const;
  // The frame's top-left in port coordinates.
  SPoint32 GetPortLocation() const;
  // Whether the port point lies in the frame (top and left edges inside).
  virtual bool PointIsInFrame(SInt32 horizontalPort, SInt32 verticalPort) const;

  // ---- Coordinates
  void PortToGlobalPoint(Point& point) const;
  void GlobalToPortPoint(Point& point) const;
  // Port to the pane's local coordinates (its superview's image) and back.
  virtual void PortToLocalPoint(Point& point) const;
  virtual void LocalToPortPoint(Point& point) const;
  // The mouse now, in global coordinates.
  static void GetGlobalMouse(Point& point);

  // ---- Shown, enabled, active: each on when the pane and all its superviews are.
  bool IsVisible() const;
  bool IsEnabled() const;
  bool IsActive() const;
  // The pane's own settings (what it would be with every superview on).
  bool IsShownSelf() const { return fShown; }
  bool IsEnabledSelf() const { return fEnabled; }
  bool IsActiveSelf() const { return fActive; }
  ETriState GetVisibleState() const { return IsVisible() ? triState_On : fShown ? triState_Latent : triState_Off; }
  void Show();
  void Hide();
  void Enable();
  void Disable();
  void Activate();
  void Deactivate();
  virtual void ShowSelf();
  virtual void HideSelf();
  virtual void EnableSelf();
  virtual void DisableSelf();
  virtual void ActivateSelf();
  virtual void DeactivateSelf();
  // A superview's state changed; views pass it on to their panes.
  virtual void SuperShow();
  virtual void SuperHide();
  virtual void SuperEnable();
  virtual void SuperDisable();
  virtual void SuperActivate();
  virtual void SuperDeactivate();

  // ---- Mouse
  // A mouse-down in the pane: attachments (msg_Click), then ClickSelf (RightClickSelf or
  // MiddleClickSelf for those buttons). A disabled pane takes no clicks.
  virtual void Click(SMouseDownEvent& mouseDown);
  virtual void ClickSelf(const SMouseDownEvent& mouseDown);
  virtual void RightClickSelf(const SMouseDownEvent& mouseDown);
  virtual void MiddleClickSelf(const SMouseDownEvent& mouseDown);
  // The mouse is over the pane (port point): attachments (msg_AdjustCursor), then
  // AdjustMouseSelf, which sets the arrow cursor by default.
  virtual void AdjustMouse(Point portMouse, const EventRecord& event, RgnHandle mouseRegion);
  virtual void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle mouseRegion);
  // The wheel turned over the pane (port point); the default passes it to the superview.
  virtual void ScrollWheelMoved(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta);
  virtual bool ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta);
  // Help tags: none by default.
  virtual void DoHelpTag(Point globalMouse);
  // The mouse tracker's news (port points): the mouse came over the pane, moved on it, or
  // left it. Nothing by default.
  virtual void MouseEnter(Point portMouse, const EventRecord& event) { (void)portMouse, (void)event; }
  virtual void MouseWithin(Point portMouse, const EventRecord& event) { (void)portMouse, (void)event; }
  virtual void MouseLeave() {}

  // ---- Drawing
  // Makes the pane's superview the focus of drawing; true when there is something to see.
  virtual bool FocusDraw(LPane* subPane = nullptr);
  // The colours the pane draws on: its window's text colour (fore) and face (back). Asked of
  // the superview; a pane outside any window leaves them as they are.
  virtual void GetForeAndBackColors(RGBColor* outFore, RGBColor* outBack) const;
  // Makes them the drawing layer's fore and back colours; focusing a view does it.
  virtual void ApplyForeAndBackColors() const;
  // Draws the pane when it is shown and meets the region (port coordinates; null: all).
  virtual void Draw(RgnHandle region);
  virtual void DrawSelf();
  // Marks the frame (or a rectangle, port coordinates) to be drawn at the window's next
  // update; nothing while the pane is not shown.
  virtual void Refresh();
  void RefreshRect(const Rect& portRect);
  // Forgets a pending redraw of the frame.
  virtual void DontRefresh();
  // Draws now what is pending in the pane's window.
  void UpdatePort();

  // The number of clicks of the last mouse-down (2 for a double click) and the pane it hit.
  static SInt16 sClickCount;
  static LPane* sLastPaneClicked;
  static LPane* sLastPaneMoused;

 protected:
  virtual void FinishCreateSelf();
  void InitPane(const SPaneInfo& info);

  PaneIDT fPaneID = PaneIDT_Undefined;
  SInt32 fUserCon = 0;
  SDimension16 fFrameSize;
  SPoint32 fFrameLocation;  // in the superview's image
  SBooleanRect fFrameBinding;
  bool fShown = true;
  bool fEnabled = true;
  bool fActive = true;
  LView* fSuperView = nullptr;
};
