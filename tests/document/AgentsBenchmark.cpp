// One frame's step of a situation with 200 running fades: switches of option sets (each
// telling its set, which passes the change on), layer brightness fades and selection
// highlights (switches and brightness over 100 s, highlights over their second), none ending
// while it is measured. Reports the time per agent and the allocations the steps make
// (counted by this program's operator new). Built, not run by CTest:
// build/tests/test_document_benchmark.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "bodies/TFadingBoolean.h"
#include "document/TAgent.h"
#include "document/TFadeSelectionAgent.h"
#include "document/TFadingBooleanAgent.h"
#include "document/TLayerBrightnessAgent.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "layers/TLHList.h"
#include "tests/support/selection/NamedSelection.h"

// This program's operator new and delete count on the C library's heap: the compiler sees
// free() on what new returned, which is right here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

bool sCounting = false;
long sAllocations = 0;
double sSeconds = 1000.0;

}  // namespace

void* operator new(std::size_t size) {
  if (sCounting) ++sAllocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kSwitches = 70, kBrightness = 70, kHighlights = 60;

struct FadingSky {
  FadingSky() {
    TAgent::SetClock([] { return sSeconds; });
    TLHList::SetApplicationRegistry(&registry);
    TSituation::SetupToolboxStatics();
    situation = std::make_unique<TSituation>();
    for (int i = 0; i < kSwitches + kBrightness; ++i) sets.push_back(std::make_unique<TOptions>(6000 + i));
    for (int i = 0; i < kSwitches; ++i) {
      TFadingBoolean& on = sets[i]->GetLayerOnSetting();
      on.SetFadeDuration(100.0);
      on.SetBooleanImmediate(false);
      on.SetBooleanImmediate(true);
      on.SetFadeLevel(0.0);
      situation->AddAgent(new TFadingBooleanAgent(situation.get(), &on, sets[i].get()));
    }
    for (int i = kSwitches; i < kSwitches + kBrightness; ++i)
      situation->AddAgent(new TLayerBrightnessAgent(situation.get(), sets[i].get(), 0.0, 100.0));
    for (int i = 0; i < kHighlights; ++i) {
      selections.push_back(std::make_unique<testsupport::NamedSelection>("star " + std::to_string(i)));
      TFadingBoolean& highlight = selections.back()->GetFadingBoolean();
      highlight.SetBooleanImmediate(true);
      highlight.SetFadeLevel(0.0);
      situation->AddAgent(new TFadeSelectionOnAgent(situation.get(), selections.back().get()));
    }
  }
  ~FadingSky() {
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TAgent::SetClock(nullptr);
  }
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::vector<std::unique_ptr<TOptions>> sets;
  std::vector<std::unique_ptr<testsupport::NamedSelection>> selections;
};

void BM_StepOfTwoHundredFades(benchmark::State& state) {
  FadingSky sky;
  const auto agents = static_cast<double>(sky.situation->GetAgents().size());
  long frames = 0;
  sAllocations = 0;
  for (auto _ : state) {
    // Frames of 1/60 s, the clock going back after 0.8 s so that no fade ends (the
    // highlights fade over a second).
    sSeconds = 1000.0 + static_cast<double>(frames % 48) / 60.0;
    sCounting = true;
    sky.situation->LetAgentsDoTasks();
    sCounting = false;
    ++frames;
    benchmark::DoNotOptimize(sky.situation.get());
  }
  if (sky.situation->GetAgents().size() != static_cast<std::size_t>(agents)) state.SkipWithError("a fade ended");
  state.counters["agents"] = agents;
  state.counters["time_per_agent"] =
      benchmark::Counter(agents * static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocations_per_frame"] = frames > 0 ? double(sAllocations) / double(frames) : 0.0;
}
BENCHMARK(BM_StepOfTwoHundredFades)->Unit(benchmark::kMicrosecond);

}  // namespace
