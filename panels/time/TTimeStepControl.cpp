#include "panels/time/TTimeStepControl.h"

#include <cstring>

#include "document/TSituation.h"
#include "document/TTimeStepAction.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "panels/time/TMultiplierField.h"
#include "panels/time/TUnitField.h"
#include "panels/time/TimeStepEdition.h"
#include "render/TOstrelGDI.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kStepUndoStrings = 11000;  // redo texts; 11001 holds the undo texts
constexpr SInt16 kStepChangeItem = 20;
constexpr SInt16 kStepEditItem = 24;

}  // namespace

TArray<TTimeStep*> TTimeStepControl::sTimeUnitList;

namespace {

// The list holds the units it was given; they go with it at the end of the program. Made
// after the list in this file, so destroyed before it.
struct TimeUnitListOwner {
  ~TimeUnitListOwner() { TTimeStepControl::ClearTimeUnits(); }
} sTimeUnitListOwner;

}  // namespace

TTimeStepControl::TTimeStepControl(const SPaneInfo& paneInfo, LCommander* superCommander, bool editTextForm,
                                   bool hasPopup)
    : TFieldView(paneInfo, SViewInfo(), superCommander, editTextForm, hasPopup) {}

TTimeStepControl::TTimeStepControl(LStream* stream) : TFieldView(stream) {
  if (stream == nullptr) return;
  fReserved1 = stream->ReadBoolean();
  fReserved2 = stream->ReadBoolean();
}

TTimeStepControl::~TTimeStepControl() = default;

void TTimeStepControl::FinishCreateSelf() {
  TFieldView::FinishCreateSelf();
  if (TFlowingTime* master = TSituation::GetMasterTime()) master->AddListener(this);

  // The multiplier is as wide as "999" in the large font; the unit name takes the rest up
  // to the pop-up.
  SInt16 baseline = 0;
  const Point size =
      gGDI.GetThemeTextDimensions(LStr255("999"), baseline, TOstrelGDI::kThemeSystemFont, TOstrelGDI::kThemeStateActive);
  const SInt16 width = size.h, height = size.v;
  short active = 0, inactive = 0, popupWidth = 0;
  GetPopupTextureIDs(active, inactive, popupWidth);
  const bool editForm = GetDrawsFrame();
  const SInt16 frameWidth = SInt16(fFrameSize.width), frameHeight = SInt16(fFrameSize.height);

  SPaneInfo info;
  info.visible = info.enabled = true;
  info.paneID = kMultiplierPane;
  info.left = 5;
  info.top = editForm ? frameHeight - 5 - height : timestep::LCDTextTop();
  info.width = width;
  info.height = height;
  auto* multiplier = new TMultiplierField(info, this, this);
  multiplier->FinishCreate();

  info.paneID = kUnitPane;
  info.left = 5 + (editForm ? 4 : 5) + width;
  info.width = SInt16(frameWidth - info.left - popupWidth - 4);
  if (info.width < 0) info.width = 0;
  auto* unit = new TUnitField(info, this, this);
  unit->FinishCreate();
}

void TTimeStepControl::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  if (message->GetMessage() == msg_TimeStepChanged) {
    LoadCache();
    Refresh();
    return;
  }
  TFieldView::ListenToMessage(message);
}

void TTimeStepControl::SetScene(TScene* scene) {
  TFieldView::SetScene(scene);
  LoadCache();
  Refresh();
}

void TTimeStepControl::LoadCache() {
  TSituation* situation = GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  fTimeStep = situation->GetTime()->GetTimeStep();
}

void TTimeStepControl::LoadCacheFromValueList(TValueList* list) {
  if (list == nullptr) return;
  fTimeStep.ReadFromValueList(list, LStr255(kTimeValueListNames, kTimeStepPrefix), LStr255());
}

TValueList* TTimeStepControl::NewStepList() const {
  auto* list = new TValueList(1, 2);
  fTimeStep.WriteToValueList(list, LStr255(kTimeValueListNames, kTimeStepPrefix), LStr255());
  return list;
}

void TTimeStepControl::ExecuteWithUndo(TValueList* list) {
  TSituation* situation = GetSituation();
  TFlowingTime* time = situation != nullptr ? situation->GetTime() : nullptr;
  if (time == nullptr) {
    delete list;
    return;
  }
  // A change from the menu in the middle of a keyboard session is a step of its own, after
  // the typing before it.
  if (IsOnDuty()) RecordKeyboardSession();
  auto* undo = new TValueList(1, 2);
  time->WriteToValueList(undo);
  situation->ExecuteValueListWithUndo(list, kStepUndoStrings, kStepChangeItem, false, false, undo);
  if (IsOnDuty()) fTimeStepOnDuty = time->GetTimeStep();
}

void TTimeStepControl::WriteCache(bool) {
  const bool justLeft = fJustLeftKeyboard;
  fJustLeftKeyboard = false;
  TSituation* situation = GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  // Return and Escape leave the fields and then commit again: a step the typing already
  // applied is no change of its own to record.
  if (justLeft && !IsOnDuty() && fTimeStep.IsEqual(situation->GetTime()->GetTimeStep())) return;
  TValueList* list = NewStepList();
  list->SetInt16(kTimeValueListNames, kFlowStateName, SInt16(situation->GetTime()->GetFlowState()), false);
  if (IsOnDuty()) {
    // Typed or stepped from the keyboard: recorded when the keys leave the control.
    situation->ExecuteValueList(list, true, false, true);
    fEditedOnDuty = true;
  } else {
    ExecuteWithUndo(list);
  }
  situation->SetModified(true);
}

void TTimeStepControl::PutOnDuty(LCommander* newTarget) {
  TFieldView::PutOnDuty(newTarget);
  fEditedOnDuty = false;
  fJustLeftKeyboard = false;
  TSituation* situation = GetSituation();
  if (situation != nullptr && situation->GetTime() != nullptr) fTimeStepOnDuty = situation->GetTime()->GetTimeStep();
}

void TTimeStepControl::TakeOffDuty() {
  TFieldView::TakeOffDuty();
  RecordKeyboardSession();
  fJustLeftKeyboard = true;
}

void TTimeStepControl::RecordKeyboardSession() {
  const bool edited = fEditedOnDuty;
  fEditedOnDuty = false;
  TSituation* situation = GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  const TTimeStep present = situation->GetTime()->GetTimeStep();
  const TTimeStep before = fTimeStepOnDuty;
  fTimeStepOnDuty = present;
  if (!edited || present.IsEqual(before)) return;
  // Undoing it returns to the step that was current when the editing began.
  situation->PostAction(new TTimeStepAction(situation, before, kStepUndoStrings, kStepEditItem, true));
}

bool TTimeStepControl::ObeyCommand(CommandT command, void* ioParam) {
  if (command == cmd_Undo && fEditedOnDuty) RecordKeyboardSession();
  return TFieldView::ObeyCommand(command, ioParam);
}

void TTimeStepControl::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                         UInt16& outMark, StringPtr outName) {
  TSituation* situation = GetSituation();
  if (command == cmd_Undo && fEditedOnDuty && situation != nullptr && situation->GetTime() != nullptr &&
      !situation->GetTime()->GetTimeStep().IsEqual(fTimeStepOnDuty)) {
    // The typing not yet recorded is what Undo takes back.
    outEnabled = true;
    const LStr255 text(SInt16(kStepUndoStrings + 1), kStepEditItem);
    if (outName != nullptr) std::memcpy(outName, static_cast<ConstStringPtr>(text), std::size_t(text.Length()) + 1);
    return;
  }
  TFieldView::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

void TTimeStepControl::GetPopupTextureIDs(short& activeIndex, short& inactiveIndex, short& width) {
  activeIndex = 8;
  inactiveIndex = 9;
  width = 15;
}
