// The time to open the preferences window (made from the edition's layout with every page,
// then closed) for each edition's layout, and to switch between two pages. The pages are
// plain views of the shipped layouts' sizes, so the figures are the window's own share: real
// pages add the making of their controls.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/system/TProduct.h"
#include "framework/LCarbonApp.h"
#include "framework/LControl.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "panels/preferences/URegistrarPreferences.h"
#include "platform/EventLoop.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Times how long the preferences window takes to open, close and change pages, using Google
// Benchmark. Each benchmark first builds a Setting, which fills a scratch resources folder,
// registers the pane classes and creates the application. Then it installs an Edition as the
// global product, and the dialog takes its layout from there. The loops reach the window only
// through TPreferenceDialog::GetClientInstance and its chooser, so the setup stays outside the
// measured time.
class Edition : public TProduct {
 public:
  Edition(char letter, bool cobalt, SInt16 layout) : fLetter(letter), fCobalt(cobalt), fLayout(layout) {}
  char GetProductChar() const override { return fLetter; }
  bool HasCobaltFeatures() const override { return fCobalt; }
  SInt16 GetPrefsDialogID() const override { return fLayout; }
  char fLetter;
  bool fCobalt;
  SInt16 fLayout;
};

// The shipped window layouts and menus, pages of the test's own, no window of the window system.
class Setting {
 public:
  Setting() : fScratch("prefsbench") {
    const fs::path source = fs::path(CORVANTIS_SOURCE_DIR) / "resources";
    for (const char* folder : {"layouts", "strings", "menus"}) fs::create_directories(fScratch / folder);
    for (int id : {4000, 4005, 4007, 4009, 4010, 4020, 4025}) {
      const std::string name = std::to_string(id) + ".txt";
      fs::copy_file(source / "layouts" / name, fScratch / ("layouts/" + name));
      fs::copy_file(source / "menus" / name, fScratch / ("menus/" + name));
    }
    // The height grows by 20 with each id: 4100 is 200 high, 4105 is 300 and 4124 is 680.
    // Neighbouring ids thus differ in size, and a page change also makes the window resize.
    for (int id = 4100; id <= 4124; ++id)
      std::ofstream(fScratch / ("layouts/" + std::to_string(id) + ".txt"))
          << "object 'view'\n  pane id=" << id << " size=520," << 200 + 20 * (id - 4100) << " at=0,0\n  view image=520,"
          << 200 + 20 * (id - 4100) << "\n";
    SetResourcesFolder(fScratch.String());
    RegisterAllPPClasses();
    RegisterPreferencesClasses();
    UReanimator::InstallWindowMaker();
    LWindow::sMakeSystemWindows = false;
    InitEventLoop();
    fApp = std::make_unique<LCarbonApp>();
  }
  ~Setting() {
    // The application goes first, while the product and the resources folder are still set. The
    // scratch folder is a member, so it is removed only after this body has run.
    fApp.reset();
    TProduct::SetProduct(nullptr);
    SetResourcesFolder("");
  }

 private:
  testsupport::ScratchFolder fScratch;
  std::unique_ptr<LCarbonApp> fApp;
};

struct EditionCase {
  char letter;
  bool cobalt;
  SInt16 layout;
};
constexpr EditionCase kEditions[] = {{'y', false, 4000}, {'d', false, 4005}, {'g', false, 4007}, {'o', false, 4009},
                                     {'p', true, 4010},  {'k', false, 4020}, {'l', true, 4025}};

void BM_OpenAndCloseThePreferencesWindow(benchmark::State& state) {
  Setting setting;
  // The range argument is an index into kEditions, so DenseRange(0, 6) below must grow together
  // with the table.
  const EditionCase& c = kEditions[state.range(0)];
  TProduct::SetProduct(new Edition(c.letter, c.cobalt, c.layout));
  for (auto _ : state) {
    TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
    benchmark::DoNotOptimize(dialog);
    // Closing belongs to the measured time. It is also needed for the next pass, since
    // GetClientInstance hands back an open dialog instead of making one.
    delete dialog;
  }
  state.SetLabel(std::to_string(c.layout));
}
BENCHMARK(BM_OpenAndCloseThePreferencesWindow)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_SwitchPages(benchmark::State& state) {
  Setting setting;
  TProduct::SetProduct(new Edition('p', true, 4010));
  TPreferenceDialog* dialog = TPreferenceDialog::GetClientInstance(TPreferenceDialog::kPreferencesCommand);
  LControl* chooser = dialog != nullptr ? dialog->GetPageChooser() : nullptr;
  if (chooser == nullptr) {
    state.SkipWithError("no preferences window");
    return;
  }
  SInt32 page = 1;
  for (auto _ : state) {
    // Starting from 1 the pages run 3, 6, 3, 6, so each pass asks for a page other than the one
    // just chosen.
    page = page == 3 ? 6 : 3;
    chooser->SetValue(page);
  }
  delete dialog;
}
BENCHMARK(BM_SwitchPages)->Unit(benchmark::kMicrosecond);

}  // namespace
