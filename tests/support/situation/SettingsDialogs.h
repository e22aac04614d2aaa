#pragma once
// For the tests of option sets' settings dialogs: the shipped layouts' classes registered,
// windows kept off the window system, one scene that shows the test's situation and counts
// its redraws, the settings dialog found after it opened, and a pane of it by identifier.
// Drive a pane as the user would: SetValue on a control (from the other state, so that it
// broadcasts), SetSwatchColor on a swatch, a slider's value then its broadcast.

#include "document/TDocumentSceneServices.h"
#include "render/LPane.h"
#include "render/LView.h"

class LControl;
class TOptionsDialog;
class TSituation;

namespace settingsdialogs {

class CountingScenes : public TDocumentSceneServices {
 public:
  TScene* GetSceneOfSituation(TSituation* situation) override;
  void RefreshSceneFrame(TScene* scene) override;
  TSituation* fShown = nullptr;
  int fRedraws = 0;
};

// Registers the layouts' classes, keeps windows off the window system and installs the
// scenes; Finish deletes every window and takes the scenes down again.
void Start(CountingScenes& scenes, TSituation* situation);
void Finish();

// The last options dialog among the windows, or none.
TOptionsDialog* OpenDialog();

// Sets a control to the value, from another value first so that the control broadcasts.
void Click(LControl* control, SInt32 value);

template <typename T>
T* Pane(LView* view, PaneIDT id) {
  return view != nullptr ? dynamic_cast<T*>(view->FindPaneByID(id)) : nullptr;
}

bool Same(const RGBColor& a, const RGBColor& b);

}  // namespace settingsdialogs
