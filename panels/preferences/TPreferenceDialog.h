#pragma once
// The preferences window (class 'Pref'): the program's preferences as pages of controls, each
// change applied at once (no OK, no Cancel). The client dialog edits this machine's
// preferences; the server dialog (its layout's user constant 555, on a dome controller) edits
// the render machine's, as that machine sent them, and every change goes back to it.
//
// The layout holds the page chooser 'PrfP' (a control whose value, 1 up, is the page shown),
// the multi-panel view 'MuPa' with one page a panel, and buttons sending 'Next', 'Prev' and
// 'FaDF' (factory defaults). Every page is made when the window is, each reading the working
// list as it is made. The window's height is always the shown page's height plus the 50
// pixels of the chooser's strip; its width is the page's.
//
// The static helpers exchange preferences with the render machine over the dome network.
// Preferences RECEIVED from a render machine only wait in sServerPrefs for the server dialog,
// which shows them and sends changes back; nothing here ever applies them to this machine's
// own preferences.

#include "foundation/system/LListener.h"
#include "render/LWindow.h"

class LControl;
class LMultiPanelView;
class TValueList;

class TPreferenceDialog : public LWindow, public LListener {
 public:
  static constexpr OSType class_ID = 'Pref';
  static constexpr PaneIDT kPageChooser = 'PrfP';
  static constexpr PaneIDT kPages = 'MuPa';
  static constexpr MessageT msg_NextPage = 'Next';
  static constexpr MessageT msg_PreviousPage = 'Prev';
  static constexpr MessageT msg_FactoryDefaults = 'FaDF';
  // A server layout's user constant.
  static constexpr SInt32 kServerUserCon = 555;
  static constexpr SInt16 kServerLayout = 4050;
  static constexpr SInt16 kDriftdaisServerLayout = 4060;
  // The application's commands: Preferences, the preferences at the update page, the render
  // machine's preferences.
  static constexpr CommandT kPreferencesCommand = 127;
  static constexpr CommandT kPreferencesPageCommand = 4518;
  static constexpr CommandT kRenderMachinePreferencesCommand = 4055;
  // Pixels: the chooser's strip above the pages, the minimum heights of the window.
  static constexpr SInt16 kChooserStripHeight = 50;
  static constexpr SInt16 kMinimumHeight = 100;
  static constexpr SInt16 kHeadsUpDisplayMinimumHeight = 390;

  explicit TPreferenceDialog(LStream* stream);
  // Sends the shared settings to the render machine, remembers the page shown, the kept
  // page's height and the window's place, clears its static, saves the preferences.
  ~TPreferenceDialog() override;

  // The client dialog, made from the edition's layout when there is none and set to the
  // command's first page; null when the layout makes no preferences window. The caller shows
  // it and brings it to the front.
  static TPreferenceDialog* GetClientInstance(long command);
  // The server dialog from the held render-machine preferences (layout 4060 in Driftdais,
  // else 4050), shown at the dialog's place on page 1; null when it cannot be made.
  static TPreferenceDialog* OpenServerInstance();

  // The working list, made on the first call: the render machine's preferences for a server
  // dialog (null when none are held), else a snapshot of the application's preferences. The
  // pages read it while they are made and never write into it.
  TValueList* GetPreferencesValueList();
  bool IsServerDialog() const { return GetUserCon() == kServerUserCon; }

  // Closing: the active sky view's commander becomes the target first.
  void AttemptClose() override;
  // Escape closes the window (Ctrl+W does, through the close command).
  bool HandleKeyPress(const EventRecord& keyEvent) override;
  // Quitting closes the window unless it shows a sheet.
  void CheckQuitStatusForWindow() override;
  // 'PrfP' switches the page; 'Next' and 'Prev' step the chooser round; 'FaDF' asks.
  void ListenToMessage(const TMessage* message) override;

  LControl* GetPageChooser() const;
  LMultiPanelView* GetPages() const;

  // ---- the render machine (dome editions with live transmission only)
  // Sends the list (the caller keeps it) as the render machine's new preferences.
  static void SendThesePrefsToLumenvault(TValueList* preferences);
  // Sends the settings the render machine shares with the controller.
  static void SendIdenticalPrefsToLumenvault();
  // Drops the held render-machine preferences and asks the render machine for its own.
  static void RequestPrefsViaTCP();
  // The render machine's preferences arrived (the dome's document controller, main thread,
  // with the host that sent them): a copy is held for the server dialog when none is held yet
  // and the sender is the render machine of the preferences (10108, 73); anything else is
  // dropped. False when dropped. They are never applied to this machine's preferences.
  static bool ReceivePrefsFromLumenvault(const TValueList& received, ConstStr255Param senderHost);
  // Received or changed render-machine preferences: marks that they were asked for and puts
  // the surface images of the top document's bodies back to their defaults.
  static void ReadLumenvaultPlanetShaderPref(TValueList* preferences);
  // The connection to the render machine was lost: the next message asks again.
  static void ForgetLumenvaultPlanetShaderPref();

  // Which page a command opens, and the page whose height is remembered (0: none), for the
  // edition running.
  static SInt16 FirstPageForCommand(long command);
  static UInt16 GetRememberedPage();
  // Whether a page is the heads-up display plug-in's settings view; the plug-ins install it
  // (none: no page is).
  static bool (*sIsHeadsUpDisplayPage)(const LView* page);

  static TPreferenceDialog* sClientInstance;
  static TPreferenceDialog* sServerInstance;
  static SInt16 sLastMenuItem;
  static TValueList* sServerPrefs;  // owned while held
  static bool* sLumenvaultUsingPlanetShader;

 protected:
  void FinishCreateSelf() override;
  // Shows the page that the chooser's value names, the window following its size.
  void SwitchPage(SInt32 page);
  void AskFactoryDefaults();

  TValueList* fWorkingList = nullptr;  // owned
};
