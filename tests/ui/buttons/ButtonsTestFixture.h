#pragma once
// Shared by the buttons' tests: a listener that notes every message, pane records and layout
// streams, clicks played through a scripted clock and mouse, and a data folder of the test's
// own holding the committed button pictures.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/LStream.h"
#include "foundation/system/LListener.h"
#include "framework/LScriptedTracking.h"
#include "tests/support/ScopedFolders.h"

class LControl;
class TFastHandleStream;

namespace buttonstest {

struct Heard {
  SInt32 message;
  SInt32 value;
  LPane* pane;
  bool operator==(const Heard&) const = default;
};

class Listener : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override;
  // The messages of one number, in order.
  std::vector<Heard> Of(SInt32 message) const;
  std::vector<Heard> heard;
};

// A visible, enabled pane of the size at (left, top) of its port.
SPaneInfo PaneInfo(SInt16 width, SInt16 height, SInt32 left = 0, SInt32 top = 0, SInt32 userCon = 0);

// A layout record in a stream, read back from its start.
class Record {
 public:
  Record();
  ~Record();
  Record& Pane(const SPaneInfo& info);
  Record& Control(SInt32 valueMessage, SInt32 value, SInt32 minValue, SInt32 maxValue);
  Record& Int32(SInt32 value);
  Record& Int16(SInt16 value);
  Record& Bool(bool value);
  Record& Text(const std::string& text);
  LStream* Stream();  // rewound

 private:
  std::unique_ptr<TFastHandleStream> fStream;
};

// Presses the control and holds the mouse as the script says, then releases it (ClickSelf,
// through the control's own tracking).
void Click(LControl& control, std::vector<LScriptedTracking::Hold> holds);
// A plain click over the control's frame.
void Click(LControl& control);

constexpr Point kInside{5, 5};
constexpr Point kOutside{5, 500};

// The button pictures of data/interface in a data folder of the test's own.
class PicturesFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<testsupport::ScopedFolders> fFolders;
};

}  // namespace buttonstest
