#pragma once
// LWindow: the top view of a window, and a commander. A window shown on the desktop has an
// OpenGL window context (its own when it was made from a layout resource); its port has no
// pixels (what panes draw goes through their OpenGL drawers and the window's compositor); its
// frame is the window's content, at port location (0, 0). A window without a context (tests,
// tools) works all the same, at a remembered desktop position.
//
// Windows are layered (modal above floating above regular) and ordered by UDesktop; the
// front regular or modal window is the active one while the application is in front, and
// its commander chain holds the target. The window system's events (clicks, the wheel, the
// cursor, resizing, closing) reach the panes through the window.
//
// A document window may keep rows at its top for the menu strip: its image then starts below
// them, and the panes of its layout lie below the strip.

#include <memory>
#include <vector>

#include "render/LCommander.h"
#include "render/LView.h"

class GLContext;
struct OpaqueGrafPtr;

// The window of a layout resource, after its SPaneInfo and SViewInfo (the pane info's left and
// top are the content's desktop position, its width and height the content's size).
struct SWindowInfo {
  UInt32 attributes = 0;
  SInt16 minWidth = 64;
  SInt16 minHeight = 64;
  SInt16 maxWidth = 32767;
  SInt16 maxHeight = 32767;
  Str255 title = {0};  // Mac Roman
};

// Window attributes.
enum : UInt32 {
  windAttr_Modal = 0x80000000,
  windAttr_Floating = 0x40000000,
  windAttr_Regular = 0x20000000,
  windAttr_CloseBox = 0x00000001,
  windAttr_TitleBar = 0x00000002,
  windAttr_Resizable = 0x00000004,
  windAttr_Zoomable = 0x00000008,
  windAttr_Targetable = 0x00000010,
  windAttr_Enabled = 0x00000020,
  windAttr_HideOnSuspend = 0x00000040,
  windAttr_MenuStrip = 0x00000080,  // a document window: shows the menu strip
  windAttr_Sheet = 0x00000100,
};

constexpr UInt32 windAttr_Layers = windAttr_Modal | windAttr_Floating | windAttr_Regular;

class LWindow;

// Makes windows from layout resources; the class library's view builder installs it.
class TWindowMaker {
 public:
  virtual ~TWindowMaker();
  virtual LWindow* CreateWindow(ResIDT layoutID, LCommander* superCommander) = 0;
};

class LWindow : public LView, public LCommander {
 public:
  // The window context is not owned; the window is regular, targetable, closable.
  explicit LWindow(GLContext* windowContext);
  // From a layout resource: SPaneInfo, SViewInfo, then the window's own data (attributes,
  // minimum and maximum size, title). Opens a window context of its own when
  // sMakeSystemWindows is set. The super-commander is the default commander.
  explicit LWindow(LStream* stream);
  ~LWindow() override;

  // The window of layout resource id, with the super-commander (the default commander when
  // null); null when no window maker is installed or the layout makes no window.
  static LWindow* CreateLWindow(ResIDT layoutID, LCommander* superCommander);
  static void SetWindowMaker(TWindowMaker* maker) { sWindowMaker = maker; }
  // Whether windows made from layouts open a window of the window system (off for tests
  // that need no display).
  static bool sMakeSystemWindows;
  // Every window, in the order they were made.
  static const std::vector<LWindow*>& GetWindowList() { return sLWindowList; }
  // The window whose window-system window has the id ('wind' of events), or none.
  static LWindow* FindWindowBySystemID(UInt32 id);
  // With the application in front: the last window of the list that is active and contains
  // the point (global); null while the application is in the background.
  static LWindow* GetWindowUnderPoint(Point globalPoint);
  static LWindow* GetFloatingWindowUnderPoint(Point globalPoint);

  // The developer's dump of a window's views (5908) to the debug output, installed by the
  // layer that knows how to write it; the command is disabled without one.
  static constexpr CommandT cmd_DumpViews = 5908;
  using ViewDumper = void (*)(LPane* root, bool details);
  static ViewDumper sViewDumper;

  GLContext* GetWindowContext() const { return fWindowContext; }
  OpaqueGrafPtr* GetMacPort() const { return fPort; }
  bool EstablishPort() override;
  // The desktop position of the content's top-left, in global pixels.
  Point GetGlobalOrigin() const;
  // The content's top minus the structure's top: the window system draws the title bar
  // outside the content here.
  SInt32 GetTitleBarHeight() const { return 0; }
  // Whether the window is shown on the desktop (a window without a context counts as shown).
  bool IsWindowShown() const;
  UInt32 GetSystemID() const;

  UInt32 GetAttributes() const { return fAttributes; }
  bool HasAttribute(UInt32 attribute) const { return (fAttributes & attribute) != 0; }
  void SetAttribute(UInt32 attribute) { fAttributes |= attribute; }
  void ClearAttribute(UInt32 attribute) { fAttributes &= ~attribute; }
  bool IsModal() const { return HasAttribute(windAttr_Modal); }
  bool IsFloating() const { return HasAttribute(windAttr_Floating); }
  // Whether the Window menu's list of open windows names this window; a window that has an
  // item of its own in that menu is not named a second time.
  virtual bool IsListedInWindowMenu() const { return true; }

  // ---- Title (Mac Roman; UTF-8 for the window system)
  StringPtr GetDescriptor(Str255 outDescriptor) const override;
  void SetDescriptor(ConstStr255Param descriptor) override;

  // ---- Bounds (global content rectangles)
  void GetContentRect(Rect& bounds) const;
  virtual void DoSetBounds(const Rect& bounds, bool refresh = false);
  void DoSetPosition(Point topLeft);
  void ResizeWindowBy(SInt16 widthDelta, SInt16 heightDelta);
  void ResizeWindowTo(SInt16 width, SInt16 height);
  // Minimum size in top (height) and left (width), maximum in bottom and right.
  virtual void GetMinMaxSize(Rect& sizes) const;
  void SetMinMaxSize(const Rect& sizes);
  // Zoomed out: the standard state (the screen's usable area); in: the user state.
  virtual void DoSetZoom(bool zoomOut);
  bool IsZoomed() const { return fZoomed; }
  void GetUserStateRect(Rect& bounds) const { bounds = fUserState; }
  void SetUserStateRect(const Rect& bounds) { fUserState = bounds; }
  // The window system resized the content (pixels); the panes follow.
  virtual void ContentResized(SInt16 width, SInt16 height);

  // ---- Showing, ordering, activation
  // Brings the window to the front of its layer and makes it the active window.
  void Select();
  void ShowSelf() override;
  void HideSelf() override;
  // The window becomes active (and its chain of command takes the target) or inactive.
  void ActivateSelf() override;
  void DeactivateSelf() override;

  // The window system collapsed (minimised) the window, or brought it back; nothing by default.
  virtual void OnWindowCollapsed();
  virtual void OnWindowExpanded();

  // ---- Closing
  // ObeyCommand(cmd_Close) calls it; the default closes (DoClose).
  virtual void AttemptClose();
  // Asks the super-commander (AllowSubRemoval); deletes the window when it agrees.
  virtual void DoClose();
  // One step of quitting: nothing while a sheet is shown, else DoClose.
  virtual void CheckQuitStatusForWindow();
  // The commander that receives the answer of the sheet shown on the window (none: null).
  void SetSheetHandler(LCommander* handler) { fSheetHandler = handler; }
  LCommander* GetSheetHandler() const { return fSheetHandler; }
  // The window shown as a sheet on this one.
  void SetSheet(LWindow* sheet) { fSheet = sheet; }
  LWindow* GetSheet() const { return fSheet; }
  bool HasSheet() const { return fSheet != nullptr; }
  // A button of the window's sheet was pressed ('ok  ', 'not!', 'othr'): the sheet handler
  // obeys it. False when there is no handler or it did not obey.
  bool HandleHICommand(CommandT command);

  // ---- Commands: Close (enabled with a close box)
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;

  // ---- Events of the window system, at port points
  // A mouse-down: selects the window when it is not active, then the click goes to the
  // deepest enabled pane under the point.
  virtual void HandleClick(const EventRecord& event, Point portPoint, UInt16 button, SInt16 clickCount);
  // The mouse moved: the deepest pane under it sets the cursor.
  virtual void AdjustCursor(const EventRecord& event, Point portPoint);
  // The wheel turned: the deepest pane under the mouse, then its superviews.
  virtual void HandleScrollWheel(Point portPoint, UInt32 modifiers, UInt16 axis, SInt32 delta);

  // ---- Updating
  // Marks a port rectangle to be drawn at the next update.
  void InvalPortRect(const Rect& portRect);
  void ValidPortRect(const Rect& portRect);
  bool HasUpdatePending() const { return fUpdatePending; }
  Rect GetUpdateRect() const { return fUpdateRect; }
  // Draws the views whose frames meet what is pending (each OpenGL view whole, between its
  // drawer's start and swap), then nothing is pending.
  virtual void UpdatePort();
  // Draws every view now.
  void DrawAll();

  // ---- Colours
  // The window's text and face colours; while the current theme overrides them (see
  // TThemeManager::OverrideBackground) its own font colour and its background colour instead.
  void GetForeAndBackColors(RGBColor* outFore, RGBColor* outBack) const override;
  void ApplyForeAndBackColors() const override;
  void SetForeAndBackColors(const RGBColor* fore, const RGBColor* back);

  // ---- Menu strip rows at the top of the content
  void SetMenuStripHeight(SInt16 height);
  SInt16 GetMenuStripHeight() const { return fMenuStripHeight; }

 protected:
  void InitWindow();
  // Clips the window's port to its frame.
  void ClipPortToFrame();
  void FinishCreateSelf() override;
  void DrawViews(bool everything);

  GLContext* fWindowContext;
  std::unique_ptr<GLContext> fOwnedContext;
  OpaqueGrafPtr* fPort;
  UInt32 fAttributes = windAttr_Regular | windAttr_Targetable | windAttr_CloseBox | windAttr_TitleBar |
                       windAttr_Enabled;
  Str255 fTitle = {0};
  Point fPosition;  // the content's desktop position without a window-system window
  Rect fMinMax{64, 64, 32767, 32767};
  Rect fUserState{};
  bool fZoomed = false;
  LCommander* fSheetHandler = nullptr;
  LWindow* fSheet = nullptr;
  bool fUpdatePending = false;
  Rect fUpdateRect{};
  SInt16 fMenuStripHeight = 0;
  RGBColor fForeColor{0x1111, 0x1111, 0x1111};  // the controls' text
  RGBColor fBackColor{0xECEC, 0xECEC, 0xECEC};  // the face of panels and dialogs
  bool fShowAfterCreate = false;  // a layout's visible window shows once it is complete

  static std::vector<LWindow*> sLWindowList;
  static TWindowMaker* sWindowMaker;
};
