#pragma once
// Shared by the entry fields' tests: services that count the alert sounds and give a clock
// the test sets, a commander standing for the dialog that notes the keys reaching it, and a
// listener that notes every message with its value.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/system/LListener.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "ui/fields/TFieldServices.h"

namespace fieldstest {

class CountingServices : public TFieldServices {
 public:
  void Beep() override { ++fBeeps; }
  UInt32 Ticks() override { return fTicks; }
  double GetTypingPause() override { return fPause; }
  bool SubFieldsIgnoreClicks() override { return fIgnoreClicks; }
  int fBeeps = 0;
  UInt32 fTicks = 1000;
  double fPause = kFactoryTypingPause;
  bool fIgnoreClicks = false;
};

// Stands for the dialog: notes the character of every key that reaches it.
class DialogCommander : public LCommander {
 public:
  DialogCommander() : LCommander(static_cast<LCommander*>(nullptr)) {}
  bool HandleKeyPress(const EventRecord& event) override {
    fKeys.push_back(UInt8(event.message & 0xFF));
    return true;
  }
  std::vector<UInt8> fKeys;
};

class MessageLog : public LListener {
 public:
  struct Heard {
    SInt32 message;
    SInt32 value;
  };
  void ListenToMessage(const TMessage* message) override;
  std::vector<Heard> fHeard;
};

// A window (no window system) with the dialog commander; the services installed.
class FieldsFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static EventRecord Key(UInt8 character, UInt16 modifiers = 0);
  static SPaneInfo PaneInfo(PaneIDT id, SInt16 width = 100, SInt16 height = 22, SInt32 left = 0, SInt32 top = 0);

  CountingServices fServices;
  DialogCommander fDialog;
  std::unique_ptr<LWindow> fWindow;
};

}  // namespace fieldstest
