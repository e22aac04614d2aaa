#pragma once
// The desktop edition with the basic feature set and dates from Julian date 0 to 5373484.5.

#include "foundation/system/TProduct.h"

class TAmberlineProduct : public TProduct {
 public:
  TAmberlineProduct();
  ~TAmberlineProduct() override;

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
  bool IncludeSelectionCheckboxes() const override;
  bool HasLocationMarkersUI() const override;
  bool AllowFOVIndicators() const override;
  bool AllowPlanetOrbits() const override;
};
