// The functions the program exports to plug-ins (plugins/api/CorvantisPlugin.h), called with
// arguments taken from the input inside a stand-in for a plug-in's idle operation (the
// host's idle mark raised), in a started program with a sky window: none may crash, hang or
// draw a sanitizer report, whatever it is given. Each input is a run of calls: a byte
// choosing the function, a byte choosing the document (the top one as 0, an open one by its
// reference, a closed one's, or a number of the input's), a byte of NULL outputs, then the
// integers, reals and names the function takes. Names are confined to a scratch folder; a
// file name that is empty would open a file panel and is made non-empty; a panel that opens
// all the same (a plug-in's chooser) is cancelled, and any alert answered.
//
// The input's first byte chooses where its calls are made: inside the idle operation, or
// inside a frame of the sky view (between its pre-draw and post-draw steps), where the
// drawing functions draw and the idle-only functions refuse. Data files are built from
// catalogue texts of the input's own records, and addresses never reach a browser.
//
// The program needs its data folder: run with CORVANTIS_DATA=<build>/data.
//   PluginAPIFuzzer -timeout=20 corpus/

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuzzProgram.h"
#include "FuzzSupport.h"
#include "app/AlertScript.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/TFilePanelServices.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "internet/UNetscape.h"
#include "plugins/TPlugin.h"
#include "plugins/TPluginReferences.h"
#include "plugins/UPlugins.h"
#include "plugins/api/CorvantisPlugin.h"
#include "render/LWindow.h"
#include "render/TOpenGLTexture.h"
#include "scene/TScene.h"

namespace fs = std::filesystem;

namespace {

// The user cancels every file panel (a plug-in's chooser) and every save dialog.
class CancellingPanels : public TFilePanelServices {
 public:
  PanelAnswer RunModalPanel(const PanelRequest&) override { return PanelAnswer{noErr, false, {}}; }
  OSStatus ShowSaveDialog(NavDialogRef) override { return userCanceledErr; }
};

struct World {
  World() {
    const std::string& scratch = fuzzsupport::ScratchFolder();
    fApp = fuzzsupport::MakeProgram("PluginAPIFuzzer", 'p', &fPanels);
    fApp->Initialize();
    fApp->StartUp();
    // The program is never taken down: at exit its statics would outlive the event loop's
    // timers (the calendar's update task), a fault of ending without quitting, not of the
    // calls. The process ends without running them.
    std::atexit([] { std::_Exit(0); });
    fs::create_directories(scratch + "/files");
    if (FSGetDirID(scratch + "/files", &fFolder) != noErr) std::abort();
  }
  CancellingPanels fPanels;
  std::unique_ptr<TXApplication> fApp;
  SInt32 fFolder = 0;
  std::uint32_t fClosed = 0;  // the reference of the last document closed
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
  // A small number most of the time, any 32-bit value otherwise.
  std::int32_t Code() {
    const std::uint8_t kind = Byte();
    return kind < 200 ? std::int32_t(kind) + 1000 - 100 * (kind % 11) : Int();
  }
  double Real() {
    const std::uint8_t kind = Byte();
    switch (kind % 8) {
      case 0: {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | Byte();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;  // NaN and infinities among them
      }
      case 1:
        return 2451545.0 + Int() / 1000.0;
      default:
        return (std::int8_t(Byte()) / 16.0);
    }
  }
  // A name, length byte first, up to 40 bytes; never empty when nonEmpty.
  void Name(unsigned char* out, bool nonEmpty) {
    std::uint8_t length = Byte() % 41;
    if (length == 0 && nonEmpty) length = 1;
    out[0] = length;
    for (int i = 1; i <= length; ++i) out[i] = Byte();
    if (nonEmpty && length == 1 && out[1] == 0) out[1] = 'a';
  }

 private:
  const std::uint8_t* fData;
  std::size_t fSize;
  std::size_t fAt = 0;
};

std::uint32_t ChooseDocument(World& world, Input& in) {
  const std::uint8_t choice = in.Byte();
  const auto& open = TCorvantisDoc::GetDocuments();
  switch (choice % 4) {
    case 0:
      return 0;
    case 1:
      return open.empty() ? 0 : PluginReferences().Reference(open[choice / 4 % open.size()], TPluginReferences::kDocument);
    case 2:
      return world.fClosed;
    default:
      return std::uint32_t(in.Int());
  }
}

void Call(World& world, Input& in) {
  const std::uint8_t function = in.Byte();
  const std::uint32_t doc = ChooseDocument(world, in);
  const std::uint8_t nulls = in.Byte();
  auto out = [nulls](int n, auto* p) { return (nulls & (1 << n)) != 0 ? nullptr : p; };
  double d[8] = {0};
  std::int32_t i[8] = {0};
  std::uint32_t refs[8] = {0};
  std::uint8_t flags[4] = {0};
  unsigned char name[256] = {0}, name2[256] = {0}, text[256] = {0};
  PSelection selection{}, selection2{};
  const std::int16_t volume = in.Byte() < 240 ? kRootVolumeRefNum : std::int16_t(in.Int());
  const std::int32_t folder = in.Byte() < 240 ? world.fFolder : in.Int();
  switch (function % 90) {
    case 0: cv_GetTopDocumentRef(out(0, refs)); break;
    case 1: cv_Mathematical2RealWorldAzimuth(in.Real(), out(0, d)); break;
    case 2: cv_RealWorldAzimuth2Mathematical(in.Real(), out(0, d)); break;
    case 3: cv_QuitCV(); cv_ExportBookmarks(); cv_ShowHideHRDiagram(in.Byte()); break;
    case 4:
      if (TCorvantisDoc::GetDocuments().size() < 4) cv_NewWindow(out(0, refs));
      break;
    case 5: in.Name(name, true); cv_OpenWindow(out(0, refs), volume, folder, out(1, name)); break;
    case 6: in.Name(name, true); cv_SaveAsWindow(doc, volume, folder, out(0, name)); break;
    case 7:
      if (TCorvantisDoc* document = UPlugins::DocumentOfReference(CVDocRef(doc))) {
        const std::uint32_t reference = PluginReferences().Reference(document, TPluginReferences::kDocument);
        if (cv_CloseWindow(doc) == kCVNoErr) world.fClosed = reference;
      }
      break;
    case 8: {
      std::vector<std::uint32_t> list(in.Byte() % 8);
      cv_GetWindowList(out(0, list.data()), std::int32_t(list.size()) - (nulls & 0x80 ? 3 : 0), out(1, i));
      break;
    }
    case 9: cv_BringDocumentWindowToFront(doc); break;
    case 10: cv_ShowHideWindow(doc, in.Byte()); break;
    case 11: {
      CVRect rect{std::int16_t(in.Int()), std::int16_t(in.Int()), std::int16_t(in.Int()), std::int16_t(in.Int())};
      cv_SetWindowContentRect(doc, rect);
      break;
    }
    case 12: {
      CVRect a{}, b{};
      cv_GetWindowSizeAndLocation(doc, out(0, &a), out(1, &b));
      break;
    }
    case 13: cv_ShowHidePalettes(in.Byte()); cv_ShowHideTimePalette(in.Byte()); break;
    case 14: cv_ScrollbarsOnOff(doc, in.Byte()); break;
    case 15: cv_FullScreenMode(doc, in.Code()); break;
    case 16: {
      void* picture = nullptr;
      if (cv_GrabScreenshot(doc, out(0, &picture)) == kCVNoErr) cv_DisposePicture(picture);
      break;
    }
    case 17: cv_ImmediateUpdateWindow(doc); break;
    case 18: cv_UseDefaultSettings(doc); break;
    case 19: in.Name(name, true); cv_UseOtherSettings(doc, volume, folder, out(0, name)); break;
    case 20: in.Name(name, true); cv_SaveSettings(doc, volume, folder, out(0, name)); break;
    case 21: in.Name(name, false); cv_GetWindowSetting(doc, out(1, name), out(0, text)); break;
    case 22:
      in.Name(name, false);
      in.Name(name2, false);
      cv_SetWindowSetting(doc, out(0, name), out(1, name2));
      break;
    case 23: cv_SetFieldOfView(doc, in.Real()); break;
    case 24: cv_GetFieldOfView(doc, out(0, d)); break;
    case 25: cv_SetFlip(doc, in.Code()); break;
    case 26: cv_SetOrientation(doc, in.Code()); break;
    case 27: cv_GoHome(doc); break;
    case 28: cv_GetWindowCentreCoords(doc, in.Code() % 12, out(0, d)); break;
    case 29: {
      const PCartesian v{in.Real(), in.Real(), in.Real()};
      cv_CentreWindowAtCoords(doc, in.Code() % 12, v, in.Byte(), in.Byte(), in.Real());
      break;
    }
    case 30: {
      const PCartesian v{in.Real(), in.Real(), in.Real()};
      cv_XYZToWindowPoint(doc, in.Code() % 12, v, out(0, d), out(1, d + 1), out(2, flags));
      break;
    }
    case 31: cv_WindowPointToXYZ(doc, in.Real(), in.Real(), in.Code() % 12, out(0, d), out(1, flags)); break;
    case 32: cv_SphericalToXYZ(PSpherical{in.Real(), in.Real(), in.Real()}, out(0, d)); break;
    case 33: cv_XYZToSpherical(PCartesian{in.Real(), in.Real(), in.Real()}, out(0, d)); break;
    case 34: {
      const PCartesian v{in.Real(), in.Real(), in.Real()};
      cv_CoordinateConversion(doc, in.Code() % 12, in.Code() % 12, v, out(0, d));
      break;
    }
    case 35: cv_GetPSelection(doc, out(0, &selection)); break;
    case 36: cv_CentreSelection(doc, in.Byte(), in.Byte()); break;
    case 37: {
      static const char* const kNames[] = {"\x04Vega", "\x04Mars", "\x06Saturn", "\x04Moon", "\x03M31"};
      static const char* const kLayers[] = {"\x03" "All", "\x05Stars", "\x07Nothing"};
      const std::uint8_t pick = in.Byte();
      if (pick < 128) {
        std::memcpy(name, kNames[pick % 5], std::size_t(kNames[pick % 5][0]) + 1);
        std::memcpy(name2, kLayers[pick / 5 % 3], std::size_t(kLayers[pick / 5 % 3][0]) + 1);
      } else {
        in.Name(name, false);
        in.Name(name2, false);
      }
      cv_FindObject(doc, out(1, name), out(2, name2), out(0, &selection), in.Byte(), in.Byte(), in.Byte(), in.Byte());
      // The record made, perhaps naming the locked object, asked at another time; or a
      // record of the input's own.
      if (in.Byte() % 2 != 0) {
        selection.selection = std::uint32_t(in.Int());
        selection.scene = std::uint32_t(in.Int());
      }
      cv_GetSelectionAtTime(out(3, &selection), in.Real(), out(4, &selection2));
      break;
    }
    case 38: {
      in.Name(name, false);
      cv_GetObjectAtTime(out(4, name), in.Real(), doc, out(0, d), out(1, d + 1), out(2, d + 2), out(3, d + 3));
      break;
    }
    case 39: {
      PFOVIndicator* list = nullptr;
      std::int32_t count = 0;
      if (cv_GetFOVIndicators(out(0, &list), out(1, &count)) != kCVErrNullArgument && list != nullptr) {
        for (std::int32_t n = 0; n < count; ++n) {
          std::free(list[n].name);
          std::free(list[n].description);
        }
        std::free(list);
      }
      break;
    }
    case 40: cv_GetCurrentTime(doc, out(0, d)); cv_GetDeltaT(doc, out(1, d + 1)); break;
    case 41: cv_SetCurrentTime(doc, in.Real()); break;
    case 42: cv_TimeFlowOneStep(doc, in.Byte()); break;
    case 43: cv_SetTimeFlowState(doc, in.Code()); break;
    case 44: cv_SetTimeStep(doc, in.Real()); break;
    case 45: {
      const std::int32_t year = in.Int();
      cv_Civil2JulianTime(out(0, d), year, std::int16_t(in.Int()), std::int16_t(in.Int()), std::int16_t(in.Int()),
                          std::int16_t(in.Int()), std::int16_t(in.Int()));
      break;
    }
    case 46:
      cv_Julian2CivilTime(in.Real(), out(0, i), out(1, i + 1), out(2, i + 2), out(3, i + 3), out(4, i + 4),
                          out(5, i + 5));
      break;
    case 47: cv_GetTimeZoneSeconds(doc, out(0, i), out(1, flags)); break;
    case 48: cv_GetViewerLocationInfo(doc, out(0, d), out(1, d + 1), out(2, d + 2), out(3, i), out(4, flags)); break;
    case 49: cv_SetViewerLocation(doc, in.Real(), in.Real(), in.Real(), in.Code()); break;
    case 50: cv_GetViewerHelioEcliptic(doc, out(0, d)); break;
    case 51: cv_GotoFixedLocation(doc); break;
    case 52: {
      static const char* const kBodies[] = {"\x05" "Earth", "\x04Mars", "\x04Moon", "\x03Sun", "\x06Charon"};
      const std::uint8_t pick = in.Byte();
      if (pick < 200)
        std::memcpy(name, kBodies[pick % 5], std::size_t(kBodies[pick % 5][0]) + 1);
      else
        in.Name(name, false);
      cv_GotoPlanet(doc, out(0, name));
      break;
    }
    case 53: cv_GotoPlanetCenter(doc); break;
    case 54: cv_GetViewerPlanetName(doc, out(0, text)); break;
    case 55: cv_SaveSettingsAsDefault(doc); break;
    case 56: in.Name(name, true); cv_ExportSkyData(volume, folder, out(0, name)); break;
    case 57: {
      static const char* const kLayers[] = {"\x05Stars", "\x0EConstellations", "\x07Planets", "\x07Nothing"};
      const std::uint8_t pick = in.Byte();
      if (pick < 200)
        std::memcpy(name, kLayers[pick % 4], std::size_t(kLayers[pick % 4][0]) + 1);
      else
        in.Name(name, false);
      cv_TurnLayerOnOff(doc, out(0, name), in.Byte(), in.Byte());
      break;
    }
    case 58: cv_TurnConstellationsOnOff(doc, in.Byte(), 795 + in.Byte() % 14, in.Byte()); break;
    case 59: cv_TurnGuidesOnOff(doc, 498 + in.Byte() % 9, 598 + in.Byte() % 9, in.Byte()); break;
    case 60: cv_TurnHorizonOnOff(doc, in.Byte(), in.Byte() < 200 ? 298 + in.Byte() % 19 : in.Int()); break;
    case 61: cv_TurnDaylightOnOff(doc, in.Byte()); break;
    case 62: cv_TurnOnscreenInfoOnOff(doc, in.Byte(), 698 + in.Byte() % 22, in.Byte()); break;
    case 63: cv_TurnFeetOnOff(doc, in.Byte()); break;
    case 64: {
      void* picture = nullptr;
      if (in.Byte() % 2 == 0) cv_GrabScreenshot(doc, &picture);
      in.Name(name, false);
      in.Name(name2, false);
      const PSpherical centre{in.Real(), in.Real(), in.Real()};
      const double width = in.Real(), height = in.Real(), angle = in.Real(), magnitude = in.Real(), value = in.Real();
      if (cv_AddImageToImageLayer(picture, centre, width, height, angle, out(0, name), out(1, name2), out(2, name2),
                                  magnitude, value, in.Int(), in.Byte(), 0) != kCVNoErr)
        cv_DisposePicture(picture);
      break;
    }
    case 65: {
      const double from[3] = {in.Real(), in.Real(), in.Real()};
      const double to[3] = {in.Real(), in.Real(), in.Real()};
      cv_XYZLineTo(doc, out(0, from), out(1, to), float(in.Real()), float(in.Real()), float(in.Real()),
                   float(in.Real()), std::uint16_t(in.Int()));
      break;
    }
    case 66: {
      const double ra1 = in.Real() * 20, dec1 = in.Real() * 5, ra2 = in.Real() * 20, dec2 = in.Real() * 5;
      cv_RaDecLineTo(doc, ra1, dec1, ra2, dec2, 1.0f, 0.5f, 0.0f, float(in.Real()), std::uint16_t(in.Int()));
      break;
    }
    case 67: {
      const double h = in.Real() * 40, v = in.Real() * 40, magnitude = in.Real(), colour = in.Real() * 100000;
      cv_PlotStar(doc, h, v, magnitude, colour);
      break;
    }
    case 68: {
      in.Name(text, false);
      text[text[0] + 1 < 256 ? text[0] + 1 : 255] = 0;
      static const char* const kFonts[] = {"Verdana", "No Such Font", ""};
      const std::uint8_t font = in.Byte();
      cv_DrawString(float(in.Real() * 40), float(in.Real() * 40), reinterpret_cast<const char*>(text + 1),
                    1.0f, 1.0f, 1.0f, in.Code() % 300, in.Code(), font < 192 ? nullptr : kFonts[font % 3],
                    float(in.Real()));
      break;
    }
    case 69: cv_MoveTo(float(in.Real() * 40), float(in.Real() * 40)); break;
    case 70: cv_GetMaxMinSlewAltitude(out(0, flags), out(1, d), out(2, d + 1)); break;
    case 71: cv_GetMaxMinSlewDeclination(out(0, flags), out(1, d), out(2, d + 1)); break;
    case 72: {
      PGaze gaze{};
      for (double* value : {&gaze.azimuth, &gaze.altitude, &gaze.rightAscension, &gaze.declination})
        *value = in.Byte() < 64 ? -9999.0 : in.Real();
      gaze.document = std::int32_t(doc);
      // Never asked: the question would wait for the user.
      cv_GetAreCoordinatesWithinUserSlewLimits(gaze, 0, out(0, flags));
      break;
    }
    case 73: cv_RefreshTelescopePanel(); break;
    case 74:
      in.Name(name, false);
      in.Name(name2, false);
      cv_SetPluginStatusText(out(0, name), out(1, name2), in.Real(), in.Real());
      break;
    case 75: cv_SetFocuserTempInfo(in.Real()); break;
    case 76: cv_SetFocuserProperties(in.Int(), in.Int(), in.Int()); break;
    case 77: cv_SetFocuserPositionInfo(in.Int()); break;
    case 78: cv_GetCurrentDisplayedCoordinates(out(0, d), out(1, d + 1)); break;
    case 79: {
      CVStringObject first{}, second{};
      in.Name(first.storage, false);
      in.Name(second.storage, false);
      first.text = first.storage;
      second.text = in.Byte() % 2 != 0 ? second.storage : nullptr;
      cv_SetLastTelescopeProperties(out(0, &first), out(1, &second));
      cv_GetLastTelescopeProperties(out(2, &first), out(3, &second));
      break;
    }
    case 80: {
      // A catalogue text of the input's records: a header line or two, then objects whose
      // fields are numbers, empty or bytes of the input.
      std::string catalogue = "#\tName\tFuzz\n";
      const int records = in.Byte();
      for (int n = 0; n < records && in.More(); ++n) {
        const std::uint8_t kind = in.Byte();
        if (kind < 8) {
          in.Name(text, false);
          catalogue.append(reinterpret_cast<const char*>(text + 1), text[0]);
          catalogue += '\n';
          continue;
        }
        char line[160];
        std::snprintf(line, sizeof line, "%d\t%d\t%.2f\t%d\t%.5f\t%.5f\tobject %d\n", in.Int() % 100000,
                      1 + in.Byte() % 9, in.Real(), in.Byte() % 52, in.Real() * 30, in.Real() * 6, n);
        catalogue += line;
      }
      const std::string path = fuzzsupport::ScratchFolder() + "/files/source.txt";
      if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(catalogue.data(), 1, catalogue.size(), file);
        std::fclose(file);
      }
      unsigned char source[] = "\x0Asource.txt";
      in.Name(name, true);
      cv_BuildDataFile(volume, folder, out(0, source), volume, folder, out(1, name));
      break;
    }
    case 81: cv_BuildUSNODataFiles(in.Int()); break;
    case 82: {
      in.Name(text, false);
      std::string address(reinterpret_cast<const char*>(text + 1), text[0]);
      static const char* const kSchemes[] = {"https://", "http://", "mailto:", "file:///", "javascript:", ""};
      address = kSchemes[in.Byte() % 6] + address;
      if (in.Byte() % 4 == 0) address.append(250 + in.Byte() % 20, 'a');
      cv_OpenURL(out(0, address.c_str()), in.Byte());
      break;
    }
    case 83: {
      in.Name(selection.englishName, false);
      selection.rightAscension = in.Real();
      selection.declination = in.Real();
      cv_OpenGlimmerfeedLink(out(0, &selection));
      break;
    }
    default:
      cv_GetFieldOfView(doc, out(0, d));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World* world = new World;
  if (size > 4096) return 0;
  // A sky window to steer: one is made again when a call closed them all.
  if (TCorvantisDoc::GetDocuments().empty()) world->fApp->MakeNewDocument();
  // Any alert a call brings up is answered at once, by its default button.
  std::string answers = "ok";
  for (int n = 0; n < 32; ++n) answers += ",ok";
  InstallAlertScript(answers);
  Input in(data, size);
  // Addresses go nowhere: the opener is the fuzzer's, and a file address is never agreed to.
  UNetscape::SetBrowserOpener([](const std::string&) { return true; });
  UNetscape::SetAddressQuestions([](const std::string&) { return false; }, [](const std::string&) {});
  TScene* frameScene = in.Byte() % 2 != 0 ? TScene::GetActiveScene() : nullptr;
  if (frameScene != nullptr) {
    // Inside a frame: the calls draw into it; none of them may close its window.
    frameScene->PreDraw(true);
    for (int calls = 0; calls < 16 && in.More(); ++calls) Call(*world, in);
    frameScene->PostDraw(true);
  } else {
    ++TPlugin::sCanHandleExternalEvents;
    for (int calls = 0; calls < 16 && in.More(); ++calls) Call(*world, in);
    --TPlugin::sCanHandleExternalEvents;
  }
  // What the calls left for the sky view is drawn, as the program's next frame would.
  if (TScene* scene = TScene::GetActiveScene()) scene->Draw(nullptr);
  // The files the calls wrote are not kept from one input to the next.
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(fuzzsupport::ScratchFolder() + "/files", ignored))
    fs::remove_all(entry.path(), ignored);
  return 0;
}
