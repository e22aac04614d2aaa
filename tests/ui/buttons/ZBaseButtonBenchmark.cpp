// An auto-repeat button held down for 10 s of simulated ticks (600 ticks of 1/60 s): how
// many value messages it broadcasts (about 70: one after 60 ticks, then every 8, and one at
// the release) and how long the tracking of those ticks takes.
// Built, not run by CTest: build/tests/test_ui_buttons_benchmark.

#include <benchmark/benchmark.h>

#include "foundation/files/LStream.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "framework/LScriptedTracking.h"
#include "ui/buttons/ZBaseButton.h"

namespace {

class Counter : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    if (message->GetMessage() == 'rept') ++count;
  }
  int count = 0;
};

void BM_AutoRepeatHeldTenSeconds(benchmark::State& state) {
  SPaneInfo info;
  info.width = 40;
  info.height = 20;
  info.visible = info.enabled = 1;
  ZBaseButton button(info, 'rept', 0, ZBaseButton::kPushKind, true);
  Counter counter;
  button.AddListener(&counter);
  int perPress = 0;
  for (auto _ : state) {
    counter.count = 0;
    LScriptedTracking script({{Point{5, 5}, 600}});
    SMouseDownEvent down;
    down.wherePort = down.whereLocal = Point{5, 5};
    button.ClickSelf(down);
    perPress = counter.count;
  }
  state.counters["broadcasts"] = perPress;
}
BENCHMARK(BM_AutoRepeatHeldTenSeconds);

}  // namespace
