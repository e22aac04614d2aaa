#pragma once
// A variant of the render machine without the spherical screen.

#include "app/TLumenvaultProduct.h"

class TLumendaisProduct : public TLumenvaultProduct {
 public:
  TLumendaisProduct();
  ~TLumendaisProduct() override;

  // ---- menu bar and sky-window set-up
  void FinishAddSkyWindow(LWindow* window, LWindow* lwindow, TScene* scene) override;

  char GetProductChar() const override;
  SInt16 GetVersionsStringID() const override;
  SInt16 GetAboutBoxID() const override;
  SInt16 GetPrefsDialogID() const override;
  // Its own sky window with the time controls; the render machines keep the bare one.
  bool GetSceneAndControllerIDs(SInt16& sceneID, SInt16& controllerID) const override;
  bool AllowContinentOutlines() const override;
  bool HasHorizonEditing() const override;
  bool HasMaxZoomOut() const override;
  bool HasHRDiagram() const override;
  bool HasImageEditor() const override;
  bool HasConjunctionSearcher() const override;
  bool WantsAutoApplicationUpdates() const override;
  bool HasSphericalScreen() const override;
  bool GetIsSceneSquare() const override;

  // Factory defaults: this edition's changes to the general factory values.
  void DoFactoryDefaults(TPreferences& prefs) const override;
  // The changes that the dais editions make after their base edition's list.
  static void DoDaisFactoryDefaults(TPreferences& prefs);
};
