#pragma once
// TToolbarView: the strip of controls along the top of a window ('xToo'). Toggling it
// (WidgetToggled: the window's toolbar command, there being no title-bar toolbar button on
// this platform) slides it up out of the window or down into it in steps of its vertical
// scroll unit, while the content pane under it moves and grows or shrinks by the same amount,
// so that the content fills what the toolbar leaves. Each full step is drawn at once:
// DoStuffDuringAnimation (which subclasses use to redraw the sky), then the port updated and
// flushed. It draws a two-line separator along its bottom edge.
//
// Stream data after the view's: the window-button flag (1 byte), the themed-background
// flag (1 byte), the content pane's identifier (32 bits, 0 for none).

#include "render/LCommander.h"
#include "render/LView.h"

class TToolbarView : public LView, public LCommander {
 public:
  static constexpr OSType class_ID = 'xToo';

  // The handler of the window's toolbar-button event: the call reference, the event and the
  // toolbar as user data. Answers 0 (handled) always.
  using ToolbarButtonHandler = SInt32 (*)(void* callReference, void* event, void* userData);
  // Shared by all toolbars; none until the first toolbar that follows the button is made.
  static ToolbarButtonHandler sEventHandlerUPP;

  TToolbarView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, bool useWindowToolbarButton,
               bool themedBackground, PaneIDT contentPaneID);
  explicit TToolbarView(LStream* stream);
  ~TToolbarView() override;

  static SInt32 MyWidgetToggled(void* callReference, void* event, void* userData);

  // Shows or hides the toolbar, sliding it and the content pane when there is one.
  virtual void WidgetToggled();
  // After each full animation step; nothing here.
  virtual void DoStuffDuringAnimation();

  void DrawSelf() override;

  bool UsesWindowToolbarButton() const { return fUseWindowToolbarButton; }
  bool HasThemedBackground() const { return fThemedBackground; }
  PaneIDT GetContentPaneID() const { return fContentPaneID; }
  // Whether the window's toolbar-button event reaches this toolbar.
  bool IsToolbarButtonHandlerInstalled() const { return fHandlerInstalled; }

  // The user's animation preference; the application's preferences record when installed
  // (the side panels' services), else off.
  static bool AnimationPreference();

 protected:
  void FinishCreateSelf() override;

 private:
  // The toolbar and the content pane by dv (negative: up): the toolbar moved with refresh,
  // the content moved without and resized by -dv with refresh.
  void SlideBy(LPane* content, SInt32 dv);

  bool fUseWindowToolbarButton = false;
  bool fThemedBackground = false;
  PaneIDT fContentPaneID = 0;
  bool fHandlerInstalled = false;
};
