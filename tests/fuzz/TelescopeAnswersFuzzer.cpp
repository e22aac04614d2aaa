// What a telescope answers the program, read by the plug-in host: a stand-in mount (holding
// the telescope, focuser and camera roles) whose every answer comes from the input, in a
// started program with a sky window. The input is a run of steps, each a byte choosing what
// the program does next:
//   - a telescope menu command or panel command through the target chain, or its status as
//     the menus and the panels ask it (the mount answers enabled, marked and any item text,
//     its length byte included);
//   - an idle tick, a click in the sky or a cursor update, which the mount answers with a
//     request and its record (a place on the Earth to move to, a direction to look at, with
//     any reals: NaN, infinities, huge), and during which it reports its status lines, its
//     place and its focuser as a mount does;
//   - a motion from the panels' direction buttons, the view following the telescope or not,
//     and a frame of the sky view drawn.
// None of it may crash, hang or draw a sanitizer report.
//
// The program needs its data folder: run with CORVANTIS_DATA=<build>/data.
//   TelescopeAnswersFuzzer -timeout=30 corpus/

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzProgram.h"
#include "FuzzSupport.h"
#include "app/AlertScript.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "internet/UNetscape.h"
#include "platform/EventLoop.h"
#include "plugins/TPlugin.h"
#include "plugins/TTelescopeServices.h"
#include "plugins/UPlugins.h"
#include "plugins/api/CorvantisPlugin.h"
#include "render/LCommander.h"
#include "render/LWindow.h"
#include "render/TOpenGLTexture.h"
#include "scene/TPluginHost.h"
#include "scene/TScene.h"

namespace {

class CancellingPanels : public TFilePanelServices {
 public:
  PanelAnswer RunModalPanel(const PanelRequest&) override { return PanelAnswer{noErr, false, {}}; }
  OSStatus ShowSaveDialog(NavDialogRef) override { return userCanceledErr; }
};

// The input read front to back; past its end, zeros.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : fData(data), fSize(size) {}
  bool More() const { return fAt < fSize; }
  std::uint8_t Byte() { return fAt < fSize ? fData[fAt++] : 0; }
  std::int32_t Int() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
    return std::int32_t(v);
  }
  // Reals as a mount might report them: ordinary angles most of the time, else any bits.
  double Real() {
    const std::uint8_t kind = Byte();
    if (kind < 160) return (Int() % 8000000) / 1000000.0;
    if (kind < 170) return -9999.0;
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  // A text with its length byte, whatever the length says.
  void Text(unsigned char* out) {
    out[0] = Byte();
    for (int i = 1; i <= out[0]; ++i) out[i] = Byte();
  }

 private:
  const std::uint8_t* fData;
  std::size_t fSize;
  std::size_t fAt = 0;
};

// The mount: answers from the input while a step runs; fixed answers to the negotiation.
class FuzzMount : public TPlugin {
 public:
  Input* fIn = nullptr;

  std::int32_t DoOperation(std::int32_t operation, void* record) override {
    if (operation == kCVInitializeOp) {
      auto* init = static_cast<PInitialize*>(record);
      init->telescope = init->focuser = init->imaging = 1;
      return 0;
    }
    if (fIn == nullptr) return 0;
    switch (operation) {
      case kCVCommandStatusOp: {
        auto* status = static_cast<PCommandStatus*>(record);
        status->enabled = fIn->Byte() % 2;
        status->marked = fIn->Byte() % 2;
        if (fIn->Byte() % 2 != 0) fIn->Text(status->itemText);
        break;
      }
      case kCVIdleOp:
      case kCVSceneClickOp:
      case kCVSetCursorOp:
        if (record != nullptr) Answer(*static_cast<PEventMessage*>(record), operation == kCVIdleOp);
        break;
      default:
        break;
    }
    return fIn->Int();
  }

 private:
  void Answer(PEventMessage& message, bool idle) {
    const std::uint8_t request = fIn->Byte();
    message.request = request < 240 ? request % 8 : fIn->Int();
    switch (message.request) {
      case kCVRequestSetLocation:
        fIn->Text(fPlace.name);
        fPlace.latitude = fIn->Real();
        fPlace.longitude = fIn->Real();
        fPlace.elevation = fIn->Real();
        fPlace.timeZoneSeconds = fIn->Byte() < 200 ? (fIn->Byte() - 128) * 900 : fIn->Int();
        message.requestArgument = fIn->Byte() < 250 ? &fPlace : nullptr;
        break;
      case kCVRequestLookAtHorizon:
      case kCVRequestLookAtEquator:
        fLook.longitude = fIn->Real();
        fLook.latitude = fIn->Real();
        fLook.useOwnAnimate = fIn->Byte() % 2;
        fLook.animate = fIn->Byte() % 2;
        fLook.zoom = fIn->Byte() % 2;
        fLook.fieldOfView = fIn->Real();
        message.requestArgument = fIn->Byte() < 250 ? &fLook : nullptr;
        break;
      default:
        message.requestArgument = nullptr;
        break;
    }
    if (!idle) return;
    // A mount reports its state while it idles.
    const std::uint8_t reports = fIn->Byte();
    if (reports & 1) {
      unsigned char first[256], second[256];
      fIn->Text(first);
      fIn->Text(second);
      const double ra = fIn->Real(), dec = fIn->Real();
      cv_SetPluginStatusText((reports & 2) ? first : nullptr, (reports & 4) ? second : nullptr, ra, dec);
    }
    if (reports & 8) cv_SetFocuserPositionInfo(fIn->Int());
    if (reports & 16) cv_SetFocuserTempInfo(fIn->Real());
    if (reports & 32) {
      const std::int32_t lowest = fIn->Int(), highest = fIn->Int(), step = fIn->Int();
      cv_SetFocuserProperties(lowest, highest, step);
    }
    if (reports & 64) cv_RefreshTelescopePanel();
  }

  PLocation fPlace{};
  PLookAt fLook{};
};

struct World {
  World() {
    fApp = fuzzsupport::MakeProgram("TelescopeAnswersFuzzer", 'p', &fPanels);
    fApp->Initialize();
    fApp->StartUp();
    std::atexit([] { std::_Exit(0); });
    auto* host = dynamic_cast<UPlugins*>(gPlugins);
    if (host == nullptr) std::abort();
    auto mount = std::make_unique<FuzzMount>();
    fMount = mount.get();
    if (!host->AddPlugin(std::move(mount)) || TPlugin::sTelescopeController != fMount) {
      std::fprintf(stderr, "TelescopeAnswersFuzzer: the stand-in mount did not get the telescope role\n");
      std::abort();
    }
  }
  CancellingPanels fPanels;
  std::unique_ptr<TXApplication> fApp;
  FuzzMount* fMount = nullptr;
};

void Step(World& world, Input& in) {
  TScene* scene = TScene::GetActiveScene();
  const std::uint8_t what = in.Byte();
  switch (what % 8) {
    case 0: {  // a telescope or panel command
      const CommandT command = kCVConfigureTelescopeCmd + in.Byte() % 23;
      if (LCommander* target = LCommander::GetTarget()) target->ProcessCommand(command, nullptr);
      break;
    }
    case 1: {  // its status, as a menu or a panel asks it
      const CommandT command = kCVConfigureTelescopeCmd + in.Byte() % 23;
      Boolean enabled = false, usesMark = false;
      UInt16 mark = 0;
      Str255 name = {0};
      if (in.Byte() % 2 != 0) in.Text(name);
      if (LCommander* target = LCommander::GetTarget())
        target->ProcessCommandStatus(command, enabled, usesMark, mark, name);
      break;
    }
    case 2: {  // an idle tick, as the mount's periodical makes it
      EventRecord event;
      world.fMount->SpendTime(event);
      break;
    }
    case 3:
    case 4: {  // a click in the sky or the cursor over it
      EventRecord event;
      event.what = what % 8 == 3 ? mouseDown : nullEvent;
      event.where.v = std::int16_t(in.Byte() * 2);
      event.where.h = std::int16_t(in.Byte() * 3);
      event.modifiers = std::uint16_t(in.Byte() << 8);
      if (gPlugins != nullptr && scene != nullptr) {
        if (what % 8 == 3) gPlugins->OpSceneClick(event, scene);
        else gPlugins->OpSetCursor(event, scene);
      }
      break;
    }
    case 5: {  // a direction button of the panels
      PScopeMotion motion{};
      motion.direction = in.Byte() < 240 ? in.Byte() % 10 : in.Int();
      motion.rate = in.Byte() < 240 ? in.Byte() % 6 : in.Int();
      UPlugins::DoTelescopeMotion(&motion);
      break;
    }
    case 6:
      if (scene != nullptr) scene->SetFollowsTelescope(in.Byte() % 2 != 0);
      break;
    default:
      if (scene != nullptr) scene->Draw(nullptr);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World* world = new World;
  if (size > 4096) return 0;
  if (TCorvantisDoc::GetDocuments().empty()) world->fApp->MakeNewDocument();
  std::string answers = "ok";
  for (int n = 0; n < 32; ++n) answers += ",ok";
  InstallAlertScript(answers);
  UNetscape::SetBrowserOpener([](const std::string&) { return true; });
  UNetscape::SetAddressQuestions([](const std::string&) { return false; }, [](const std::string&) {});
  // The user's slew limits, from the input: on or off, and any bounds.
  Input in(data, size);
  TTelescopeSettings settings;
  const std::uint8_t limits = in.Byte();
  settings.altitudeLimitsOn = (limits & 1) != 0;
  settings.declinationLimitsOn = (limits & 2) != 0;
  if (limits & 4) {
    settings.minSlewAltitude = in.Real();
    settings.maxSlewAltitude = in.Real();
    settings.minSlewDeclination = in.Real();
    settings.maxSlewDeclination = in.Real();
  }
  TTelescopeServices::Get().SetSettings(settings);
  world->fMount->fIn = &in;
  for (int steps = 0; steps < 24 && in.More(); ++steps) {
    Step(*world, in);
    if (TCorvantisDoc::GetDocuments().empty()) world->fApp->MakeNewDocument();
  }
  world->fMount->fIn = nullptr;
  if (TScene* scene = TScene::GetActiveScene()) scene->Draw(nullptr);
  return 0;
}
