/*
 * Joins a framework view to the location it shows: SetLocation moves the listening from one
 * location to the next, and the location's messages lead back to the subclass's Location2Views.
 */
#include "location_dialog/TLDFields.h"

#include "foundation/system/TMessage.h"
#include "location/TLocation.h"
#include "location/TLocationMessage.h"
#include "render/LWindow.h"
#include "ui/controls/THelpButton.h"

TLDFields::TLDFields(LStream* stream) : LView(stream) {}

TLDFields::~TLDFields() {
  // The location would otherwise keep a pointer to a destroyed listener.
  if (fLocation != nullptr) fLocation->RemoveListener(this);
}

void TLDFields::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  LView::ResizeFrameBy(widthDelta, heightDelta, refresh);
  if (LPane* centred = FindPaneByID(kCentred)) centred->MoveBy(widthDelta / 2, 0, refresh);
}

void TLDFields::SetHelpTopic(const char* topic) {
  LWindow* window = GetWindow();
  if (window == nullptr) return;
  if (auto* help = dynamic_cast<THelpButton*>(window->FindPaneByID(kHelpButton))) help->SetPageName(LStr255(topic));
}

void TLDFields::SetLocation(TLocation* location) {
  // Has to come before the base call, while fLocation still names the former location; setting the
  // same location again skips the removal.
  if (fLocation != nullptr && fLocation != location) fLocation->RemoveListener(this);
  TViewWithLocation::SetLocation(location);
  if (location == nullptr) return;
  location->AddListener(this);
  Location2Views();
}

void TLDFields::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 code = message->GetMessage();
  if (code == msg_LocationMoved || code == msg_LocationLatLongChanged || code == msg_LocationTimeZoneChanged)
    Location2Views();
}
