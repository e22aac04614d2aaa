#pragma once
// The edition profile: one object, fixed when the program starts, that answers every
// question whose answer differs between editions (resource ids, feature switches, the date
// range, the role in a dome installation, version and SKU strings, interface colours).
//
// The application shell installs the running edition's profile (a subclass) with
// SetProduct; until then a plain profile stands in: no edition letter, the full date range
// and the base answers below. The behaviours that need windows, panels or the preferences
// record (menu bars, side panels, sky-window set-up, factory defaults, scene keys) belong
// to the editions themselves.
//
// Preferences that some answers follow (server ports, the spherical screen, live
// transmission) are read from the application object (gXApplication) at the time of the
// call.
//
// The system services ask the profile without any string, file or value-list code, so the
// answers that need them are defined beside that code: the texts in
// foundation/strings/TProductText.cpp, the data-presence checks in
// foundation/files/TProductData.cpp, the variations file and the stored value in
// foundation/valuelists/TProductVariations.cpp.

#include "platform/MacTypes.h"

class LCommander;
class LStr255;
class TPreferences;  // the application's preferences record, filled in by the editions
class LWindow;
class TScene;
class TSceneTabs;
class TValueList;
struct EventRecord;

class TProduct {
 public:
  explicit TProduct(unsigned char isESD = true);
  // Clears the installed profile when it is this one.
  virtual ~TProduct();

  TProduct(const TProduct&) = delete;
  TProduct& operator=(const TProduct&) = delete;

  // The running program's profile. With create set and none installed yet, the plain
  // profile is made; with create clear nothing is made and the answer may be null.
  static TProduct* GetProduct(unsigned char create);
  // Installs (and takes ownership of) the profile, deleting the one before; null removes it.
  static void SetProduct(TProduct* product);

  // ---- the variations file of the data folder (SKU variation and product name)
  void ReadVariationsFromValueList();

  unsigned char IsESD() const { return fIsESD; }
  void GetSKUVariationString(LStr255& out) const;
  // fProductName when set, else item 5 of the version strings.
  virtual void GetProductName(LStr255& out) const;
  static constexpr SInt32 kVersionNumber = 643;
  SInt32 GetVersionNumber() const { return kVersionNumber; }
  // Edition letter, "6", "43" (full) or "xx", "e" or "c", "-", the language code and the
  // platform code.
  virtual void GetSKUString(LStr255& out, unsigned char full) const;
  // Item 1 of the version strings followed by the full SKU string.
  virtual void GetVersionString(LStr255& out) const;
  // The template of string (5020, 2) with its placeholders "@1" .. "@7" filled in.
  void GetPrettyVersionString(LStr255& out) const;
  // Window titles from item 7 of the version strings, whose "*" stands for the window's name.
  void MakeWindowName(const LStr255& baseName, LStr255& out) const;
  void PrettyNameFromWindowName(const LStr255& windowName, LStr255& out) const;
  // Replaces the first "@CV" by the product name, then the first "@V" by the version string.
  virtual void ReplaceStandardArguments(LStr255& text) const;

  // ---- data-presence checks (never failing; false without a data folder)
  bool HasAllSkyImageData() const;
  bool HasGlimmerfeedImages() const;
  bool HasEventsData() const;
  bool HasCalendarsData() const;
  bool HasDefaultFOVData() const;
  // The all-sky image layer answers whether its images are present; until it installs its
  // check, there are none.
  using DataCheck = bool (*)();
  static void SetAllSkyImageDataCheck(DataCheck check);

  // ---- stored across runs in the preferences
  virtual void ReadFromValueList(const TValueList& list);
  virtual void WriteToValueList(TValueList& list) const;
  SInt32 GetStoredValue() const { return fStoredValue; }

  // ---- version strings (items of the list GetVersionsStringID names)
  virtual SInt16 GetVersionsStringID() const;
  virtual void GetVersionStringBase(LStr255& out) const;
  virtual void GetFolderName(LStr255& out) const;
  virtual void GetCDName(LStr255& out) const;
  virtual void GetDataFolderName(LStr255& out) const;
  virtual void GetStartFileString(LStr255& out) const;

  // ---- identity, dates and resource ids (32767: none)
  // Resource ids of the sky window and its controller; true when the controller is a
  // window of its own.
  virtual bool GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const;
  virtual char GetProductChar() const;      // the edition letter; 0 for the plain profile
  virtual double GetMinJulianDate() const;  // earliest Julian date (UT) of the time model
  virtual double GetMaxJulianDate() const;  // latest Julian date (UT)
  virtual SInt16 GetAboutBoxID() const { return 32767; }
  virtual SInt16 GetPrefsDialogID() const { return 32767; }
  virtual SInt16 GetLocationDialogID() const { return 32767; }
  virtual SInt16 GetPlanetSettingsID() const { return 1103; }
  virtual SInt16 GetAllSkySettingsID() const { return 1102; }
  virtual SInt16 GetContinentOutlinesSettingsID() const { return 1106; }
  virtual SInt16 GetAsteroidSettingsID() const { return 1104; }
  virtual SInt16 GetSpaceMissionSettingsID() const { return 1111; }
  virtual SInt16 GetSatelliteSettingsID() const { return 1105; }
  virtual SInt16 GetHorizonSettingsID() const { return 1115; }
  virtual SInt16 GetBackgroundSettingsID() const { return 1117; }
  virtual SInt16 GetAmbientAudioSettingsID() const { return 1142; }
  virtual SInt16 Get3dSettingsID() const { return 1128; }
  virtual SInt16 GetCometSettingsID() const { return 1100; }
  virtual SInt16 GetStarSettingsID() const { return 1108; }
  virtual SInt16 GetLocalSettingsID() const { return 1118; }
  virtual SInt16 GetEquatorialSettingsID() const { return 1119; }
  virtual SInt16 GetEclipticSettingsID() const { return 1120; }
  virtual SInt16 GetGalacticSettingsID() const { return 1121; }
  virtual SInt16 GetExtragalacticSettingsID() const { return 1124; }
  virtual SInt16 GetLocationMarkersDialogID() const { return 937; }
  virtual SInt16 GetPanoramaSettingsID() const { return 1107; }
  virtual SInt16 GetImageSettingsID() const { return 1101; }
  virtual SInt16 GetConstellationSettingsID() const { return 1140; }
  virtual SInt16 GetOnscreenInfoSettingsID() const { return 1130; }
  virtual SInt16 GetMoonPhaseEventsSettingsID() const { return 952; }
  virtual SInt16 GetPlanetaryMoonEventsSettingsID() const { return 953; }
  virtual SInt16 GetEcpliseEventsSettingsID() const { return 954; }
  virtual SInt16 GetMeteorShowerEventsSettingsID() const { return 955; }
  virtual SInt16 GetAppulseEventsSettingsID() const { return 958; }
  virtual SInt16 GetPlanetaryEventsSettingsID() const { return 956; }
  virtual SInt16 GetEventsViewID() const { return 951; }
  virtual SInt16 GetOrbitEditorID() const { return 2300; }
  virtual SInt16 GetCometEditorID() const { return 2302; }
  virtual SInt16 GetAsteroidEditorID() const { return 2303; }
  virtual SInt16 GetAMSATEditorID() const { return 2304; }
  virtual SInt16 GetNASAEditorID() const { return 2305; }
  virtual SInt16 icon_Checked() const { return 2314; }
  virtual SInt16 icon_Unchecked() const { return 2315; }
  virtual SInt16 Txtr_Buttons() const { return 260; }

  // ---- role in a dome installation
  // The TCP port of the other side of the dome network: the preference remoteServerPort
  // (0 without an application object).
  virtual SInt32 GetRemoteServerPortNumber() const;
  virtual bool GetIsADomeProduct() const { return false; }
  virtual bool GetIsLumenvault() const { return false; }         // a render machine
  virtual bool GetIsADriftmarkProduct() const { return false; }  // a dome controller
  virtual bool GetIsADriftletProduct() const { return false; }   // a smaller dome controller
  virtual bool GetIsSceneSquare() const { return false; }
  virtual bool HasSphericalScreen() const { return false; }  // dome (fisheye) drawing
  virtual bool UsesTCPControl() const { return false; }
  virtual bool UsesSpecificFrameRate() const { return false; }
  // Changes sent at once to the render machines of a dome.
  virtual bool TransmitLiveExecute() const { return false; }

  // ---- limits and layout figures
  virtual SInt16 GetLCDDigitsTop() const { return 5; }  // pixels
  virtual SInt16 GetLCDTextTop() const { return 10; }   // pixels
  virtual SInt32 GetMaxNumberOfWindows() const { return 10; }
  // The zoom slider's lower limit, radians: 0.1 degree with the flag, else 3 arcseconds.
  virtual double GetMinFOV(unsigned char flag) const;
  virtual double GetMaxElevation() const { return 4.730264840843531e19; }  // metres
  virtual double Get3DGalaxyDataTurnOnDistance() const { return 80.0; }
  virtual double Get3DGalaxyDataFullBrightnessDistance() const { return 300.0; }
  virtual SInt32 GetMoviePlayerType() const { return 3; }
  virtual SInt32 GetAstronomyKnowledgeLevel() const { return 10; }
  // The mouse tool after the modifier keys (tools numbered as the tool selection is).
  virtual SInt16 FilterTools(SInt16 tool) const { return tool; }

  // ---- interface colours (16-bit components)
  virtual void Colour_BlankAreas(RGBColor& out) const;
  virtual void Colour_BackgroundOn(RGBColor& out) const;
  virtual void Colour_BackgroundOff(RGBColor& out) const;
  virtual void Colour_BackgroundSelected(RGBColor& out) const;
  virtual void Colour_Category(RGBColor& out) const;
  virtual void Colour_TabTextDefault(RGBColor& out) const;
  virtual void Colour_TextCategory(RGBColor& out) const;
  virtual void Colour_TextOn(RGBColor& out) const;
  virtual void Colour_TextOff(RGBColor& out) const;
  virtual void Colour_TextDisabled(RGBColor& out) const;
  virtual void Colour_TextSelected(RGBColor& out) const;
  virtual void Colour_HierLines(RGBColor& out) const;
  virtual void Colour_LCDUIText(RGBColor& out) const;
  virtual void Colour_LCDUITextSelected(RGBColor& out) const;
  virtual void Colour_LCDUITextNightVision(RGBColor& out) const;
  virtual void Colour_LCDUITextSelectedNightVision(RGBColor& out) const;

  // ---- feature switches
  virtual bool AllowJulianDaySetting() const { return false; }
  virtual bool AllowDeltaTSetting() const { return false; }
  virtual bool AllowCustomDatabases() const { return false; }
  virtual bool AllowTimeSynching() const { return false; }
  virtual bool PanToNewLocksFromContextualPopup() const { return true; }
  virtual bool RotateAboutLockedObjects() const { return true; }
  virtual bool AllowFOVChanges() const { return true; }
  virtual bool AllowPrintFullSky() const { return true; }
  virtual bool AllowSelectionListInContextPopup() const { return false; }
  virtual bool IncludeSelectionCheckboxes() const { return false; }
  virtual bool AllowAngularSeparation() const { return true; }
  virtual bool HasConstellationPanel() const { return true; }
  virtual bool HasCobaltFeatures() const { return false; }  // the advanced feature set
  virtual bool AllowCreateQuickTimeVRs() const { return false; }
  virtual bool HasEphemerisGenerator() const { return false; }
  virtual bool HasLocationMarkersUI() const { return false; }
  virtual bool HasDistanceSpheresUI() const { return true; }
  virtual bool AllowCalendarUI() const { return true; }
  // The calendar panel of the sky windows: enabled once the calendars are loaded, through the
  // enabler the calendar views install (null: there are none).
  void EnableCalendarPanel() const {
    if (sCalendarPanelEnabler != nullptr) sCalendarPanelEnabler();
  }
  static inline void (*sCalendarPanelEnabler)() = nullptr;
  virtual bool HasSurfaceFeatureOutlinesUI() const { return true; }
  virtual bool AllowLogEntries() const { return false; }
  virtual bool AllowFOVIndicators() const { return false; }
  virtual bool AllowPlanetPaths() const { return false; }
  virtual bool AllowPlanetOrbits() const { return false; }
  virtual bool AllowIndividualPlanetLabels() const { return false; }
  virtual bool AllowAllSkyImage() const { return false; }
  virtual bool AllowContinentOutlines() const { return false; }
  virtual bool AllowSpaceMissions() const { return true; }
  virtual bool Allow3DShadowCones() const { return false; }
  virtual bool Allow3DParticleGalaxies() const { return true; }
  virtual bool AllowHourAngleDrawing() const { return false; }
  virtual bool AllowViewingFromPlanets() const { return true; }
  virtual bool AllowBookmarks() const { return false; }
  virtual bool AllowFixedLocations() const { return true; }
  virtual bool HasHorizonToggling() const { return false; }
  virtual bool HasHorizonEditing() const { return false; }
  virtual bool HasMaxZoomOut() const { return false; }
  virtual bool HasHRDiagram() const { return false; }
  virtual bool HasImageEditor() const { return false; }
  virtual bool HasConjunctionSearcher() const { return false; }
  virtual bool AutoUpdateFilesFirstTime() const { return true; }
  virtual bool WantsAutoApplicationUpdates() const { return true; }
  virtual bool AskForHomeLocationOnStartup() const { return true; }
  virtual bool HasSingleTool() const { return false; }
  virtual bool HasThemes() const { return false; }

  // ---- factory defaults: after the general factory values of the preferences record, each
  // edition changes some of them (in its list's order, after the list of the edition it
  // builds on). The plain profile changes nothing.
  virtual void DoFactoryDefaults(TPreferences& prefs) const { (void)prefs; }
  // ---- the frame of the user interface: the menu bar, the side panels and the sky window's
  // set-up. The plain profile has no menu bar and adds nothing; the editions (app/) put up
  // their own. The document calls AddPanels and then FinishAddSkyWindow for each new sky
  // window (tabs null while the window has no side-panel tab view), and SaveUserPrefs when it
  // goes.
  virtual void InstallMenuBar() {}
  virtual void AddPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander);
  virtual void FinishAddSkyWindow(LWindow* window, LWindow* lwindow, TScene* scene);
  virtual bool IsUIVisible(LWindow* window) const;
  virtual void ShowHideUserInterface(LWindow* window);
  virtual void SaveUserPrefs(TScene* scene);
  // Whether the variations file named the product (the About item then takes the name).
  bool HasVariationsProductName() const { return fProductName[0] > 0; }
  // ---- scene keys: plain keys typed into a sky view
  // The key-down record carries the character in bits 0-7 of its message and the key code in
  // bits 8-15. True when the key was consumed; false lets the chain of command see it. The
  // base answer is the standard key table that the sky view installs
  // (SetStandardSceneKeys); editions that put keys of their own in front of it fall back on
  // this answer. Without a table no key is consumed.
  virtual bool HandleSceneKeys(TScene* scene, const EventRecord& event) const;
  using SceneKeyTable = bool (*)(TScene* scene, const EventRecord& event);
  static void SetStandardSceneKeys(SceneKeyTable table);
  static SceneKeyTable GetStandardSceneKeys();

  // ---- menu tracking: while set, periodicals not marked to run during interaction wait
  virtual bool GetUserInteractionOccuring() const;
  virtual void SetUserInteractionOccuring(unsigned char occurring);

 protected:
  // An item of the edition's version strings (empty when missing).
  LStr255 VersionItem(SInt16 index) const;

  SInt32 fStoredValue = 1;      // kept across runs under (10108, 41); not interpreted
  unsigned char fIsESD = true;  // download distribution ("e"), else boxed ("c")
  Str255 fSKUVariation = {};    // from the variations file (Pascal string)
  Str255 fProductName = {};     // from the variations file; empty: version strings item 5
  bool fUserInteractionOccuring = false;
};
