// What a render machine does with a message it received: a started program of the render
// machine's edition with its sky window and document controller takes the message through
// the hand-off from a worker thread, as the queue reader gives it over, applies it on the
// main thread (the document list, the commands, the preferences that follow) and draws the
// next frame. None of it may crash, hang or draw a sanitizer report.
//
// The input's first byte: bit 0 the message's full reset, bit 1 a sender other than the
// configured controlling machine, bit 2 the show-control program's reply port. The next two
// bytes cut the rest into the commands, the document list and the preferences, each read as
// the network's receiving thread reads a section. The command to quit is taken out of
// both lists: it would end the program (the dome tests show it does).
//
// The program needs its data folder: run with CORVANTIS_DATA=<build>/data.
//   DomeApplyFuzzer -timeout=30 corpus/

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "FuzzProgram.h"
#include "FuzzSupport.h"
#include "app/AlertScript.h"
#include "app/Editions.h"
#include "app/TDocController.h"
#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "foundation/valuelists/TValueList.h"
#include "internet/UNetscape.h"
#include "presentation/TDomeTCPMessage.h"
#include "presentation/TDomeTCPMessageHeader.h"
#include "presentation/TTCPReceiveSlaveThread.h"
#include "render/LWindow.h"
#include "render/TOpenGLTexture.h"
#include "scene/TScene.h"

namespace {

constexpr short kCommandKeys = 10193, kQuitItem = 9;

class CancellingPanels : public TFilePanelServices {
 public:
  PanelAnswer RunModalPanel(const PanelRequest&) override { return PanelAnswer{noErr, false, {}}; }
  OSStatus ShowSaveDialog(NavDialogRef) override { return userCanceledErr; }
};

struct World {
  World() {
    fApp = fuzzsupport::MakeProgram("DomeApplyFuzzer", 's', &fPanels);
    fApp->Initialize();
    // The render machine listens on a port of the system's choice; its answers go to port 9
    // of this machine, where nobody listens.
    TPreferences& preferences = fApp->GetPreferences();
    preferences.remoteServerPort = 0;
    preferences.renderServerPort = 9;
    fApp->fRenderServerPort = 9;
    fApp->StartUp();
    // The program is never taken down (see PluginAPIFuzzer): the process ends without its
    // statics.
    std::atexit([] { std::_Exit(0); });
  }
  CancellingPanels fPanels;
  std::unique_ptr<TXApplication> fApp;
};

TDocController* Controller() {
  TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
  TScene* scene = document != nullptr ? document->GetScene() : nullptr;
  return scene != nullptr ? dynamic_cast<TDocController*>(scene->GetDomeLink()) : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World* world = new World;
  if (size < 4 || size > 64 * 1024) return 0;
  if (TCorvantisDoc::GetDocuments().empty()) world->fApp->MakeNewDocument();
  TDocController* controller = Controller();
  if (controller == nullptr) std::abort();  // the render machine's sky window has its controller
  std::string answers = "ok";
  for (int n = 0; n < 32; ++n) answers += ",ok";
  InstallAlertScript(answers);
  UNetscape::SetBrowserOpener([](const std::string&) { return true; });
  UNetscape::SetAddressQuestions([](const std::string&) { return false; }, [](const std::string&) {});

  // The sections, read as the receiving thread reads them.
  const std::string body(reinterpret_cast<const char*>(data) + 3, size - 3);
  const std::size_t first = data[1] * body.size() / 256;
  const std::size_t second = first + data[2] * (body.size() - first) / 256;
  const TDomeTCPMessageHeader built(120 + long(body.size()), 0, long(first), long(second - first),
                                    long(body.size() - second), 0);
  if (!built.fValid) return 0;
  const std::string bytes = built.GetText() + body;
  const TDomeTCPMessageHeader header(bytes.data(), long(bytes.size()));
  if (!header.fValid || !header.SectionsFit()) return 0;
  TDomeTCPMessage message;
  TTCPReceiveSlaveThread::ReadSections(bytes.data(), header, message);
  if (!message.HasLists()) return 0;
  message.fReset = data[0] & 1;
  message.fSender = LStr255((data[0] & 2) != 0 ? "10.1.2.3" : "127.0.0.1");
  message.fReplyPort = (data[0] & 4) != 0 ? 7000 : 0;
  for (TValueList* list : {message.fCommandsList, message.fDocumentList})
    if (list != nullptr) list->DeleteEntry(kCommandKeys, kQuitItem);

  // Handed over from a worker as the queue reader does, applied on the main thread.
  std::thread reader([&] { controller->HandOver(&message, [] { return true; }); });
  while (!controller->IsPending()) std::this_thread::yield();
  controller->DealWithPossibleThreadMessage();
  reader.join();

  if (TCorvantisDoc::GetDocuments().empty()) world->fApp->MakeNewDocument();
  if (TScene* scene = TScene::GetActiveScene()) scene->Draw(nullptr);
  return 0;
}
