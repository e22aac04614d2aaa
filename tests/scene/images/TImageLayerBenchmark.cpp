// Frame timers of the image layers in a 1024 x 768 view drawn into its frame buffer: 200
// images with pictures of their own in a 10-degree field, and the whole Messier set of the
// built data folder over a 120-degree field around Sagittarius. Counters: "fps", "mean_ms",
// "p50_ms", "p99_ms" of a frame, "pictures" drawn and "uploads" (glTexImage2D calls) a
// frame, which on a still view after the first frames should be 0. Besides, the resident
// memory after loading and drawing 1,000 small images ("rss_mb" more than before), half of
// them small enough for the shared default picture and half on their own reduced pictures.
// Needs the data folder (target corvantis_data, or CORVANTIS_DATA).

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageLayer.h"
#include "layers/images/TImageObject.h"
#include "layers/images/TImageOptions.h"
#include "platform/HeapTuning.h"
#include "platform/Image.h"
#include "projection/TProjector.h"
#include "render/LWindow.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TPaneDrawerHooks.h"
#include "scene/TScene.h"
#include "tests/support/scene/BlackSkyLayer.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "time/TFlowingTime.h"

namespace {

constexpr SInt16 kWidth = 1024;
constexpr SInt16 kHeight = 768;

using testsupport::Direction;

using testsupport::BlackHandler;

// Texture uploads counted through epoxy's dispatch, hooked after a first frame.
long gUploads = 0;
// Null until CountUploads has run; afterwards it holds the real entry point that CountedTexImage2D
// forwards to.
PFNGLTEXIMAGE2DPROC gTexImage2D = nullptr;
void APIENTRY CountedTexImage2D(GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height, GLint border,
                                GLenum format, GLenum type, const void* pixels) {
  ++gUploads;
  gTexImage2D(target, level, internal, width, height, border, format, type, pixels);
}
// Swaps the counter into epoxy's function pointer. It has to follow a frame that uploaded
// something: until its first call that pointer leads to epoxy's resolver, which writes the real
// address over the pointer and would so drop the counter.
void CountUploads() {
  // The benchmark library may run a benchmark function several times. A second swap would save the
  // counter as its own target, and the next upload would recurse without end.
  if (gTexImage2D != nullptr) return;
  gTexImage2D = epoxy_glTexImage2D;
  epoxy_glTexImage2D = &CountedTexImage2D;
}

// Reads the process's resident set from Linux's status file and gives 0 if the line is absent.
// substr(6) cuts off "VmRSS:"; std::stol then skips the blanks and stops before the unit.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

// A value list of `count` images on a grid around a centre, `size` arcminutes each, named
// "B<n>", with a picture of its own in the list's image folder.
TImageLH* MakeImages(const std::string& folder, const std::string& name, int count, double raCentre, double decCentre,
                     double spacing, double size) {
  // This redirects the data folder for the whole process, so a caller that needs another one
  // afterwards must set it again, as the Sky constructor does.
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(folder));
  TValueList list(static_cast<unsigned char>(1), 2L);
  list.Set(TImageLH::kDescriptionKeys, 1, std::string("Image"), true);
  list.Set(TImageLH::kDescriptionKeys, 5, name, true);
  // The number depends on the count and on the length of the name, so lists living side by side
  // must differ in one of them. "Bench" with 200 images gives 9000 + 200 + 5 = 9205; "Small" and
  // "Medium" with 500 give 9505 and 9506.
  list.SetInt32(TImageLH::kDescriptionKeys, 2, SInt32(9000 + count + name.size()), true);
  list.SetInt32(TImageLH::kDescriptionKeys, 4, count, true);
  // The side of the smallest square grid that holds the count: 200 images give 15 columns, the
  // last row being partly filled.
  const int side = int(std::ceil(std::sqrt(double(count))));
  for (int k = 1; k <= count; ++k) {
    LStr255 key;
    // The column comes from the remainder and the row from the integer quotient. With side 15,
    // spacing 0.6 and centre 100, the columns run from 100 - 7.5 * 0.6 = 95.5 to 100 + 6.5 * 0.6 =
    // 103.9 degrees.
    const double ra = raCentre + ((k - 1) % side - side / 2.0) * spacing;
    const double dec = decCentre + ((k - 1) / side - side / 2.0) * spacing;
    TCartesian(ra, dec, 100.0).WriteToValueList(&list, TImageObject::CreateLabel(k, TImageObject::kPositionField, key));
    TCartesian(size, size, 0.0).WriteToValueList(&list, TImageObject::CreateLabel(k, TImageObject::kSizeField, key));
    list.Set(TImageObject::CreateLabel(k, TImageObject::kNameField, key), "B" + std::to_string(k), false);
  }
  auto* handler = new TImageLH(&list, LFile(folder + "/" + name + ".txt"));
  RGBAImage picture;
  picture.width = picture.height = 64;
  picture.pixels.assign(64 * 64 * 4, 200);
  // The handler must exist by now, since it names the image folder. The file names repeat the
  // "B<n>" written to the list above.
  for (int k = 1; k <= count; ++k) WritePNG(handler->GetImageFolderPath() + "/B" + std::to_string(k) + ".png", picture);
  TImageObject::SetupStatics(handler);
  return handler;
}

// The situation, window and scene that the benchmarks share. If the data folder is absent the
// constructor stops early and leaves scene, bench and messier null, which Ready checks before a
// benchmark touches them.
struct Sky {
  Sky() {
    setenv("XDG_CONFIG_HOME", (scratch.String() + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (scratch.String() + "/state").c_str(), 1);
    TOpenGLDrawer::sOpenGLInitLogPath = scratch.String() + "/OpenGLInit.log";
    TOpenGLDrawer::SetHooks(&hooks);
    SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
    const std::string data = testsupport::BuiltDataFolder();
    if (!std::filesystem::exists(data + "/Messier.cvdata")) return;
    registry.AddLayerHandler(MakeImages(scratch.String(), "Bench", 200, 100.0, 10.0, 0.6, 20.0));
    // MakeImages left the data location at the scratch folder; the Messier list is read with it
    // back at the built data.
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(data));
    auto stream = std::make_unique<LFileStream>(LFile(data + "/Messier.cvdata"));
    stream->OpenDataFork(fsRdPerm);
    TImageLH::ReadImageListFile(registry, stream.release(), nullptr);
    registry.AddLayerHandler(new BlackHandler());
    TLHList::SetApplicationRegistry(&registry);
    TSituation::SetupToolboxStatics();
    situation = std::make_unique<TSituation>();
    situation->GetTime()->SetFlowState(kFlowStopped);
    // The number MakeImages worked out for "Bench" with 200 images. Changing that name's length or
    // the count changes it, and the lookup must follow.
    bench = dynamic_cast<TImageLayer*>(situation->FindLayer(9205));
    messier = dynamic_cast<TImageLayer*>(situation->FindLayer(TImageLH::kMessierLayerID));
    window = std::make_unique<LWindow>(static_cast<GLContext*>(nullptr));
    window->ResizeFrameTo(kWidth, kHeight, false);
    window->Show();
    SPaneInfo pane;
    pane.width = kWidth;
    pane.height = kHeight;
    pane.enabled = true;
    scene = new TScene(pane, SViewInfo(), situation.get(), 0.3, 1.0, -1.0, -1.0, true);
    scene->PutInside(window.get());
    scene->Show();
    for (TImageLayer* layer : {bench, messier})
      if (layer != nullptr) {
        // Defaults first, then the switch, so that the defaults cannot undo it.
        layer->GetImageOptions()->UseFactoryDefaults();
        layer->GetImageOptions()->SetLayerOnImmediate(true);
      }
  }
  ~Sky() {
    // The window goes first because the scene inside it was built on the situation. The registry
    // and hooks are members, still alive here, and are detached before they are destroyed.
    window.reset();
    situation.reset();
    TLHList::SetApplicationRegistry(nullptr);
    TOpenGLDrawer::SetHooks(nullptr);
  }
  void Aim(TCartesian const& gaze, double fieldDegrees) {
    TProjector* projector = scene->GetProjector();
    // The height follows the pane's proportions: 10 degrees across give 7.5 down, and 120 give 90.
    projector->SetFieldOfView(fieldDegrees * kRadiansPerDegree, fieldDegrees * kRadiansPerDegree * kHeight / kWidth, false);
    projector->SetGazeVector(kJ2000Coordinates, gaze, false);
  }

  // Declared first and so destroyed last, after the members that may use its files.
  testsupport::ScratchFolder scratch{"image-bench"};
  TPaneDrawerHooks hooks;
  TLHList registry;
  std::unique_ptr<TSituation> situation;
  std::unique_ptr<LWindow> window;
  TScene* scene = nullptr;
  TImageLayer* bench = nullptr;
  TImageLayer* messier = nullptr;
};

// Built on the first call, outside the timed loops, then kept. Layer switches and aim carry over
// between benchmarks, so each sets what it needs.
Sky& TheSky() {
  static Sky sky;
  return sky;
}

bool Ready(benchmark::State& state, Sky& sky) {
  if (sky.scene == nullptr || sky.bench == nullptr || sky.messier == nullptr) {
    state.SkipWithError("the data folder is not built (target corvantis_data)");
    return false;
  }
  if (!sky.scene->OpenGLAvailable()) {
    state.SkipWithError("no OpenGL");
    return false;
  }
  return true;
}

void Frames(benchmark::State& state, Sky& sky, TImageLayer* layer) {
  // Two frames first: the pictures load and upload.
  for (int k = 0; k < 2; ++k) {
    sky.scene->RefreshInvalidate();
    sky.scene->Draw(nullptr);
  }
  CountUploads();
  std::vector<double> ms;
  double pictures = 0;
  // Reset on each run, so that the loading frames and earlier runs do not count.
  gUploads = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    sky.scene->RefreshInvalidate();
    sky.scene->Draw(nullptr);
    // Waits until the graphics commands are finished; without it the time could cover only their
    // submission.
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    pictures += double(layer->GetPicturesDrawn());
  }
  std::sort(ms.begin(), ms.end());
  double sum = 0;
  for (double t : ms) sum += t;
  // At least 1, so that a run without frames divides by one and not by zero.
  const double frames = double(std::max<size_t>(ms.size(), 1));
  state.counters["fps"] = sum > 0 ? 1000.0 * double(ms.size()) / sum : 0.0;
  state.counters["mean_ms"] = sum / frames;
  state.counters["p50_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
  // The nearest rank in the sorted times: with 200 frames, 0.99 * 199 = 197.01 picks index 197.
  state.counters["p99_ms"] = ms.empty() ? 0 : ms[size_t(std::lround(0.99 * double(ms.size() - 1)))];
  state.counters["pictures"] = pictures / frames;
  state.counters["uploads"] = double(gUploads) / frames;
}

void BM_TwoHundredImagesInView(benchmark::State& state) {
  Sky& sky = TheSky();
  if (!Ready(state, sky)) return;
  // The other layer is switched off, so its pictures do not add to the frame time.
  sky.messier->GetImageOptions()->SetLayerOnImmediate(false);
  sky.bench->GetImageOptions()->SetLayerOnImmediate(true);
  sky.Aim(Direction(100.0, 10.0), 10.0);
  Frames(state, sky, sky.bench);
}
BENCHMARK(BM_TwoHundredImagesInView)->Unit(benchmark::kMillisecond);

void BM_MessierSetOverAWideField(benchmark::State& state) {
  Sky& sky = TheSky();
  if (!Ready(state, sky)) return;
  sky.bench->GetImageOptions()->SetLayerOnImmediate(false);
  sky.messier->GetImageOptions()->SetLayerOnImmediate(true);
  sky.Aim(Direction(270.0, -20.0), 120.0);
  Frames(state, sky, sky.messier);
}
BENCHMARK(BM_MessierSetOverAWideField)->Unit(benchmark::kMillisecond);

// 1,000 images in a 20-degree field: half 4 arcminutes across (under 12 pixels: the shared
// default picture), half 30 (their own reduced pictures).
void BM_MemoryOfAThousandSmallImages(benchmark::State& state) {
  Sky& sky = TheSky();
  if (!Ready(state, sky)) return;
  // Taken after TheSky() has built the shared sky, so that is not counted.
  const long before = ResidentKilobytes();
  testsupport::ScratchFolder folder("image-bench-1000");
  // Both lists use the same 500 places. At 1024 pixels for 20 degrees, about 51 a degree, 4
  // arcminutes are some 3.4 pixels and 30 are some 26.
  TImageLH* small = MakeImages(folder.String(), "Small", 500, 200.0, -30.0, 0.8, 4.0);
  TImageLH* medium = MakeImages(folder.String(), "Medium", 500, 200.0, -30.0, 0.8, 30.0);
  for (auto _ : state) {
    // These layers are built directly on the handlers, which are not in the registry, so they are
    // drawn by the explicit DrawLayer calls after the scene's own frame.
    TImageLayer a(sky.situation.get(), small), b(sky.situation.get(), medium);
    for (TImageLayer* layer : {&a, &b}) {
      layer->GetImageOptions()->UseFactoryDefaults();
      layer->GetImageOptions()->SetLayerOnImmediate(true);
    }
    sky.Aim(Direction(200.0, -30.0), 20.0);
    sky.scene->RefreshInvalidate();
    sky.scene->Draw(nullptr);
    const VRect frame(0, 0, kHeight, kWidth);
    a.DrawLayer(sky.scene, frame, 0);
    b.DrawLayer(sky.scene, frame, 0);
    glFinish();
    state.counters["pictures"] = double(a.GetPicturesDrawn() + b.GetPicturesDrawn());
  }
  // Read while both handlers still exist, so what they hold is included; the two layers have
  // already ended with the loop body.
  state.counters["rss_mb"] = double(ResidentKilobytes() - before) / 1024.0;
  delete small;
  delete medium;
}
// One iteration, since a repeat would measure memory already grown by the first.
BENCHMARK(BM_MemoryOfAThousandSmallImages)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

