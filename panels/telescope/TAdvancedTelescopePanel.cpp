/*
 * Builds a panel of telescope, motion, focuser and camera controls inside a browser and keeps them
 * in step with the plug-ins and the stored telescope settings. SetScene assembles the browser on
 * the first scene and makes the panel a listener of the controls in its rows. A click then arrives
 * in ListenToMessage, which runs a plug-in operation or stores a changed setting, and
 * RefreshControls reads the state back into the panes. Reports come the other way, through
 * SetStatusText and the focuser display methods; the position kept there feeds the status atoms,
 * the 'CntR' button and the slew-limit check.
 */
#include "panels/telescope/TAdvancedTelescopePanel.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "document/TSituation.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/StListeningSuspended.h"
#include "foundation/system/TMessage.h"
#include "framework/LEditText.h"
#include "info/TViewDataBrowserItem.h"
#include "panels/telescope/TScopeMotionControls.h"
#include "panels/telescope/TTelescopePanel.h"
#include "panels/telescope/TTelescopePanelBrowser.h"
#include "panels/telescope/TelescopeControls.h"
#include "plugins/TPlugin.h"
#include "plugins/TTelescopeServices.h"
#include "plugins/UPlugins.h"
#include "render/UDesktop.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"
#include "time/TFlowingTime.h"
#include "time/TTime.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"

using namespace telescope_controls;

namespace {

constexpr SInt16 kColumnMenuTitles = 10205;
using columnlists::kColumnTitles;
constexpr SInt16 kStatusGroupItem = 10, kTelescopeGroupItem = 11, kMotionGroupItem = 12, kImagingGroupItem = 13,
                 kFocuserGroupItem = 28, kTemperatureItem = 29, kOutsideTitleItem = 26, kOutsideMessageItem = 27;
// Runs parallel to kAtomTypes: MakeInfoAtom uses one index for both, so type 8010 at index 2 takes
// title item 16. Insert or reorder entries in both tables together.
constexpr SInt16 kAtomTitleItems[] = {14, 15, 16, 17, 18, 19};
constexpr UInt32 kAtomTypes[] = {8000, 8001, 8010, 8011, 8020, 8021};

// The controls the panel listens to, with their help items; the limit controls are found in
// the whole panel, the others in the view being hooked up.
struct Hookup {
  PaneIDT id;
  SInt16 help;
  // True searches from the panel itself, false only inside the view passed to
  // HookupListenersFromView.
  bool wholePanel;
};
// A control missing from the view is skipped, so one table serves all the rows. A new control
// needs an entry here to be hooked up by HookupListenersFromView, as well as a case in
// ListenToMessage.
constexpr Hookup kHookups[] = {
    {'Conf', 1, false},  {'Conn', 2, false},  {'Slew', 3, false},  {'Foll', 4, false},  {'Sync', 5, false},
    {'AltL', 9, true},   {'DecL', 10, true},  {'DrwL', 11, true},  {'AlMn', 12, true},  {'AlMx', 12, true},
    {'DecN', 13, true},  {'DecX', 13, true},  {'CntR', 14, false}, {'MvUp', 15, false}, {'Down', 15, false},
    {'Left', 15, false}, {'Righ', 15, false}, {'Stop', 16, false}, {'Park', 19, false}, {'Home', 20, false},
    {'StPk', 21, false}, {'FCnf', 23, false}, {'FCct', 24, false}, {'TmpC', 25, false}, {'FcIn', 26, false},
    {'FcOt', 27, false}, {'FcAt', 28, false}, {'FcSt', 29, false}, {'FInc', 30, false}, {'FAbs', 31, false},
    {'NdgE', 0, false},  {'NSte', 0, false},  {'NUnt', 0, false},  {'Cont', 0, false},  {'Rate', 0, false},
    {'SnpS', 0, false},  {'Snap', 0, false},  {'ImPt', 0, false}};

// Returns a copy. A change to it has no effect on the panel or the services until it is handed to
// Store.
TTelescopeSettings Settings() { return TTelescopeServices::Get().GetSettings(); }
void Store(const TTelescopeSettings& settings) { TTelescopeServices::Get().SetSettings(settings); }

// Runs one plug-in operation with the desktop deactivated around it. The two desktop calls must
// stay paired, and the plug-in is used without a test, so callers check for null first.
void Bracket(TPlugin* plugin, std::int32_t operation, void* record = nullptr) {
  UDesktop::Deactivate();
  plugin->DoOperation(operation, record);
  UDesktop::Activate();
}

// Asks for the commands' status to be worked out again, since an operation such as connecting
// changes which commands the plug-in allows.
void MarkForUpdate() { LCommander::SetUpdateCommandStatus(true); }

void SetText(LPane* pane, const LStr255& text) {
  if (pane != nullptr) pane->SetDescriptor(text);
}

// The buffer starts as an empty Pascal string (length byte 0), so a missing pane reads as empty
// text.
LStr255 Text(LPane* pane) {
  Str255 text = {0};
  if (pane != nullptr) pane->GetDescriptor(text);
  return LStr255(static_cast<ConstStringPtr>(text));
}

// The format must take exactly one double: "%.2f" with 1.5 gives 1.50. Output longer than the
// buffer is cut off, not overrun.
LStr255 Number(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return LStr255(buffer);
}

LStr255 Whole(long value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%ld", value);
  return LStr255(buffer);
}

// Formats a bound in radians for its edit field. Declination bounds go through the altitude
// formatter too, so the four fields share one notation, which ResetSlewLimitPrefs parses back.
LStr255 LimitText(double bound) {
  LStr255 text;
  UStrings::Altitude2String(bound, text, 1, 4);
  return text;
}

}  // namespace

TAdvancedTelescopePanel::TAdvancedTelescopePanel(LStream* stream)
    : TPanel(stream), fLimitsTrigger(std::make_unique<TScopeLimitsTrigger>(this, kLimitsDelayTicks)) {
  // The opening texts depend on whether a telescope plug-in is present at construction; they stand
  // until SetStatusText brings others.
  const bool telescope = TPlugin::sTelescopeController != nullptr;
  fStatusText1 = LStr255(kStrings, telescope ? 5 : 3);
  fStatusText2 = LStr255(kStrings, telescope ? 6 : 4);
}

TAdvancedTelescopePanel::~TAdvancedTelescopePanel() = default;

void TAdvancedTelescopePanel::FinishCreateSelf() {
  TPanel::FinishCreateSelf();
  // Runs before the browser has been assembled, when many controls may not exist yet.
  // RefreshControls tests the panes it looks up, so missing ones do no harm.
  RefreshControls();
}

// Attaches the panel to a scene, or with null detaches it and leaves the controls as they are. The
// listener test keeps the panel from being registered twice with a situation when the same scene
// is set again.
void TAdvancedTelescopePanel::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  if (scene == nullptr) return;
  if (TSituation* situation = scene->GetSituation(); situation != nullptr && !HasBroadcaster(situation))
    situation->AddListener(this);
  // The rows are built once and reused for later scenes. That works because the atoms are given
  // the panel and not the situation, and GetAtomDescriptor looks up the current scene at each
  // call.
  if (fBrowser == nullptr) AssembleBrowser();
  RefreshControls();
}

void TAdvancedTelescopePanel::AssembleBrowser() {
  // If the pane is missing or of another class, fBrowser stays null and the next SetScene with a
  // scene tries again.
  fBrowser = dynamic_cast<TTelescopePanelBrowser*>(FindPaneByID(kBrowserPane));
  if (fBrowser == nullptr) return;
  {
    // The deferral lasts to the end of this inner block, so the columns and rows go in without an
    // adjustment for each one; AdjustImageSize after the block then runs with the full content.
    StDataBrowserDeferAdjustment defer(fBrowser);
    const LStr255 title(kColumnTitles, 1), menuTitle(kColumnMenuTitles, 1);
    fBrowser->fSaveColumnSettings = false;
    fBrowser->AddColumn(new TColumnInfo(TTelescopePanelBrowser::kTitleColumn, title, menuTitle, 10, 10, 10, false, -1,
                                        false, false, true),
                        false);
    fBrowser->AddColumn(new TColumnInfo(TTelescopePanelBrowser::kDescriptionColumn, title, menuTitle, 10, 10, 10,
                                        false, 0, false, false, true),
                        false);
    fBrowser->SplitColumns();
    fBrowser->SetDisclosureColumn(TTelescopePanelBrowser::kTitleColumn);
    fBrowser->fDeleteAllowed = false;
    fBrowser->fTypeAheadEnabled = false;
    fBrowser->fStriped = false;
    fBrowser->fWidenDisclosureColumn = false;

    auto* status = new TTelescopeBrowserGroupItem(LStr255(kStrings, kStatusGroupItem), TTelescopePanelBrowser::kTitleColumn);
    fBrowser->InsertItem(status, nullptr);
    auto* atoms = new TArray<TInfoAtom*>;
    MakeInfoAtoms(fScene != nullptr ? fScene->GetSituation() : nullptr, atoms);
    fBrowser->SetInfoAtoms(atoms, status);
    status->SetContainerOpen(true);

    struct Group {
      SInt16 title, view;
      bool present;
    };
    // The focuser and imaging rows depend on their plug-ins being present now. SetScene does not
    // assemble the browser a second time, so a plug-in that appears later gets no row from it.
    const Group groups[] = {{kTelescopeGroupItem, kTelescopeView, true},
                            {kMotionGroupItem, kMotionView, true},
                            {kFocuserGroupItem, kFocuserView, TPlugin::sFocuserPlugin != nullptr},
                            {kImagingGroupItem, kImagingView, TPlugin::sImagingPlugin != nullptr}};
    for (const Group& group : groups) {
      if (!group.present) continue;
      auto* heading = new TTelescopeBrowserGroupItem(LStr255(kStrings, group.title), TTelescopePanelBrowser::kTitleColumn);
      fBrowser->InsertItem(heading, nullptr);
      auto* row = new TViewDataBrowserItem(group.view);
      fBrowser->InsertItem(row, heading);
      heading->SetContainerOpen(true);
      // The row is told that its parent opened only when the heading really is expanded. If the
      // row has no view after that, HookupListenersFromView returns at once.
      if (heading->IsExpanded()) row->HandleNotification(TDataBrowserItem::kNotifyParentOpened);
      HookupListenersFromView(row->GetView());
    }
  }
  fBrowser->AdjustImageSize(true);
}

// Called once per group row. The whole-panel controls are therefore looked up again on each call,
// and the HasListener test keeps a control from gaining the panel as a second listener, which
// would handle one click twice.
void TAdvancedTelescopePanel::HookupListenersFromView(LView* view) {
  if (view == nullptr) return;
  for (const Hookup& hookup : kHookups) {
    LPane* pane = (hookup.wholePanel ? static_cast<LView*>(this) : view)->FindPaneByID(hookup.id);
    if (pane == nullptr) continue;
    if (auto* button = dynamic_cast<TScopeControlButton*>(pane)) button->SetOwner(this);
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(pane); broadcaster != nullptr && !broadcaster->HasListener(this))
      broadcaster->AddListener(this);
    SetHelp(pane, hookup.help);
  }
  // The controls just found still show their layout values, so bring them to the current state.
  RefreshControls();
}

// Rebuilds the state of all the controls from the plug-ins' answers and the stored settings,
// without regard to what the panes showed before. Callers that change a setting must therefore
// Store it first, or this puts the old value back.
void TAdvancedTelescopePanel::RefreshControls() {
  // The values set here show the state; they are not the user's clicks to act on.
  StListeningSuspended quiet(*this);
  TPlugin* telescope = TPlugin::sTelescopeController;
  TPlugin* focuser = TPlugin::sFocuserPlugin;
  TPlugin* camera = TPlugin::sImagingPlugin;
  const TTelescopeSettings settings = Settings();

  // 1. Buttons enabled by their plug-in's answer.
  struct Enabling {
    PaneIDT id;
    TPlugin* plugin;
    CommandT command;
  };
  // A button usually asks about its own command. 'CntR' has none and borrows the answer for
  // disconnecting, so it is enabled while the telescope can be disconnected.
  const Enabling enablings[] = {{'Conf', telescope, kCVConfigureTelescopeCmd}, {'Slew', telescope, kCVSlewTelescopeCmd},
                                {'Sync', telescope, kCVSyncTelescopeCmd},      {'CntR', telescope, kCVDisconnectTelescopeCmd},
                                {'Home', telescope, kCVHomeTelescopeCmd},      {'StPk', telescope, kCVSetParkPositionCmd},
                                {'Time', telescope, kCVSetTelescopeTimeCmd},   {'Adva', telescope, kCVAdvancedTelescopeCmd},
                                {'FCnf', focuser, kCVFocuserSettingsCmd},      {'FcSt', focuser, kCVFocuserStopCmd},
                                {'SnpS', camera, kCVSnapshotSettingsCmd},      {'Snap', camera, kCVSnapshotCmd},
                                {'ImPt', camera, kCVImportImageCmd}};
  for (const Enabling& enabling : enablings)
    if (LPane* pane = FindPaneByID(enabling.id)) EnableIf(pane, Enabled(enabling.plugin, enabling.command));

  // 2. The two-way buttons and their labels.
  struct TwoWay {
    PaneIDT id;
    TPlugin* plugin;
    CommandT first, second;
    SInt16 firstLabel, secondLabel;
  };
  const TwoWay twoWays[] = {
      {'Conn', telescope, kCVConnectTelescopeCmd, kCVDisconnectTelescopeCmd, kConnectItem, kDisconnectItem},
      {'FCct', focuser, kCVFocuserConnectCmd, kCVFocuserDisconnectCmd, kConnectItem, kDisconnectItem},
      {'Park', telescope, kCVParkTelescopeCmd, kCVUnparkTelescopeCmd, kParkItem, kUnparkItem}};
  // The first command wins when the plug-in allows both, and when it allows neither the button
  // shows the first label, disabled. ListenToMessage tests the pairs in the same order, so the
  // label names the operation a click runs.
  for (const TwoWay& twoWay : twoWays) {
    LPane* pane = FindPaneByID(twoWay.id);
    if (pane == nullptr) continue;
    if (Enabled(twoWay.plugin, twoWay.first)) {
      SetLabel(pane, twoWay.firstLabel);
      pane->Enable();
    } else if (Enabled(twoWay.plugin, twoWay.second)) {
      SetLabel(pane, twoWay.secondLabel);
      pane->Enable();
    } else {
      SetLabel(pane, twoWay.firstLabel);
      pane->Disable();
    }
  }

  // 3. Following.
  if (LControl* follow = Control(this, 'Foll')) {
    if (telescope != nullptr) {
      // Without a scene there is nothing that could follow, so the box shows off.
      follow->SetValue(fScene != nullptr && fScene->GetFollowsTelescope() ? 1 : 0);
      EnableIf(follow, Enabled(telescope, kCVFollowTelescopeCmd));
    } else {
      follow->Disable();
    }
  }

  // 4. and 5. The slew limits.
  if (LControl* box = Control(this, 'AltL')) box->SetValue(settings.altitudeLimitsOn ? 1 : 0);
  if (LControl* box = Control(this, 'DecL')) box->SetValue(settings.declinationLimitsOn ? 1 : 0);
  if (LControl* box = Control(this, 'DrwL')) {
    box->SetValue(settings.drawSlewLimits ? 1 : 0);
    // Drawing the limits makes sense only while at least one kind is on. The box keeps its stored
    // value while disabled, so the choice returns when a limit is switched on again.
    EnableIf(box, settings.altitudeLimitsOn || settings.declinationLimitsOn);
  }
  const std::pair<PaneIDT, double> bounds[] = {{'AlMn', settings.minSlewAltitude},
                                               {'AlMx', settings.maxSlewAltitude},
                                               {'DecN', settings.minSlewDeclination},
                                               {'DecX', settings.maxSlewDeclination}};
  for (const auto& [id, bound] : bounds)
    if (LPane* field = FindPaneByID(id)) {
      SetText(field, LimitText(bound));
      field->Refresh();
    }

  // 6. and 7. The motion settings.
  LPane* nudges = FindPaneByID('NgDs');
  LPane* continuous = FindPaneByID('CtDs');
  if (nudges != nullptr && continuous != nullptr) {
    // Mode 0 is nudging and mode 1 continuous motion, and each view is disabled only by the
    // opposite mode. A stored value other than these leaves both views enabled, while the two
    // buttons below treat any nonzero mode as continuous.
    EnableIf(nudges, settings.motionMode != 1);
    EnableIf(continuous, settings.motionMode != 0);
  }
  if (LControl* nudge = Control(this, 'NdgE')) nudge->SetValue(settings.motionMode == 0 ? 1 : 0);
  if (LControl* cont = Control(this, 'Cont')) cont->SetValue(settings.motionMode == 0 ? 0 : 1);
  SetText(FindPaneByID('NSte'), Number("%.2f", settings.nudgeStep));
  if (LControl* unit = Control(this, 'NUnt')) unit->SetValue(settings.nudgeUnit);
  if (LControl* rate = Control(this, 'Rate')) rate->SetValue(settings.motionRateChoice);

  // 8. to 10. The focuser.
  bool compensating = false;
  // The check box shows both answers of the plug-in: whether the command is allowed, and whether
  // compensation is running. The second is also needed below, where it blocks moves by hand.
  if (LControl* temperature = Control(this, 'TmpC'); temperature != nullptr && focuser != nullptr) {
    bool enabled = false;
    UPlugins::AskCommandStatus(focuser, kCVFocuserTemperatureCmd, enabled, compensating);
    temperature->SetValue(compensating ? 1 : 0);
    EnableIf(temperature, enabled);
  } else if (temperature != nullptr) {
    temperature->Disable();
  } else if (focuser != nullptr) {
    // Even without the check box the panel has to know whether compensation is running, because
    // the move controls depend on it.
    compensating = Marked(focuser, kCVFocuserTemperatureCmd);
  }
  LControl* incremental = Control(this, 'FInc');
  LControl* absolute = Control(this, 'FAbs');
  if (LPane* group = FindPaneByID('FOrg')) {
    // Connection is inferred: the focuser counts as connected when its connect button exists and
    // the plug-in no longer allows connecting.
    const bool connected = FindPaneByID('FCct') != nullptr && !Enabled(focuser, kCVFocuserConnectCmd);
    if (focuser == nullptr || compensating || !connected) {
      group->Disable();
    } else {
      group->Enable();
      if (incremental != nullptr) incremental->SetValue(settings.focuserMoveMode == 0 ? 1 : 0);
      if (absolute != nullptr) absolute->SetValue(settings.focuserMoveMode != 0 ? 1 : 0);
    }
  }
  LPane* incrementalView = FindPaneByID('FiDs');
  LPane* absoluteView = FindPaneByID('FaDs');
  // Enables the view of the chosen move mode, if the plug-in allows that move, and disables the
  // other. ListenToMessage stores only 0 (by steps) and 1 (to a position); for any other stored
  // value both views are enabled.
  if (incrementalView != nullptr && absoluteView != nullptr && incremental != nullptr && absolute != nullptr) {
    if (focuser == nullptr) {
      incrementalView->Disable();
      absoluteView->Disable();
    } else if (settings.focuserMoveMode == 0) {
      absoluteView->Disable();
      const bool on = Enabled(focuser, kCVFocuserIncrementalCmd);
      EnableIf(incremental, on);
      EnableIf(incrementalView, on);
    } else if (settings.focuserMoveMode == 1) {
      incrementalView->Disable();
      EnableIf(absoluteView, Enabled(focuser, kCVFocuserAbsoluteCmd));
      absolute->Enable();
    } else {
      incrementalView->Enable();
      absoluteView->Enable();
    }
  }
  Refresh();
}

// Also called after connecting, disconnecting and parking, when labels and status change: the
// controls are refreshed first, so that the browser is measured with their new state.
void TAdvancedTelescopePanel::Resize() {
  RefreshControls();
  if (fBrowser != nullptr) fBrowser->AdjustImageSize(true);
  Refresh();
}

// Handles clicks and edits from the hooked-up controls, and the date message. Cases that need a
// plug-in do nothing without it.
void TAdvancedTelescopePanel::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  TPlugin* telescope = TPlugin::sTelescopeController;
  TPlugin* focuser = TPlugin::sFocuserPlugin;
  TPlugin* camera = TPlugin::sImagingPlugin;
  const auto value = message->GetValue();
  // One copy is taken before the switch. No case both runs a plug-in operation and stores this
  // copy, so settings changed by an operation are not overwritten with older values; keep it that
  // way when adding a case.
  TTelescopeSettings settings = Settings();
  switch (message->GetMessage()) {
    case 'Conf':
      if (telescope == nullptr) return;
      Bracket(telescope, kCVTelescopeCommandOp);
      MarkForUpdate();
      RefreshControls();
      break;
    case 'Conn':
      if (telescope == nullptr) return;
      // The plug-in is asked again at the click, so the operation follows its present state even
      // if the label has gone stale.
      if (Enabled(telescope, kCVConnectTelescopeCmd)) telescope->DoOperation(kCVTelescopeCommand2Op, nullptr);
      else if (Enabled(telescope, kCVDisconnectTelescopeCmd)) telescope->DoOperation(kCVTelescopeCommand3Op, nullptr);
      Resize();
      MarkForUpdate();
      break;
    case 'Park':
      if (telescope == nullptr) return;
      if (Enabled(telescope, kCVParkTelescopeCmd)) telescope->DoOperation(kCVParkOp, nullptr);
      else if (Enabled(telescope, kCVUnparkTelescopeCmd)) telescope->DoOperation(kCVUnparkOp, nullptr);
      Resize();
      MarkForUpdate();
      break;
    case 'StPk':
    case 'Home':
      if (telescope != nullptr) Bracket(telescope, message->GetMessage() == 'StPk' ? kCVSetParkPositionOp : kCVHomeOp);
      RefreshControls();
      MarkForUpdate();
      break;
    case 'Slew':
      UDesktop::Deactivate();
      UPlugins::DoTelescopeSlew(fScene);
      UDesktop::Activate();
      RefreshControls();
      MarkForUpdate();
      break;
    case 'Sync':
      if (telescope == nullptr) return;
      UDesktop::Deactivate();
      UPlugins::DoTelescopeSync(fScene);
      UDesktop::Activate();
      MarkForUpdate();
      break;
    case 'Foll':
      if (telescope == nullptr) return;
      TTelescopePanel::ToggleFollowing(fScene);
      MarkForUpdate();
      RefreshControls();
      break;
    case 'CntR':
      // Centres on the last reported telescope position, and does nothing until there is one.
      // SetStatusText sets or clears both coordinates together; the radius 1.0 makes a unit vector
      // of them.
      if (telescope != nullptr && fScene != nullptr && fRightAscension != kNoValue && fDeclination != kNoValue) {
        const TPolar place(TCartesian(TPolar(fRightAscension, fDeclination, 1.0)));
        fScene->SetLocked(new TSpotSelection(place, kJNowCoordinates, -1.0, -1.0), kZoomStateKeep, 0, false);
      }
      RefreshControls();
      MarkForUpdate();
      break;
    case 'AltL':
    case 'DecL':
    case 'DrwL': {
      const bool on = value != 0;
      if (message->GetMessage() == 'AltL') settings.altitudeLimitsOn = on;
      else if (message->GetMessage() == 'DecL') settings.declinationLimitsOn = on;
      else settings.drawSlewLimits = on;
      // Must come before RefreshControls, which reads the settings from the services and would
      // otherwise set the box back. The scene is redrawn afterwards because the drawn limits may
      // have changed.
      Store(settings);
      RefreshControls();
      MarkForUpdate();
      if (fScene != nullptr) fScene->RefreshInvalidate();
      break;
    }
    case 'AlMn':
    case 'AlMx':
    case 'DecN':
    case 'DecX':
      // The bounds are not parsed at each edit. ResetSlewLimitPrefs would replace a half-typed
      // value with its fallback and rewrite the field under the user's hands, so a delayed trigger
      // is armed instead.
      fLimitsTrigger->Arm();
      break;
    case 'NdgE':
      // 'NdgE' and 'Cont' are two faces of one setting, read in opposite senses. Switching to
      // continuous gives 0 from 'NdgE' and 1 from 'Cont', and both store mode 1, so the order of
      // the two messages does not matter.
      settings.motionMode = value == 0 ? 1 : 0;
      Store(settings);
      RefreshControls();
      break;
    case 'Cont':
      settings.motionMode = value != 0 ? 1 : 0;
      Store(settings);
      RefreshControls();
      break;
    case 'NSte': {
      const LStr255 text = Text(message->GetAssociatedPane() != nullptr ? message->GetAssociatedPane() : FindPaneByID('NSte'));
      // A Pascal string has a length byte and no guaranteed terminator, so the text is copied by
      // length before atof reads it. Text that starts with no number gives 0, and "2.5x" gives
      // 2.5.
      const std::string digits(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
      settings.nudgeStep = digits.empty() ? 0.0 : std::atof(digits.c_str());
      // No RefreshControls here: it would rewrite the field with two decimals while the user is
      // still typing.
      Store(settings);
      break;
    }
    case 'NUnt':
      settings.nudgeUnit = std::int32_t(value);
      Store(settings);
      break;
    case 'Rate':
      settings.motionRateChoice = std::int32_t(value);
      Store(settings);
      break;
    case 'Stop': {
      PScopeMotion stop{kCVMotionStop, kCVStopRate};
      UPlugins::DoTelescopeMotion(&stop);
      MarkForUpdate();
      break;
    }
    case 'SnpS':
    case 'Snap':
    case 'ImPt':
      if (camera == nullptr) return;
      UDesktop::Deactivate();
      if (message->GetMessage() == 'SnpS') UPlugins::DoImagingPluginSnapShotSettings(fScene);
      else if (message->GetMessage() == 'Snap') UPlugins::DoImagingPluginSnapShot(fScene);
      else UPlugins::DoImagingPluginImportImage(fScene);
      UDesktop::Activate();
      MarkForUpdate();
      RefreshControls();
      break;
    case 'FCnf':
      if (focuser == nullptr) return;
      Bracket(focuser, kCVFocuserSettingsOp);
      MarkForUpdate();
      RefreshControls();
      break;
    case 'FCct':
      if (focuser == nullptr) return;
      UDesktop::Deactivate();
      if (Enabled(focuser, kCVFocuserConnectCmd)) focuser->DoOperation(kCVFocuserConnectOp, nullptr);
      else if (Enabled(focuser, kCVFocuserDisconnectCmd)) focuser->DoOperation(kCVFocuserDisconnectOp, nullptr);
      UDesktop::Activate();
      Resize();
      MarkForUpdate();
      break;
    case 'TmpC':
      if (focuser == nullptr) return;
      focuser->DoOperation(kCVFocuserTemperatureOp, nullptr);
      MarkForUpdate();
      RefreshControls();
      break;
    case 'FcIn':
    case 'FcOt': {
      if (focuser == nullptr) return;
      LPane* field = FindPaneByID('FStp');
      std::int32_t steps = field != nullptr ? std::int32_t(field->GetValue()) : 0;
      // The field holds a plain count and the button supplies the direction: 50 in the field sends
      // 50 for 'FcIn' and -50 for 'FcOt'. A missing field sends 0.
      if (message->GetMessage() == 'FcOt') steps = -steps;
      focuser->DoOperation(kCVFocuserMoveByOp, &steps);
      MarkForUpdate();
      break;
    }
    case 'FcAt': {
      if (focuser == nullptr) return;
      LPane* field = FindPaneByID('FcPs');
      std::int32_t position = field != nullptr ? std::int32_t(field->GetValue()) : 0;
      focuser->DoOperation(kCVFocuserMoveToOp, &position);
      MarkForUpdate();
      break;
    }
    case 'FcSt':
      if (focuser == nullptr) return;
      focuser->DoOperation(kCVFocuserStopOp, nullptr);
      MarkForUpdate();
      break;
    case 'FAbs':
      // Paired with 'FInc' below in the same way as the motion buttons: 'FAbs' at 1 and 'FInc' at
      // 0 both store mode 1.
      settings.focuserMoveMode = value != 0 ? 1 : 0;
      Store(settings);
      RefreshControls();
      break;
    case 'FInc':
      settings.focuserMoveMode = value == 0 ? 1 : 0;
      Store(settings);
      RefreshControls();
      break;
    case msg_DateWasSet:
      // A hidden panel skips the update. The flag passed is false only when the scene's time is
      // known to be stopped; with running time, or no time at all, it is true.
      if (IsVisible() && fBrowser != nullptr) {
        TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
        const TFlowingTime* time = situation != nullptr ? situation->GetTime() : nullptr;
        fBrowser->UpdateColumn(TTelescopePanelBrowser::kDescriptionColumn,
                               !(time != nullptr && time->GetFlowState() == kFlowStopped));
      }
      break;
    default:
      break;
  }
}

// Reads the four limit fields into the settings, stores them in one go and writes the accepted
// values back into the fields. A field that is missing or empty keeps its stored bound.
void TAdvancedTelescopePanel::ResetSlewLimitPrefs() {
  TTelescopeSettings settings = Settings();
  struct Limit {
    PaneIDT id;
    double low, high, fallback;
    double* bound;
  };
  // The pointers lead into the local copy above, so the loop changes nothing outside until Store.
  // Angles are in radians, and altitudes below the horizon are not accepted.
  const Limit limits[] = {{'AlMn', 0.0, kHalfPi, 0.0, &settings.minSlewAltitude},
                          {'AlMx', 0.0, kHalfPi, kHalfPi, &settings.maxSlewAltitude},
                          {'DecN', -kHalfPi, kHalfPi, -kHalfPi, &settings.minSlewDeclination},
                          {'DecX', -kHalfPi, kHalfPi, kHalfPi, &settings.maxSlewDeclination}};
  for (const Limit& limit : limits) {
    LPane* field = FindPaneByID(limit.id);
    if (field == nullptr) continue;
    const LStr255 text = Text(field);
    if (text.Length() == 0) continue;  // an empty field leaves its bound
    unsigned char parsed = 0;
    double angle = UStrings::String2Angle(text, parsed, true);
    // Unreadable or out-of-range text gives the widest bound for that field: a minimum altitude of
    // -5 degrees becomes 0, and a maximum of 95 degrees becomes 90.
    if (parsed == 0 || angle < limit.low || angle > limit.high) angle = limit.fallback;
    *limit.bound = angle;
  }
  // Compared only after all four fields are read, since either end may have changed. With crossed
  // ends the minimum stays and the maximum opens fully: 60 and 30 degrees become 60 and 90.
  if (settings.minSlewAltitude > settings.maxSlewAltitude) settings.maxSlewAltitude = kHalfPi;
  if (settings.minSlewDeclination > settings.maxSlewDeclination) settings.maxSlewDeclination = kHalfPi;
  Store(settings);
  RefreshControls();
  if (fScene != nullptr) fScene->RefreshInvalidate();
}

// Takes a report of two Pascal status texts and a position in radians. The texts are replaced only
// when both are given, so a caller can report a position alone by passing null.
void TAdvancedTelescopePanel::SetStatusText(const unsigned char* text1, const unsigned char* text2,
                                            double rightAscension, double declination) {
  bool changed = false;
  if (text1 != nullptr && text2 != nullptr) {
    const LStr255 first(text1), second(text2);
    if (first != fStatusText1) fStatusText1 = first, changed = true;
    if (second != fStatusText2) fStatusText2 = second, changed = true;
  }
  // Any of these marks means that the position is unknown. Both coordinates are then cleared
  // together, which lets the other methods treat them as a pair.
  if (rightAscension == kNoValue || declination == kNoValue || rightAscension == -1.0) {
    fRightAscension = fDeclination = kNoValue;
  } else {
    const double twoPi = 2.0 * std::numbers::pi;
    fRightAscension = std::fmod(rightAscension, twoPi);
    // fmod keeps the sign of its argument, so a negative right ascension is lifted by a full turn:
    // -0.5 becomes about 5.78.
    if (fRightAscension < 0.0) fRightAscension += twoPi;
    fDeclination = std::fabs(declination) <= kHalfPi ? declination
                                                     : std::copysign(std::fmod(std::fabs(declination), kHalfPi), declination);
    const TTelescopeSettings settings = Settings();
    TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
    // The limit check needs a situation, because the altitude depends on the place and time it
    // holds. Without one, or with both limits off, the position is accepted unchecked.
    if ((settings.altitudeLimitsOn || settings.declinationLimitsOn) && situation != nullptr) {
      TCartesian local;
      situation->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates,
                                              TCartesian(TPolar(fRightAscension, fDeclination, 1.0)), local);
      PGaze gaze{};
      // In local coordinates the polar angle theta is the altitude above the horizon.
      gaze.altitude = TPolar(local).theta;
      gaze.rightAscension = fRightAscension;
      gaze.declination = fDeclination;
      if (!UPlugins::CheckIsSlewTargetWithinUserLimits(gaze, false)) {
        UAskUser::AskUser(2, kStrings, LStr255(kStrings, kOutsideTitleItem), LStr255(kStrings, kOutsideMessageItem),
                          UAskUser::kStandardButton, UAskUser::kNoButton, UAskUser::kNoButton, nullptr);
        // Read again instead of using the copy from before the alert, so that settings changed in
        // the meantime are kept.
        TTelescopeSettings off = Settings();
        // Both limits go off together. Otherwise the next report from a telescope still outside
        // them would raise the same alert again.
        off.altitudeLimitsOn = off.declinationLimitsOn = false;
        Store(off);
        RefreshControls();
        if (fBrowser != nullptr) fBrowser->Refresh();
      }
    }
  }
  // New texts may need a different amount of room, so the browser is measured again. A new
  // position alone needs just the redraw below.
  if (changed && fBrowser != nullptr) {
    fBrowser->AdjustImageSize(true);
    fBrowser->Refresh();
  }
  if (fBrowser != nullptr) fBrowser->Refresh();
}

// The value -9999 stands for an unknown position and shows the no-value text.
void TAdvancedTelescopePanel::SetFocuserPositionDisplay(long position) {
  SetText(FindPaneByID('NStp'), position == -9999 ? LStr255(kStrings, kNoValueItem) : Whole(position));
}

void TAdvancedTelescopePanel::SetFocuserTemperatureDisplay(double temperature) {
  LStr255 text(kStrings, kNoValueItem);
  if (temperature != kNoValue) {
    // The text from the string list has a placeholder for the number, which is filled with one
    // decimal: 12.34 shows as 12.3.
    text = LStr255(kStrings, kTemperatureItem);
    text.ReplaceArg(1, Number("%.1f", temperature));
  }
  SetText(FindPaneByID('FTmp'), text);
}

// Takes over the focuser's limits: the step and position fields are bounded by them, and the range
// is shown as text.
void TAdvancedTelescopePanel::SetFocuserProperties(long lowest, long highest, long largestStep) {
  if (LControl* step = Control(this, 'FStp')) {
    // Steps start at 1 because the direction comes from the button pressed, not from a sign in the
    // field.
    step->SetMinValue(1);
    step->SetMaxValue(SInt32(largestStep));
  }
  LStr255 range(kStrings, kNoValueItem);
  // One unknown end is enough to show no range. With 0 and 5000 known, the text reads 0 .. 5000.
  if (lowest != -9999 && highest != -9999) {
    range = LStr255("@1 .. @2");
    range.ReplaceArg(1, Whole(lowest));
    range.ReplaceArg(2, Whole(highest));
  }
  SetText(FindPaneByID('StpR'), range);
  if (LControl* position = Control(this, 'FcPs')) {
    position->SetMinValue(SInt32(lowest));
    position->SetMaxValue(SInt32(highest));
  }
}

void TAdvancedTelescopePanel::MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms) {
  for (UInt32 type : kAtomTypes) MakeInfoAtom(type, situation, atoms);
}

// Adds one atom for a type listed in kAtomTypes and nothing for another type. The atom is given
// this panel, so it depends on the panel's state and not on the situation passed in.
void TAdvancedTelescopePanel::MakeInfoAtom(UInt32 type, TSituation*, TArray<TInfoAtom*>* atoms) {
  if (atoms == nullptr) return;
  for (std::size_t i = 0; i < std::size(kAtomTypes); ++i)
    if (kAtomTypes[i] == type) {
      TInfoAtom* atom = new TScopeStatusAtom(type, LStr255(kStrings, kAtomTitleItems[i]), this);
      atoms->AddItem(atom);
    }
}

// Writes the present text for one atom type. The altitude and azimuth are worked out at each call
// from the last reported position, so they move on with the scene's time even when the telescope
// reports nothing new.
void TAdvancedTelescopePanel::GetAtomDescriptor(UInt32 type, LStr255& out) {
  bool horizon = false;
  double altitude = 0.0, azimuth = 0.0;
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (fRightAscension != kNoValue && fDeclination != kNoValue && situation != nullptr) {
    TCartesian local;
    situation->CoordSystem2CoordSystemFloat(kJNowCoordinates, kLocalCoordinates,
                                            TCartesian(TPolar(fRightAscension, fDeclination, 1.0)), local);
    const TPolar place(local);
    altitude = place.theta;
    // The polar angle phi runs opposite to azimuth, so it is subtracted from a full turn: a phi of
    // a quarter turn gives three quarters. A phi of 0 gives a full turn, which the next line
    // brings back to 0.
    azimuth = 2.0 * std::numbers::pi - place.phi;
    if (azimuth >= 2.0 * std::numbers::pi) azimuth -= 2.0 * std::numbers::pi;
    horizon = true;
  }
  // Shown for right ascension and declination without a position, and for altitude and azimuth
  // when a position or a situation is lacking.
  const LStr255 none(kStrings, kNoValueItem);
  switch (type) {
    case kStatusText1Atom: out = fStatusText1; break;
    case kStatusText2Atom: out = fStatusText2; break;
    case kRightAscensionAtom:
      if (fRightAscension == kNoValue) out = none;
      else UStrings::RA2String(fRightAscension, out, 1);
      break;
    case kDeclinationAtom:
      if (fDeclination == kNoValue) out = none;
      else UStrings::Dec2String(fDeclination, out, 1);
      break;
    case kAltitudeAtom:
      if (!horizon) out = none;
      else UStrings::Altitude2String(altitude, out, 1, 4);
      break;
    case kAzimuthAtom:
      if (!horizon) out = none;
      else UStrings::Azimuth2String(azimuth, out, 1);
      break;
    case 205: out = LStr255("Descriptor"); break;
    default: out = LStr255(); break;
  }
}

// Finds the panel through the scene's associations, which hold objects of several classes; the
// cast picks out the first one that is this panel. Returns null when the scene has none.
TAdvancedTelescopePanel* TAdvancedTelescopePanel::FindPanel(TScene* scene) {
  if (scene == nullptr) return nullptr;
  for (TSceneAssociationMixin* association : scene->GetAssociations())
    if (auto* panel = dynamic_cast<TAdvancedTelescopePanel*>(association)) return panel;
  return nullptr;
}

// Goes through the scenes in list order and returns the first panel found, or null, so with
// several panels open the others are not reached this way.
TAdvancedTelescopePanel* TAdvancedTelescopePanel::FindFirstPanel() {
  for (TScene* scene : TScene::GetSceneList())
    if (TAdvancedTelescopePanel* panel = FindPanel(scene)) return panel;
  return nullptr;
}
