/*
 * Ties the panel's controls to the telescope plug-in and the scene in both directions.
 * RefreshControls reads the plug-in's command status and the scene's following switch into the
 * controls, with listening suspended. A click comes back through ListenToMessage, which runs a
 * plug-in operation, a UPlugins helper or ToggleFollowing. Configure, connect and follow then end
 * in another refresh, so the controls show what the plug-in answers rather than what was clicked.
 */
#include "panels/telescope/TTelescopePanel.h"

#include "panels/telescope/TAdvancedTelescopePanel.h"

#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "panels/telescope/TelescopeControls.h"
#include "plugins/TPlugin.h"
#include "plugins/UPlugins.h"
#include "render/UDesktop.h"
#include "scene/TScene.h"

using namespace telescope_controls;

namespace {

// The help number is an item of the kHelpStrings list; 0 stands for no help text, since SetHelp
// passes over items that are not above 0.
struct ControlHelp {
  PaneIDT id;
  SInt16 help;
};
constexpr ControlHelp kControls[] = {{TTelescopePanel::kAdvancedPane, 0}, {TTelescopePanel::kConfigurePane, 1},
                                     {TTelescopePanel::kConnectPane, 2},  {TTelescopePanel::kSlewPane, 3},
                                     {TTelescopePanel::kFollowPane, 4},   {TTelescopePanel::kSyncPane, 5}};

}  // namespace

TTelescopePanel::TTelescopePanel(LStream* stream) : TPanel(stream) {}

TTelescopePanel::~TTelescopePanel() = default;

void TTelescopePanel::FinishCreateSelf() {
  TPanel::FinishCreateSelf();
  for (const ControlHelp& control : kControls) {
    LControl* pane = Control(this, control.id);
    if (pane == nullptr) continue;
    pane->AddListener(this);
    SetHelp(pane, control.help);
  }
}

void TTelescopePanel::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  // Losing the scene leaves the controls as they last stood.
  if (scene != nullptr) RefreshControls();
}

void TTelescopePanel::RefreshControls() {
  // The values set here show the state; they are not the user's clicks to act on.
  StListeningSuspended quiet(*this);
  TPlugin* telescope = TPlugin::sTelescopeController;
  EnableIf(Control(this, kConfigurePane), Enabled(telescope, kCVConfigureTelescopeCmd));
  // One button serves both commands. Connect is asked first and wins if both are enabled; when
  // neither is, the button reads as connect and is disabled.
  if (LControl* connect = Control(this, kConnectPane)) {
    if (Enabled(telescope, kCVConnectTelescopeCmd)) {
      SetLabel(connect, kConnectItem);
      connect->Enable();
    } else if (Enabled(telescope, kCVDisconnectTelescopeCmd)) {
      SetLabel(connect, kDisconnectItem);
      connect->Enable();
    } else {
      SetLabel(connect, kConnectItem);
      connect->Disable();
    }
  }
  EnableIf(Control(this, kSlewPane), Enabled(telescope, kCVSlewTelescopeCmd));
  if (LControl* follow = Control(this, kFollowPane)) {
    if (telescope != nullptr) {
      // The tick comes from this view's scene, the enabling from the plug-in. Without a plug-in
      // the box is only disabled and keeps its old value.
      follow->SetValue(fScene != nullptr && fScene->GetFollowsTelescope() ? 1 : 0);
      EnableIf(follow, Enabled(telescope, kCVFollowTelescopeCmd));
    } else {
      follow->Disable();
    }
  }
  EnableIf(Control(this, kSyncPane), Enabled(telescope, kCVSyncTelescopeCmd));
}

void TTelescopePanel::ToggleFollowing(TScene* scene) {
  TPlugin* telescope = TPlugin::sTelescopeController;
  if (telescope == nullptr || scene == nullptr) return;
  // The scene is switched before the scan below, so the scan sees the new state. With views A and
  // B both following and the plug-in marked, a click in A finds B still following and sends
  // nothing; a later click in B finds none and sends the operation.
  scene->SetFollowsTelescope(!scene->GetFollowsTelescope());
  bool toggle = true;
  if (Marked(telescope, kCVFollowTelescopeCmd)) {
    // The plug-in follows: it stops once no view follows any more.
    for (TScene* other : TScene::GetSceneList())
      if (other->GetFollowsTelescope()) toggle = false;
  }
  if (toggle) telescope->DoOperation(kCVTelescopeCommand4Op, nullptr);
  // A sky view has both panels, each with its follow box: the one not clicked shows the
  // view's new state too, so that its next click does what its box says.
  RefreshAllPanels();
  for (TScene* each : TScene::GetSceneList())
    if (TAdvancedTelescopePanel* panel = TAdvancedTelescopePanel::FindPanel(each)) panel->RefreshControls();
}

void TTelescopePanel::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  TPlugin* telescope = TPlugin::sTelescopeController;
  switch (message->GetMessage()) {
    case kConfigurePane:
      if (telescope == nullptr) return;
      // Deactivate and Activate must stay paired around the call, so no return may come between
      // them.
      UDesktop::Deactivate();
      telescope->DoOperation(kCVTelescopeCommandOp, nullptr);
      UDesktop::Activate();
      break;
    case kConnectPane: {
      if (telescope == nullptr) return;
      SInt16 label = kConnectItem;
      if (Enabled(telescope, kCVConnectTelescopeCmd)) {
        telescope->DoOperation(kCVTelescopeCommand2Op, nullptr);
        // The status is asked again after the operation: if connecting is still enabled, no
        // connection was made and the label stays at connect. In the other branch a result of 0
        // from the disconnect operation brings back the connect label.
        label = Enabled(telescope, kCVConnectTelescopeCmd) ? kConnectItem : kDisconnectItem;
      } else {
        label = telescope->DoOperation(kCVTelescopeCommand3Op, nullptr) == 0 ? kConnectItem : kDisconnectItem;
      }
      SetLabel(message->GetAssociatedPane(), label);
      break;
    }
    case kSlewPane:
      UDesktop::Deactivate();
      UPlugins::DoTelescopeSlew(fScene);
      UDesktop::Activate();
      // Slew and sync flag the command status for an update and leave without RefreshControls,
      // unlike the cases that break.
      LCommander::SetUpdateCommandStatus(true);
      return;
    case kSyncPane:
      UDesktop::Deactivate();
      UPlugins::DoTelescopeSync(fScene);
      UDesktop::Activate();
      LCommander::SetUpdateCommandStatus(true);
      return;
    case kFollowPane:
      if (telescope == nullptr) return;
      ToggleFollowing(fScene);
      break;
    default:
      return;
  }
  LCommander::SetUpdateCommandStatus(true);
  RefreshControls();
}

void TTelescopePanel::RefreshAllPanels() {
  for (TScene* scene : TScene::GetSceneList())
    for (TSceneAssociationMixin* association : scene->GetAssociations())
      if (auto* panel = dynamic_cast<TTelescopePanel*>(association)) panel->RefreshControls();
}
