#pragma once
// The dome controller: drives the render machines, with a side-panel divider and its own
// scene keys.

#include "foundation/system/TProduct.h"

class TDriftmarkProduct : public TProduct {
 public:
  TDriftmarkProduct();
  ~TDriftmarkProduct() override;

  // ---- menu bar and sky-window set-up
  void InstallMenuBar() override;
  void FinishAddSkyWindow(LWindow* window, LWindow* lwindow, TScene* scene) override;
  // Whether the panel area 'Pan1' is shown (true without one).
  bool IsUIVisible(LWindow* window) const override;
  // Hides the panel areas (their sizes kept in the preferences, their dividers collapsed and
  // disabled) or brings them back at the sizes they had; only with all four dividers.
  void ShowHideUserInterface(LWindow* window) override;
  // The popups' choices and the panel areas' sizes into the preferences record.
  void SaveUserPrefs(TScene* scene) override;

  char GetProductChar() const override;
  SInt16 GetVersionsStringID() const override;
  SInt16 GetAboutBoxID() const override;
  SInt16 GetPrefsDialogID() const override;
  SInt16 GetLocationDialogID() const override;
  bool GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const override;
  double GetMinJulianDate() const override;
  double GetMaxJulianDate() const override;
  double GetMaxElevation() const override;
  SInt16 GetHorizonSettingsID() const override;
  SInt16 GetLocationMarkersDialogID() const override;
  SInt16 GetOnscreenInfoSettingsID() const override;
  SInt32 GetMaxNumberOfWindows() const override;
  SInt16 GetLCDDigitsTop() const override;
  SInt16 GetLCDTextTop() const override;
  SInt32 GetMoviePlayerType() const override;
  SInt32 GetAstronomyKnowledgeLevel() const override;
  bool GetIsADomeProduct() const override;
  bool GetIsADriftmarkProduct() const override;
  bool AllowCustomDatabases() const override;
  bool AllowSelectionListInContextPopup() const override;
  bool IncludeSelectionCheckboxes() const override;
  bool HasCobaltFeatures() const override;
  bool AllowCreateQuickTimeVRs() const override;
  bool HasLocationMarkersUI() const override;
  bool AllowFOVIndicators() const override;
  bool AllowPlanetPaths() const override;
  bool AllowPlanetOrbits() const override;
  bool AllowIndividualPlanetLabels() const override;
  bool AllowAllSkyImage() const override;
  bool AllowContinentOutlines() const override;
  bool AllowHourAngleDrawing() const override;
  bool HasHorizonToggling() const override;
  bool HasHorizonEditing() const override;
  bool HasMaxZoomOut() const override;
  bool HasHRDiagram() const override;
  bool HasImageEditor() const override;
  bool HasConjunctionSearcher() const override;
  bool WantsAutoApplicationUpdates() const override;
  bool UsesTCPControl() const override;
  bool HasThemes() const override;
  // The dome-screen preference at the time of the call.
  bool HasSphericalScreen() const override;
  bool GetIsSceneSquare() const override;
  // The application's live-transmission switch (false without an application object).
  bool TransmitLiveExecute() const override;
  // Tools 6, 7 and 10 become tool 2.
  SInt16 FilterTools(SInt16 tool) const override;

  // Factory defaults: this edition's changes to the general factory values.
  void DoFactoryDefaults(TPreferences& prefs) const override;
  // ---- scene keys: the edition's own keys in front of the standard table
  bool HandleSceneKeys(TScene* scene, const EventRecord& event) const override;
};
