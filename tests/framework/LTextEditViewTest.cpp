// The text view: several lines of text with returns kept, typed and pasted, and the edit
// field's keys and limits otherwise.

#include "framework/LTextEditView.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/files/LStream.h"
#include "framework/LClipboard.h"
#include "platform/Clipboard.h"

namespace {

// Types, passes special keys and pastes into a text view that is the current target, then reads
// its text back. Keys the view does not take go up to a commander that records them, so its string
// shows what was passed on.
EventRecord KeyOf(UInt8 c, UInt16 modifiers = 0) {
  EventRecord e;
  e.what = keyDown;
  e.message = c;
  e.modifiers = modifiers;
  return e;
}

class Top : public LCommander {
 public:
  Top() : LCommander(static_cast<LCommander*>(nullptr)) {}
  bool HandleKeyPress(const EventRecord& e) override {
    keys.push_back(char(e.message & 0xFF));
    // Reporting the key as handled ends its way up here.
    return true;
  }
  std::string keys;
};

SPaneInfo Info() {
  SPaneInfo info;
  info.width = 200;
  info.height = 100;
  info.visible = info.enabled = 1;
  return info;
}

}  // namespace

TEST(TextEditView, ReturnsAreKeptTypedAndPastedAndTheTextCanOutgrowAField) {
  Top top;
  LTextEditView view(Info(), &top);
  LCommander::SwitchTarget(&view);
  view.TypeUTF8("Seeing 4/5");
  view.ProcessKeyPress(KeyOf(13));
  // Character 3, the Enter key, is stored as a return just like 13, hence two in a row below.
  view.ProcessKeyPress(KeyOf(3));
  view.TypeUTF8("Transparency");
  view.ProcessKeyPress(KeyOf(9));  // Tab is the dialog's
  EXPECT_EQ(view.GetText(), "Seeing 4/5\r\rTransparency");
  EXPECT_EQ(top.keys, "\t");
  SetClipboardUTF8("first\nsecond");
  view.ObeyCommand(cmd_Paste, nullptr);
  EXPECT_EQ(view.GetText(), "Seeing 4/5\r\rTransparencyfirst\rsecond");

  // A Str255 holds at most 255 characters; 1000 go well past that.
  const std::string notes(1000, 'n');
  view.SetTextPtr(notes.data(), SInt32(notes.size()));
  SInt32 length = 0;
  const char* text = view.GetTextPtr(&length);
  EXPECT_EQ(std::string(text, std::size_t(length)), notes);
  view.SelectAll();
  EXPECT_EQ(view.GetSelectionEnd(), 1000);
  // Both commanders are locals, so the target is cleared before they are destroyed.
  LCommander::ForceTargetSwitch(nullptr);
}
