#pragma once
// STAND-IN for what the preference pages need of the application shell above them, until the
// preferences window's own services interface takes it over: the application's preference
// record (reading a change list into it, one preference's current value, night viewing), its
// commands, the web browser, the dome network's sender, the theme and the 3D models. The
// shell installs its own (app/TAppPrefPanelServices); the defaults below keep what they set in
// memory, reach the sky views directly and do nothing where the shell is needed.

#include "platform/MacTypes.h"

class LStr255;
class TValueList;

class TPrefPanelServices {
 public:
  virtual ~TPrefPanelServices();

  // ---- The application's preferences
  // Hands a change list to every holder of preferences (TXApplication::ReadPrefsFromValueList).
  virtual void ReadPrefsFromValueList(TValueList& list);
  // Writes every preference of the application into the list (the preferences window's
  // working list).
  virtual void WritePrefsToValueList(TValueList& list);
  // The application's current value of one preference, as the stored text; false when the
  // application has none.
  virtual bool GetApplicationPreference(SInt16 list, SInt16 index, LStr255& value);
  // Sets the application's own copy of one preference, without anything else the reading of
  // a list does (night viewing, the frame rates).
  virtual void SetApplicationPreference(SInt16 list, SInt16 index, const LStr255& value);
  virtual bool IsNightViewing();

  // ---- Commands of the application: 6125 movie compression settings, 8054 check for data
  // updates.
  virtual void ObeyCommand(SInt32 command);

  // ---- The internet connection: opens a web address (already filled in and checked).
  // Nothing happens without the internet connection object.
  virtual void OpenURL(const LStr255& url);

  // ---- The dome network: one message to the render machine. The sections are lists; the
  // second is always none here. Without the network's sender nothing is sent.
  virtual void SendDomeMessage(const LStr255& host, SInt32 port, SInt32 replyPort, TValueList* first,
                               TValueList* third);

  // ---- The sky views: invalidate (false) or draw at once (true) every one; every sky view
  // recomputes its frame rate from the preferences.
  virtual void RefreshAllScenes(bool now);
  virtual void RecomputeFrameRates();
  // The window of the top document (the front sky window), invalidated; nothing without one.
  virtual void RefreshTopDocumentWindow();

  // ---- Plug-ins: the enclosure plug-in (its switches) and the plug-in manager (its colour).
  virtual bool HasEnclosurePlugin();
  virtual bool HasPluginManager();

  // ---- 3D universe: every loaded 3D model removed (the factory made first when there is none).
  virtual void RemoveAll3DModels();

  // ---- The theme: whether it overrides the window background, and its three colours.
  enum EThemeColour { kOverrideBackground = 0, kFont = 1, kGroupFont = 2 };
  virtual bool OverrideBackground();
  virtual void SetOverrideBackground(bool on);
  virtual void GetThemeColour(EThemeColour which, RGBColor& colour);
  virtual void SetThemeColour(EThemeColour which, const RGBColor& colour);

  static void Set(TPrefPanelServices* services);  // not owned; null restores the default
  static TPrefPanelServices& Get();

 private:
  bool fOverrideBackground = false;
  RGBColor fColours[3] = {{65535, 65535, 65535}, {0, 0, 0}, {0, 0, 0}};
};
