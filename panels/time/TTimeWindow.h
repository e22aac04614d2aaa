#pragma once
// The floating time window (class 'FloT', layout 3076): time controls for the front sky
// window. It floats above the sky windows and hides while the program is in the background
// (its layout's attributes). It hands its scene to the scene-bound panes placed directly in
// it, keeps the check box 'Sync' in step with the synchronisation of all sky windows (the
// master time's 10115), opens the Julian-date dialog on 'SetJ', and follows the front sky
// window on 10201.

#include "foundation/system/LListener.h"
#include "render/LWindow.h"
#include "scene/TSceneAssociationMixin.h"

class TTimeWindow : public LWindow, public TSceneAssociationMixin, public LListener {
 public:
  static constexpr OSType class_ID = 'FloT';
  static constexpr SInt16 kLayout = 3076;
  static constexpr PaneIDT kSyncCheckBox = 'Sync';
  static constexpr MessageT msg_SetJulianDate = 'SetJ';
  static constexpr MessageT msg_FrontSceneChanged = 10201;
  // The application's command that opens the window.
  static constexpr CommandT kTimeWindowCommand = 7011;

  explicit TTimeWindow(LStream* stream);
  ~TTimeWindow() override;

  // The one time window, made on the first call, bound to the front sky window and shown;
  // null when the layout makes no time window.
  static TTimeWindow* Open(LCommander* superCommander);

  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void ListenToMessage(const TMessage* message) override;
  // Binds the window, then each direct subpane bound to a scene, to the scene.
  void SetScene(TScene* scene) override;

 protected:
  void FinishCreateSelf() override;

 private:
  LView* fContent = nullptr;  // the face the layout's panes were put on (a subpane)
};
