// data_browser_demo: the data browser in a window: a 10,000-row outline, three levels deep,
// with four columns under a header. At start it sorts by a header click on Magnitude, hides
// the Distance column as the header's contextual menu would, opens two containers from the
// keyboard; the help tag of the cell under the resting mouse shows. A selected row's name is
// edited in place by a click on it (Return or a click elsewhere keeps it); rows are dragged
// before, into or after other rows. "--quit-after S" ends it after S seconds, and "--scene
// edit" or "--scene drag" leaves a cell being edited or a row being dragged over a container
// (for screenshots).

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "demos/DemoSupport.h"
#include "foundation/files/LStream.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/LPeriodical.h"
#include "framework/LCarbonApp.h"
#include "framework/LDragTask.h"
#include "framework/LScrollerView.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnHeaderControl.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TColumnPopupHelper.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"
#include "ui/browser/TDataBrowserItemComparator.h"
#include "ui/browser/TDataBrowserServices.h"
#include "ui/browser/TInlineEditText.h"
#include "ui/controls/LMouseTracker.h"
#include "ui/browser/URegistrarBrowser.h"
#include "ui/controls/URegistrarUI.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt16 kDemoWindow = 3910;
constexpr DataBrowserPropertyID kName = 'name', kMagnitude = 'magn', kDistance = 'dist', kKind = 'kind';

constexpr const char* kLayout = R"(
object 'wind'
  pane id='Demo' size=640,480 at=80,60
  view
  window attributes=regular,closeBox,titleBar,resizable,targetable title="Data browser demo"
  begin
    object 'dbgl'
      pane id='GLPn' size=640,480 at=0,0 bind=1,1,1,1
      view
  end
)";

// One row of the outline: a group, a subgroup or an object.
class DemoRow : public TDataBrowserItem {
 public:
  DemoRow(std::string name, bool container, double magnitude, double distance, const char* kind)
      : TDataBrowserItem(true), fName(std::move(name)), fContainer(container), fMagnitude(magnitude),
        fDistance(distance), fKind(kind) {}
  bool IsContainer() const override { return fContainer; }
  OSStatus GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16&, SInt16&, FRect&, SInt16&) override {
    char buffer[64];
    switch (column) {
      case kName: text = fName.c_str(); return kSupplied;
      case kMagnitude: std::snprintf(buffer, sizeof buffer, "%.2f", fMagnitude); break;
      case kDistance: std::snprintf(buffer, sizeof buffer, "%.1f ly", fDistance); break;
      case kKind: text = fKind; return kSupplied;
      default: return kNotSupported;
    }
    text = buffer;
    return kSupplied;
  }
  bool WantsToolTipForColumn(DataBrowserPropertyID) const override { return true; }
  // Names edited in place; an empty name is refused (the row keeps its own).
  OSStatus SetItemDescriptor(DataBrowserPropertyID column, const LStr255& text) override {
    if (column != kName || text.Length() == 0) return kNotSupported;
    fName.assign(ToStdString(text));
    return kSupplied;
  }

  std::string fName;
  bool fContainer;
  double fMagnitude, fDistance;
  const char* fKind;
};

// By the browser's sort column; the key is a name prefix.
class DemoComparator : public TDataBrowserItemComparator {
 public:
  SInt32 CompareRows(const TDataBrowserItem* one, const TDataBrowserItem* two) const override {
    const auto* a = static_cast<const DemoRow*>(one);
    const auto* b = static_cast<const DemoRow*>(two);
    switch (fDataBrowser != nullptr ? fDataBrowser->GetSortColumn() : kName) {
      case kMagnitude: return a->fMagnitude < b->fMagnitude ? -1 : a->fMagnitude > b->fMagnitude ? 1 : 0;
      case kDistance: return a->fDistance < b->fDistance ? -1 : a->fDistance > b->fDistance ? 1 : 0;
      case kKind: return std::strcmp(a->fKind, b->fKind);
      default: return a->fName.compare(b->fName);
    }
  }
  SInt32 CompareRowToKey(const TDataBrowserItem* row, const LStr255& key) const override {
    const std::string k = ToStdString(key);
    return static_cast<const DemoRow*>(row)->fName.compare(0, k.size(), k);
  }
};

class DemoServices : public TDataBrowserServices {
 public:
  bool HelpTagsOn() override { return true; }
};

// The window's OpenGL pane: a grey window background.
class DemoGLPane : public TOpenGLView {
 public:
  explicit DemoGLPane(LStream* stream) : TOpenGLView(stream) {}
  void DrawSelf() override {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.93f, 0.93f, 0.93f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

using demo_support::QuitLater;

const char* const kKinds[] = {"Galaxy", "Open cluster", "Globular cluster", "Nebula", "Double star"};

class DemoApp : public LCarbonApp {
 public:
  void StartUp() override {
    fTracker.StartRepeating(0.1);
    LWindow* window = LWindow::CreateLWindow(kDemoWindow, this);
    if (window == nullptr) {
      std::fprintf(stderr, "data_browser_demo: %s\n", UReanimator::GetLastError().c_str());
      QuitApplicationEventLoop();
      return;
    }
    auto* content = dynamic_cast<DemoGLPane*>(window->FindPaneByID('GLPn'));
    SPaneInfo info;
    info.visible = info.enabled = 1;
    info.left = info.top = 20;
    info.width = 600;
    info.height = 440;
    info.bindLeft = info.bindTop = info.bindRight = info.bindBottom = 1;
    auto* scroller = new LScrollerView(info, SViewInfo{});
    scroller->SetFrameBinding(SBooleanRect{true, true, true, true});
    scroller->PutInside(content);
    info.left = info.top = 0;
    auto* browser = new TDataBrowser(info, SViewInfo{}, LStr255("Demo"), window);
    scroller->InstallView(browser);
    content->AddAttachment(new TDataBrowserFrameAttachment(content, browser));
    Fill(browser);
    window->Show();
    window->Select();
    Script(browser);
  }

  void Fill(TDataBrowser* browser) {
    browser->AddColumn(new TColumnInfo(kName, "Name", "Name", 80, 400, 240, true, 0, false, false, true), true);
    browser->AddColumn(new TColumnInfo(kMagnitude, "Magnitude", "Magnitude", 60, 200, 100, true, -1, false, false, true), true);
    browser->AddColumn(new TColumnInfo(kDistance, "Distance", "Distance", 60, 200, 110, true, -1, false, false, true), true);
    browser->AddColumn(new TColumnInfo(kKind, "Kind", "Kind", 60, 300, 150, true, 0, false, false, true), true);
    browser->SetDisclosureColumn(kName);
    browser->FindColumn(kName)->fEditable = true;
    browser->fRowsDraggable = true;
    browser->SetComparator(new DemoComparator, true);
    browser->SetSortColumn(kName);
    browser->fTypeAheadEnabled = true;
    // 100 groups of 10 subgroups of 10 objects: 10,000 objects under 1,100 containers.
    StDataBrowserDeferAdjustment defer(browser);
    unsigned seed = 7;
    const auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return double(seed >> 8) / double(1u << 24);
    };
    char name[64];
    for (int g = 1; g <= 100; ++g) {
      std::snprintf(name, sizeof name, "Field %03d", g);
      auto* group = new DemoRow(name, true, 2.0 + 4.0 * next(), 100.0 + 9000.0 * next(), "Field");
      browser->InsertItem(group, nullptr);
      for (int s = 1; s <= 10; ++s) {
        std::snprintf(name, sizeof name, "Field %03d, area %c", g, 'A' + s - 1);
        auto* sub = new DemoRow(name, true, 4.0 + 4.0 * next(), 100.0 + 9000.0 * next(), "Area");
        browser->InsertItem(sub, group);
        for (int o = 1; o <= 10; ++o) {
          std::snprintf(name, sizeof name, "Object %03d-%c-%02d", g, 'A' + s - 1, o);
          browser->InsertItem(new DemoRow(name, false, 6.0 + 8.0 * next(), 10.0 + 20000.0 * next(), kKinds[(g + s + o) % 5]), sub);
        }
      }
    }
  }

  // What a person would do: a header click, the header's menu, the keyboard, a hover.
  void Script(TDataBrowser* browser) {
    // A click on the Magnitude header (its body is hot spot 401).
    browser->GetHeaderControl()->SimulateHotSpotClick(TColumnHeaderControl::kFirstBodySpot + 1);
    // "Distance" unchecked in the header's contextual menu.
    TColumnPopupHelper(browser).DoPopup(TColumnPopupHelper::kFirstCommand + 3);
    LCommander::SwitchTarget(browser);
    const auto key = [browser](UInt8 c) {
      EventRecord event;
      event.what = keyDown;
      event.message = c;
      browser->ProcessKeyPress(event);
    };
    key(31);  // down: the first row
    key(29);  // right: opens it
    key(29);  // right: into its first child
    key(29);  // right: opens that
    key(31);
    key(31);
    // Help tags show where the mouse rests (the mouse tracker reports it).
    TDataBrowserServices::Set(&fServices);
    if (sScene == "edit") ShowEditing(browser);
    if (sScene == "drag") ShowDragging(browser);
  }

  // The selected row's name being edited, as after a click on it and some typing.
  static void ShowEditing(TDataBrowser* browser) {
    browser->EditItemColumn(browser->GetSelectedItem(), kName);
    if (TInlineEditText* editor = browser->GetEditor()) {
      editor->TypeUTF8("Eta Carinae neb");
      editor->SetSelection(4, 11);
    }
  }

  // The selected row dragged over the middle of the next closed container below it.
  void ShowDragging(TDataBrowser* browser) {
    TDataBrowserItem* dragged = browser->GetSelectedItem();
    if (dragged == nullptr) return;
    TDataBrowserItem* over = nullptr;
    for (SInt32 n = browser->GetSelectedRow() + 1; TDataBrowserItem* row = browser->GetShownRow(n); ++n) {
      if (row->IsContainer() && !row->IsExpanded()) {
        over = row;
        break;
      }
    }
    VRect rect;
    if (over == nullptr || !browser->GetImageItemBounds(over, rect)) return;
    const SPoint32 image = browser->GetImageLocation();
    Point where = VPoint((rect.top + rect.bottom) / 2 + image.v, 200 + image.h).ToPoint();
    browser->PortToGlobalPoint(where);
    EventRecord start{};
    start.where = where;
    fDrag = std::make_unique<LDragTask>(start);
    const UInt64 value = UInt64(reinterpret_cast<std::uintptr_t>(dragged));
    fDrag->AddFlavor(1, TDataBrowser::kRowFlavour, &value, sizeof value);
    fDrag->MoveTo(where);
  }

 public:
  static inline std::string sScene;

 private:
  std::unique_ptr<LDragTask> fDrag;

  LMouseTracker fTracker;
  DemoServices fServices;
};

void WriteResources(const fs::path& folder) {
  fs::create_directories(folder / "layouts");
  std::ofstream(folder / "layouts" / (std::to_string(kDemoWindow) + ".txt")) << kLayout;
}

}  // namespace

int main(int argc, char** argv) {
  double quitAfter = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after") == 0) quitAfter = std::atof(argv[i + 1]);
    if (std::strcmp(argv[i], "--scene") == 0) DemoApp::sScene = argv[i + 1];
  }
  const fs::path folder = fs::temp_directory_path() / "corvantis-data-browser-demo";
  WriteResources(folder);
  SetResourcesFolder(folder.string());

  DemoApp app;
  RegisterUIClasses();
  URegistrar::RegisterClass<DemoGLPane>('dbgl');
  QuitLater quit;
  if (quitAfter > 0) quit.StartRepeating(quitAfter);
  app.Run();
  TDataBrowserServices::Set(nullptr);
  return 0;
}
