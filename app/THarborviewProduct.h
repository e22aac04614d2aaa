#pragma once
// The unattended display edition, with its own scene keys and mouse tools.

#include "foundation/system/TProduct.h"

class THarborviewProduct : public TProduct {
 public:
  THarborviewProduct();
  ~THarborviewProduct() override;

  // ---- menu bar and sky-window set-up
  void InstallMenuBar() override;
  void FinishAddSkyWindow(LWindow* window, LWindow* lwindow, TScene* scene) override;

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
  SInt32 GetMaxNumberOfWindows() const override;
  SInt32 GetAstronomyKnowledgeLevel() const override;
  bool AllowJulianDaySetting() const override;
  bool AllowCustomDatabases() const override;
  bool AllowTimeSynching() const override;
  bool AllowSelectionListInContextPopup() const override;
  bool IncludeSelectionCheckboxes() const override;
  bool AllowAngularSeparation() const override;
  bool HasCobaltFeatures() const override;
  bool AllowFOVIndicators() const override;
  bool AllowPlanetOrbits() const override;
  bool AllowIndividualPlanetLabels() const override;
  bool HasHorizonToggling() const override;
  bool HasMaxZoomOut() const override;
  bool HasHRDiagram() const override;
  // Tools 1, 4, 5, 6, 7, 10 and 11 become tool 0.
  SInt16 FilterTools(SInt16 tool) const override;

  // Factory defaults: this edition's changes to the general factory values.
  void DoFactoryDefaults(TPreferences& prefs) const override;
  // ---- scene keys: the edition's own keys in front of the standard table
  bool HandleSceneKeys(TScene* scene, const EventRecord& event) const override;
};
