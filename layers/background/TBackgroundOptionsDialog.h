#pragma once
// The settings dialogs of the sky background (class 'BgOD'): 1117, daylight and light
// pollution with the town-glow browser, and 1142, the ambient sound. Its controls change the
// layer's own option set at once and without undo, and the sky redraws; OK keeps the
// changes, Cancel puts the set's settings back as they were when the dialog opened. Town
// glows are edited through their own dialog and stay as it left them.

#include <memory>

#include "document_dialogs/TOptionsDialog.h"

class TOptions;
class TValueList;

class TBackgroundOptionsDialog : public TOptionsDialog {
 public:
  static constexpr OSType class_ID = 'BgOD';

  explicit TBackgroundOptionsDialog(LStream* stream);
  // Lets the set forget the dialog's controls.
  ~TBackgroundOptionsDialog() override;

  static void RegisterClass();
  // The set's settings dialog of that layout (TOptions::ShowSettingsDialog), bound to the set.
  // Null when no such dialog was made.
  static TBackgroundOptionsDialog* ShowFor(TOptions* options, TSituation* situation, SInt16 dialogID);

  // The set listens to the controls and shows its values in them; its values now are what
  // Cancel restores.
  void Bind(TOptions* options);
  TOptions* GetOptions() const { return fOptions; }
  void ListenToMessage(const TMessage* message) override;

 private:
  TOptions* fOptions = nullptr;  // the layer's; not owned
  std::unique_ptr<TValueList> fBefore;
};
