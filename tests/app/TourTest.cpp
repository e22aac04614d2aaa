// The tour: each edition is started as the program's entry starts it, and every enabled item of
// its menu bar (every menu and submenu) is chosen as a click chooses it, and every key of the sky
// view's key table is pressed over the sky, one after another, each from the same known state. After each item: the program is still running, no dialog is left
// holding the input (a dialog or alert that came up went away with Escape, or its Cancel
// button), every window the item opened can be closed, and something the user can see changed:
// a window or dialog came up, the sky's frame differs, a tick or a text of the menus changed,
// the document's state changed, an address went to the browser, or a file was written. Then
// the item is undone (a tick chosen again, a window closed) or the document is put back as it
// was, before the next. The items that close the sky window or quit come last.
//
// Each edition's tour is a suite of its own (test_app:<Edition>/Tour), so CTest runs them side
// by side. The tour prints one line an item; TOUR_VERBOSE=0 keeps it quiet.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/Editions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/system/LTimerTask.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "framework/LControl.h"
#include "framework/LMenu.h"
#include "framework/LMenuBar.h"
#include "framework/MenuIDs.h"
#include "framework/LCheckBox.h"
#include "framework/LMultiPanelView.h"
#include "framework/LScrollBar.h"
#include "framework/LStdRadioButton.h"
#include "framework/LTableView.h"
#include "framework/PopUpMenus.h"
#include "panels/toolbar/TTools.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardImage.h"
#include "platform/EventLoop.h"
#include "platform/QuickDraw.h"
#include "render/LCommander.h"
#include "render/LView.h"
#include "render/LWindow.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLView.h"
#include "tests/support/render/ViewReadBack.h"
#include "scene/TScene.h"
#include "layers/TLayer.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "selection/TSearchQuery.h"
#include "projection/TProjector.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "tests/app/SkyRightClick.h"
#include "tests/support/PlanetIDs.h"
#include "time/TTime.h"
#include "side_panels/TDividerControl.h"
#include "side_panels/TPanel.h"
#include "side_panels/TSceneTabs.h"
#include "side_panels/TVerticalTabButton.h"
#include "tests/app/ApplicationTest.h"
#include "tests/support/ui/MenuChoice.h"
#include "tests/support/ui/ScriptedKeys.h"
#include "tests/support/ui/ScriptedMouse.h"
#include "time/TFlowingTime.h"

namespace tour {

std::string EditionName(char edition) {
  constexpr const char* kNames[] = {"Amberline",  "Cobalt",    "Cobaltine", "Tessary",  "Harborview", "Beaconry",
                                    "Lumenvault", "Lumendais", "Driftmark", "Driftlet", "Driftdais"};
  static_assert(std::size(kNames) == std::size(kEditionLetters));
  for (size_t i = 0; i < std::size(kEditionLetters); ++i)
    if (kEditionLetters[i] == edition) return kNames[i];
  return std::string(1, edition);
}

// The window's title, or its kind where it has none.
std::string WindowName(LWindow* window) {
  Str255 title = {0};
  window->GetDescriptor(title);
  if (title[0] != 0) return "'" + std::string(reinterpret_cast<const char*>(title + 1), title[0]) + "'";
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(*window).name(), nullptr, nullptr, &status);
  const std::string kind = status == 0 && demangled != nullptr ? demangled : typeid(*window).name();
  std::free(demangled);
  return "untitled " + kind + " (layout " + std::to_string(window->GetPaneID()) + ")";
}

// ---------------------------------------------------------------- what the user can see

struct Observation {
  std::map<std::string, std::string> document;  // the document's state, as it saves it
  std::vector<LWindow*> windows;                // the windows, in order, shown ones only
  std::map<std::string, std::string> menus;     // each item's tick and text, by menu and place
  size_t addresses = 0;                         // addresses handed to the browser
  std::map<std::string, std::string> files;     // the test's folders (less caches): size and time
  int tool = 0;                                 // the toolbar's mouse tool
  std::string clipboard;                        // what it holds: text, or a picture's size
  std::vector<unsigned char> frame;             // the sky, as drawn
  int frameWidth = 0, frameHeight = 0;
  std::map<std::string, std::string> controls;  // each shown control's value and title
  std::vector<std::vector<unsigned char>> views;  // the sky window's other drawn views (panels, toolbar)
  std::map<std::string, std::string> contextual;  // the ticks of the contextual menu the tour looks at
};

// The document's state as it saves it.
std::unique_ptr<TValueList> SaveList(TCorvantisDoc* document) {
  auto list = std::make_unique<TValueList>(static_cast<unsigned char>(1), 2L);
  document->WriteToValueList(list.get());
  list->fRecording = false;
  return list;
}

std::map<std::string, std::string> DocumentState(TCorvantisDoc* document) {
  std::map<std::string, std::string> state;
  if (document == nullptr) return state;
  const std::unique_ptr<TValueList> list = SaveList(document);
  for (const TValuePair* pair : list->GetPairs()) {
    ConstStringPtr name = pair->GetName();
    state[std::string(reinterpret_cast<const char*>(name + 1), name[0])] =
        std::string(reinterpret_cast<const char*>(pair->GetValueBytes()), pair->GetValueLength());
  }
  return state;
}

std::map<std::string, std::string> MenuState() {
  std::map<std::string, std::string> state;
  for (LMenu* menu : testsupport::MenusOfTheBar())
    for (SInt16 item = 1; item <= menu->CountItems(); ++item) {
      if (menu->IsSeparator(item)) continue;
      state[menu->GetTitle() + " > #" + std::to_string(item)] =
          std::to_string(menu->GetItemMark(item)) + " " + menu->GetItemText(item);
    }
  return state;
}

std::map<std::string, std::string> FileState(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> state;
  const std::string base = root.string() + "/";
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
       it != end; it.increment(error)) {
    if (error) break;
    const std::string path = it->path().string();
    const std::string relative = path.compare(0, base.size(), base) == 0 ? path.substr(base.size()) : path;
    // The caches, the program's own state (its OpenGL log) and the thumbnails a background
    // job makes come and go by themselves; they are no result of an item.
    // Deep in the data folder are only the data the program reads.
    const bool deepData = relative.rfind("data/", 0) == 0 && std::count(relative.begin(), relative.end(), '/') >= 2;
    if (relative == "cache" || relative == "state" || relative.find("Thumbnails") != std::string::npos || deepData) {
      if (it->is_directory(error)) it.disable_recursion_pending();
      continue;
    }
    if (!it->is_regular_file(error)) continue;
    const auto size = it->file_size(error);
    const auto time = it->last_write_time(error).time_since_epoch().count();
    state[relative] = std::to_string(size) + "@" + std::to_string(time);
  }
  return state;
}

// The sky as the window shows it after one more drawing.
void ReadFrame(TScene* scene, Observation& seen) {
  seen.frame.clear();
  if (scene == nullptr || !scene->OpenGLAvailable()) return;
  scene->Draw(nullptr);
  TOpenGLDrawer& drawer = scene->GetDrawer();
  drawer.StartDrawing();
  Rect frame;
  scene->CalcLocalFrameRect(frame);
  OpaqueGrafPtr* world = drawer.CopyOpenGLToNewGWorld(VRect(frame));
  drawer.StopDrawing();
  if (world == nullptr) return;
  seen.frameWidth = frame.right - frame.left;
  seen.frameHeight = frame.bottom - frame.top;
  const auto* bytes = reinterpret_cast<const unsigned char*>(GetPixBaseAddr(GetGWorldPixMap(world)));
  seen.frame.assign(bytes, bytes + size_t(seen.frameWidth) * seen.frameHeight * 4);
  TOpenGLDrawer::DeleteOpenGLGWorld(world);
}

// Pixels whose colour differs plainly.
size_t DifferingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size()) / 4;
  size_t count = 0;
  for (size_t i = 0; i < a.size(); i += 4)
    for (size_t c = 0; c < 3; ++c)
      if (std::abs(int(a[i + c]) - int(b[i + c])) > 24) {
        ++count;
        break;
      }
  return count;
}
size_t DifferingPixels(const Observation& a, const Observation& b) { return DifferingPixels(a.frame, b.frame); }

// The value and title of every shown control of the pane, by its kind, pane and place.
void ReadControls(LPane* pane, const std::string& where, std::map<std::string, std::string>& controls) {
  if (!pane->IsVisible()) return;
  if (auto* control = dynamic_cast<LControl*>(pane)) {
    Str255 title = {0};
    control->GetDescriptor(title);
    std::string key = where + " " + typeid(*control).name() + " " + std::to_string(control->GetPaneID());
    while (controls.count(key)) key += "+";
    controls[key] = std::to_string(control->GetValue()) + (control->IsEnabled() ? " on " : " off ") +
                    std::string(reinterpret_cast<const char*>(title + 1), title[0]);
  }
  if (auto* view = dynamic_cast<LView*>(pane))
    for (LPane* sub : view->GetSubPanes()) ReadControls(sub, where, controls);
}

// The OpenGL views of the window beside the sky (the side panels', the toolbar's), as drawn.
void ReadViews(LPane* pane, const LPane* sky, std::vector<std::vector<unsigned char>>& views) {
  if (pane == sky || !pane->IsVisible()) return;
  if (auto* view = dynamic_cast<TOpenGLView*>(pane)) {
    SDimension16 size;
    view->GetFrameSize(size);
    std::vector<unsigned char> pixels;
    if (size.width > 0 && size.height > 0 && testsupport::DrawViewAndReadBack(view, size.width, size.height, pixels))
      views.push_back(std::move(pixels));
    return;
  }
  if (auto* view = dynamic_cast<LView*>(pane))
    for (LPane* sub : view->GetSubPanes()) ReadViews(sub, sky, views);
}

template <class Map>
std::vector<std::string> ChangedKeys(const Map& before, const Map& after) {
  std::vector<std::string> changed;
  for (const auto& [key, value] : after) {
    const auto found = before.find(key);
    if (found == before.end() || found->second != value) changed.push_back(key);
  }
  for (const auto& [key, value] : before)
    if (after.count(key) == 0) changed.push_back(key);
  return changed;
}

std::string Joined(const std::vector<std::string>& parts, size_t most = 4) {
  std::string text;
  for (size_t i = 0; i < parts.size() && i < most; ++i) text += (i ? ", " : "") + parts[i];
  if (parts.size() > most) text += ", … (" + std::to_string(parts.size()) + ")";
  return text;
}

// ---------------------------------------------------------------- the dialogs that come up

bool Alive(LWindow* window) {
  const std::vector<LWindow*>& windows = LWindow::GetWindowList();
  return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// The visible, enabled control of the window that sends the message.
LControl* FindControl(LPane* pane, MessageT message) {
  if (auto* control = dynamic_cast<LControl*>(pane);
      control != nullptr && control->GetValueMessage() == message && control->IsVisible() && control->IsEnabled())
    return control;
  if (auto* view = dynamic_cast<LView*>(pane))
    for (LPane* sub : view->GetSubPanes())
      if (LControl* found = FindControl(sub, message)) return found;
  return nullptr;
}

// Watches, from a timer of the event loop (which also runs inside every dialog's own loop),
// for a dialog, alert, sheet or panel the item brought up; dismisses it as a user would
// (Escape, then its Cancel button) and notes what it was and whether it went.
class DialogWatch {
 public:
  explicit DialogWatch(int nightlyFactor) : fPatience(nightlyFactor) {
    fTimer = InstallEventLoopTimer(GetMainEventLoop(), 0.02, 0.02, &Tick, this);
  }
  ~DialogWatch() { RemoveEventLoopTimer(fTimer); }

  void Begin(const std::vector<LWindow*>& windows) {
    fBefore = std::set<LWindow*>(windows.begin(), windows.end());
    fShown.clear();
    fProblems.clear();
    fGivenUp.clear();
    fCurrent = nullptr;
    fTries = 0;
  }
  // While the item's choice has not returned, any new window that is up holds the program in
  // a loop of its own.
  void SetChoosing(bool choosing) { fChoosing = choosing; }
  // Only while an item is chosen: the tour answers what its own undoing asks.
  void SetActive(bool active) { fActive = active; }
  const std::vector<std::string>& Shown() const { return fShown; }
  const std::vector<std::string>& Problems() const { return fProblems; }
  bool IsNew(LWindow* window) const { return fBefore.count(window) == 0; }

  // A window that holds the input: a modal one, or a sheet on another.
  static bool Holds(LWindow* window) {
    if (window->IsModal()) return true;
    for (LWindow* other : LWindow::GetWindowList())
      if (other->GetSheet() == window) return true;
    return false;
  }

 private:
  static void Tick(EventLoopTimerRef, void* data) { static_cast<DialogWatch*>(data)->Look(); }

  void Look() {
    if (!fActive) return;
    if (fCurrent != nullptr && !Alive(fCurrent)) fCurrent = nullptr;
    // The new window that has the keys, else the newest new window that is up and holds the
    // input (or any, while the choice waits).
    auto candidate = [&](LWindow* window) {
      return window != nullptr && IsNew(window) && window->IsWindowShown() && (fChoosing || Holds(window)) &&
             fGivenUp.count(window) == 0;
    };
    LWindow* keys = nullptr;
    if (auto* pane = dynamic_cast<LPane*>(LCommander::GetTarget())) keys = pane->GetWindow();
    // A window that came up over the one being dismissed (a question its Cancel asks) has the
    // keys now: it is answered first, and this look may run inside its own loop.
    if (fCurrent != nullptr && keys != fCurrent && candidate(keys)) fCurrent = nullptr;
    if (fCurrent == nullptr) {
      if (candidate(keys)) fCurrent = keys;
      const std::vector<LWindow*>& windows = LWindow::GetWindowList();
      for (auto it = windows.rbegin(); it != windows.rend() && fCurrent == nullptr; ++it)
        if (candidate(*it)) fCurrent = *it;
      if (fCurrent != nullptr) {
        fTries = 0;
        fSince = std::chrono::steady_clock::now();
        fStep = 0;
        fStepTries = 0;
        if (std::find(fShown.begin(), fShown.end(), WindowName(fCurrent)) == fShown.end())
          fShown.push_back(WindowName(fCurrent));
      }
      if (fCurrent == nullptr) return;
    }
    ++fTries;
    // Escape first, as a user would (its key released at the next look). A dialog with a
    // Cancel button goes with Escape; a window without one (an about box, a progress window)
    // goes with its close box or its one button, as the user closes it. Seconds, not looks,
    // measure the patience: a loaded machine runs the loop seldom.
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - fSince).count() / fPatience;
    if (fTries == 2) testsupport::PushKeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    if (fTries == 3) {
      SDL_Event up{};
      up.type = SDL_KEYUP;
      up.key.state = SDL_RELEASED;
      up.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      up.key.keysym.sym = SDLK_ESCAPE;
      SDL_PushEvent(&up);
    }
    if (fStep == 0 && waited > 3.0 && fTries > 3) {
      fStep = 1;
      fStepTries = fTries;
      if (LControl* cancel = FindControl(fCurrent, 901)) {
        fProblems.push_back(WindowName(fCurrent) + " did not go with Escape, though it has a Cancel button");
        cancel->SimulateHotSpotClick(1);
      } else if (fCurrent->HasAttribute(windAttr_CloseBox) && !fChoosing) {
        fCurrent->AttemptClose();
      } else if (LControl* ok = FindControl(fCurrent, 900)) {
        ok->SimulateHotSpotClick(1);
      }
    } else if (fStep == 1 && waited > 8.0 && fTries > fStepTries + 5) {
      // (Both seconds and the loop's turns: on a loaded machine a few seconds may be a turn or
      // two, too few for a dialog to take the key or the click it was given.)
      fStep = 2;
      fStepTries = fTries;
      fProblems.push_back(WindowName(fCurrent) + " did not go with Escape, its Cancel or OK button or its close box");
      if (LControl* ok = FindControl(fCurrent, 900)) ok->SimulateHotSpotClick(1);
    } else if (fStep == 2 && waited > 10.0 && fTries > fStepTries + 5) {
      // Another window may be the one that holds the program: it is tried next.
      fGivenUp.insert(fCurrent);
      fCurrent = nullptr;
    }
  }

  EventLoopTimerRef fTimer = 0;
  int fPatience = 1;
  std::set<LWindow*> fBefore, fGivenUp;
  bool fChoosing = false;
  bool fActive = false;
  LWindow* fCurrent = nullptr;
  int fTries = 0;
  int fStep = 0;  // 1 once a button or the close box was tried, 2 once OK was
  int fStepTries = 0;  // the looks when the step was taken
  std::chrono::steady_clock::time_point fSince;
  std::vector<std::string> fShown, fProblems;
};

// Ends the process, naming the item, when one item holds the program far longer than any
// should: a hang is reported as the item that hung, not as the suite's time-out.
class Watchdog {
 public:
  explicit Watchdog(double seconds) : fSeconds(seconds), fThread([this] { Run(); }) {}
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(fMutex);
      fDone = true;
    }
    fWake.notify_all();
    fThread.join();
  }
  void Item(const std::string& name) {
    std::lock_guard<std::mutex> lock(fMutex);
    fItem = name;
    fSince = std::chrono::steady_clock::now();
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(fMutex);
    while (!fDone) {
      fWake.wait_for(lock, std::chrono::seconds(1));
      if (!fDone && std::chrono::steady_clock::now() - fSince > std::chrono::duration<double>(fSeconds)) {
        std::cerr << "tour: the program is held by " << fItem << "\n" << std::flush;
        std::abort();
      }
    }
  }

  double fSeconds;
  std::mutex fMutex;
  std::condition_variable fWake;
  bool fDone = false;
  std::string fItem = "the start";
  std::chrono::steady_clock::time_point fSince = std::chrono::steady_clock::now();
  std::thread fThread;
};

// ---------------------------------------------------------------- items whose effect is unseen

// Enabled items whose effect the tour cannot see from its place, each with the reason. An
// edition of '*' stands for every edition.
struct Unseen {
  char edition;
  CommandT command;
  const char* reason;
};
constexpr const char* kRenderMachines = "acts on the connected render machines, and the tour connects none";
constexpr Unseen kUnseen[] = {
    {'*', 113, "copies the sky to the X clipboard, and the tests run without an X display"},
    {'*', 5813, "the heading of the mirroring of new windows: no action of its own"},
    {'*', 4045, "puts back the planets' sizes, and the tour changes none before"},
    {'*', 4802, "the only projection the menus offer, and the view's own from the start"},
    {'*', 7916, "reads the menu again from the stored views, which nothing changed since the start"},
    {'*', 5908, "writes the window's views to the standard error stream"},
    {'*', 4055, kRenderMachines},
    {'*', 4520, kRenderMachines},
    {'*', 4521, kRenderMachines},
    {'*', 6132, kRenderMachines},
    {'*', 8060, "takes down the slides shown, and none is shown"},
    {'*', 8061, "reads the movies folder again, unchanged since the start"},
    {'*', 8040, "fetches the star chunks the view lacks from the catalogue server, which the tests do not reach"},
    {'s', 9018, "says that the build's data folder holds no USNO zone files in an alert, which the render machine "
                "answers unseen, as it answers every alert"},
};

// Items that do nothing a user sees, with the cause found, not mended yet: each must be
// mended and then leave this list. The tour fails on any other item that does nothing.
// (None now.)
const std::vector<Unseen> kOpenFaults = {};

const char* UnseenReason(char edition, CommandT command) {
  for (const Unseen& unseen : kUnseen)
    if (unseen.command == command && (unseen.edition == '*' || unseen.edition == edition)) return unseen.reason;
  for (const Unseen& fault : kOpenFaults)
    if (fault.command == command && fault.edition == edition) return fault.reason;
  return nullptr;
}

// Items that end the program or close its last sky window: chosen last.
bool EndsTheWindows(CommandT command) { return command == cmd_Close || command == cmd_Quit; }

// ---------------------------------------------------------------- the tour

// A menu item, or a key (menu 0).
struct Item {
  SInt16 menuID;
  std::string path;  // "View > Stars > Star Labels"
  std::string text;
  SInt16 index;
  CommandT command;
};

class Tour : public ApplicationTest, public ::testing::WithParamInterface<char> {
 protected:
  Tour() : ApplicationTest("tour") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    TakeTheWholeDataFolder();
    if (HasFatalFailure()) return;
    // The update checks ask a local port where nothing listens: they fail at once, and their
    // alert is what the tour sees (the tests reach no server of the internet).
    fUpdateServer = std::make_unique<testsupport::ScopedEnv>("CORVANTIS_UPDATE_SERVER", "http://127.0.0.1:9");
    const char* verbose = std::getenv("TOUR_VERBOSE");
    fVerbose = verbose == nullptr || std::string(verbose) != "0";
    Start();
  }

  void TearDown() override {
    fWatch.reset();
    fUpdateServer.reset();
    ResetMenuIDs();
    ApplicationTest::TearDown();
  }

  // The edition's program, started as its entry starts it, with its first sky frame drawn and
  // its time standing still (so that the sky is the same from item to item).
  void Start() {
    if (fStarts++ > 0 || GetParam() != 'p') {
      fWatch.reset();
      ReplaceApplicationAs(GetParam());
      AnswerTheHomeQuestion();
    }
    fScene = StartAsTheProgramDoes();
    ASSERT_NE(fScene, nullptr);
    const SInt32 before = fScene->GetFrameCounter();
    for (int i = 0; i < 1000 && fScene->GetFrameCounter() == before; ++i) RunEventLoopOnce(0.005);
    ASSERT_NE(fScene->GetFrameCounter(), before) << "no sky frame";
    // The windows a start shows beside the sky (a tip, the events of the day) are closed as the
    // user closes them.
    for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
      if (window != fScene->GetWindow() && window->IsWindowShown() && window->HasAttribute(windAttr_CloseBox))
        window->AttemptClose();
    fScene->GetSituation()->GetTime()->SetFlowState(kFlowStopped);
    RunEventLoopFor(0.05);
    // A small window draws quickly with the software renderer.
    fScene->GetWindow()->ResizeWindowTo(fWidth, fHeight);
    fWatch = std::make_unique<DialogWatch>(Patience());
    Settle();
    TakeKnownState();
    MeasureNoise();
    if (fVerbose)
      for (LWindow* window : fKnown.windows) std::cout << "  open at the start: " << WindowName(window) << "\n";
  }

  // Two drawings of the same sky differ by this much (the twinkling, the moving clouds).
  void MeasureNoise() {
    const Observation again = Observe();
    fFrameNoise = DifferingPixels(fKnown, again);
    fViewNoise = 0;
    for (size_t i = 0; i < fKnown.views.size() && i < again.views.size(); ++i)
      fViewNoise = std::max(fViewNoise, DifferingPixels(fKnown.views[i], again.views[i]));
  }

  static int Patience() {
    // The sanitized build runs several times slower.
    const char* options = std::getenv("ASAN_OPTIONS");
    return options != nullptr ? 4 : 1;
  }

  bool SkyIsUp() const {
    const std::vector<TScene*>& scenes = TScene::GetSceneList();
    return std::find(scenes.begin(), scenes.end(), fScene) != scenes.end();
  }

  // Runs the loop a little; notes when the program was asked to quit meanwhile.
  void Settle() {
    fQuitAsked = RunEventLoopFor(0.04) || fQuitAsked;
  }

  Observation Observe() {
    Observation seen;
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    if (document != nullptr && document->GetScene() == fScene) seen.document = DocumentState(document);
    for (LWindow* window : LWindow::GetWindowList())
      if (window->IsWindowShown()) seen.windows.push_back(window);
    seen.menus = MenuState();
    seen.addresses = OpenedAddresses().size();
    if (TTools* tools = TTools::GetInstance()) seen.tool = tools->GetCurrentToolUnmodified();
    if (std::vector<unsigned char> png; GetClipboardPNG(png)) seen.clipboard = "picture of " + std::to_string(png.size());
    else if (std::string text; GetClipboardUTF8(text)) seen.clipboard = text;
    seen.files = FileState(fFolders->Root().Path());
    for (LWindow* window : seen.windows) ReadControls(window, WindowName(window), seen.controls);
    if (SkyIsUp()) ReadFrame(fScene, seen);
    if (SkyIsUp() && fReadViews) ReadViews(fScene->GetWindow(), fScene, seen.views);
    if (SkyIsUp() && fReadContextual) fReadContextual(seen.contextual);
    return seen;
  }

  void TakeKnownState() {
    fKnown = Observe();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    fKnownDocument = document != nullptr ? SaveList(document) : nullptr;
    fSuspended = LTimerTask::GetSuspendCount();
  }

  // The enabled items of the bar, as they are now.
  static std::vector<Item> EnabledItems() {
    std::vector<Item> items;
    std::map<SInt16, std::string> paths;
    const std::vector<LMenu*> menus = testsupport::MenusOfTheBar();
    for (LMenu* menu : menus) {
      if (paths.count(menu->GetMenuID()) == 0) paths[menu->GetMenuID()] = menu->GetTitle();
      for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
        if (menu->GetSubmenuID(i) != 0)
          paths[menu->GetSubmenuID(i)] = paths[menu->GetMenuID()] + " > " + menu->GetItemText(i);
        if (menu->IsSeparator(i) || !menu->IsItemEnabled(i) || menu->GetSubmenuID(i) != 0) continue;
        items.push_back({menu->GetMenuID(), paths[menu->GetMenuID()] + " > " + menu->GetItemText(i),
                         menu->GetItemText(i), i, menu->CommandFromIndex(i)});
      }
    }
    return items;
  }

  // The menu and place of the item now (menus are rebuilt as they open): by its command where
  // it has one of its own, else by its text.
  static LMenu* Find(const Item& item, SInt16& index) {
    for (LMenu* menu : testsupport::MenusOfTheBar()) {
      if (menu->GetMenuID() != item.menuID) continue;
      for (SInt16 i = 1; i <= menu->CountItems(); ++i)
        if (menu->GetItemText(i) == item.text || (i == item.index && menu->CommandFromIndex(i) == item.command)) {
          index = i;
          return menu;
        }
    }
    return nullptr;
  }

  // Chooses an item as a step of the tour's own (a precondition, an undoing): what it brings up
  // is dismissed as well.
  void ChooseAside(LMenu* menu, SInt16 index) {
    fWatch->Begin(std::vector<LWindow*>(LWindow::GetWindowList()));
    fWatch->SetActive(true);
    fWatch->SetChoosing(true);
    LCarbonApp::SendMenuCommand(menu, index);
    fWatch->SetChoosing(false);
    Settle();
    WaitForHoldingWindows();
    fWatch->SetActive(false);
  }

  // Lets the watch dismiss a sheet or dialog still up.
  void WaitForHoldingWindows() {
    for (int i = 0; i < 600 * Patience(); ++i) {
      bool holding = false;
      for (LWindow* window : LWindow::GetWindowList())
        holding = holding || (fWatch->IsNew(window) && window->IsWindowShown() && DialogWatch::Holds(window));
      if (!holding) break;
      RunEventLoopFor(0.02);
    }
  }

  // The nearest enabled item without a tick among the items of the same group of the menu
  // (between its separators); 0 when there is none.
  static SInt16 UntickedNeighbour(LMenu* menu, SInt16 index, SInt16 skip) {
    for (SInt16 step = 1; step < menu->CountItems(); ++step)
      for (SInt16 other : {SInt16(index - step), SInt16(index + step)}) {
        if (other < 1 || other > menu->CountItems()) continue;
        bool separated = false;
        for (SInt16 i = std::min(index, other); i <= std::max(index, other); ++i) separated = separated || menu->IsSeparator(i);
        // The items of one choice are numbered together.
        const CommandT command = menu->CommandFromIndex(index), otherCommand = menu->CommandFromIndex(other);
        if (separated || menu->GetSubmenuID(other) != 0 || !menu->IsItemEnabled(other) || menu->GetItemMark(other) != 0 ||
            EndsTheWindows(otherCommand) || command <= 0 || otherCommand <= 0 || std::abs(command - otherCommand) > 8)
          continue;
        if (skip-- == 0) return other;
      }
    return 0;
  }

  // What changed between two observations, as the user would say it.
  std::vector<std::string> Changes(const Observation& before, const Observation& after) {
    std::vector<std::string> changes;
    for (LWindow* window : after.windows)
      if (std::find(before.windows.begin(), before.windows.end(), window) == before.windows.end())
        changes.push_back("window " + WindowName(window) + " opened");
    for (LWindow* window : before.windows)
      if (std::find(after.windows.begin(), after.windows.end(), window) == after.windows.end())
        changes.push_back("a window closed");
    if (const auto menus = ChangedKeys(before.menus, after.menus); !menus.empty())
      changes.push_back("menus " + Joined(menus));
    if (const auto state = ChangedKeys(before.document, after.document); !state.empty())
      changes.push_back("document " + Joined(state));
    if (after.addresses != before.addresses) changes.push_back("an address went to the browser");
    if (after.tool != before.tool) changes.push_back("the mouse tool");
    if (after.clipboard != before.clipboard) changes.push_back("the clipboard");
    if (const auto files = ChangedKeys(before.files, after.files); !files.empty())
      changes.push_back("files " + Joined(files));
    if (!after.frame.empty() && !before.frame.empty()) {
      const size_t differing = DifferingPixels(before, after);
      if (differing > std::max<size_t>(20, 3 * fFrameNoise))
        changes.push_back("the sky's frame (" + std::to_string(differing) + " pixels)");
    }
    if (const auto ticks = ChangedKeys(before.contextual, after.contextual); !ticks.empty())
      changes.push_back("the contextual menu's ticks " + Joined(ticks, 2));
    if (const auto controls = ChangedKeys(before.controls, after.controls); !controls.empty())
      changes.push_back("controls " + Joined(controls, 2));
    if (before.views.size() != after.views.size()) {
      changes.push_back("the window's views");
    } else {
      for (size_t i = 0; i < before.views.size(); ++i)
        if (const size_t differing = DifferingPixels(before.views[i], after.views[i]); differing > std::max<size_t>(20, 3 * fViewNoise)) {
          changes.push_back("a view beside the sky (" + std::to_string(differing) + " pixels)");
          break;
        }
    }
    return changes;
  }

  // Puts the program back in the known state: the item chosen again where it switched
  // something, its windows closed, the document read back.
  void Undo(const Item& item, const Observation& after) {
    // Without its sky window the program starts afresh instead.
    if (!SkyIsUp()) return;
    std::vector<LWindow*> opened;
    for (LWindow* window : LWindow::GetWindowList())
      if (fWatch->IsNew(window) && window != fScene->GetWindow()) opened.push_back(window);
    // A tick that moved: a switch is chosen again, a choice among several goes back to the
    // one ticked before.
    std::vector<std::string> moved;
    for (const std::string& key : ChangedKeys(fKnown.menus, after.menus))
      if (fKnown.menus.count(key) && after.menus.count(key) && fKnown.menus.at(key)[0] != after.menus.at(key)[0])
        moved.push_back(key);
    bool chosenAgain = false;
    for (const std::string& key : moved) {
      if (fKnown.menus.at(key)[0] == '0') continue;  // the one ticked now: undone by choosing its old one
      SInt16 index = SInt16(std::stoi(key.substr(key.rfind('#') + 1)));
      const std::string menuTitle = key.substr(0, key.rfind(" > #"));
      for (LMenu* menu : testsupport::MenusOfTheBar())
        if (menu->GetTitle() == menuTitle && menu->IsItemEnabled(index)) {
          ChooseAside(menu, index);
          chosenAgain = true;
          break;
        }
    }
    // A switch that says what it does next ("Hide …", "Show …") is chosen again too (not a key).
    bool renamed = false;
    if (const auto found = std::find_if(after.menus.begin(), after.menus.end(),
                                        [&](const auto& entry) {
                                          return fKnown.menus.count(entry.first) &&
                                                 fKnown.menus.at(entry.first).substr(fKnown.menus.at(entry.first).find(' ') + 1) == item.text &&
                                                 fKnown.menus.at(entry.first) != entry.second;
                                        });
        found != after.menus.end() && moved.empty() && item.menuID != 0)
      renamed = true;
    if (!chosenAgain && (!moved.empty() || renamed) && item.menuID != 0) {
      SInt16 index = 0;
      if (LMenu* menu = Find(item, index); menu != nullptr && menu->IsItemEnabled(index)) ChooseAside(menu, index);
    }
    if (!SkyIsUp()) return;
    // The windows the item opened, closed as their close box closes them.
    for (LWindow* window : opened) {
      if (!Alive(window) || !window->IsWindowShown()) continue;
      if (!window->HasAttribute(windAttr_CloseBox)) {
        ADD_FAILURE() << item.path << ": window " << WindowName(window) << " has no close box";
        window->DoClose();
        continue;
      }
      const std::string name = WindowName(window);
      window->AttemptClose();
      Settle();
      // Closing may ask whether to keep what the window holds: not kept.
      if (LWindow* sheet = Alive(window) ? window->GetSheet() : nullptr) {
        if (LControl* dontSave = FindControl(sheet, 902)) dontSave->SimulateHotSpotClick(1);
        else if (LControl* ok = FindControl(sheet, 900)) ok->SimulateHotSpotClick(1);
        Settle();
      }
      if (Alive(window) && window->IsWindowShown())
        ADD_FAILURE() << item.path << ": window " << name << " did not close with its close box";
    }
    if (!SkyIsUp()) return;
    if (TTools* tools = TTools::GetInstance(); tools != nullptr && tools->GetCurrentToolUnmodified() != fKnown.tool)
      tools->SetCurrentTool(UInt8(fKnown.tool));
    LCommander::SwitchTarget(fScene);
    fScene->GetWindow()->Select();
    TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
    if (document != nullptr && fKnownDocument != nullptr && DocumentState(document) != fKnown.document) {
      const std::unique_ptr<TValueList> copy = std::make_unique<TValueList>(fKnownDocument.get());
      document->ReadFromValueList(copy.get(), true);
      fScene->GetSituation()->GetTime()->SetFlowState(kFlowStopped);
      Settle();
    }
  }

  // Chooses the menu item, or with `key` presses keys in its place, and checks what the user
  // sees.
  void Choose(const Item& item, Watchdog& watchdog, const std::function<void()>& key = nullptr) {
    SInt16 index = 0;
    LMenu* menu = key ? nullptr : Find(item, index);
    if (!key && (menu == nullptr || !menu->IsItemEnabled(index))) {
      if (fVerbose) std::cout << "  " << item.path << ": no longer enabled\n";
      return;
    }
    watchdog.Item(item.path);
    // An item ticked already is one of several: another of them is chosen first, so that
    // choosing it has something to do; afterwards it is chosen again to leave it as it was.
    bool ticked = false;
    if (menu != nullptr && menu->GetItemMark(index) != 0) {
      // The neighbours in turn, until one takes the tick away (a neighbour that was only a
      // switch of its own is switched back).
      for (SInt16 skip = 0; skip < 3 && !ticked; ++skip) {
        const SInt16 other = UntickedNeighbour(menu, index, skip);
        if (other == 0) break;
        ChooseAside(menu, other);
        menu = Find(item, index);
        if (menu == nullptr) return;
        if (menu->GetItemMark(index) == 0) {
          ticked = true;
        } else if (menu->IsItemEnabled(other) && menu->GetItemMark(other) != 0) {
          ChooseAside(menu, other);
          menu = Find(item, index);
          if (menu == nullptr) return;
        }
      }
      TakeKnownState();
    }
    const Observation before = fKnown;
    // Every window there before the item, hidden ones too, is no window of the item.
    fWatch->Begin(std::vector<LWindow*>(LWindow::GetWindowList()));
    fWatch->SetActive(true);
    fWatch->SetChoosing(true);
    fQuitAsked = false;
    const bool sent = menu != nullptr ? LCarbonApp::SendMenuCommand(menu, index) : (key(), true);
    fWatch->SetChoosing(false);
    if (!sent) fUnhandled.push_back(item.path);
    Settle();
    // Quitting closes the windows one a tick, asking about each document on the way.
    if (EndsTheWindows(item.command))
      for (int i = 0; i < 10 && SkyIsUp() && !fQuitAsked; ++i) Settle();
    // A sheet or a dialog left up once the choice returned is dismissed as well.
    WaitForHoldingWindows();
    for (const std::string& problem : fWatch->Problems()) ADD_FAILURE() << item.path << ": " << problem;
    for (LWindow* window : LWindow::GetWindowList())
      if (window->IsWindowShown() && DialogWatch::Holds(window))
        ADD_FAILURE() << item.path << ": " << WindowName(window) << " is left holding the input";
    EXPECT_EQ(LTimerTask::GetSuspendCount(), fSuspended) << item.path << ": the sky's timers are left suspended";

    fWatch->SetActive(false);
    const Observation after = Observe();
    std::vector<std::string> changes = Changes(before, after);
    for (const std::string& shown : fWatch->Shown()) changes.insert(changes.begin(), "dialog " + shown + " came up");
    if (!SkyIsUp()) changes.push_back("the sky window went");
    if (fQuitAsked) changes.push_back("the program was asked to quit");
    const char* unseen = item.menuID != 0 ? UnseenReason(GetParam(), item.command) : fUnseenKey;
    if (item.menuID != 0 && SkyIsUp() && item.text == WindowName(fScene->GetWindow()).substr(1, item.text.size()))
      unseen = "brings the sky window to the front, where the tour keeps it";
    if (fVerbose)
      std::cout << "  " << item.path << " (" << item.command << "): "
                << (changes.empty() ? std::string(unseen ? "unseen: " + std::string(unseen) : "NOTHING CHANGED")
                                    : Joined(changes, 6))
                << "\n"
                << std::flush;
    if (changes.empty() && unseen == nullptr) fNothing.push_back(item.path + " (" + std::to_string(item.command) + ")");
    ++fChosen;

    Undo(item, after);
    if (ticked && SkyIsUp())
      if (menu = Find(item, index); menu != nullptr && menu->IsItemEnabled(index) && menu->GetItemMark(index) == 0) {
        ChooseAside(menu, index);
      }
    if (!SkyIsUp()) {
      if (fVerbose) std::cout << "  (a fresh start)\n";
      Start();
      return;
    }
    // The known state again; where the item left what the tour cannot put back, its state is
    // the known one from now on.
    const Observation again = Observe();
    const std::vector<std::string> left = Changes(fKnown, again);
    if (!left.empty()) {
      if (fVerbose) std::cout << "    left changed: " << Joined(left) << "\n";
      TakeKnownState();
    }
  }

  // (Wide enough not to count as a small window, which hides its panels.)
  static constexpr SInt16 kWindowWidth = 800, kWindowHeight = 480;

  TScene* fScene = nullptr;
  std::unique_ptr<testsupport::ScopedEnv> fUpdateServer;
  std::unique_ptr<DialogWatch> fWatch;
  Observation fKnown;
  std::unique_ptr<TValueList> fKnownDocument;
  size_t fFrameNoise = 0;
  size_t fViewNoise = 0;  // as fFrameNoise, for the views beside the sky
  bool fReadViews = false;  // whether an observation draws the views beside the sky too
  std::function<void(std::map<std::string, std::string>&)> fReadContextual;  // the contextual menu's ticks, where looked at
  SInt16 fWidth = kWindowWidth, fHeight = kWindowHeight;
  SInt32 fSuspended = 0;
  int fStarts = 0;
  int fChosen = 0;
  bool fVerbose = true;
  bool fQuitAsked = false;
  const char* fUnseenKey = nullptr;  // why the key being pressed shows nothing
  std::vector<std::string> fNothing;
  std::vector<std::string> fUnhandled;  // items whose command event came back not handled
};

TEST_P(Tour, EveryEnabledMenuItem) {
  if (!StartedUp() || fScene == nullptr) return;
  Watchdog watchdog(120.0 * Patience());
  const std::vector<Item> items = EnabledItems();
  ASSERT_FALSE(items.empty());
  // TOUR_ONLY=<text> chooses only the items whose path holds the text, for looking into one.
  const char* only = std::getenv("TOUR_ONLY");
  std::vector<Item> last;
  for (const Item& item : items) {
    if (only != nullptr && item.path.find(only) == std::string::npos) continue;
    if (EndsTheWindows(item.command)) {
      last.push_back(item);
      continue;
    }
    Choose(item, watchdog);
    if (HasFatalFailure()) return;
  }
  for (const Item& item : last) {
    Choose(item, watchdog);
    if (HasFatalFailure()) return;
  }
  std::cout << EditionName(GetParam()) << ": " << fChosen << " items chosen, " << fStarts << " starts\n";
  // An item that came back not handled leaves its menu's title highlighted.
  EXPECT_TRUE(fUnhandled.empty()) << "came back not handled: " << Joined(fUnhandled, 100);
  if (only != nullptr) return;
  EXPECT_TRUE(fNothing.empty()) << fNothing.size() << " items changed nothing the user sees:\n  "
                                << [&] {
                                     std::string text;
                                     for (const std::string& n : fNothing) text += n + "\n  ";
                                     return text;
                                   }();
}

// A key of the sky view, as the window system sends it: down, then up.
struct Key {
  const char* name;
  SDL_Keycode sym;
  SDL_Scancode scancode;
  Uint16 mod;
};

// Keys pressed first, so that the key has something to do: the step multiplier is at its least
// at the start.
struct KeyPrecondition {
  const char* key;
  const char* first;
};
constexpr KeyPrecondition kKeyPreconditions[] = {{"Shift+P", "P"}};

// Keys whose effect the tour cannot see, with the reason.
struct UnseenKey {
  char edition;  // '*' for every edition
  const char* key;
  const char* reason;
};
constexpr const char* kDomeCue = "runs the dome show's next cue, and the tour loads no show";
constexpr const char* kDomeRefresh = "refreshes the render machines, and the tour connects none";
constexpr UnseenKey kUnseenKeys[] = {
    {'*', "I", "switches whether the heads-up box comes up once the pointer rests on an object, which the tour does not do"},
    {'*', "Shift+I", "as I"},
    {'d', "Tab", kDomeCue}, {'d', "Shift+Tab", kDomeCue}, {'d', "Z", kDomeCue}, {'d', "Shift+Z", kDomeCue},
    {'d', "R", kDomeRefresh}, {'d', "Shift+R", kDomeRefresh},
    {'g', "Tab", kDomeCue}, {'g', "Shift+Tab", kDomeCue}, {'g', "Z", kDomeCue}, {'g', "Shift+Z", kDomeCue},
    {'g', "R", kDomeRefresh}, {'g', "Shift+R", kDomeRefresh},
    {'o', "Tab", kDomeCue}, {'o', "Shift+Tab", kDomeCue}, {'o', "Z", kDomeCue}, {'o', "Shift+Z", kDomeCue},
    {'o', "R", kDomeRefresh}, {'o', "Shift+R", kDomeRefresh},
    {'i', "Tab", "goes to the object under the pointer, and the pointer rests on none"},
    {'i', "Shift+Tab", "as Tab"},
};
constexpr Uint16 kShift = KMOD_LSHIFT;
constexpr CommandT kZoomOutCommand = 6101;
#define TOUR_LETTER(c, C) {#C, SDLK_##c, SDL_SCANCODE_##C, 0}, {"Shift+" #C, SDLK_##c, SDL_SCANCODE_##C, kShift}
constexpr Key kKeys[] = {
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 0},
    {"Shift+Tab", SDLK_TAB, SDL_SCANCODE_TAB, kShift},
    {"F10", SDLK_F10, SDL_SCANCODE_F10, 0},
    {"F11", SDLK_F11, SDL_SCANCODE_F11, 0},
    {"Left", SDLK_LEFT, SDL_SCANCODE_LEFT, 0},
    {"Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0},
    {"Up", SDLK_UP, SDL_SCANCODE_UP, 0},
    {"Down", SDLK_DOWN, SDL_SCANCODE_DOWN, 0},
    {"Shift+Left", SDLK_LEFT, SDL_SCANCODE_LEFT, kShift},
    {"Shift+Up", SDLK_UP, SDL_SCANCODE_UP, kShift},
    {"=", SDLK_EQUALS, SDL_SCANCODE_EQUALS, 0},
    {"+", SDLK_EQUALS, SDL_SCANCODE_EQUALS, kShift},
    {"-", SDLK_MINUS, SDL_SCANCODE_MINUS, 0},
    {",", SDLK_COMMA, SDL_SCANCODE_COMMA, 0},
    {"/", SDLK_SLASH, SDL_SCANCODE_SLASH, 0},
    {"[", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET, 0},
    {"]", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET, 0},
    TOUR_LETTER(b, B), TOUR_LETTER(c, C), TOUR_LETTER(d, D), TOUR_LETTER(e, E), TOUR_LETTER(f, F),
    TOUR_LETTER(g, G), TOUR_LETTER(h, H), TOUR_LETTER(i, I), TOUR_LETTER(k, K), TOUR_LETTER(l, L),
    TOUR_LETTER(m, M), TOUR_LETTER(n, N), TOUR_LETTER(o, O), TOUR_LETTER(p, P), TOUR_LETTER(r, R),
    TOUR_LETTER(s, S), TOUR_LETTER(t, T), TOUR_LETTER(u, U), TOUR_LETTER(v, V), TOUR_LETTER(w, W),
    TOUR_LETTER(y, Y), TOUR_LETTER(z, Z),
};
#undef TOUR_LETTER

void PushKey(const Key& key) {
  testsupport::PushKeyDown(key.sym, key.scancode, key.mod);
  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.state = SDL_RELEASED;
  up.key.keysym.scancode = key.scancode;
  up.key.keysym.sym = key.sym;
  up.key.keysym.mod = key.mod;
  SDL_PushEvent(&up);
}

// Every key of the sky view's key table and of the first steps, pressed over the sky as the
// user presses it, each from the known state. "." stops the time, which stands still in the
// known state: it is pressed with the time running.
TEST_P(Tour, EveryKeyOfTheSky) {
  if (!StartedUp() || fScene == nullptr) return;
  Watchdog watchdog(120.0 * Patience());
  for (const Key& key : kKeys) {
    if (!SkyIsUp()) Start();
    LCommander::SwitchTarget(fScene);
    for (const KeyPrecondition& precondition : kKeyPreconditions)
      if (std::string(precondition.key) == key.name)
        for (const Key& first : kKeys)
          if (std::string(first.name) == precondition.first) {
            PushKey(first);
            // Its animation ends before the key is tried.
            for (int i = 0; i < 10; ++i) Settle();
            TakeKnownState();
          }
    for (const UnseenKey& unseen : kUnseenKeys)
      if (std::string(unseen.key) == key.name && (unseen.edition == '*' || unseen.edition == GetParam()))
        fUnseenKey = unseen.reason;
    // The tools' keys, the Moon's rise and set and the stars' marks belong to the advanced
    // feature set; the deep-sky key to the editions with the NGC layer.
    const std::string name = key.name;
    if (!TProduct::GetProduct(true)->HasCobaltFeatures() &&
        (name == "F10" || name == "F11" || name == "O" || name == "Shift+O" || name == "V" || name == "Shift+V"))
      fUnseenKey = "a key of the advanced feature set, which the edition has not: it does nothing by design";
    if (name == "-") {
      Boolean enabled = false, usesMark = false;
      UInt16 mark = 0;
      Str255 text = {0};
      LCommander::GetTarget()->ProcessCommandStatus(kZoomOutCommand, enabled, usesMark, mark, text);
      if (!enabled) fUnseenKey = "zooms out, and the field is at its widest (Go > Zoom Out is greyed too)";
    }
    if (TCustomLH::sNGCLayerHandler == nullptr && (name == "C" || name == "Shift+C"))
      fUnseenKey = "switches the NGC deep-sky layer, which the edition has not";
    Choose(Item{0, std::string("key ") + key.name, key.name, 0, 0}, watchdog, [&] {
      PushKey(key);
      RunEventLoopFor(0.02);
    });
    fUnseenKey = nullptr;
    if (HasFatalFailure()) return;
  }
  fScene->GetSituation()->GetTime()->SetFlowState(kFlowForward);
  TakeKnownState();
  Choose(Item{0, "key .", ".", 0, 0}, watchdog, [] {
    PushKey({".", SDLK_PERIOD, SDL_SCANCODE_PERIOD, 0});
    RunEventLoopFor(0.02);
  });
  EXPECT_TRUE(fNothing.empty()) << fNothing.size() << " keys changed nothing the user sees:\n  " << Joined(fNothing, 100);
}

// ---------------------------------------------------------------- buttons

// The kind of a pane, as its class names it.
std::string KindOf(const LPane* pane) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(*pane).name(), nullptr, nullptr, &status);
  const std::string kind = status == 0 && demangled != nullptr ? demangled : typeid(*pane).name();
  std::free(demangled);
  return kind;
}

std::string PaneCode(PaneIDT id) {
  std::string code;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = char((UInt32(id) >> shift) & 0xFF);
    if (c < 32 || c > 126) return std::to_string(id);
    code += c;
  }
  return "'" + code + "'";
}

// A button as the user finds it: by its kind, its pane, its message and its place among the
// buttons alike (a fresh start makes the windows again).
struct ButtonKey {
  std::string kind;
  PaneIDT pane = 0;
  MessageT message = 0;
  int place = 0;
  std::string name;  // as the report names it
};

// Where a click on the control lands: the control (or a pane of its own), shown, within its
// window and every view around it. A click goes to the control's middle; on a scroll bar, near
// its far end, where it scrolls on (its middle may be the thumb, which a click only holds).
bool Clickable(LControl* control, Point& port) {
  Rect frame;
  if (!control->CalcPortFrameRect(frame) || frame.right - frame.left < 2 || frame.bottom - frame.top < 2) return false;
  port = Point{SInt16((frame.top + frame.bottom) / 2), SInt16((frame.left + frame.right) / 2)};
  if (dynamic_cast<LScrollBar*>(control) != nullptr) {
    if (frame.bottom - frame.top > frame.right - frame.left) port.v = SInt16(frame.bottom - 4);
    else port.h = SInt16(frame.right - 4);
  }
  LWindow* window = control->GetWindow();
  if (window == nullptr) return false;
  for (LPane* hit = window->FindDeepSubPaneContaining(port.h, port.v); hit != nullptr; hit = hit->GetSuperView())
    if (hit == control) return true;
  return false;
}

// The buttons a user can click in the pane: shown, enabled, and under the mouse at their
// middle; the views `skip` names are left out with all they hold. A divider is dragged, not
// clicked (its drag has tests of its own). Those shown and enabled that a click at their
// middle does not reach go to `unreached`.
void CollectButtons(LPane* pane, const std::function<bool(LPane*)>& skip, std::vector<LControl*>& found,
                    std::vector<LControl*>* unreached = nullptr) {
  if (skip(pane) || !pane->IsVisible()) return;
  // A scroll bar with nothing to scroll (its list fits) does nothing by design.
  auto* scrollBar = dynamic_cast<LScrollBar*>(pane);
  if (scrollBar != nullptr && scrollBar->GetMaxValue() <= scrollBar->GetMinValue()) return;
  if (auto* control = dynamic_cast<LControl*>(pane); control != nullptr && dynamic_cast<TDividerControl*>(pane) == nullptr) {
    Point port;
    if (control->IsEnabled() && Clickable(control, port)) found.push_back(control);
    else if (control->IsEnabled() && unreached != nullptr) unreached->push_back(control);
  }
  if (auto* view = dynamic_cast<LView*>(pane))
    for (LPane* sub : view->GetSubPanes()) CollectButtons(sub, skip, found, unreached);
}

std::vector<ButtonKey> KeysOf(const std::vector<LControl*>& controls, const std::string& where) {
  std::vector<ButtonKey> keys;
  for (LControl* control : controls) {
    ButtonKey key{KindOf(control), control->GetPaneID(), control->GetValueMessage(), 0, ""};
    for (const ButtonKey& earlier : keys)
      if (earlier.kind == key.kind && earlier.pane == key.pane && earlier.message == key.message) ++key.place;
    Str255 title = {0};
    control->GetDescriptor(title);
    key.name = where + " > " + (title[0] != 0 ? "\"" + std::string(reinterpret_cast<const char*>(title + 1), title[0]) + "\" " : "") +
               key.kind + " " + PaneCode(key.pane) + " message " + std::to_string(key.message) +
               (key.place ? " #" + std::to_string(key.place + 1) : "");
    keys.push_back(key);
  }
  return keys;
}

LControl* FindButton(const std::vector<LControl*>& controls, const ButtonKey& key) {
  int place = 0;
  for (LControl* control : controls)
    if (KindOf(control) == key.kind && control->GetPaneID() == key.pane && control->GetValueMessage() == key.message &&
        place++ == key.place)
      return control;
  return nullptr;
}

// A click at the control's middle as the window system sends it: the press, then the release.
void ClickThroughTheLoop(LControl* control) {
  Point where;
  if (!Clickable(control, where)) return;
  control->PortToGlobalPoint(where);
  SDL_Event down = testsupport::MouseEvent(SDL_MOUSEBUTTONDOWN, where);
  SDL_Event up = testsupport::MouseEvent(SDL_MOUSEBUTTONUP, where);
  SDL_PushEvent(&down);
  SDL_PushEvent(&up);
  RunEventLoopFor(0.02);
}

// A pop-up menu a click brings up is answered with its first enabled item that is not the
// one chosen now (a click that only shows the menu again chooses nothing).
SInt32 AnotherChoice(LMenu* menu, Point, SInt16 current) {
  for (SInt16 i = 1; i <= menu->CountItems(); ++i)
    if (i != current && !menu->IsSeparator(i) && menu->IsItemEnabled(i) && menu->GetItemMark(i) == 0 &&
        menu->GetSubmenuID(i) == 0)
      return UPopUpMenus::MakeAnswer(menu->GetMenuID(), i);
  return 0;
}

// Buttons whose effect the tour cannot see, by kind and message, with the reason.
struct UnseenButton {
  char edition;
  const char* kind;
  MessageT message;
  const char* reason;
};
constexpr const char* kTelescopeMotion = "moves the telescope through its plug-in, and the tour connects no telescope";
constexpr UnseenButton kUnseenButtons[] = {
    {'*', "TScopeControlButton", 'MvUp', kTelescopeMotion},
    {'*', "TScopeControlButton", 'Down', kTelescopeMotion},
    {'*', "TScopeControlButton", 'Left', kTelescopeMotion},
    {'*', "TScopeControlButton", 'Righ', kTelescopeMotion},
    {'*', "LPushButton", 'Stop', kTelescopeMotion},
    {'*', "TColumnHeaderControl", 0, "sorts the list by the column, and the list is empty"},
    {'*', "LPushButton", 'Reld', "reads the lesson shown again, and it is unchanged"},
    {'*', "TTimeController", 'BakD', "shows the flow of the dome's time; its buttons beside it set it"},
    {'*', "TTimeController", 'StpD', "shows the flow of the dome's time; its buttons beside it set it"},
    {'*', "TTimeController", 'FrwD', "shows the flow of the dome's time; its buttons beside it set it"},
    {'*', "LPushButton", 'KilA', "takes down the slides shown, and none is shown"},
    {'*', "ZBasicTextButton", 6130, "goes to the home place, where the known state stands (Go > Home is ticked there)"},
    {'*', "ZBasicTextButton", 'Exec', kRenderMachines}, {'*', "ZBasicTextButton", 'Refr', kRenderMachines},
    {'*', "ZBasicTextButton", 'Fade', kRenderMachines}, {'*', "ZBasicTextButton", 'syTi', kRenderMachines},
    {'*', "ZBasicTextButton", 'sySt', kRenderMachines}, {'*', "ZBasicTextButton", 'syFl', kRenderMachines},
    {'*', "ZBasicTextButton", 'syLo', kRenderMachines}, {'*', "ZBasicTextButton", 'ayLo', kRenderMachines},
    {'*', "ZBasicTextButton", 'syFi', kRenderMachines}, {'*', "ZBasicTextButton", 'ayFi', kRenderMachines},
    {'*', "ZBasicTextButton", 'syGa', kRenderMachines}, {'*', "ZBasicTextButton", 'ayGa', kRenderMachines},
};

// Buttons that do nothing a user sees, with what was found of the cause, not mended yet: each
// must be mended and then leave this list.
struct OpenButtonFault {
  const char* editions;
  const char* kind;
  MessageT message;
  const char* cause;
};
constexpr OpenButtonFault kOpenButtonFaults[] = {
    {"plk", "LPushButton", 'Adva', "the small telescope panel only listens to More…: no action is given to its message"},
    {"yk", "LPushButton", 'Cald', "the events panel's Calendar shows the window's Calendar tab in an edition without the "
                                  "advanced features, and these windows have no Calendar tab; the button is shown wherever "
                                  "the edition allows the calendar"},
    {"dgo", "ZBasicTextButton", 'LivE', "Not Live: alone its click changes the toolbar; after the dome buttons before "
                                        "it in the tour nothing changes (not traced)"},
    {"d", "LPopupButton", 'Pop1', "a chooser of the larger dome controller: the other choice changes nothing seen (not traced)"},
    {"d", "LPopupButton", 'Pop2', "as Pop1"},
    {"d", "LPopupButton", 'Pop4', "as Pop1"},
};

const char* UnseenButtonReason(char edition, const ButtonKey& key) {
  for (const UnseenButton& unseen : kUnseenButtons)
    if (unseen.kind[0] != 0 && key.kind == unseen.kind && key.message == unseen.message &&
        (unseen.edition == '*' || unseen.edition == edition))
      return unseen.reason;
  for (const OpenButtonFault& fault : kOpenButtonFaults)
    if (key.kind == fault.kind && key.message == fault.message && std::string(fault.editions).find(edition) != std::string::npos)
      return fault.cause;
  return nullptr;
}

class TourButtons : public Tour {
 protected:
  // A window as large as a user's screen shows it whole: the toolbar's every button and the
  // panels' lower buttons are within it.
  TourButtons() {
    fWidth = 1280;
    fHeight = 800;
    fReadViews = true;
  }

  // The sky window's side tabs, where it has them.
  TSceneTabs* Tabs() const {
    return SkyIsUp() ? dynamic_cast<TSceneTabs*>(fScene->GetWindow()->FindPaneByID('TabP')) : nullptr;
  }

  // The buttons of the windows up now, less the sky itself and the side panels' strip.
  std::vector<LControl*> WindowButtons(std::vector<LControl*>* unreached = nullptr) const {
    std::vector<LControl*> found;
    for (LWindow* window : LWindow::GetWindowList())
      if (window->IsWindowShown())
        CollectButtons(window, [](LPane* pane) {
          return dynamic_cast<TScene*>(pane) != nullptr || dynamic_cast<TVerticalTabsView*>(pane) != nullptr ||
                 dynamic_cast<LMultiPanelView*>(pane) != nullptr;
        }, found, unreached);
    return found;
  }

  // The buttons of the side panel shown now.
  std::vector<LControl*> PanelButtons(std::vector<LControl*>* unreached = nullptr) const {
    std::vector<LControl*> found;
    TSceneTabs* tabs = Tabs();
    if (tabs == nullptr || tabs->IsCollapsed() || tabs->GetMultiPanelView() == nullptr) return found;
    if (LView* panel = tabs->GetMultiPanelView()->GetCurrentPanel())
      CollectButtons(panel, [](LPane*) { return false; }, found, unreached);
    return found;
  }

  // Says which shown, enabled controls a click does not reach (covered, or outside the window).
  void SayUnreached(const std::vector<LControl*>& unreached, const std::string& where) {
    if (!fVerbose) return;
    for (const ButtonKey& key : KeysOf(unreached, where)) {
      Rect frame{};
      LControl* control = FindButton(unreached, key);
      control->CalcPortFrameRect(frame);
      std::cout << "  not reached by a click: " << key.name << " at " << frame.left << "," << frame.top << "-" << frame.right
                << "," << frame.bottom << "\n";
    }
  }

  // Clicks the button found again by its key, from the known state, with the tour's checks.
  void ClickButton(const ButtonKey& key, const std::function<std::vector<LControl*>()>& buttons, Watchdog& watchdog) {
    if (const char* only = std::getenv("TOUR_ONLY"); only != nullptr && key.name.find(only) == std::string::npos) return;
    Precondition(key, buttons);
    fUnseenKey = UnseenButtonReason(GetParam(), key);
    // A column header's list may hold rows: then sorting it shows.
    if (key.kind == "TColumnHeaderControl" && !ListBesideIsEmpty(FindButton(buttons(), key))) fUnseenKey = nullptr;
    const LControl* before = FindButton(buttons(), key);
    const SInt32 valueBefore = before != nullptr ? before->GetValue() : 0;
    Choose(Item{0, key.name, key.name, 0, 0}, watchdog, [&] {
      LControl* control = FindButton(buttons(), key);
      if (control == nullptr) {
        // (A scroll bar whose list fits now, after what an earlier button did.)
        fUnseenKey = "no longer shown: the panel's state changed since its buttons were listed";
        return;
      }
      if (LWindow* window = control->GetWindow(); window != nullptr && !window->IsActive()) window->Select();
      UPopUpMenus::SetScriptedAnswer(&AnotherChoice);
      ClickThroughTheLoop(control);
      UPopUpMenus::SetScriptedAnswer(nullptr);
    });
    fUnseenKey = nullptr;
    // A check box the document does not keep is clicked back.
    if (!SkyIsUp()) return;
    const std::vector<LControl*> now = buttons();
    if (auto* box = dynamic_cast<LCheckBox*>(FindButton(now, key)); box != nullptr && box->GetValue() != valueBefore) {
      ClickThroughTheLoop(box);
      Settle();
      TakeKnownState();
    }
  }

  // What a button needs to have something to do, made as the user makes it: the time running
  // for the time's stop, a text to look for on the web, another choice for a radio button
  // chosen already, the guides on before they are cleared.
  void Precondition(const ButtonKey& key, const std::function<std::vector<LControl*>()>& buttons) {
    LControl* control = FindButton(buttons(), key);
    if (control == nullptr) return;
    bool made = false;
    if (key.kind == "TTimeController" && key.pane == 'Stop') {
      fScene->GetSituation()->GetTime()->SetFlowState(kFlowForward);
      made = true;
    } else if (key.pane == 'WebF') {
      if (LView* panel = control->GetSuperView()) {
        while (panel->GetSuperView() != nullptr && dynamic_cast<TPanel*>(panel) == nullptr) panel = panel->GetSuperView();
        if (auto* field = dynamic_cast<LCommander*>(panel->FindPaneByID('Edit'))) {
          LCommander::SwitchTarget(field);
          for (const Key& letter : {Key{"m", SDLK_m, SDL_SCANCODE_M, 0}, Key{"a", SDLK_a, SDL_SCANCODE_A, 0},
                                    Key{"r", SDLK_r, SDL_SCANCODE_R, 0}, Key{"s", SDLK_s, SDL_SCANCODE_S, 0},
                                    Key{"Return", SDLK_RETURN, SDL_SCANCODE_RETURN, 0}})
            PushKey(letter);
          made = true;
        }
      }
    } else if (key.pane == 'RemA') {
      // Guides to clear: the constellations' figures, as their button draws them.
      if (auto* figures = dynamic_cast<LControl*>(control->GetWindow()->FindPaneByID('Cnst'));
          figures != nullptr && figures->GetValue() == 0) {
        ClickThroughTheLoop(figures);
        made = true;
      }
    } else if (dynamic_cast<LStdRadioButton*>(control) != nullptr && control->GetValue() != 0) {
      if (LView* group = control->GetSuperView())
        for (LPane* sibling : group->GetSubPanes())
          if (auto* other = dynamic_cast<LStdRadioButton*>(sibling);
              other != nullptr && other != control && other->GetValue() == 0 && other->IsEnabled()) {
            ClickThroughTheLoop(other);
            made = true;
            break;
          }
    }
    if (!made) return;
    for (int i = 0; i < 5; ++i) Settle();
    TakeKnownState();
  }

  // Whether the list the column header heads holds no rows.
  static bool ListBesideIsEmpty(LControl* header) {
    if (header == nullptr || header->GetSuperView() == nullptr) return true;
    for (LPane* sibling : header->GetSuperView()->GetSubPanes())
      if (auto* table = dynamic_cast<LTableView*>(sibling)) {
        TableIndexT rows = 0, columns = 0;
        table->GetTableSize(rows, columns);
        return rows == 0;
      }
    return true;
  }

  // Shows the side panel of the tab, as a click on the tab shows it; false where it did not.
  bool OpenTab(SInt32 index) {
    TSceneTabs* tabs = Tabs();
    if (tabs == nullptr) return false;
    TVerticalTabButton* tab = tabs->GetTabButtonByIndex(index);
    if (tab == nullptr) return false;
    auto shows = [&] {
      TSceneTabs* now = Tabs();
      if (now == nullptr || now->IsCollapsed() || now->GetMultiPanelView() == nullptr) return false;
      auto* panel = dynamic_cast<TPanel*>(now->GetMultiPanelView()->GetCurrentPanel());
      return panel != nullptr && panel->GetTabButton() == now->GetTabButtonByIndex(index) && panel->IsVisible();
    };
    if (shows()) return true;
    LCommander::SwitchTarget(fScene);
    fScene->GetWindow()->Select();
    ClickThroughTheLoop(tab);
    // The strip slides open.
    for (int i = 0; i < 10; ++i) Settle();
    return shows();
  }

  std::string TabTitle(SInt32 index) const {
    Str255 title = {0};
    if (TSceneTabs* tabs = Tabs())
      if (TVerticalTabButton* tab = tabs->GetTabButtonByIndex(index)) tab->GetDescriptor(title);
    return std::string(reinterpret_cast<const char*>(title + 1), title[0]);
  }
};

// Every enabled button of the edition's toolbars and other windows up at the start, clicked at
// its middle through the event loop as the user clicks it, each from the known state.
TEST_P(TourButtons, EveryToolbarButton) {
  if (!StartedUp() || fScene == nullptr) return;
  Watchdog watchdog(120.0 * Patience());
  std::vector<LControl*> unreached;
  const std::vector<ButtonKey> keys = KeysOf(WindowButtons(&unreached), "toolbar");
  SayUnreached(unreached, "toolbar");
  for (const ButtonKey& key : keys) {
    if (!SkyIsUp()) Start();
    ClickButton(key, [this] { return WindowButtons(); }, watchdog);
    if (HasFatalFailure()) return;
  }
  std::cout << EditionName(GetParam()) << ": " << keys.size() << " toolbar buttons clicked, " << fStarts << " starts\n";
  EXPECT_TRUE(fNothing.empty()) << fNothing.size() << " buttons changed nothing the user sees:\n  " << Joined(fNothing, 100);
}

// For each side tab of the sky window: its panel shown as a click on the tab shows it, and every
// enabled button the panel shows clicked, each from the known state with the panel shown.
TEST_P(TourButtons, EverySidePanelButton) {
  if (!StartedUp() || fScene == nullptr) return;
  Watchdog watchdog(120.0 * Patience());
  TSceneTabs* tabs = Tabs();
  if (tabs == nullptr || !tabs->IsVisible()) {
    std::cout << EditionName(GetParam()) << ": the sky window has no side tabs\n";
    return;
  }
  const SInt32 count = tabs->GetTabButtonCount();
  size_t clicked = 0;
  for (SInt32 index = 1; index <= count; ++index) {
    if (!SkyIsUp()) Start();
    const std::string title = TabTitle(index);
    ASSERT_TRUE(OpenTab(index)) << "the side tab " << index << " (" << title << ") does not show its panel when clicked";
    TakeKnownState();
    MeasureNoise();
    std::vector<LControl*> unreached;
    const std::vector<ButtonKey> keys = KeysOf(PanelButtons(&unreached), "side panel " + title);
    SayUnreached(unreached, "side panel " + title);
    if (fVerbose) std::cout << "  side panel " << title << ": " << keys.size() << " buttons\n";
    for (const ButtonKey& key : keys) {
      if (!SkyIsUp()) Start();
      if (!OpenTab(index)) {
        ADD_FAILURE() << "side panel " << title << ": does not show again before " << key.name;
        break;
      }
      TakeKnownState();
      ClickButton(key, [this] { return PanelButtons(); }, watchdog);
      ++clicked;
      if (HasFatalFailure()) return;
    }
  }
  std::cout << EditionName(GetParam()) << ": " << count << " side tabs, " << clicked << " panel buttons clicked, " << fStarts
            << " starts\n";
  EXPECT_TRUE(fNothing.empty()) << fNothing.size() << " buttons changed nothing the user sees:\n  " << Joined(fNothing, 100);
}

// ---------------------------------------------------------------- contextual items

// An item of a contextual menu: its path of titles (a submenu's title, then its item's).
struct ContextualItem {
  std::vector<std::string> titles;
  CommandT command = 0;
  bool ticked = false;                  // one of a choice, chosen already
  std::vector<std::string> neighbour;  // another of its choice, not chosen
};

void CollectContextual(LMenu* menu, std::vector<std::string> path, std::vector<ContextualItem>& items) {
  for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
    if (menu->IsSeparator(i) || !menu->IsItemEnabled(i)) continue;
    std::vector<std::string> here = path;
    here.push_back(menu->GetItemText(i));
    if (LMenu* sub = menu->GetItemSubmenu(i)) {
      CollectContextual(sub, here, items);
    } else if (menu->GetSubmenuID(i) == 0) {
      ContextualItem item{here, menu->CommandFromIndex(i), menu->GetItemMark(i) != 0, {}};
      // A ticked item of a submenu is tried after another of the submenu.
      for (SInt16 j = 1; item.ticked && item.neighbour.empty() && !path.empty() && j <= menu->CountItems(); ++j)
        if (j != i && !menu->IsSeparator(j) && menu->IsItemEnabled(j) && menu->GetItemMark(j) == 0 &&
            menu->GetSubmenuID(j) == 0) {
          item.neighbour = path;
          item.neighbour.push_back(menu->GetItemText(j));
        }
      items.push_back(item);
    }
  }
}

// The answer that chooses the item by its titles; 0 (and `found` false) where the menu has it not.
// An item whose title names the point (the bare sky's) is found by its command where its title
// moved with the point.
SInt32 AnswerFor(LMenu* menu, const std::vector<std::string>& titles, size_t depth, bool& found, CommandT command = 0) {
  for (SInt16 i = 1; i <= menu->CountItems(); ++i) {
    if (menu->GetItemText(i) != titles[depth] || !menu->IsItemEnabled(i)) continue;
    if (depth + 1 == titles.size()) {
      found = true;
      return UPopUpMenus::MakeAnswer(menu->GetMenuID(), i);
    }
    if (LMenu* sub = menu->GetItemSubmenu(i)) return AnswerFor(sub, titles, depth + 1, found, command);
  }
  if (depth + 1 == titles.size() && command > 0)
    for (SInt16 i = 1; i <= menu->CountItems(); ++i)
      if (menu->CommandFromIndex(i) == command && menu->IsItemEnabled(i) && menu->GetSubmenuID(i) == 0) {
        found = true;
        return UPopUpMenus::MakeAnswer(menu->GetMenuID(), i);
      }
  return 0;
}

std::string PathOf(const std::vector<std::string>& titles) {
  std::string path;
  for (const std::string& title : titles) path += (path.empty() ? "" : " > ") + title;
  return path;
}

// Contextual items whose effect the tour cannot see, by their title, with the reason.
struct UnseenContextual {
  char edition;
  const char* title;
  const char* reason;
};
constexpr UnseenContextual kUnseenContextual[] = {
    {'*', "", ""},
};

// Contextual items that do nothing a user sees, with what was found of the cause, not mended
// yet: each must be mended and then leave this list.
struct OpenContextualFault {
  const char* editions;
  CommandT command;
  const char* cause;
};
constexpr const char* kIndicatorFault =
    "adds a Telrad or Rigel Quickfinder reticle, whose rings lie outside the narrow view, and this edition's document "
    "keeps no indicators: nothing shows (elsewhere the reticle shows)";
constexpr OpenContextualFault kOpenContextualFaults[] = {
    {"yamso", 1052, kIndicatorFault}, {"yamso", 1053, kIndicatorFault},
    {"yamso", 1056, kIndicatorFault}, {"yamso", 1057, kIndicatorFault},
    {"d", 1006, "Driftmark's window has an info panel, but showing the object in it with the panel revealed changes "
                "nothing seen: the panel stays out of sight (not traced)"},
};

class TourContextual : public TourButtons {
 protected:
  Point fAim{};  // where the object is in the view, in its local points

  TourContextual() {
    // A switch of the contextual menu shows itself by its tick there.
    fReadContextual = [this](std::map<std::string, std::string>& ticks) {
      if (fAim.h == 0 && fAim.v == 0) return;
      for (const ContextualItem& item : ItemsUnderThePointer()) ticks[PathOf(item.titles)] = item.ticked ? "ticked" : "";
    };
  }
  // Turns the view to the body at the field's width, as going to it does, and lets the time
  // go on in steps of three hours while the body is below the ground (where the view does not
  // turn); false where it never stood at the view's middle.
  bool Aim(TSelection* body, double field, int timeSteps) {
    TSituation* situation = fScene->GetSituation();
    TProjector* projector = fScene->GetProjector();
    for (int step = 0; step <= timeSteps; ++step) {
      if (step > 0) {
        TTime* time = situation->GetTime();
        time->SetJulianDirect(time->GetJulianDate() + 0.125, true);
      }
      TCartesian towards;
      if (!body->GetCentreFloat(situation, towards)) continue;
      fScene->SetFieldOfView(field, field * 0.6);
      projector->SetGazeVector(kJ2000Coordinates, towards, false);
      fScene->GetGazeZoomGoal().FinalizeAllAnimations();
      fScene->SpendTime(EventRecord{});
      Settle();
      if (!body->GetCentreFloat(situation, towards)) continue;
      // Where the view shows the body (a dome's view may not put it at the middle); the
      // body's own menu comes up there, naming it, unless the ground hides it.
      FPoint seen;
      SDimension16 size;
      fScene->GetFrameSize(size);
      if (!projector->CoordSphere2Window(kJ2000Coordinates, towards, seen) || seen.h < 5 || seen.v < 5 ||
          seen.h > size.width - 5 || seen.v > size.height - 5)
        continue;
      fAim = Point{SInt16(seen.v), SInt16(seen.h)};
      LStr255 name;
      body->GetName(name, situation);
      const std::string named(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
      for (const ContextualItem& item : ItemsUnderThePointer())
        if (!named.empty() && item.titles.front().find(named) != std::string::npos) return true;
    }
    return false;
  }

  // The bare sky: a field so narrow that no object lies within the pointer's reach at its
  // middle, away from the ecliptic and the bright stars.
  void AimAtBareSky() {
    fScene->GetProjector()->SetGazePolar(kJ2000Coordinates, TPolar(0.9, -1.2, 1.0), false);
    fScene->SetFieldOfView(0.001 * kRadiansPerDegree, 0.00075 * kRadiansPerDegree);
    fScene->GetGazeZoomGoal().FinalizeAllAnimations();
    fScene->SpendTime(EventRecord{});
    Settle();
    SDimension16 size;
    fScene->GetFrameSize(size);
    fAim = Point{SInt16(size.height / 2), SInt16(size.width / 2)};
  }

  // A bright star that stands above the ground now, or after some hours.
  std::unique_ptr<TSelection> AimAtAStar() {
    TLayer* stars = fScene->GetSituation()->GetStarLayer();
    if (stars == nullptr) return nullptr;
    for (int timeSteps : {0, 8})
      for (const char* name : {"Sirius", "Vega", "Arcturus", "Capella", "Rigel", "Betelgeuse", "Altair", "Deneb", "Aldebaran",
                               "Antares", "Spica", "Regulus", "Canopus", "Achernar", "Fomalhaut", "Pollux"}) {
        TSearchQuery query(LStr255(name), kSearchEquals, kSearchStarDatabase);
        std::vector<TSelection*> found;
        stars->SearchFor(query, &found);
        std::unique_ptr<TSelection> star(found.empty() ? nullptr : found.front());
        for (size_t i = 1; i < found.size(); ++i) delete found[i];
        if (star != nullptr && Aim(star.get(), 2.0 * kRadiansPerDegree, timeSteps)) return star;
      }
    return nullptr;
  }

  std::unique_ptr<TSelection> AimAtAPlanet() {
    for (int timeSteps : {0, 8})
      for (PlanetID planet : {testsupport::kJupiterID, testsupport::kSaturnID, testsupport::kMarsID, testsupport::kVenusID,
                              testsupport::kMercuryID}) {
        auto body = std::make_unique<TPlanetSelection>(planet);
        if (Aim(body.get(), 1.0 * kRadiansPerDegree, timeSteps)) return body;
      }
    return nullptr;
  }

  // The enabled items of the menu a right click at the view's middle brings up.
  std::vector<ContextualItem> ItemsUnderThePointer() {
    std::vector<ContextualItem> items;
    skyclick::RightClick(fScene, fAim, [&](LMenu* menu, Point, SInt16) {
      CollectContextual(menu, {}, items);
      return SInt32(0);
    });
    return items;
  }

  // Every enabled item of the menu under the pointer, chosen from it after a right click, each
  // from the known state (the view turned there again where the item turned it away).
  void ChooseEveryItem(const std::string& what, const std::function<bool()>& aim, Watchdog& watchdog) {
    watchdog.Item("turning the view to " + what);
    if (!aim()) {
      ADD_FAILURE() << "the view does not turn to " << what;
      return;
    }
    TakeKnownState();
    const std::vector<ContextualItem> items = ItemsUnderThePointer();
    if (fVerbose) std::cout << "  " << what << ": " << items.size() << " items\n";
    EXPECT_FALSE(items.empty()) << "a right click on " << what << " offers nothing";
    bool first = true;
    for (const ContextualItem& item : items) {
      if (!SkyIsUp()) Start();
      // The view turned there again: the document read back may have moved it a little, and
      // an item's title may name the point.
      if (!first) {
        watchdog.Item("turning the view to " + what);
        if (!aim()) return;
        TakeKnownState();
      }
      first = false;
      if (!item.neighbour.empty()) {
        bool found = false;
        skyclick::RightClick(fScene, fAim, [&](LMenu* menu, Point, SInt16) { return AnswerFor(menu, item.neighbour, 0, found); });
        for (int i = 0; i < 5; ++i) Settle();
        TakeKnownState();
      }
      const std::string path = what + " > " + PathOf(item.titles);
      if (const char* only = std::getenv("TOUR_ONLY"); only != nullptr && path.find(only) == std::string::npos) continue;
      for (const UnseenContextual& unseen : kUnseenContextual)
        if (unseen.title[0] != 0 && item.titles.back() == unseen.title && (unseen.edition == '*' || unseen.edition == GetParam()))
          fUnseenKey = unseen.reason;
      if (fUnseenKey == nullptr && item.command > 0) fUnseenKey = UnseenReason(GetParam(), item.command);
      for (const OpenContextualFault& fault : kOpenContextualFaults)
        if (fUnseenKey == nullptr && fault.command == item.command && std::string(fault.editions).find(GetParam()) != std::string::npos)
          fUnseenKey = fault.cause;
      Choose(Item{0, path, path, 0, item.command}, watchdog, [&] {
        bool found = false;
        skyclick::RightClick(fScene, fAim, [&](LMenu* menu, Point, SInt16) { return AnswerFor(menu, item.titles, 0, found, item.command); });
        if (!found) ADD_FAILURE() << path << ": no longer offered";
        RunEventLoopFor(0.02);
      });
      // A switch the document does not keep is switched back from the menu.
      if (SkyIsUp() && item.neighbour.empty())
        for (const ContextualItem& now : ItemsUnderThePointer())
          if (now.titles == item.titles && now.ticked != item.ticked) {
            bool found = false;
            skyclick::RightClick(fScene, fAim, [&](LMenu* menu, Point, SInt16) { return AnswerFor(menu, item.titles, 0, found); });
            Settle();
          }
      fUnseenKey = nullptr;
      if (HasFatalFailure()) return;
    }
  }
};

// Every enabled item of the contextual menu of the bare sky, a bright star, the Moon and a
// planet, each chosen after a right click on it with the view turned to it, from the known state.
TEST_P(TourContextual, EveryContextualItem) {
  if (!StartedUp() || fScene == nullptr) return;
  Watchdog watchdog(120.0 * Patience());
  ChooseEveryItem("the bare sky", [this] {
    AimAtBareSky();
    return true;
  }, watchdog);
  if (HasFatalFailure()) return;
  std::unique_ptr<TSelection> star;
  ChooseEveryItem("a star", [&] {
    star = AimAtAStar();
    return star != nullptr;
  }, watchdog);
  if (HasFatalFailure()) return;
  TPlanetSelection moon(kMoonID);
  ChooseEveryItem("the Moon", [&] { return Aim(&moon, 2.0 * kRadiansPerDegree, 8); }, watchdog);
  if (HasFatalFailure()) return;
  std::unique_ptr<TSelection> planet;
  ChooseEveryItem("a planet", [&] {
    planet = AimAtAPlanet();
    return planet != nullptr;
  }, watchdog);
  std::cout << EditionName(GetParam()) << ": " << fChosen << " contextual items chosen, " << fStarts << " starts\n";
  EXPECT_TRUE(fNothing.empty()) << fNothing.size() << " contextual items changed nothing the user sees:\n  " << Joined(fNothing, 100);
}

INSTANTIATE_TEST_SUITE_P(Amberline, Tour, ::testing::Values('y'));
INSTANTIATE_TEST_SUITE_P(Cobalt, Tour, ::testing::Values('p'));
INSTANTIATE_TEST_SUITE_P(Cobaltine, Tour, ::testing::Values('l'));
INSTANTIATE_TEST_SUITE_P(Tessary, Tour, ::testing::Values('k'));
INSTANTIATE_TEST_SUITE_P(Harborview, Tour, ::testing::Values('i'));
INSTANTIATE_TEST_SUITE_P(Beaconry, Tour, ::testing::Values('a'));
INSTANTIATE_TEST_SUITE_P(Lumenvault, Tour, ::testing::Values('s'));
INSTANTIATE_TEST_SUITE_P(Lumendais, Tour, ::testing::Values('m'));
INSTANTIATE_TEST_SUITE_P(Driftmark, Tour, ::testing::Values('d'));
INSTANTIATE_TEST_SUITE_P(Driftlet, Tour, ::testing::Values('g'));
INSTANTIATE_TEST_SUITE_P(Driftdais, Tour, ::testing::Values('o'));

INSTANTIATE_TEST_SUITE_P(Amberline, TourButtons, ::testing::Values('y'));
INSTANTIATE_TEST_SUITE_P(Cobalt, TourButtons, ::testing::Values('p'));
INSTANTIATE_TEST_SUITE_P(Cobaltine, TourButtons, ::testing::Values('l'));
INSTANTIATE_TEST_SUITE_P(Tessary, TourButtons, ::testing::Values('k'));
INSTANTIATE_TEST_SUITE_P(Harborview, TourButtons, ::testing::Values('i'));
INSTANTIATE_TEST_SUITE_P(Beaconry, TourButtons, ::testing::Values('a'));
INSTANTIATE_TEST_SUITE_P(Lumenvault, TourButtons, ::testing::Values('s'));
INSTANTIATE_TEST_SUITE_P(Lumendais, TourButtons, ::testing::Values('m'));
INSTANTIATE_TEST_SUITE_P(Driftmark, TourButtons, ::testing::Values('d'));
INSTANTIATE_TEST_SUITE_P(Driftlet, TourButtons, ::testing::Values('g'));
INSTANTIATE_TEST_SUITE_P(Driftdais, TourButtons, ::testing::Values('o'));


INSTANTIATE_TEST_SUITE_P(Amberline, TourContextual, ::testing::Values('y'));
INSTANTIATE_TEST_SUITE_P(Cobalt, TourContextual, ::testing::Values('p'));
INSTANTIATE_TEST_SUITE_P(Cobaltine, TourContextual, ::testing::Values('l'));
INSTANTIATE_TEST_SUITE_P(Tessary, TourContextual, ::testing::Values('k'));
INSTANTIATE_TEST_SUITE_P(Harborview, TourContextual, ::testing::Values('i'));
INSTANTIATE_TEST_SUITE_P(Beaconry, TourContextual, ::testing::Values('a'));
INSTANTIATE_TEST_SUITE_P(Lumenvault, TourContextual, ::testing::Values('s'));
INSTANTIATE_TEST_SUITE_P(Lumendais, TourContextual, ::testing::Values('m'));
INSTANTIATE_TEST_SUITE_P(Driftmark, TourContextual, ::testing::Values('d'));
INSTANTIATE_TEST_SUITE_P(Driftlet, TourContextual, ::testing::Values('g'));
INSTANTIATE_TEST_SUITE_P(Driftdais, TourContextual, ::testing::Values('o'));

}  // namespace tour
