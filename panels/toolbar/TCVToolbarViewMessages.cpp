// The main toolbar's answers to its controls and to the notices of the scene's situation,
// projector and preferences; the time status; the Harborview edition's toggle buttons.

#include "bodies/PlanetTypes.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "framework/LControl.h"
#include "layers/TLayer.h"
#include "layers/TLayerOptions.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "location/TSpaceShipLocation.h"
#include "panels/time/TEditTimeView.h"
#include "panels/toolbar/TCVToolbarView.h"
#include "panels/toolbar/TFOVDisplay.h"
#include "panels/toolbar/TGazeDirectionDisplay.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "panels/toolbar/TToolbarPreferences.h"
#include "platform/Resources.h"
#include "plugins/THUDPlugin.h"
#include "scene/TScene.h"
#include "time/OstrelDateTimeRec.h"
#include "time/TFlowingTime.h"
#include "time/UTimeFormatting.h"

namespace {

// The time status texts: (10160, 1) while the time runs with the computer clock.
constexpr SInt16 kStatusStrings = 10160;
constexpr SInt16 kStatusNow = 1;
constexpr char kHarborviewEdition = 'i';
// Distances typed without a unit are metres.
constexpr DistanceUnitT kMetres = 1;

// The guide and constellation layers of the Harborview buttons, and their option classes.
constexpr SInt32 kConstellationLayer = 6000;
constexpr SInt32 kLocalLayer = 3000;
constexpr SInt32 kEclipticLayer = 7000;
constexpr OSType kConstellationOptionsClass = 'CoOp';
constexpr OSType kLocalOptionsClass = 'LSOp';
constexpr OSType kEclipticOptionsClass = 'ESOp';
constexpr SInt32 kConstellationFiguresCommand = 6011;
constexpr SInt32 kConstellationBoundariesCommand = 6008;
constexpr SInt32 kConstellationIllustrationsCommand = 6009;
constexpr SInt32 kLocalGuideCommand = 5022;
constexpr SInt32 kEclipticGuideCommand = 5040;
// Clearing the sky's guides: every guide's switches off, in this order.
constexpr SInt32 kClearGuideCommands[] = {5090, 5091, 5070, 5071, 5072, 5073, 5074};

// The options of the situation's layer when they are of the class; else none.
TLayerOptions* OptionsOf(TSituation* situation, SInt32 layerID, OSType classID) {
  TLayer* layer = situation != nullptr ? situation->FindLayer(layerID) : nullptr;
  TLayerOptions* options = layer != nullptr ? layer->GetOptions() : nullptr;
  auto* stored = dynamic_cast<TOptions*>(options);
  return stored != nullptr && stored->GetClassID() == classID ? options : nullptr;
}

// Whether the switch that the command toggles is on: the options mark the command's item.
bool SwitchIsOn(TLayerOptions* options, TSituation* situation, SInt32 command) {
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  options->FindCommandStatus(situation, command, enabled, usesMark, mark, nullptr);
  return usesMark && mark != 0;
}

void SetQuietly(LControl* control, SInt32 value) {
  if (control != nullptr) control->SetValue(value);
}

}  // namespace

void TCVToolbarView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 code = message->GetMessage();
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  switch (code) {
    case kLocationDialog:
      if (situation != nullptr) situation->ObeyCommand(kLocationDialog, nullptr);
      return;
    case kLookNorth:
    case kLookSouth:
    case kLookEast:
    case kLookWest:
    case kLookZenith:
    case kGoHome:
    case kSetHome:
      if (fScene != nullptr) fScene->ObeyCommand(code, nullptr);
      return;
    case kNow:
      if (situation != nullptr && situation->GetTime() != nullptr)
        situation->GetTime()->SetToSystemTimeViaValueList(situation, true, true);
      return;
    case kSunrise:
    case kSunset:
    case kSunTransit:
      SetTimeToSunEvent(code);
      return;
    case kNextMidnight:
      SetTimeToNextMidnight();
      return;
    case 9501:
      LocationReplaced();
      return;
    case 9601:
    case 9602:
    case 9603:
    case 9604:
    case 10021:
      UpdateLocationDisplay();
      return;
    case 9701:
      UpdateTimeStatus();
      return;
    case TScene::kProjectionChanged:
      FollowProjector();
      if (auto* gaze = dynamic_cast<TGazeDirectionDisplay*>(FindPaneByID(TGazeDirectionDisplay::kPaneID))) {
        gaze->UpdateGaze();
        gaze->Draw(nullptr);
      }
      [[fallthrough]];
    case 10004:
    case TToolbarPreferences::kAllowMaxZoomOutMessage:
      FollowProjector();
      if (auto* field = dynamic_cast<TFOVDisplay*>(FindPaneByID(TFOVDisplay::kPaneID))) {
        field->UpdateFOV();
        field->Draw(nullptr);
      }
      return;
    case 10005:
      if (auto* gaze = dynamic_cast<TGazeDirectionDisplay*>(FindPaneByID(TGazeDirectionDisplay::kPaneID))) {
        gaze->UpdateGaze();
        gaze->Draw(nullptr);
      }
      return;
    case 10199:
    case 13000:
      UpdateHarborviewButtons(fScene);
      return;
    case 21400:
    case 21401:
      for (PaneIDT id : {PaneIDT('UpUp'), PaneIDT('Down'), PaneIDT('home')}) {
        if (LPane* pane = FindPaneByID(id)) {
          if (code == 21400) pane->Disable();
          else pane->Enable();
        }
      }
      return;
    case 'Cnst':
      if (fScene != nullptr) fScene->ObeyCommand(kConstellationFiguresCommand, nullptr);
      return;
    case 'LocG':
      if (fScene != nullptr) fScene->ObeyCommand(kLocalGuideCommand, nullptr);
      return;
    case 'Eclp':
      if (fScene != nullptr) fScene->ObeyCommand(kEclipticGuideCommand, nullptr);
      return;
    case 'RemA':
      ClearGuides();
      return;
    case 'Info':
      // The heads-up display's switch; the button shows its state.
      if (gMouseInfo != nullptr) {
        gMouseInfo->prefs.showHUD = !gMouseInfo->prefs.showHUD;
        if (auto* button = dynamic_cast<LControl*>(message->GetAssociatedPane())) {
          button->StopBroadcasting();
          button->SetValue(gMouseInfo->prefs.showHUD ? 1 : 0);
          button->StartBroadcasting();
        }
      }
      return;
    case 'Elev':
      SetElevationFromText(*message);
      return;
    case 'SysT':
      if (fScene != nullptr) {
        const TMessage now('SysT');
        fScene->ListenToMessage(&now);
      }
      return;
    // The graph pane's time axis (33001 to 33003, 'Ran-', 'Ran+') is left to the graph's own
    // controls: no toolbar here holds 'Ran-' or 'Ran+', and nothing sends the three messages
    // to a toolbar, though a sky window may show a graph above its sky.
    default:
      return;
  }
}

bool TCVToolbarView::ObserverOnABody() const {
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  return location != nullptr && location->GetLocationKind() == kPlanetLocationKind &&
         location->GetElevation() < kHighestSurfaceElevation;
}

void TCVToolbarView::SetTimeToSunEvent(SInt32 command) {
  if (!ObserverOnABody()) return;
  TSituation* situation = fScene->GetSituation();
  // The Sun's selection of the situation: none where the situation has no Sun.
  if (situation->FindPlanet(kSunID) == nullptr) return;
  TPlanetSelection sun(kSunID);
  double rise = 0.0, transit = 0.0, set = 0.0;
  if (sun.GetRiseSetTransit(situation, rise, transit, set, TSelection::kOwnHorizon, false) != TSelection::kRisesAndSets)
    return;
  const double date = command == kSunrise ? rise : command == kSunset ? set : transit;
  TFlowingTime::SetJulianDateViaValueList(situation, date, true);
}

void TCVToolbarView::SetTimeToNextMidnight() {
  if (!ObserverOnABody()) return;
  TSituation* situation = fScene->GetSituation();
  TLocation* location = situation->GetLocation();
  OstrelDateTimeRec civil;
  location->GetCivilDate(civil);
  // The day after, at 0:00 local time; a day past the month's end rolls into the next month.
  civil.day += 1;
  civil.hour = civil.minute = civil.second = 0;
  TFlowingTime::SetJulianDateViaValueList(situation, location->Civil2Julian(civil), false);
}

void TCVToolbarView::SetElevationFromText(const TMessage& message) {
  LPane* pane = message.GetAssociatedPane();
  if (pane == nullptr) return;
  Str255 text;
  pane->GetDescriptor(text);
  if (text[0] == 0) return;
  unsigned char success = 0;
  const double metres = UStrings::String2Distance(LStr255(text), success, kMetres);
  if (success == 0 || fScene == nullptr) return;
  TSituation* situation = fScene->GetSituation();
  if (TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr)
    location->SetElevation(metres, false);
}

void TCVToolbarView::ClearGuides() {
  if (fScene == nullptr) return;
  for (SInt32 command : kClearGuideCommands) fScene->ObeyCommand(command, nullptr);
  TSituation* situation = fScene->GetSituation();
  if (TLayerOptions* options = OptionsOf(situation, kConstellationLayer, kConstellationOptionsClass)) {
    // Each switch that is on is toggled off; a switch that is off is left alone.
    for (SInt32 command :
         {kConstellationFiguresCommand, kConstellationBoundariesCommand, kConstellationIllustrationsCommand}) {
      if (SwitchIsOn(options, situation, command)) fScene->ObeyCommand(command, nullptr);
    }
  }
  UpdateHarborviewButtons(fScene);
}

void TCVToolbarView::LocationReplaced() {
  if (auto* spaceship = dynamic_cast<LControl*>(FindPaneByID('Spac'))) {
    TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
    TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
    const bool wasBroadcasting = spaceship->IsBroadcasting();
    spaceship->StopBroadcasting();
    spaceship->SetValue(dynamic_cast<TSpaceShipLocation*>(location) != nullptr ? 1 : 0);
    if (wasBroadcasting) spaceship->StartBroadcasting();
  }
  UpdateLocationDisplay();
  if (LPane* time = FindPaneByID(TEditTimeView::kPaneID)) time->Refresh();
}

void TCVToolbarView::UpdateLocationDisplay() {
  auto* display = dynamic_cast<TLocationDisplay*>(FindPaneByID(TLocationDisplay::kPaneID));
  if (display != nullptr && display->UpdateLocation()) display->Draw(nullptr);
}

void TCVToolbarView::UpdateTimeStatus() {
  if (fTimeStatus == nullptr || fScene == nullptr) return;
  TSituation* situation = fScene->GetSituation();
  TFlowingTime* time = situation != nullptr ? situation->GetTime() : nullptr;
  if (time == nullptr) return;
  Str255 current;
  fTimeStatus->GetDescriptor(current);
  const LStr255 shown(current);
  LStr255 text;
  if (time->IsNow()) {
    Str255 now;
    GetIndString(now, kStatusStrings, kStatusNow);
    text = LStr255(now);
    if (text.CompareTo(shown) != 0) fTimeStatus->SetDescriptor(text);
    return;
  }
  double date = time->GetJulianDate();
  if (TLocation* location = situation->GetLocation()) location->AdjustTimeToLocal(date);
  UTimeFormatting::Julian2RelativeDate(date, text, true, false);
  if (text.Length() > 0) fTimeStatus->SetDescriptor(text);
  else if (shown.Length() > 0) fTimeStatus->SetDescriptor(LStr255());
}

void TCVToolbarView::UpdateHarborviewButtons(TScene* scene) {
  if (scene == nullptr || TProduct::GetProduct(true)->GetProductChar() != kHarborviewEdition) return;
  TSituation* situation = scene->GetSituation();
  // The buttons' new values must not come back as commands.
  StopListening();
  // The heads-up button shows the heads-up display's switch, whoever last changed it.
  if (gMouseInfo != nullptr)
    SetQuietly(dynamic_cast<LControl*>(FindPaneByID('Info')), gMouseInfo->prefs.showHUD ? 1 : 0);
  if (TLayerOptions* options = OptionsOf(situation, kConstellationLayer, kConstellationOptionsClass))
    SetQuietly(dynamic_cast<LControl*>(FindPaneByID('Cnst')), SwitchIsOn(options, situation, kConstellationFiguresCommand));
  if (TLayerOptions* options = OptionsOf(situation, kLocalLayer, kLocalOptionsClass))
    SetQuietly(dynamic_cast<LControl*>(FindPaneByID('LocG')), SwitchIsOn(options, situation, kLocalGuideCommand));
  if (TLayerOptions* options = OptionsOf(situation, kEclipticLayer, kEclipticOptionsClass))
    SetQuietly(dynamic_cast<LControl*>(FindPaneByID('Eclp')), SwitchIsOn(options, situation, kEclipticGuideCommand));
  StartListening();
}
