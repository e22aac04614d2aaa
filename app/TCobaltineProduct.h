/*
 * Declares an edition as a set of overrides of TProduct, through which the rest of the program can
 * ask for resource numbers, limits and features without knowing the edition. The set-up methods
 * act on the menu bar and the windows they are given, while the queries are const and return fixed
 * values. The class adds no data members of its own.
 */
#pragma once
// The desktop edition with the advanced feature set, the all-sky image and the Glimmerfeed menu.

#include "foundation/system/TProduct.h"

// Derives straight from TProduct and not from TCobaltProduct, so a change made in that class does
// not reach this one and has to be repeated here.
class TCobaltineProduct : public TProduct {
 public:
  TCobaltineProduct();
  ~TCobaltineProduct() override;

  // ---- menu bar and sky-window set-up
  void InstallMenuBar() override;
  // The definition leaves lwindow unused: only window and scene are passed on.
  void FinishAddSkyWindow(LWindow* window, LWindow* lwindow, TScene* scene) override;
  // Asks for kAllPanels explicitly.
  void AddPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander) override;

  char GetProductChar() const override;
  SInt16 GetVersionsStringID() const override;
  SInt16 GetAboutBoxID() const override;
  SInt16 GetPrefsDialogID() const override;
  SInt16 GetLocationDialogID() const override;
  // Fills in both numbers and returns false, because the controller belongs to the sky window.
  bool GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const override;
  double GetMinJulianDate() const override;
  double GetMaxJulianDate() const override;
  double GetMaxElevation() const override;
  SInt16 GetHorizonSettingsID() const override;
  SInt16 GetLocationMarkersDialogID() const override;
  SInt32 GetAstronomyKnowledgeLevel() const override;
  bool AllowJulianDaySetting() const override;
  bool AllowDeltaTSetting() const override;
  bool AllowCustomDatabases() const override;
  bool AllowTimeSynching() const override;
  bool AllowSelectionListInContextPopup() const override;
  bool IncludeSelectionCheckboxes() const override;
  bool HasCobaltFeatures() const override;
  bool AllowCreateQuickTimeVRs() const override;
  bool HasEphemerisGenerator() const override;
  bool HasLocationMarkersUI() const override;
  bool AllowLogEntries() const override;
  bool AllowFOVIndicators() const override;
  bool AllowPlanetPaths() const override;
  bool AllowPlanetOrbits() const override;
  bool AllowIndividualPlanetLabels() const override;
  bool AllowAllSkyImage() const override;
  bool AllowHourAngleDrawing() const override;
  bool HasHorizonToggling() const override;
  bool HasHorizonEditing() const override;
  bool HasMaxZoomOut() const override;
  bool HasHRDiagram() const override;
  bool HasImageEditor() const override;
  bool HasConjunctionSearcher() const override;
  bool HasThemes() const override;

  // Factory defaults: this edition's changes to the general factory values.
  void DoFactoryDefaults(TPreferences& prefs) const override;
};
