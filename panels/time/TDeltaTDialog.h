#pragma once
// The delta-T dialog (class 'DelT', layout 3079): how delta T (TT - UT) is found, by the
// Espenak-Meeus polynomials ('nasa', mode 0), the user's value in seconds ('user', mode 1,
// field 'DTSe' inside the group 'disa', enabled only in that mode) or the older piecewise
// fits ('clsc', mode 2). OK stores both preferences at once and without undo, even without
// a scene, and makes the bound scene's time recompute its delta T at once; Cancel leaves
// them as they were.

#include "framework/LDialogBox.h"
#include "scene/TSceneAssociationMixin.h"

class TFloatField;

class TDeltaTDialog : public LDialogBox, public TSceneAssociationMixin {
 public:
  static constexpr OSType class_ID = 'DelT';
  static constexpr PaneIDT kDeltaTField = 'DTSe';
  static constexpr PaneIDT kPolynomialsButton = 'nasa';
  static constexpr PaneIDT kUserButton = 'user';
  static constexpr PaneIDT kPiecewiseButton = 'clsc';
  static constexpr PaneIDT kUserGroup = 'disa';

  explicit TDeltaTDialog(LStream* stream);
  ~TDeltaTDialog() override;

  void ListenToMessage(const TMessage* message) override;
  // Binds the dialog to the scene and fills its controls from the preferences; with no
  // scene nothing else happens.
  void SetScene(TScene* scene) override;

  TFloatField* GetDeltaTField() const { return fDeltaTField; }

 protected:
  void FinishCreateSelf() override;

 private:
  // The field and the buttons from the preferences.
  void LoadControls();
  // 'disa' follows the 'user' button.
  void UpdateUserGroup();
  void StorePreferences();

  TFloatField* fDeltaTField = nullptr;  // a pane of the dialog
};
