#pragma once
// TConstToolOptions: the constellation tool's options window (layout 3072, class 'CoTo'),
// opened by the application for command 6012. It edits, at once and without undo, what the
// automatic identification of the active sky window's constellation layer shows ('Name' the
// label, 'Boun' the boundary, 'Stic' the stick figure, 'Pict' the illustration), and the
// application's tool colour ('SCol'). OK (900), enabled while any of the four is on, redraws
// every scene and closes; Cancel (901) puts the preferences back as they were when the
// window opened (the colour) and closes, leaving the four switches as they are.

#include "app/TPreferences.h"
#include "framework/LDialogBox.h"

class LCommander;
class TConstellationOptions;

class TConstToolOptions : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'CoTo';
  static constexpr SInt16 kLayoutID = 3072;
  static constexpr SInt32 kOpenCommand = 6012;

  // The window and a copy of the application's preferences.
  explicit TConstToolOptions(LStream* stream);
  ~TConstToolOptions() override;

  // Makes the window from its layout under the commander and shows it; null when the layout
  // cannot be read.
  static TConstToolOptions* Open(LCommander* superCommander);

  void ListenToMessage(const TMessage* message) override;

  // The constellation options of the active scene's situation; null without an active scene.
  static TConstellationOptions* ActiveOptions();

 protected:
  void FinishCreateSelf() override;

 private:
  void EnableOK();

  TPreferences fSavedPreferences;
};
