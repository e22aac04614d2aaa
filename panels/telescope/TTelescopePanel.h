#pragma once
// TTelescopePanel ('TePa'): the simple telescope side panel of a sky window. It configures and
// connects the telescope plug-in, slews it to the centre of the view, syncs it there and makes
// the view follow it; the plug-in's command-status answers enable and label its controls.
// It holds nothing of its own: the telescope's state lives in the plug-in, the following
// switch in the scene.

#include "foundation/system/LListener.h"
#include "side_panels/TPanel.h"

class TTelescopePanel : public TPanel, public LListener {
 public:
  static constexpr OSType class_ID = 'TePa';
  static constexpr PaneIDT kAdvancedPane = 'Adva', kConfigurePane = 'Conf', kConnectPane = 'Conn',
                           kSlewPane = 'Slew', kFollowPane = 'Foll', kSyncPane = 'Sync';

  explicit TTelescopePanel(LStream* stream);
  ~TTelescopePanel() override;

  void FinishCreateSelf() override;
  void SetScene(TScene* scene) override;
  void ListenToMessage(const TMessage* message) override;
  void RefreshControls();

  // The follow toggle the telescope panels share: switches the scene's following, then the
  // plug-in's (operation 28) unless the plug-in follows and another scene still does.
  static void ToggleFollowing(TScene* scene);
  // Every simple panel of the sky views refreshes its controls.
  static void RefreshAllPanels();
};
