#pragma once
// TFindDialog: the find window, a window that holds a find panel alone (pane 'Find') and
// follows the active sky view. One at a time; Command-F opens or brings it forward.

#include "render/LWindow.h"

class LCommander;
class TFindPanel;
class WindowPosition;

class TFindDialog : public LWindow {
 public:
  static constexpr OSType class_ID = 'FinD';
  // The layout of the find window.
  static constexpr SInt16 kLayoutID = 3100;
  // The command that opens it (Command-F in the Edit menus).
  static constexpr SInt32 kFindWindowCommand = 4960;

  explicit TFindDialog(LStream* stream);
  ~TFindDialog() override;
  void FinishCreateSelf() override;

  TFindPanel* GetFindPanel() const { return fFindPanel; }
  // Opens the find window (or brings the open one forward) with the active scene, and puts
  // the keyboard in its search field; the window, or null when it cannot be made.
  static TFindDialog* OpenFindWindow(LCommander* superCommander);

  // The zoomed size the panel fits to its rows (pixels; 0 until the panel sets it).
  void SetStandardSize(SInt16 width, SInt16 height) { fStandardWidth = width, fStandardHeight = height; }
  SInt16 GetStandardWidth() const { return fStandardWidth; }
  SInt16 GetStandardHeight() const { return fStandardHeight; }

  static TFindDialog* sFindDialog;
  // The application's record of the find window's place (global content rectangle), kept
  // with the preferences: the window opens there and writes its place back when it closes.
  // The source answers the record (not owned), or none; no source until the application
  // installs one.
  using PositionSource = WindowPosition* (*)();
  static PositionSource sSavedPositionSource;

 private:
  TFindPanel* fFindPanel = nullptr;  // not owned
  SInt16 fStandardWidth = 0, fStandardHeight = 0;
};
