// The dome network over loopback, from the sender to the receiving machine's main thread:
// a whole document of about 1 MB, and bursts of 20 commands, each signed and checked. A thread stands in for the main thread and
// applies each message as soon as it is handed over. Counters: bytes a second for the
// document, and the commands of a burst applied and dropped (the queues of 5 refuse what
// does not fit).

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TDomeMessageHandOff.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TDomeTCPMessage.h"
#include "presentation/TDomeTCPMessageSender.h"

namespace {

using Clock = std::chrono::steady_clock;

// The receiving and sending threads of one machine talking to itself, and a stand-in main
// thread counting what it applies.
class LoopbackDome {
 public:
  // Every message is signed and checked: the network takes nothing unsigned.
  LoopbackDome() {
    TDomeNetworkSettings settings;
    settings.secret = "benchmark secret";
    SetDomeNetworkSettings(settings);
    dome_network::MakeThreads(5, "/dev/null", false);
    dome_network::Start(0, &fController);
    const auto deadline = Clock::now() + std::chrono::seconds(3);
    while (dome_network::ListeningPort() == 0 && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    fPort = dome_network::ListeningPort();
    fMainThread = std::thread([this] {
      while (!fStop.load()) {
        if (!fController.ApplyPendingMessage([this](TDomeTCPMessage&) { ++fApplied; }))
          std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
    });
  }
  ~LoopbackDome() {
    fStop = true;
    fMainThread.join();
    dome_network::DeleteThreads();
    SetDomeNetworkSettings(TDomeNetworkSettings());
  }

  void Send(TValueList* commands, TValueList* document) {
    TDomeTCPMessageSender(LStr255("127.0.0.1"), fPort, 7000, document != nullptr, commands, document, nullptr);
  }
  // Waits (5 s at most) until count messages in all were applied; true when they were.
  bool WaitForApplied(long count, double seconds = 5.0) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (fApplied.load() < count && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::microseconds(20));
    return fApplied.load() >= count;
  }
  long Applied() const { return fApplied.load(); }
  bool Listening() const { return fPort != 0; }

 private:
  TDomeMessageHandOff fController;
  SInt32 fPort = 0;
  std::atomic<long> fApplied{0};
  std::atomic<bool> fStop{false};
  std::thread fMainThread;
};

std::unique_ptr<TValueList> Document(std::size_t bytes) {
  auto list = std::make_unique<TValueList>(1, 2);
  const std::string value(90, 'v');
  for (std::size_t i = 0; i * 120 < bytes; ++i)
    list->Set(LStr255(("Entry_" + std::to_string(i)).c_str()), value, 0);
  return list;
}

void BM_WholeDocument(benchmark::State& state) {
  LoopbackDome dome;
  if (!dome.Listening()) {
    state.SkipWithError("no listening port");
    return;
  }
  auto document = Document(1 << 20);
  auto hello = std::make_unique<TValueList>(1, 2);
  hello->Set(LStr255("Hello"), std::string("1"), 0);
  dome.Send(hello.get(), nullptr);  // the connection is made before the timing
  dome.WaitForApplied(1);
  long sent = dome.Applied();
  long dropped = 0;
  for (auto _ : state) {
    dome.Send(nullptr, document.get());
    ++sent;
    if (!dome.WaitForApplied(sent)) {
      ++dropped;
      sent = dome.Applied();
    }
  }
  state.counters["dropped"] = double(dropped);
  state.SetBytesProcessed(int64_t(state.iterations()) * (1 << 20));
}
BENCHMARK(BM_WholeDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BurstOf20Commands(benchmark::State& state) {
  LoopbackDome dome;
  if (!dome.Listening()) {
    state.SkipWithError("no listening port");
    return;
  }
  auto hello = std::make_unique<TValueList>(1, 2);
  hello->Set(LStr255("Hello"), std::string("1"), 0);
  dome.Send(hello.get(), nullptr);
  dome.WaitForApplied(1);
  long applied = 0;
  long bursts = 0;
  for (auto _ : state) {
    const long before = dome.Applied();
    for (int i = 0; i < 20; ++i) {
      auto command = std::make_unique<TValueList>(1, 2);
      command->Set(LStr255("Command"), std::to_string(i), 0);
      dome.Send(command.get(), nullptr);
    }
    // What arrives arrives within moments; the rest was dropped by a full queue.
    dome.WaitForApplied(before + 20, 0.2);
    applied += dome.Applied() - before;
    ++bursts;
  }
  state.counters["applied_per_burst"] = double(applied) / double(bursts);
  state.counters["dropped_per_burst"] = 20.0 - double(applied) / double(bursts);
}
BENCHMARK(BM_BurstOf20Commands)->Unit(benchmark::kMillisecond)->UseRealTime();

// The time to the last applied command of a burst when the sender waits for each (no drops).
void BM_CommandLatency(benchmark::State& state) {
  LoopbackDome dome;
  if (!dome.Listening()) {
    state.SkipWithError("no listening port");
    return;
  }
  auto command = std::make_unique<TValueList>(1, 2);
  command->Set(LStr255("Command"), std::string("look north"), 0);
  dome.Send(command.get(), nullptr);
  dome.WaitForApplied(1);
  long sent = dome.Applied();
  for (auto _ : state) {
    dome.Send(command.get(), nullptr);
    dome.WaitForApplied(++sent);
  }
}
BENCHMARK(BM_CommandLatency)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
