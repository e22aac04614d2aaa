#pragma once
// The restricted desktop edition: one window, dates from Julian date 0 to 2816788.5 and a
// 2-degree smallest field of view.

#include "foundation/system/TProduct.h"

class TTessaryProduct : public TProduct {
 public:
  TTessaryProduct();
  ~TTessaryProduct() override;

  // ---- menu bar and sky-window set-up
  void InstallMenuBar() override;
  void FinishAddSkyWindow(LWindow* window, LWindow* lwindow, TScene* scene) override;
  void AddPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander) override;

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
  SInt16 GetEventsViewID() const override;
  SInt32 GetMaxNumberOfWindows() const override;
  bool AllowCustomDatabases() const override;
  bool AllowPrintFullSky() const override;
  bool AllowAngularSeparation() const override;
  bool HasDistanceSpheresUI() const override;
  bool AllowViewingFromPlanets() const override;
  bool AllowFixedLocations() const override;
  double GetMinFOV(unsigned char flag) const override;  // 2 degrees, whatever the flag

  // Factory defaults: this edition's changes to the general factory values.
  void DoFactoryDefaults(TPreferences& prefs) const override;
};
