/*
 * Gives tests a known start: the fixture's services installed, no command target, and a shown
 * window without a system window. The teardown clears the target before destroying the window,
 * whose fields may hold it, then restores the global settings. Key and PaneInfo build the events
 * and pane records for the tests.
 */
#include "FieldsTestFixture.h"

#include "foundation/files/LStream.h"
#include "foundation/system/TMessage.h"

namespace fieldstest {

void MessageLog::ListenToMessage(const TMessage* message) {
  // The death notice is dropped, so deleting a field adds no entry.
  if (message == nullptr || message->GetMessage() == msg_BroadcasterDied) return;
  fHeard.push_back({message->GetMessage(), SInt32(message->GetValue())});
}

void FieldsFixture::SetUp() {
  TFieldServices::Set(&fServices);
  LWindow::sMakeSystemWindows = false;
  LCommander::ForceTargetSwitch(nullptr);
  fWindow = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
  fWindow->ResizeFrameTo(400, 300, false);
  fWindow->Show();
}

void FieldsFixture::TearDown() {
  LCommander::ForceTargetSwitch(nullptr);
  fWindow.reset();
  LWindow::sMakeSystemWindows = true;
  TFieldServices::Set(nullptr);
}

EventRecord FieldsFixture::Key(UInt8 character, UInt16 modifiers) {
  EventRecord event;
  event.what = keyDown;
  event.message = character;
  event.modifiers = modifiers;
  return event;
}

SPaneInfo FieldsFixture::PaneInfo(PaneIDT id, SInt16 width, SInt16 height, SInt32 left, SInt32 top) {
  SPaneInfo info;
  info.paneID = id;
  info.width = width;
  info.height = height;
  info.left = left;
  info.top = top;
  info.visible = info.enabled = 1;
  return info;
}

}  // namespace fieldstest
