// A render machine following its controlling machine over loopback: the whole program of
// the render-machine edition with its sky window, its document controller and the dome
// network's threads; the benchmark plays the controlling machine with a socket of its own.
//
//   BM_PanToAppliedFrame  from the pan's message leaving the controlling machine to the
//                         first sky frame drawn with the new gaze (manual time); counter: the
//                         milliseconds until the main thread had applied it ("applied_ms")
//   BM_BurstOfTwentyPans  twenty pans sent back to back on one connection; counters: the
//                         messages refused because the received-message queue was full
//                         ("dropped") and those applied (the rest)

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "NightSkyProgram.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "platform/Folders.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TDomeTCPMessageSender.h"
#include "presentation/TTCPMessage.h"
#include "presentation/TThreadSafeLogger.h"
#include "projection/TProjector.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

// A port on which nothing listens: the render machine's answers would go there.
int FreePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

struct RenderMachine {
  RenderMachine() {
    namespace fs = std::filesystem;
    if (!fs::exists(fs::path(folders.BuiltData()) / "Planets.ssd")) return;
    for (const auto& entry : fs::directory_iterator(folders.BuiltData()))
      folders.TakeBuiltDataFile(entry.path().filename().string());
    LWindow::sMakeSystemWindows = false;
    TXApplication::sSafeStartWait = 0;
    TXApplication::SetupEnvironment();
    if (!UOptions::CacheFolders()) return;
    TProduct::SetProduct(MakeEditionProfile('s').release());
    if (gTimer == nullptr) gTimer = new TTimer;
    TSituation::SetupToolboxStatics();
    app = std::make_unique<TXApplication>();
    gXApplication = app.get();
    app->Initialize();
    // Listens on a port of the system's choice; answers would go to a port nobody holds.
    TPreferences& preferences = app->GetPreferences();
    preferences.remoteServerPort = 0;
    preferences.renderServerPort = FreePort();
    app->fRenderServerPort = preferences.renderServerPort;
    preferences.tcpLogging = true;
    if (gTCPLogger != nullptr) gTCPLogger->SetLoggingOn(true);
    TCorvantisDoc* document = app->MakeNewDocument();
    if (document == nullptr || document->GetScene() == nullptr) return;
    scene = document->GetScene();
    scene->GetSituation()->GetTime()->SetFlowState(kFlowStopped);
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (dome_network::ListeningPort() == 0 && Clock::now() < until) RunEventLoopFor(0.01);
    port = dome_network::ListeningPort();
    // The document's first seconds pass before the first pan.
    RunEventLoopFor(2.5);
    connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    if (port == 0 || connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) scene = nullptr;
  }
  ~RenderMachine() {
    if (connection >= 0) close(connection);
  }

  // The bytes of a pan to the altitude, as the controlling machine sends it.
  std::string PanMessage(double altitude) const {
    TValueList pan(1, 2);
    pan.SetDouble(10086, 2, altitude, 1, 6, 0);
    std::unique_ptr<TTCPMessage> message(TDomeTCPMessageSender::BuildMessage(
        "127.0.0.1", port, preferencesPort(), 0, nullptr, &pan, nullptr, GetDomeNetworkSettings()->secret));
    return message != nullptr ? std::string(message->fData, size_t(message->fLength)) : std::string();
  }
  long preferencesPort() const { return app != nullptr ? app->GetPreferences().renderServerPort : 0; }
  bool Send(const std::string& bytes) const {
    return !bytes.empty() && send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
  }
  bool Shows(double altitude) const {
    return std::fabs(scene->GetProjector()->GetGazeThetaRaw() - altitude * kRadiansPerDegree) < 1e-6;
  }
  static long Dropped() {
    const std::string log = testsupport::ReadFileBytes(GetStateFolderPath() + "/DomeNetwork.log");
    long count = 0;
    for (size_t at = log.find("Could not push Dome Message"); at != std::string::npos;
         at = log.find("Could not push Dome Message", at + 1))
      ++count;
    return count;
  }

  testsupport::ScopedFolders folders{"dome-follow-bench"};
  testsupport::ScopedEnv state{"XDG_STATE_HOME", folders.Root().PathTo("state")};
  std::unique_ptr<TXApplication> app;
  TScene* scene = nullptr;
  long port = 0;
  int connection = -1;
};

RenderMachine& TheRenderMachine() {
  static RenderMachine machine;
  return machine;
}

void BM_PanToAppliedFrame(benchmark::State& state) {
  RenderMachine& machine = TheRenderMachine();
  if (machine.scene == nullptr) {
    state.SkipWithError("no render machine (data folder, display or dome port missing)");
    return;
  }
  double altitude = 20.0, applied = 0.0;
  for (auto _ : state) {
    altitude = altitude == 20.0 ? 40.0 : 20.0;
    const std::string bytes = machine.PanMessage(altitude);
    const auto start = Clock::now();
    if (!machine.Send(bytes)) {
      state.SkipWithError("the pan could not be sent");
      return;
    }
    const auto until = start + std::chrono::seconds(5);
    while (!machine.Shows(altitude) && Clock::now() < until) RunEventLoopFor(0.0005);
    applied += std::chrono::duration<double>(Clock::now() - start).count();
    const SInt32 frames = TScene::GetTotalScenesMade();
    while (TScene::GetTotalScenesMade() == frames && Clock::now() < until) RunEventLoopFor(0.0005);
    if (Clock::now() >= until) {
      state.SkipWithError("the pan was not applied within 5 s");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  // The share of the time until the main thread had applied the pan, before the frame.
  state.counters["applied_ms"] = benchmark::Counter(applied * 1000.0 / double(state.iterations()));
}
BENCHMARK(BM_PanToAppliedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_BurstOfTwentyPans(benchmark::State& state) {
  RenderMachine& machine = TheRenderMachine();
  if (machine.scene == nullptr) {
    state.SkipWithError("no render machine (data folder, display or dome port missing)");
    return;
  }
  long dropped = 0, bursts = 0;
  for (auto _ : state) {
    std::string burst;
    for (int i = 0; i < 20; ++i) burst += machine.PanMessage(10.0 + i);
    const long before = RenderMachine::Dropped();
    if (!machine.Send(burst)) {
      state.SkipWithError("the burst could not be sent");
      return;
    }
    // Everything that was taken is applied well within a second; the log catches up.
    RunEventLoopFor(1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    dropped += RenderMachine::Dropped() - before;
    ++bursts;
  }
  state.counters["dropped"] = benchmark::Counter(double(dropped) / double(bursts));
  state.counters["applied"] = benchmark::Counter(20.0 - double(dropped) / double(bursts));
}
BENCHMARK(BM_BurstOfTwentyPans)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
