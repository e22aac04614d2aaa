#pragma once
// The render machine of a dome installation, controlled over TCP by the dome controller.

#include "foundation/system/TProduct.h"

class TLumenvaultProduct : public TProduct {
 public:
  TLumenvaultProduct();
  ~TLumenvaultProduct() override;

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
  SInt32 GetMoviePlayerType() const override;
  SInt32 GetAstronomyKnowledgeLevel() const override;
  bool GetIsADomeProduct() const override;
  bool GetIsLumenvault() const override;
  bool AllowCustomDatabases() const override;
  bool AllowSelectionListInContextPopup() const override;
  bool IncludeSelectionCheckboxes() const override;
  bool HasCobaltFeatures() const override;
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
  bool AskForHomeLocationOnStartup() const override;
  bool UsesTCPControl() const override;
  bool UsesSpecificFrameRate() const override;
  // The render-server port preference (1 without an application object).
  SInt32 GetRemoteServerPortNumber() const override;
  // The dome-screen preference at the time of the call.
  bool HasSphericalScreen() const override;
  bool GetIsSceneSquare() const override;

  // Factory defaults: this edition's changes to the general factory values.
  void DoFactoryDefaults(TPreferences& prefs) const override;
};
