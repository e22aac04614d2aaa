#pragma once
// STAND-IN for the preferences window, with only what its pages ask of it: the working
// preference list, which of the two dialogs (this machine's, or a render machine's) a page
// belongs to, the render machine's planet-shader note, and the two questions' completion
// objects. The preferences window itself (opening per edition, paging, saving, the dome
// exchange) replaces it.

#include "foundation/system/LListener.h"
#include "render/LWindow.h"
#include "ui/alerts/TAlertCompletion.h"

class TValueList;

class TPreferenceDialog : public LWindow, public LListener {
 public:
  static constexpr UInt32 class_ID = 'Pref';
  // A window of the render machine's preferences carries this user constant.
  static constexpr SInt32 kServerUserCon = 555;

  explicit TPreferenceDialog(LStream* stream);
  // A window without a layout (tests, demos), no window-system window.
  TPreferenceDialog();
  ~TPreferenceDialog() override;

  // The working list: made on first call from the application's preferences, or for a
  // server window the render machine's preferences given with SetServerPrefs (null when none
  // are held). Its recording mark is cleared. The pages never write into it.
  TValueList* GetPreferencesValueList();

  void ListenToMessage(const TMessage* message) override;

  // The render machine's preferences arrived (or changed): nothing to do here yet.
  static void ReadLumenvaultPlanetShaderPref(TValueList* list);

  // The render machine's preferences as last received; owned until a server window takes
  // them.
  static void SetServerPrefs(TValueList* prefs);

  static TPreferenceDialog* sClientInstance;
  static TPreferenceDialog* sServerInstance;

 private:
  TValueList* fWorkingList = nullptr;  // owned
  static TValueList* sServerPrefs;
};

// The answer to the restart question (multisample anti-aliasing switched on without a
// multisample buffer): every answer only removes the sheet here.
class TRestartCompletion : public TAlertCompletion {
 public:
  explicit TRestartCompletion(LWindow* sheetWindow);
  bool ObeyCommand(CommandT command, void* param) override;

 protected:
  LWindow* fSheetWindow;  // not owned
};

// The answer to the clear-cache question: every answer only removes the sheet here.
class TClearStarCacheCompletion : public TRestartCompletion {
 public:
  using TRestartCompletion::TRestartCompletion;
};
