#pragma once
// TBaseWindow: a document window of the program. It is bound to the document (and its
// situation) whose window is being made when it is constructed (TCorvantisDoc::sCorvantisDoc),
// names itself with an untitled name that no open window uses, shows its title without the
// edition's prefix, and obeys the window commands: the toolbar (4490, 4496, 4497), the
// user interface (4491) and the screen states.
//
// Screen states: 8100 windowed; 8101 full screen on the main display with the menu bar
// hidden while the window is active; 8102 the same with the menu bar shown; 8103 full
// screen on the first display that is not the main one; 8104 only records itself as the
// state the full-screen toggle (8101) returns to. 8105 cycles through them by the number of
// displays. Displays come from the screen driver's table (the main one first), in global
// pixels; a display id is the driver's display index.
//
// While the situation's view-size lock is set, the window keeps its size: its minimum and
// maximum are its present size and zooming does nothing. A window narrower than 791 or
// lower than 201 pixels counts as small: crossing that line while visible shows or hides
// the user interface when the side tabs are there.

#include "render/LWindow.h"

class TCorvantisDoc;
class TSituation;

class TBaseWindow : public LWindow {
 public:
  enum : SInt32 {
    kWindowed = 8100,
    kFullScreenNoMenuBar = 8101,
    kFullScreenWithMenuBar = 8102,
    kFullScreenSecondDisplay = 8103,
    kFullScreenAlternative = 8104,
    kCycleScreenStates = 8105,
  };

  // From a layout (class 'SkyW' through TSkyWindow).
  explicit TBaseWindow(LStream* stream);
  // Without a layout, on a window context (none: a window without one).
  explicit TBaseWindow(GLContext* windowContext);
  ~TBaseWindow() override;

  virtual void SetScreenState(SInt32 newState);
  SInt32 GetScreenState() const { return fScreenState; }
  SInt32 GetFullScreenMode() const { return fFullScreenMode; }
  const Rect& GetWindowedBounds() const { return fWindowedBounds; }
  void GetMinMaxSize(Rect& sizes) const override;

  TSituation* GetSituation() const { return fSituation; }
  TCorvantisDoc* GetDocument() const { return fDocument; }

  // Lays the window out over the display (its driver index); false for a null window or a
  // display the driver does not list. The fade of the original is not offered here.
  static bool FullScreenOnMonitorMac(int displayID, TBaseWindow* window, bool fade);
  // The number of active displays (0 when none is listed).
  static SInt32 CountMonitors();
  // The display holding the window's top-left corner; the main display when none does.
  int GetMonitorIDAtWindowTopLeft() const;
  // Pixels per 72 dpi of the display's density, the two axes averaged: (horizontal dpi +
  // vertical dpi) / 144; at least 1, and 1 for a display that reports no density.
  static float GetScaleFactor(int displayID);

  // The first of "Untitled", "Untitled 1" … "Untitled 49" (string list 300, items 1 and 2,
  // through the edition's window name) that no window has; the last when all are taken.
  void SetNameToUntitled();
  // The title without the edition's prefix.
  StringPtr GetDescriptor(Str255 outDescriptor) const override;

  void ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) override;
  void ActivateSelf() override;
  void DeactivateSelf() override;
  // One step of quitting: nothing while a sheet is up; a document with unsaved changes asks
  // (quitting waits); else the document closes.
  void CheckQuitStatusForWindow() override;
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  void DoSetZoom(bool zoomOut) override;

  // The side tabs shown or hidden to match, the divider dark when they go while the window is
  // full screen without the menu bar (light otherwise), and the toolbar slid out or in when it
  // is not already as asked: what a plug-in asks for the controls of its window.
  void ShowHideControls(bool show);

 protected:
  bool IsViewSizeLocked() const;
  // The toolbar pane 'TolB' and the side tabs 'TabP', when the window holds them.
  LPane* GetToolbar();
  LPane* GetSideTabs();
  void CycleScreenState();

  TSituation* fSituation = nullptr;  // not owned
  TCorvantisDoc* fDocument = nullptr;  // not owned
  SInt32 fScreenState = kWindowed;
  Rect fWindowedBounds{0, 0, 0, 0};  // global content rectangle when last windowed
  SInt32 fFullScreenMode = kFullScreenNoMenuBar;

 private:
  void BindToDocumentBeingMade();
  // Hides or shows the controls; showing them again brings back the sky's field from before
  // they were hidden, unless it was changed meanwhile.
  void ShowHideUserInterfaceKeepingField();

  // The sky's field (radians) before the controls were hidden and just after.
  struct FieldAcrossHiding {
    double width = 0.0, height = 0.0;
    double hiddenWidth = 0.0, hiddenHeight = 0.0;
    bool kept = false;
  };
  FieldAcrossHiding fFieldAcrossHiding;
};
