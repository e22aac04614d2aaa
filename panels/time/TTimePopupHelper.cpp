/*
 * Builds the time menu for a situation and carries out the command chosen from it. BuildPopup adds
 * items according to what the product allows, whether the display shows a time of day, and whether
 * the Sun and Moon rise and set. DoPopup handles "now" itself and passes the rest to
 * DoCommonCommand, which moves the date, opens a dialog or switches a setting. Rise, transit and
 * set times are searched for once for the labels and again when one is chosen, so none are kept in
 * between.
 */
#include "panels/time/TTimePopupHelper.h"

#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "framework/LMenu.h"
#include "framework/UReanimator.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "panels/time/TDeltaTDialog.h"
#include "panels/time/TEditTimeView.h"
#include "panels/time/TJulianDialog.h"
#include "panels/time/TTimePanelServices.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeFormatting.h"
#include "time/UTimeUtilities.h"

namespace {

constexpr SInt16 kEnd = 32760;  // append at the end of the menu
// Item texts of string list 10162.
constexpr SInt16 kNowItem = 11;
constexpr SInt16 kSunRiseItem = 12;  // 13 transit, 14 set
constexpr SInt16 kMoonRiseItem = 15;  // 16 transit, 17 set
constexpr SInt16 kJulianItem = 18;
constexpr SInt16 kSynchronizeItem = 19;
constexpr SInt16 kUniversalItem = 22;
constexpr SInt16 kDeltaTItem = 23;

const TProduct* Product() { return TProduct::GetProduct(true); }

}  // namespace

// The number 131 has no effect; flag 1 as every pane's menu; the helper makes its own menu.
TTimePopupHelper::TTimePopupHelper(TSituation* situation, TPlanetSelection* sun, TPlanetSelection* moon,
                                   TEditTimeView* display)
    : TPopupHelper(131, 1, nullptr),
      fSituation(situation),
      fSunSelection(sun),
      fMoonSelection(moon),
      fDisplay(display) {}

TTimePopupHelper::~TTimePopupHelper() = default;

// BuildPopup and DoPopup check this first; the code after them uses the situation and its time
// without asking again.
bool TTimePopupHelper::HasTime() const { return fSituation != nullptr && fSituation->GetTime() != nullptr; }

// A helper without a display counts as showing the time of day, so its menu is not shortened.
bool TTimePopupHelper::ShowsTimeOfDay() const { return fDisplay == nullptr || fDisplay->ShowsTime(); }

void TTimePopupHelper::Append(LMenu* menu, SInt16 item, SInt32 command, bool marked, bool enabled) {
  LStr255 text(kMenuStrings, item);
  menu->InsertCommand(static_cast<ConstStringPtr>(text), command, kEnd);
  // The item was added at the end, so the count is also its index.
  const SInt16 index = menu->CountItems();
  menu->SetItemMark(index, marked ? kCheckMark : 0);
  if (!enabled) menu->DisableItem(index);
}

void TTimePopupHelper::AppendSeparator(LMenu* menu) { menu->InsertSeparator(kEnd); }

// The times may be used only when this returns true. Any status other than rising and setting
// gives false, even if some of the times were filled in.
bool TTimePopupHelper::FindTimes(TPlanetSelection* body, TSituation* situation, double times[3]) {
  if (body == nullptr || situation == nullptr) return false;
  times[0] = times[1] = times[2] = 0.0;
  return body->GetRiseSetTransit(situation, times[0], times[1], times[2], TSelection::kOwnHorizon, 0) ==
         TSelection::kRisesAndSets;
}

void TTimePopupHelper::MakeLabel(SInt16 item, double julianDate, TSituation* situation, LStr255& label) {
  label = LStr255(kMenuStrings, item);
  const UInt8 at = label.Find("@1", 2, 1);
  // A text without the "@1" marker is used as it stands, with no time in it.
  if (at == 0) return;
  // Local civil time whatever the universal-time preference: the labels name the moment at
  // the observer's place.
  double local = julianDate;
  // The adjustment changes its argument in place, so it works on a copy and the caller's date
  // stays universal.
  if (situation != nullptr && situation->GetLocation() != nullptr) situation->GetLocation()->AdjustTimeToLocal(local);
  OstrelDateTimeRec civil;
  UTimeUtilities::Julian2Civil(local, civil);
  LStr255 date, time;
  UTimeFormatting::Civil2String(civil, date, time, 1, UTimeFormatting::kLocalTimeFormat);
  label.Replace(at, 2, time.ConstTextPtr(), time.Length());
}

void TTimePopupHelper::AppendGroup(LMenu* menu, TPlanetSelection* body, SInt32 riseCommand, SInt32 transitCommand,
                                   SInt32 setCommand, SInt16 firstItem) {
  double times[3];
  // The search comes before the separator, so a body without times leaves no empty group in the
  // menu.
  if (!FindTimes(body, fSituation, times)) return;
  AppendSeparator(menu);
  const SInt32 commands[3] = {riseCommand, transitCommand, setCommand};
  for (int i = 0; i < 3; ++i) {
    LStr255 label;
    // The three texts lie in sequence in the string list: for the Sun, 12 + 0 is rise, 12 + 1
    // transit and 12 + 2 set.
    MakeLabel(SInt16(firstItem + i), times[i], fSituation, label);
    menu->InsertCommand(static_cast<ConstStringPtr>(label), commands[i], kEnd);
    menu->SetItemMark(menu->CountItems(), 0);
  }
}

void TTimePopupHelper::BuildPopup(LMenu* menu) {
  if (menu == nullptr || !HasTime()) return;
  const TProduct* product = Product();
  const bool julian = product != nullptr && product->AllowJulianDaySetting();
  Append(menu, kNowItem, cmd_Now, fSituation->GetTime()->IsNow());
  AppendSeparator(menu);
  TLocation* location = fSituation->GetLocation();
  // Where the location has no local time there is nothing to switch between, so the universal-time
  // item is shown but disabled.
  const bool localTime = location != nullptr && location->HasLocalTime(nullptr);
  Append(menu, kUniversalItem, cmd_UniversalTime, TTimePanelServices::Get().ShowsUniversalTime(), localTime);
  if (julian) {
    AppendSeparator(menu);
    Append(menu, kJulianItem, cmd_JulianDate);
  }
  if (product != nullptr && product->AllowDeltaTSetting()) {
    AppendSeparator(menu);
    Append(menu, kDeltaTItem, cmd_DeltaT);
  }
  // A display of the date alone gets neither the synchronizing item nor the rise, transit and set
  // groups.
  if (!ShowsTimeOfDay()) return;
  if (product != nullptr && product->AllowTimeSynching()) {
    if (julian) AppendSeparator(menu);
    Append(menu, kSynchronizeItem, cmd_Synchronize, TFlowingTime::sSynchronizeTime);
  }
  AppendGroup(menu, fSunSelection, cmd_SunRise, cmd_SunTransit, cmd_SunSet, kSunRiseItem);
  AppendGroup(menu, fMoonSelection, cmd_MoonRise, cmd_MoonTransit, cmd_MoonSet, kMoonRiseItem);
}

// The index follows the order of FindTimes: 0 rise, 1 transit, 2 set.
void TTimePopupHelper::GoToEvent(TPlanetSelection* body, int which) {
  double times[3];
  // Computed afresh from the time at the choice; a body that no longer rises and sets
  // leaves the date as it is.
  if (!FindTimes(body, fSituation, times)) return;
  TFlowingTime::SetJulianDateViaValueList(fSituation, times[which], false);
}

void TTimePopupHelper::OpenDateDialog(SInt16 layout) { OpenDateDialogFor(layout, TScene::GetActiveScene()); }

void TTimePopupHelper::OpenDateDialogFor(SInt16 layout, TScene* scene) {
  LWindow* window = UReanimator::CreateWindow(layout, LCommander::sTopCommander);
  // The layout number decides which dialog is created, and the casts find out which it was.
  auto* julian = dynamic_cast<TJulianDialog*>(window);
  auto* deltaT = dynamic_cast<TDeltaTDialog*>(window);
  // A window of another kind, or one with no scene to serve, is deleted before it is shown. If no
  // window was created both casts give null, and deleting null does nothing.
  if ((julian == nullptr && deltaT == nullptr) || scene == nullptr) {
    delete window;
    return;
  }
  auto* dialog = static_cast<LDialogBox*>(window);
  UReanimator::LinkListenerToControls(dialog, dialog, layout);
  dialog->SetSheetParent(scene->GetWindow());
  // The parent and the scene are set before Show, so the dialog does not appear without them.
  if (julian != nullptr) julian->SetScene(scene);
  else deltaT->SetScene(scene);
  dialog->Show();
}

// True means that the command was recognized, not that the time changed: a rise command also
// returns true when GoToEvent finds no rise and leaves the date alone.
bool TTimePopupHelper::DoCommonCommand(SInt32 command) {
  switch (command) {
    case cmd_SunRise: GoToEvent(fSunSelection, 0); return true;
    case cmd_SunTransit: GoToEvent(fSunSelection, 1); return true;
    case cmd_SunSet: GoToEvent(fSunSelection, 2); return true;
    case cmd_MoonRise: GoToEvent(fMoonSelection, 0); return true;
    case cmd_MoonTransit: GoToEvent(fMoonSelection, 1); return true;
    case cmd_MoonSet: GoToEvent(fMoonSelection, 2); return true;
    case cmd_JulianDate: OpenDateDialog(kJulianDialogLayout); return true;
    case cmd_DeltaT: OpenDateDialog(kDeltaTDialogLayout); return true;
    case cmd_Synchronize: TFlowingTime::SetSync(!TFlowingTime::sSynchronizeTime); return true;
    case cmd_UniversalTime: {
      TTimePanelServices& services = TTimePanelServices::Get();
      services.SetShowsUniversalTime(!services.ShowsUniversalTime());
      // The switch changes which record the fields show, so the display reloads and draws at once
      // although the time itself has not moved.
      if (fDisplay != nullptr) {
        fDisplay->LoadCache();
        fDisplay->ImmediatelyDrawChangedFields(false);
      }
      return true;
    }
    default: return false;
  }
}

bool TTimePopupHelper::DoPopup(SInt32 command) {
  TPopupHelper::DoPopup(command);
  if (!HasTime()) return false;
  if (command == cmd_Now) {
    // One undoable change: the clock's time and a real-time step at speed 1. The time's
    // reading of the now keyword starts a stopped clock; the menu keeps the flow as it was.
    TFlowingTime* time = fSituation->GetTime();
    // The flow has to be read before the time is set, since setting it can start a stopped clock
    // and the earlier state would be lost.
    const FlowT flow = time->GetFlowState();
    time->SetToSystemTimeViaValueList(fSituation, true, false);
    time->SetFlowState(flow);
    time->ComputerWhetherIsNow();  // a stopped clock is not "now"
    return true;
  }
  return DoCommonCommand(command);
}
