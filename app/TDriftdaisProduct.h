#pragma once
// A variant of the smaller dome controller without the spherical screen.

#include "app/TDriftletProduct.h"

class TDriftdaisProduct : public TDriftletProduct {
 public:
  TDriftdaisProduct();
  ~TDriftdaisProduct() override;

  // ---- menu bar and sky-window set-up
  void InstallMenuBar() override;
  void FinishAddSkyWindow(LWindow* window, LWindow* lwindow, TScene* scene) override;

  char GetProductChar() const override;
  SInt16 GetVersionsStringID() const override;
  SInt16 GetAboutBoxID() const override;
  SInt16 GetPrefsDialogID() const override;
  SInt16 GetOnscreenInfoSettingsID() const override;
  bool AllowFOVIndicators() const override;
  bool AllowAllSkyImage() const override;
  bool HasMaxZoomOut() const override;
  bool HasSphericalScreen() const override;

  // Factory defaults: this edition's changes to the general factory values.
  void DoFactoryDefaults(TPreferences& prefs) const override;
};
