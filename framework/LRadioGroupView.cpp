/*
 * Turns off the radio button that was on when another comes on, by listening to the buttons.
 * AddRadio subscribes the group to a button, and FinishCreateSelf does this for the controls among
 * its subpanes; ListenToMessage then hands a button that came on to MakeCurrent. The group does
 * not own fCurrentRadio, so it forgets the pointer when that button dies.
 */
#include "framework/LRadioGroupView.h"

#include "foundation/system/LBroadcaster.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"

LRadioGroupView::LRadioGroupView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {}

LRadioGroupView::LRadioGroupView(LStream* stream) : LView(stream) {}

LRadioGroupView::~LRadioGroupView() = default;

void LRadioGroupView::AddRadio(LControl* radio) {
  if (radio == nullptr) return;
  radio->AddListener(this);
  if (radio->GetValue() != 0) MakeCurrent(radio);
}

void LRadioGroupView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  for (LPane* pane : GetSubPanes()) {
    if (auto* control = dynamic_cast<LControl*>(pane)) AddRadio(control);
  }
}

void LRadioGroupView::MakeCurrent(LControl* radio) {
  if (radio == fCurrentRadio) return;
  LControl* previous = fCurrentRadio;
  // Set before the old button is turned off, so anything that reacts to that change already finds
  // the new one current.
  fCurrentRadio = radio;
  if (previous != nullptr) previous->SetValue(0);
}

void LRadioGroupView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  auto* sender = dynamic_cast<LControl*>(message->GetAssociatedPane());
  if (message->GetMessage() == msg_ControlClicked && sender != nullptr && sender->GetValue() != 0) {
    MakeCurrent(sender);
  } else if (message->GetMessage() == msg_BroadcasterDied && fCurrentRadio != nullptr) {
    // The button that is on is going away.
    const auto* dying = static_cast<const TBraodcasterMessage*>(message);
    if (dying->GetBroadcaster() == static_cast<LBroadcaster*>(fCurrentRadio)) fCurrentRadio = nullptr;
  }
}
