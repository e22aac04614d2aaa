#pragma once
// What the preferences window and its questions need of the application shell above them:
// the application's preferences (written into a working list, saved to their files, reset
// to the factory state), the dialog's saved place (10071, 10) and remembered page height
// (10108, 60), quitting, the star layer's downloaded files, and the dome network that carries
// preferences to and from a render machine; for the pages, reading a change list, one
// preference's current value, night viewing, commands, the web browser, the sky views, the
// plug-ins, the 3D models and the theme. The shell installs its own at start-up; the
// defaults stand for a program without an application object (tests, tools): they keep the
// place, the height and the theme in memory, reach the sky views directly and do nothing
// else.

#include "framework/WindowPosition.h"
#include "platform/MacTypes.h"

class LCommander;
class LStr255;
class TValueList;

// One message of the dome network to the render machine: its host and port, the port on
// which the controller hears the answer, and the lists of its first and third sections (the
// second is never used here). Lists are the caller's.
struct TDomeMessage {
  const unsigned char* host = nullptr;  // Pascal string, Mac Roman
  SInt32 port = 0;
  SInt32 replyPort = 0;
  const TValueList* first = nullptr;
  const TValueList* third = nullptr;
};

class TPreferencesDialogServices {
 public:
  virtual ~TPreferencesDialogServices();

  // ---- the application's preferences
  // Every preference of the application into the list (TXApplication::WritePrefsToValueList).
  virtual void WritePrefsToValueList(TValueList& list);
  // Writes the preference files through the application's safe save. Default: nothing.
  virtual void SavePreferences();
  // The saved place of the preferences dialog, shared with the options dialog.
  virtual WindowPosition& GetDialogPosition();
  // The remembered height of the page whose height is kept, pixels.
  virtual SInt16 GetRememberedPageHeight();
  virtual void SetRememberedPageHeight(SInt16 height);
  // The commander above the preferences windows (the application). Default: the top commander.
  virtual LCommander* GetApplicationCommander();

  // ---- factory defaults, in the order the answer runs them
  // The internet connection's preferences, when the program has the connection object.
  virtual void ResetInternetPreferences();
  // Every preference of the application back to the factory state, with the option files
  // when resetFiles is set (TXApplication::FactoryDefaultPrefs).
  virtual void FactoryDefaultPrefs(bool resetFiles);
  // The planets' colours back to their factory values.
  virtual void ResetPlanetColours();

  // ---- the other answers
  // The application quits, asking to save changed documents.
  virtual void QuitAskingToSave();
  // The star layer handler's downloaded catalogue files that may be fetched again.
  virtual void DeletePurgeableStarFiles();

  // ---- the dome
  // The render machine's host (10108, 73), Mac Roman.
  virtual void GetRenderMachineHost(LStr255& host);
  // The active sky view's controller port, 0 without one.
  virtual SInt32 GetControllerPort();
  // The controller's default gaze, degrees (10070, 4) and (10070, 39).
  virtual double GetDefaultAzimuth();
  virtual double GetDefaultAltitude();
  // Hands one message to the dome network's sender. Default: nothing (no dome network).
  virtual void SendDomeMessage(const TDomeMessage& message);
  // A command list through the active sky view's document, which adds host and ports.
  // Default: nothing.
  virtual void SendCommandsThroughDocument(const TValueList& commands);
  // The shared settings that other subsystems keep, in this order: the distant light-
  // pollution sources, the field-of-view indicators, the home location, the heads-up display's
  // render-machine settings. Default: nothing.
  virtual void WriteSharedRenderMachineSettings(TValueList& list);
  // The surface images of every body of the top document's situation back to their
  // defaults. Default: nothing.
  virtual void ResetPlanetSurfacesToDefault();

  // ---- the preference pages
  // Hands a change list to every holder of preferences (TXApplication::ReadPrefsFromValueList).
  virtual void ReadPrefsFromValueList(TValueList& list);
  // The application's current value of one preference, as the stored text; false when the
  // application has none.
  virtual bool GetApplicationPreference(SInt16 list, SInt16 index, LStr255& value);
  // Sets the application's own copy of one preference, without anything else the reading of
  // a list does (night viewing, the frame rates).
  virtual void SetApplicationPreference(SInt16 list, SInt16 index, const LStr255& value);
  virtual bool IsNightViewing();
  // Commands of the application: 6125 movie compression settings, 8054 check for data
  // updates.
  virtual void ObeyApplicationCommand(SInt32 command);
  // Opens a web address (already filled in and checked). Nothing happens without the
  // internet connection object.
  virtual void OpenURL(const LStr255& url);
  // The sky views: invalidate (false) or draw at once (true) every one; every sky view
  // recomputes its frame rate from the preferences.
  virtual void RefreshAllScenes(bool now);
  virtual void RecomputeFrameRates();
  // The window of the top document (the front sky window), invalidated; nothing without one.
  virtual void RefreshTopDocumentWindow();
  // Plug-ins: the enclosure plug-in (its switches) and the plug-in manager (its colour).
  virtual bool HasEnclosurePlugin();
  virtual bool HasPluginManager();
  // Every loaded 3D model removed (the factory made first when there is none).
  virtual void RemoveAll3DModels();
  // The current theme (the theme manager): whether it overrides the window background, and
  // its three colours.
  enum EThemeColour { kOverrideBackground = 0, kFont = 1, kGroupFont = 2 };
  virtual bool OverrideBackground();
  virtual void SetOverrideBackground(bool on);
  virtual void GetThemeColour(EThemeColour which, RGBColor& colour);
  virtual void SetThemeColour(EThemeColour which, const RGBColor& colour);

  static void Set(TPreferencesDialogServices* services);  // not owned; null restores the defaults
  static TPreferencesDialogServices& Get();

 private:
  WindowPosition fPosition;
  SInt16 fPageHeight = 0;
};
