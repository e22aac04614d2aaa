// A showlet toggled to its state drawn in its row, over loopback: the request leaves through
// the dome network's sending thread to a stand-in show-control program, whose report comes
// back to the dome network's port; the benchmark's loop stands in for the main thread,
// applies the report to the model as the document controller does, and reads the row's
// status cell. Each iteration toggles between playing and stopped.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "foundation/geometry/FRect.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "presentation/DomeNetwork.h"
#include "presentation/TDomeMessageHandOff.h"
#include "presentation/TDomeNetworkSettings.h"
#include "presentation/TDomeTCPMessage.h"
#include "presentation/showlets/TShowletItem.h"
#include "presentation/showlets/TVLGShowControl.h"
#include "presentation/showlets/TVLGShowlet.h"
#include "presentation/showlets/TVLGShowletGroup.h"
#include "presentation/showlets/TVLGShows.h"
#include "tests/support/FakeShowControlProgram.h"

namespace {

using Clock = std::chrono::steady_clock;

class DomeEdition : public TProduct {
 public:
  bool GetIsADomeProduct() const override { return true; }
};

void BM_ToggleToReportDrawn(benchmark::State& state) {
  TProduct::SetProduct(new DomeEdition);
  SetDomeNetworkSettings(TDomeNetworkSettings());
  TDomeMessageHandOff controller;
  dome_network::MakeThreads(5, "/dev/null", false);
  dome_network::Start(0, &controller);
  const auto ready = Clock::now() + std::chrono::seconds(3);
  while (dome_network::ListeningPort() == 0 && Clock::now() < ready)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  FakeShowControlProgram program;
  if (dome_network::ListeningPort() == 0 || !program.Start(0)) {
    state.SkipWithError("no loopback ports");
    return;
  }
  TVLGShowControl::SetPort(program.GetPort());
  // The program's reports are unsigned: a controlling machine takes them from its port.
  TDomeNetworkSettings settings;
  settings.showControlPort = program.GetPort();
  SetDomeNetworkSettings(settings);
  program.SetScript(
      [](const std::string& request, TValueList& report) {
        report.SetBoolean(LStr255("VLGShow_Available"), true, 0);
        const bool play = request.find("PLAY") != std::string::npos;
        report.Set(LStr255("VLGShow_State"), LStr255(play ? "Main/Intro, playing, 1" : "Main/Intro, stopped, 0"), 0);
        return true;
      },
      int(dome_network::ListeningPort()));
  TVLGShows* shows = TVLGShows::Inst();
  shows->RebuildShows();
  TValueList listing(1, 2);
  listing.SetBoolean(LStr255("VLGShow_Available"), true, 0);
  listing.Set(LStr255("VLGShow_Showlet"), LStr255("Main/Intro, intro"), 0);
  shows->ReadFromValueList(&listing);
  TVLGShowlet* intro = shows->GetGroupWithName(LStr255("Main"))->GetShowletWithName(LStr255("Intro"));
  TShowletItem row(intro);
  auto apply = [&](TDomeTCPMessage& message) {
    if (TVLGShowControl::IsShowControlMessage(ToStdString(message.fSender), message.fReplyPort) &&
        message.fDocumentList != nullptr)
      shows->ReadFromValueList(message.fDocumentList);
  };
  long lost = 0;
  for (auto _ : state) {
    const ShowletState before = intro->GetState();
    intro->RequestVLGToToggleState();
    const auto deadline = Clock::now() + std::chrono::seconds(2);
    LStr255 status;
    while (Clock::now() < deadline) {
      if (!controller.ApplyPendingMessage(apply)) std::this_thread::sleep_for(std::chrono::microseconds(20));
      if (intro->GetState() != before) {
        SInt16 font = 0, truncation = 0, justification = 0;
        FRect rect;
        row.GetItemDescriptor('Stat', status, font, truncation, rect, justification);
        break;
      }
    }
    if (intro->GetState() == before) ++lost;
  }
  state.counters["lost"] = double(lost);
  program.Stop();
  dome_network::DeleteThreads();
  TVLGShowControl::SetPort(TVLGShowControl::kDefaultPort);
  TProduct::SetProduct(nullptr);
}
BENCHMARK(BM_ToggleToReportDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
