#pragma once
// TGraphDialog: the options sheet of a sky window's graph. Its controls edit the graph's
// preferences, which apply at once; it lists the charted objects, charts the sky window's
// selected object, clears the chart, exports, and zooms and pans the time axis with repeating
// buttons. Cancel puts back the preferences it started with (not the objects, the range or
// the time).

#include <memory>

#include "framework/LDialogBox.h"
#include "scene/TSceneAssociationMixin.h"

class TGraphView;
class TValueList;

class TGraphDialog : public LDialogBox, public TSceneAssociationMixin {
 public:
  static constexpr UInt32 class_ID = 'Cjpa';
  // Its own layout number: 904 is the info panel's layout in this program.
  static constexpr ResIDT kLayoutID = 1904;

  explicit TGraphDialog(LStream* stream);
  ~TGraphDialog() override;

  // Makes the sheet for the scene's graph and shows it; the dialog, or null when it could
  // not be made or the scene has no graph.
  static TGraphDialog* ShowOptionsDialog(TScene* scene);

  void SetScene(TScene* scene) override;
  void SetupControls();
  void EnableDisableControls();
  void ListenToMessage(const TMessage* message) override;

  TGraphView* GetGraphView() const { return fGraphView; }

 private:
  void RefreshGraph();
  void Close();

  TGraphView* fGraphView = nullptr;  // not owned
  std::unique_ptr<TValueList> fSavedPrefs;
};
