#pragma once
// The smaller dome controller.

#include "app/TDriftmarkProduct.h"

class TDriftletProduct : public TDriftmarkProduct {
 public:
  TDriftletProduct();
  ~TDriftletProduct() override;

  // ---- menu bar and sky-window set-up
  void InstallMenuBar() override;
  void FinishAddSkyWindow(LWindow* window, LWindow* lwindow, TScene* scene) override;
  // The find, options, favourites, info, lessons and events tabs, the solar-weather images
  // with their pictures and the field-of-view indicators where the edition allows them; no
  // calendar, planner or telescope.
  void AddPanels(TScene* scene, TSceneTabs* tabs, LCommander* commander) override;
  // The side-panel tab view's, as on the desktop editions (not the dome controller's panel area).
  bool IsUIVisible(LWindow* window) const override;
  void ShowHideUserInterface(LWindow* window) override;

  char GetProductChar() const override;
  SInt16 GetVersionsStringID() const override;
  SInt16 GetPrefsDialogID() const override;
  bool GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const override;
  bool GetIsADriftletProduct() const override;
  bool AllowAngularSeparation() const override;
  bool AllowCreateQuickTimeVRs() const override;
  bool AllowCalendarUI() const override;
  bool AllowFOVIndicators() const override;
  bool HasImageEditor() const override;
  bool WantsAutoApplicationUpdates() const override;

  // Factory defaults: this edition's changes to the general factory values.
  void DoFactoryDefaults(TPreferences& prefs) const override;
  // ---- scene keys: the edition's own keys in front of the standard table
  bool HandleSceneKeys(TScene* scene, const EventRecord& event) const override;
};
