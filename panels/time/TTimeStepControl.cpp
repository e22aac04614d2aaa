#include "panels/time/TTimeStepControl.h"

#include "document/TSituation.h"
#include "document/TTimeStepAction.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "panels/time/TMultiplierField.h"
#include "panels/time/TUnitField.h"
#include "panels/time/TimeStepEdition.h"
#include "time/TFlowingTime.h"
#include "ui/buttons/UButtonDrawingStandIn.h"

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
  const Point size = UButtonDrawing::GetThemeTextDimensions(LStr255("999"), UButtonDrawing::kThemeSystemFont,
                                                            UButtonDrawing::kThemeStateActive);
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
  auto* undo = new TValueList(1, 2);
  time->WriteToValueList(undo);
  situation->ExecuteValueListWithUndo(list, kStepUndoStrings, kStepChangeItem, false, false, undo);
}

void TTimeStepControl::WriteCache(bool) {
  TSituation* situation = GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  TValueList* list = NewStepList();
  list->SetInt16(kTimeValueListNames, kFlowStateName, SInt16(situation->GetTime()->GetFlowState()), false);
  ExecuteWithUndo(list);
  situation->SetModified(true);
}

void TTimeStepControl::PutOnDuty(LCommander* newTarget) {
  TFieldView::PutOnDuty(newTarget);
  TSituation* situation = GetSituation();
  if (situation != nullptr && situation->GetTime() != nullptr) fTimeStepOnDuty = situation->GetTime()->GetTimeStep();
}

void TTimeStepControl::TakeOffDuty() {
  TFieldView::TakeOffDuty();
  TSituation* situation = GetSituation();
  if (situation == nullptr || situation->GetTime() == nullptr) return;
  const TTimeStep present = situation->GetTime()->GetTimeStep();
  if (present.IsEqual(fTimeStepOnDuty)) return;
  // Undoing it returns to the step that was current when the editing began.
  situation->PostAction(new TTimeStepAction(situation, fTimeStepOnDuty, kStepUndoStrings, kStepEditItem, true));
}

void TTimeStepControl::GetPopupTextureIDs(short& activeIndex, short& inactiveIndex, short& width) {
  activeIndex = 8;
  inactiveIndex = 9;
  width = 15;
}
