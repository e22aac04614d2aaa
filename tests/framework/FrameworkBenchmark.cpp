// How fast events travel the chain of command, and how fast a window of many panes draws.
// Built, not run by CTest: build/tests/test_framework_benchmark.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LStream.h"
#include "foundation/strings/LString.h"
#include "framework/LCarbonApp.h"
#include "framework/LStaticText.h"
#include "render/LCommander.h"
#include "foundation/geometry/FRect.h"
#include "render/LWindow.h"
#include "render/TOstrelGDI.h"
#include "render/TOpenGLView.h"

namespace {

// The top of the chain takes every key; the nine below pass them up.
class Link : public LCommander {
 public:
  // The super commander is given at construction, so a chain is built from the top down: each new
  // link names the one above it.
  Link(LCommander* super, bool takesKeys) : LCommander(super), fTakesKeys(takesKeys) {}
  bool HandleKeyPress(const EventRecord& event) override {
    if (fTakesKeys) {
      ++fKeys;
      return true;
    }
    // Not taken here, so the base class handles the key, which is how it climbs one link further.
    return LCommander::HandleKeyPress(event);
  }
  bool fTakesKeys;
  // Counted only in the link that takes keys, so on the top link it equals the number of events
  // that came all the way.
  long fKeys = 0;
};

void BM_DispatchKeyEventsThroughTenCommanders(benchmark::State& state) {
  constexpr int kEvents = 100000;
  auto app = std::make_unique<LCarbonApp>();
  app->InstallEventHandlers();
  auto* top = new Link(app.get(), true);
  LCommander* bottom = top;
  // i runs from 1 to 9, so nine passing links plus the top make ten.
  for (int i = 1; i < 10; ++i) bottom = new Link(bottom, false);
  LCommander::SwitchTarget(bottom);

  // One event is made and filled before the timed loop and sent again each time, so the figures
  // leave out the cost of building it.
  EventRef event = CreateEvent(kEventClassKeyboard, kEventRawKeyDown);
  const char character = 'a';
  const UInt32 keyCode = 0, modifiers = 0;
  SetEventParameter(event, kEventParamKeyMacCharCodes, typeChar, 1, &character);
  SetEventParameter(event, kEventParamKeyCode, typeUInt32, sizeof keyCode, &keyCode);
  SetEventParameter(event, kEventParamKeyModifiers, typeUInt32, sizeof modifiers, &modifiers);
  for (auto _ : state) {
    for (int i = 0; i < kEvents; ++i) SendEventToEventTarget(event, GetApplicationEventTarget());
  }
  ReleaseEvent(event);
  // Three iterations, for example, must leave 300000 here. Fewer would mean the time was measured
  // on a broken chain, so the run is reported as an error.
  if (top->fKeys != long(state.iterations()) * kEvents) state.SkipWithError("a key did not reach the top");
  state.SetItemsProcessed(state.iterations() * kEvents);
  app.reset();
}
BENCHMARK(BM_DispatchKeyEventsThroughTenCommanders)->Unit(benchmark::kMillisecond);

// A pane that fills its frame.
class Swatch : public LPane {
 public:
  explicit Swatch(const SPaneInfo& info) : LPane(info) {}
  void DrawSelf() override {
    Rect r;
    CalcLocalFrameRect(r);
    const RGBColor colour{0x2222, 0x4444, 0x8888};
    gGDI.RGBForeColor(&colour);
    // FRect is built in the order top, left, bottom, right, not as x and y pairs.
    gGDI.PaintRect(FRect(r.top, r.left, r.bottom, r.right));
  }
};

// Captions (state.range(0) 1) or filled panes (0), 200 of them in 20 columns of 10.
void BM_DrawWindowOf200Panes(benchmark::State& state) {
  auto app = std::make_unique<LCarbonApp>();
  auto* window = new LWindow(static_cast<GLContext*>(nullptr));
  window->ResizeFrameTo(800, 600, false);
  auto* content = new TOpenGLView;
  content->PutInside(window);
  content->ResizeFrameTo(800, 600, false);
  // 20 columns of 10 captions.
  SPaneInfo info;
  info.width = 38;
  info.height = 16;
  info.visible = info.enabled = 1;
  for (int i = 0; i < 200; ++i) {
    info.paneID = i + 1;
    // Pane 27, for example, goes to column 7 and row 1: left 280, top 60. The last, 199, ends at
    // 798 by 556, so the whole grid fits the 800 by 600 content.
    info.left = (i % 20) * 40;
    info.top = (i / 20) * 60;
    // Both branches are cast because the conditional operator finds no common type for pointers to
    // two sibling classes.
    LPane* pane = state.range(0) != 0 ? static_cast<LPane*>(new LStaticText(info, LStr255(long(i)), 0, 0))
                                      : static_cast<LPane*>(new Swatch(info));
    pane->PutInside(content);
  }
  content->Show();
  window->Select();
  for (auto _ : state) window->DrawAll();
  state.SetItemsProcessed(state.iterations() * 200);
  // The window goes before the application object, outside the timed loop.
  delete window;
  app.reset();
}
BENCHMARK(BM_DrawWindowOf200Panes)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
