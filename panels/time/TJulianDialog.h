#pragma once
// The Julian-date dialog (class 'JulD', layout 3074): a sheet of a sky window whose field
// 'JulD' shows the scene's date as a Julian date (UT) when it opens; OK sets that date on
// the situation's flowing time as one undoable change, Cancel closes without one. The
// number is read and written with a decimal point whatever the process's locale.

#include "framework/LDialogBox.h"
#include "scene/TSceneAssociationMixin.h"

class TFloatField;
class TSituation;

class TJulianDialog : public LDialogBox, public TSceneAssociationMixin {
 public:
  static constexpr OSType class_ID = 'JulD';
  static constexpr PaneIDT kJulianField = 'JulD';

  explicit TJulianDialog(LStream* stream);
  ~TJulianDialog() override;

  void ListenToMessage(const TMessage* message) override;
  // Binds the dialog to the scene and fills the field; with no scene nothing else happens.
  void SetScene(TScene* scene) override;

  TFloatField* GetJulianField() const { return fJulianField; }

 private:
  TSituation* fSituation = nullptr;     // the bound scene's
  TFloatField* fJulianField = nullptr;  // a pane of the dialog
};
