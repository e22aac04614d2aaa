// The preference pages in a window of their own, one page at a time, for looking at them:
// "--page N" (a page layout, 4100 by default), "--edition L" (an edition letter: 'd' shows the
// Driftmark frame-rate group, 's' a dome edition's brightness sliders), "--quit-after S".
// The page shows a small working list of sample preferences; what a control changes is
// printed as the change list the application would read.

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "demos/DemoSupport.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "panels/preferences/TPrefPanel.h"
#include "panels/preferences/TPreferenceDialog.h"
#include "panels/preferences/TPreferencesDialogServices.h"
#include "platform/EventLoop.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "ui/controls/URegistrarUI.h"

namespace fs = std::filesystem;

namespace {

// Builds a preference dialog around a single page and runs it on sample data. main installs
// DemoEdition and DemoServices, registers the classes under their layout codes and points the
// resources at the folder made by MakeResources. All this precedes Run, because DemoApp::StartUp
// creates the window and the page from those layouts. DemoServices carries the data both ways: it
// fills the value list with samples and prints the lists it is handed.
constexpr SInt16 kDemoWindow = 3998;
ResIDT sPage = 4100;
char sEdition = 'p';

class DemoEdition : public TProduct {
 public:
  char GetProductChar() const override { return sEdition; }
  bool GetIsADomeProduct() const override { return sEdition == 's' || sEdition == 'd' || sEdition == 'o'; }
  bool AllowAllSkyImage() const override { return true; }
};

// The page's background, painted as a dialog's.
class PagePane : public TOpenGLView {
 public:
  explicit PagePane(LStream* stream) : TOpenGLView(stream) {}
  void DrawSelf() override {
    // glClear obeys the scissor box, so with the test left on only that part would get the
    // background.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.91f, 0.91f, 0.92f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

// A few preferences as the application would write them, and the change lists printed.
class DemoServices : public TPreferencesDialogServices {
 public:
  void WritePrefsToValueList(TValueList& list) override {
    // A value is addressed by a pair of numbers, and the second alone is not enough: 74 is 14.0
    // under 10070 but 4012 under 10108.
    auto d = [&](SInt16 l, SInt16 i, double v) { list.SetDouble(l, i, v, 1, 18, 0); };
    auto b = [&](SInt16 l, SInt16 i, bool v) { list.SetBoolean(l, i, v ? 1 : 0, 0); };
    d(10070, 4, 135.0);
    d(10070, 39, 20.0);
    d(10070, 42, 0.4);
    d(10070, 50, 0.25);
    list.SetInt32(10070, 49, 8, 0);
    list.SetInt32(10070, 53, 10, 0);
    d(10070, 52, 5.0);
    b(10070, 45, true);
    b(10070, 66, true);
    d(10070, 67, 2.5);
    d(10070, 72, 0.6);
    d(10070, 73, 8.0);
    d(10070, 74, 14.0);
    d(10070, 75, 0.7);
    d(10070, 60, 0.5);
    d(10070, 112, 1.0);
    d(10070, 113, 12.0);
    d(10070, 114, 16.0);
    d(10070, 115, 0.8);
    d(10070, 116, 0.6);
    d(10070, 118, 1.0);
    b(10108, 156, true);
    b(10108, 192, true);
    b(10108, 195, true);
    b(10108, 168, true);
    list.SetInt32(10108, 169, 2, 0);
    b(10108, 26, true);
    list.SetInt32(10108, 40, 7, 0);
    list.Set(10108, 73, LStr255("render-1.dome"), 0);
    list.SetInt32(10108, 74, 4012, 0);
    list.Set(10108, 72, LStr255("Standard"), 0);
  }
  void ReadPrefsFromValueList(TValueList& list) override {
    for (const TValuePair* pair : list.GetPairs()) {
      LStr255 name, value;
      pair->GetLabel(name);
      pair->GetValue(value);
      std::printf("%.*s = %.*s\n", name.Length(), reinterpret_cast<const char*>(name.ConstTextPtr()), value.Length(),
                  reinterpret_cast<const char*>(value.ConstTextPtr()));
    }
    // Closes each change list, so an empty one still prints this line; the flush makes it appear
    // at once even when the output goes to a file or pipe.
    std::printf("--\n");
    std::fflush(stdout);
  }
};

using demo_support::QuitLater;

class DemoApp : public LCarbonApp {
 public:
  void StartUp() override {
    LWindow* window = LWindow::CreateLWindow(kDemoWindow, this);
    auto* dialog = dynamic_cast<TPreferenceDialog*>(window);
    if (dialog == nullptr) {
      std::fprintf(stderr, "pref_pages_demo: %s\n", UReanimator::GetLastError().c_str());
      QuitApplicationEventLoop();
      return;
    }
    // Set before the page is built, so that anything looking for the dialog during the page's
    // creation finds it.
    TPreferenceDialog::sClientInstance = dialog;
    LView* page = UReanimator::CreateView(sPage, dynamic_cast<LView*>(dialog->FindPaneByID('GLPn')), dialog);
    // A page that can't be built is reported, but the dialog still opens, with just the background
    // pane.
    if (page == nullptr) std::fprintf(stderr, "pref_pages_demo: %s\n", UReanimator::GetLastError().c_str());
    if (page != nullptr) page->Show();
    dialog->Show();
    dialog->Select();
  }
};

// The program's resources with the demo's window beside them.
std::string MakeResources() {
  const fs::path folder = fs::temp_directory_path() / "corvantis-pref-pages";
  const fs::path source = fs::path(CORVANTIS_SOURCE_DIR) / "resources";
  // Links of an earlier run have to go first, as creating one that exists throws. remove_all
  // deletes the links themselves and doesn't follow them into the source tree.
  fs::remove_all(folder);
  fs::create_directories(folder / "layouts");
  for (const auto& entry : fs::directory_iterator(source)) {
    // The other entries are linked whole; layouts becomes a real folder, because a file is added
    // to it that must not land in the source tree.
    if (entry.path().filename() != "layouts") fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
  }
  for (const auto& entry : fs::directory_iterator(source / "layouts"))
    fs::create_symlink(entry.path(), folder / "layouts" / entry.path().filename());
  // kDemoWindow has to be a number the source's layouts don't use: with a link of that name in
  // place, the stream would write through it. The temporary stream closes with the statement, so
  // the file is complete on return.
  std::ofstream(folder / "layouts" / (std::to_string(kDemoWindow) + ".txt"))
      << "object 'Pref'\n  pane id='Pref' size=520,580 at=40,30\n  view\n"
         "  window attributes=regular,closeBox,titleBar,targetable title=\"Preferences\"\n  begin\n"
         "    object 'pglv'\n      pane id='GLPn' size=520,580 at=0,0 bind=1,1,1,1\n      view\n  end\n";
  return folder.string();
}

}  // namespace

int main(int argc, char** argv) {
  double quitAfter = 0;
  // Each option takes a value, so the loop stops one short and a last option without one is
  // ignored.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after") == 0) quitAfter = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--page") == 0) sPage = ResIDT(std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--edition") == 0) sEdition = argv[i + 1][0];
  }
  if (const char* data = std::getenv("CORVANTIS_DATA")) {
    TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(std::string(data)));
    UOptions::sDataFolder = LFile(std::string(data));  // the star images' folder
  }
  TProduct::SetProduct(new DemoEdition);
  // Handed over by address, so it has to outlive Run; being declared before app, it is also
  // destroyed after it.
  DemoServices services;
  TPreferencesDialogServices::Set(&services);
  DemoApp app;
  RegisterAllPPClasses();
  RegisterUIClasses();
  TPrefPanel::RegisterClass();
  URegistrar::RegisterClass<TPreferenceDialog>('Pref');
  URegistrar::RegisterClass<PagePane>('pglv');
  // Comes after the other registrations, so a plain view serves for 'StBr' only when none of them
  // claimed it.
  if (!URegistrar::IsRegistered('StBr')) URegistrar::RegisterClass<LView>('StBr');
  SetResourcesFolder(MakeResources());
  QuitLater quit;
  if (quitAfter > 0) quit.StartRepeating(quitAfter);
  app.Run();
  return 0;
}
