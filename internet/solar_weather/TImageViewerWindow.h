#pragma once
// A window that shows one solar-weather image large (layout 2200, its image view 'Pic1').
// Each image row has at most one: opening it again brings that window to the front. A
// picture wider than 600 pixels opens 600 wide, its height scaled alike; the picture's full
// size is the most the window grows to. Closing a window remembers its place for the next:
// in the application's record of viewer windows, kept with the preferences between runs
// (the hook sSavedPositionSource), or for the run alone without one.

#include <vector>

#include "foundation/system/LListener.h"
#include "framework/WindowPosition.h"
#include "render/LWindow.h"

class LFile;
class TSolarObjectItem;

class TImageViewerWindow : public LWindow, public LListener {
 public:
  static constexpr OSType class_ID = 'imVI';
  static constexpr SInt16 kLayout = 2200;
  static constexpr PaneIDT kImageView = 'Pic1';
  static constexpr SInt16 kWidestOpening = 600;

  explicit TImageViewerWindow(LStream* stream);
  ~TImageViewerWindow() override;

  // Brings the window showing the row's image (by row ID) to the front, or opens one when
  // the row has a picture; the window, or none.
  static TImageViewerWindow* ShowImageWindow(TSolarObjectItem* row);
  // The size a picture of width x height pixels opens at.
  static void OpeningSize(SInt32 width, SInt32 height, SInt16& outWidth, SInt16& outHeight);
  // Every open viewer window that shows the row ID reads the file again.
  static void ReloadWindowsShowing(SInt32 rowID, const LFile& file);
  static const std::vector<TImageViewerWindow*>& GetWindows() { return sImageViewerWindowList; }
  // Forgets the row of every window that shows it (the row goes).
  static void ForgetRow(const TSolarObjectItem* row);

  // The record the windows' place is kept in: the application's when it gives one.
  using PositionSource = WindowPosition* (*)();
  static inline PositionSource sSavedPositionSource = nullptr;
  static WindowPosition& SavedPosition();

  void SetImageViewerWindowName();
  TSolarObjectItem* GetRow() const { return fItem; }
  SInt32 GetRowID() const { return fRowID; }

  void FinishCreateSelf() override;
  void AttemptClose() override;
  bool AttemptQuitSelf(SInt32 saveOption) override;
  void DoClose() override;
  void ListenToMessage(const TMessage*) override {}
  // The image view fills the window and answers no right click itself: a right click
  // anywhere in the window pops up the image's menu.
  void Click(SMouseDownEvent& mouseDown) override;
  void RightClick(SMouseDownEvent& mouseDown);

 private:
  TSolarObjectItem* fItem = nullptr;  // not owned
  SInt32 fRowID = 0;

  static inline std::vector<TImageViewerWindow*> sImageViewerWindowList;
};
