#include "panels/time/TEditTimeView.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "document/TSituation.h"
#include "document/TTimeAction.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/AstronomicalConstants.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/URegistrar.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "location/TLocation.h"
#include "location/TLocationMessage.h"
#include "panels/time/TAMPMField.h"
#include "panels/time/TSimpleTimePopupHelper.h"
#include "panels/time/TTimeField.h"
#include "panels/time/TTimePanelServices.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "time/TTimeServices.h"
#include "time/UTimeUtilities.h"
#include "ui/buttons/TTextureCheckbox.h"

namespace {

// The broadcasts the view reloads on.

// A situation's value list: the date, and the location's body name, zone offset (seconds)
// and daylight saving.
constexpr short kTimeKeys = 10090;
constexpr short kJulianDateKey = 1;
constexpr short kLocationKeys = 10089;
constexpr short kBodyNameKey = 9;
constexpr short kZoneSecondsKey = 13;
constexpr short kDaylightSavingKey = 14;

// The undo texts of a date change: item 19 of lists 11000 (redo) and 11001 (undo).
constexpr SInt16 kDateUndoStrings = 11000;
constexpr SInt16 kSetDateUndoItem = 19;

constexpr double kStandardAltitude = -999999.9;  // the body's own rise and set altitude

constexpr char kTessaryEdition = 'k';
constexpr char kHarborviewEdition = 'i';

}  // namespace

TEditTimeView::TEditTimeView(LStream* stream) : TFieldView(stream) {
  if (stream == nullptr) return;
  fShowDSTCheckbox = stream->ReadBoolean();
  fShowTime = stream->ReadBoolean();
  fShowDate = stream->ReadBoolean();
  fSimplePopup = stream->ReadBoolean();
}

TEditTimeView::TEditTimeView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander,
                             bool editText, bool hasPopup, bool showDSTCheckbox, bool showTime, bool showDate,
                             bool simplePopup)
    : TFieldView(paneInfo, viewInfo, superCommander, editText, hasPopup),
      fShowTime(showTime),
      fShowDate(showDate),
      fShowDSTCheckbox(showDSTCheckbox),
      fSimplePopup(simplePopup) {}

TEditTimeView::~TEditTimeView() {
  if (fLocation != nullptr) fLocation->RemoveListener(this);
  delete fSunSelection;
  delete fMoonSelection;
}

void TEditTimeView::RegisterClass() { URegistrar::RegisterClass<TEditTimeView>(class_ID); }

bool TEditTimeView::IsUniversalMode() const {
  return fNoLocalTime || TTimePanelServices::Get().ShowsUniversalTime();
}

TTimeField* TEditTimeView::FindField(PaneIDT id) const {
  for (LPane* pane : GetSubPanes()) {
    if (pane->GetPaneID() == id) return dynamic_cast<TTimeField*>(pane);
  }
  return nullptr;
}

void TEditTimeView::FinishCreateSelf() {
  TFieldView::FinishCreateSelf();
  if (IsEditTextForm())
    FinishCreateSelfEditText();
  else
    FinishCreateSelfLCD();
}

void TEditTimeView::ReplacePlanetSelections() {
  delete fSunSelection;
  delete fMoonSelection;
  fSunSelection = new TPlanetSelection(kSunID);
  fMoonSelection = new TPlanetSelection(kMoonID);
}

void TEditTimeView::SetScene(TScene* scene) {
  TFieldView::SetScene(scene);
  LoadCache();
  Refresh();
  if (scene != nullptr) ReplacePlanetSelections();
}

void TEditTimeView::SetSituation(TSituation* situation) {
  TFieldView::SetSituation(situation);
  LoadCache();
  Refresh();
  ReplacePlanetSelections();
}

void TEditTimeView::UpdateAMPMAndCheckbox(bool earth, bool dst) {
  const bool universalPreference = TTimePanelServices::Get().ShowsUniversalTime();
  // A 24-hour clock's AM/PM field stays as it was made: hidden and never switched.
  if (fAMPMField != nullptr && UInternationalDateAndTime::Get().fTimeCycle != 0) {
    if (!universalPreference && !fNoLocalTime)
      fAMPMField->Enable();
    else
      fAMPMField->Disable();
  }
  if (fDSTCheckbox == nullptr) return;
  if (!earth || universalPreference) {
    fDSTCheckbox->Hide();
    return;
  }
  // Set without hearing it back as the user's change.
  const bool listening = IsListening();
  StopListening();
  fDSTCheckbox->SetValue(dst ? 1 : 0);
  if (listening) StartListening();
  fDSTCheckbox->Show();
}

void TEditTimeView::FollowLocation(TSituation* situation) {
  LBroadcaster* location = situation != nullptr ? situation->GetLocation() : nullptr;
  if (location == fLocation) return;
  if (fLocation != nullptr) fLocation->RemoveListener(this);
  fLocation = location;
  if (fLocation != nullptr) fLocation->AddListener(this);
}

void TEditTimeView::LoadCache() {
  TSituation* situation = GetSituation();
  FollowLocation(situation);
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  TLocation* location = situation->GetLocation();
  fJulianDate = situation->GetTime()->GetJulianDate();
  UTimeUtilities::Julian2Civil(fJulianDate, fUniversalDateTime);
  if (location != nullptr) {
    location->GetCivilDate(fLocalDateTime);
    fNoLocalTime = !location->HasLocalTime(nullptr);
  } else {
    fLocalDateTime = fUniversalDateTime;
    fNoLocalTime = true;
  }
  const bool dst = location != nullptr && !fNoLocalTime && location->GetDST();
  UpdateAMPMAndCheckbox(!fNoLocalTime, dst);
  fLoadedLocalDateTime = fLocalDateTime;
}

void TEditTimeView::LoadCacheFromValueList(TValueList* list) {
  fJulianDate = kJ2000;
  if (list == nullptr) return;
  LStr255 date;
  if (list->Get(LStr255(kTimeKeys, kJulianDateKey), date)) {
    // A clock that follows the computer's writes the word for "now" (and perhaps an offset in
    // days after a comma) in place of its date: that is the present, not day 0.
    LStr255 first, second, third, fourth;
    UStrings::ParseStringForCommaSeparatedArgs(date, first, second, third, fourth);
    if (first == GetTimeListItem(kValueListKeywords, kNowKeyword)) {
      fJulianDate = TTimeServices::Get().ComputerJulian();
      const double days = double(second);
      if (second.Length() > 0 && std::isfinite(days)) fJulianDate += days;
    } else {
      list->GetDouble(kTimeKeys, kJulianDateKey, fJulianDate);
    }
  }
  LStr255 body;
  list->Get(kLocationKeys, kBodyNameKey, body);
  const bool earth = body.Find(reinterpret_cast<const unsigned char*>("Earth"), 5, 1) != 0;
  double offset = 0.0;
  unsigned char dst = false;
  if (earth) {
    SInt32 seconds = 0;
    list->GetInt32(kLocationKeys, kZoneSecondsKey, seconds);
    list->GetBoolean(kLocationKeys, kDaylightSavingKey, dst);
    offset = double(long(seconds + (dst ? 3600 : 0))) / kSecondsPerDay;
  }
  fNoLocalTime = !earth;
  UTimeUtilities::Julian2Civil(fJulianDate + offset, fLocalDateTime);
  UTimeUtilities::Julian2Civil(fJulianDate, fUniversalDateTime);
  UpdateAMPMAndCheckbox(earth, dst != 0);
  fLoadedLocalDateTime = fLocalDateTime;
}

void TEditTimeView::WriteCache(bool) {
  TSituation* situation = GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  // A record the fields left as it was loaded changes nothing: leaving the fields with
  // Return or Escape commits again, and must neither record a step of its own nor set a
  // flowing clock back to the whole second it showed.
  const OstrelDateTimeRec& loaded = fLoadedLocalDateTime;
  const OstrelDateTimeRec& local = fLocalDateTime;
  if (local.year == loaded.year && local.month == loaded.month && local.day == loaded.day &&
      local.hour == loaded.hour && local.minute == loaded.minute && local.second == loaded.second)
    return;
  TLocation* location = situation->GetLocation();
  const double date =
      location != nullptr ? location->Civil2Julian(fLocalDateTime) : UTimeUtilities::Civil2Julian(fLocalDateTime);
  CommitJulianDate(date);
}

void TEditTimeView::CommitJulianDate(double date) {
  TSituation* situation = GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  // The time keeps the date within the edition's range and answers 9701, on which the view
  // reloads.
  if (!IsOnDuty()) {
    TFlowingTime::SetJulianDateViaValueList(situation, date, false);
    return;
  }
  // Typed: set as the value list sets it, and recorded when the keys leave the view.
  auto* list = new TValueList(1, 2);
  list->SetDouble(kTimeKeys, kJulianDateKey, date, 1, 18, false);
  situation->ResetDocumentTimer();
  situation->ExecuteValueList(list, true, false, true);
  fEditedOnDuty = true;
}

void TEditTimeView::ReloadAndDraw() {
  LoadCache();
  ImmediatelyDrawChangedFields(false);
}

void TEditTimeView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  if (message->GetMessage() == msg_BroadcasterDied && fLocation != nullptr &&
      static_cast<const TBraodcasterMessage*>(message)->GetBroadcaster() == fLocation) {
    fLocation = nullptr;
    return;
  }
  switch (message->GetMessage()) {
    case msg_DateWasSet:
      // The situation hands its time's messages on as well: a date already loaded is shown.
      if (TSituation* situation = GetSituation(); situation != nullptr && situation->GetTime() != nullptr &&
                                                  situation->GetTime()->GetJulianDate() == fJulianDate)
        return;
      ReloadAndDraw();
      return;
    case msg_LocationTimeZoneChanged:
    case msg_SituationLocationChanged:
    case msg_FlowStateChanged:
    case msg_SceneWentToEvent:
    case msg_LocationDSTChanged:
      ReloadAndDraw();
      return;
    case msg_DSTCheckbox:
      if (TSituation* situation = GetSituation(); situation != nullptr && situation->GetLocation() != nullptr)
        situation->GetLocation()->SetDST(message->GetValue() == 1);
      ReloadAndDraw();
      return;
    default:
      TFieldView::ListenToMessage(message);
  }
}

void TEditTimeView::PutOnDuty(LCommander* newTarget) {
  TSituation* situation = GetSituation();
  if (situation == nullptr) return;
  TFieldView::PutOnDuty(newTarget);
  fEditedOnDuty = false;
  if (situation->GetTime() != nullptr) fJulianDateOnDuty = situation->GetTime()->GetJulianDate();
}

void TEditTimeView::TakeOffDuty() {
  TFieldView::TakeOffDuty();
  RecordKeyboardSession();
}

void TEditTimeView::RecordKeyboardSession() {
  const bool edited = fEditedOnDuty;
  fEditedOnDuty = false;
  TSituation* situation = GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  const double present = situation->GetTime()->GetJulianDate();
  const double before = fJulianDateOnDuty;
  fJulianDateOnDuty = present;
  if (!edited || present == before) return;
  // Undoing it returns to the date shown when the typing began.
  situation->PostAction(new TTimeAction(situation, before, kDateUndoStrings, kSetDateUndoItem, true));
}

bool TEditTimeView::ObeyCommand(CommandT command, void* ioParam) {
  if (command == cmd_Undo && fEditedOnDuty) RecordKeyboardSession();
  if (command != cmd_SunRise && command != cmd_SunSet && command != cmd_SunTransit)
    return LCommander::ObeyCommand(command, ioParam);
  TSituation* situation = GetSituation();
  if (fSunSelection == nullptr || situation == nullptr || situation->GetTime() == nullptr) return false;
  double rise = 0.0, transit = 0.0, set = 0.0;
  const bool found =
      fSunSelection->GetRiseSetTransit(situation, rise, transit, set, kStandardAltitude, 0) == TSelection::kRisesAndSets;
  if (found) {
    const double date = command == cmd_SunRise ? rise : command == cmd_SunSet ? set : transit;
    TFlowingTime::SetJulianDateViaValueList(situation, date, false);
  }
  // Handled either way: a Sun that does not rise that day leaves the time as it is.
  return true;
}

void TEditTimeView::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                      StringPtr outName) {
  TSituation* situation = GetSituation();
  if (command == cmd_Undo && fEditedOnDuty && situation != nullptr && situation->GetTime() != nullptr &&
      situation->GetTime()->GetJulianDate() != fJulianDateOnDuty) {
    // The typing not yet recorded is what Undo takes back.
    outEnabled = true;
    const LStr255 text(SInt16(kDateUndoStrings + 1), kSetDateUndoItem);
    if (outName != nullptr) std::memcpy(outName, static_cast<ConstStringPtr>(text), std::size_t(text.Length()) + 1);
    return;
  }
  if (command == cmd_SunRise || command == cmd_SunSet || command == cmd_SunTransit) {
    outEnabled = false;
    return;
  }
  LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

void TEditTimeView::DoClickInPopup(const SMouseDownEvent&) {
  // The field view hands on any click at the right end: a display drawn without the arrow
  // (the sky's bottom bar, a dialog's dates) has no menu there, nor have the two editions
  // whose clock offers no time shortcuts.
  const TProduct* product = TProduct::GetProduct(false);
  const char edition = product != nullptr ? product->GetProductChar() : 0;
  if (edition == kTessaryEdition || edition == kHarborviewEdition || !GetHasPopup() || GetSituation() == nullptr)
    return;
  FocusDraw();
  // A menu object for this click only: built, shown, carried out, deleted.
  std::unique_ptr<TTimePopupHelper> helper;
  if (fSimplePopup)
    helper = std::make_unique<TSimpleTimePopupHelper>(GetSituation(), fSunSelection, fMoonSelection, this);
  else
    helper = std::make_unique<TTimePopupHelper>(GetSituation(), fSunSelection, fMoonSelection, this);
  short active = 0, inactive = 0, width = 0;
  GetPopupTextureIDs(active, inactive, width);
  Rect frame;
  CalcLocalFrameRect(frame);
  helper->ShowAndTrack(this, Point{SInt16(frame.top + 3), SInt16(frame.right - 3 - width)});
}

void TEditTimeView::GetPopupTextureIDs(short& activeIndex, short& inactiveIndex, short& width) {
  activeIndex = 8;
  inactiveIndex = 9;
  width = 15;
}
