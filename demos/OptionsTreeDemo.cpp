// options_tree_demo: the program as it starts (its sky window on the data folder), with the
// options panel of that window in a window beside it, every group open. For screenshots and
// to try the tree by hand:
//   --switch NAME --switch-at S[,S...]  switches the option row of that name at those seconds,
//                                as a click on its check box does (through the situation, undoable)
//   --date JD                    shows that Julian date (UT) instead of now
//   --figures                    shows the constellations' stick figures at the start (their
//                                row, "Stick Figures", switches them from then on)
//   --undo-at S                  undoes the last change at S seconds (as Ctrl+Z)
//   --dim NAME --dim-at S        sets that row's brightness to 0.3 at S seconds, as the end
//                                of a drag does
//   --quit-after S         quits after S seconds
// The sky window is narrowed to leave room for the panel on a 1280-pixel screen.

#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "demos/DemoApplication.h"
#include "app/Editions.h"
#include "app/TXApplication.h"
#include "internet/UNetscape.h"
#include "bodies/TStaticPlanet.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "demos/DemoSupport.h"
#include "foundation/files/LStream.h"
#include "foundation/files/MacFileHelper.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/LPeriodical.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "framework/URegistrar.h"
#include "layers/TLHList.h"
#include "layers/constellations/TConstellationOptions.h"
#include "document/TOptionsList.h"
#include "platform/Resources.h"
#include "render/LWindow.h"
#include "render/TOpenGLTexture.h"
#include "render/TOpenGLView.h"
#include "render/TScreenEnvironment.h"
#include "scene/TScene.h"
#include "time/TFlowingTime.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TOptionObjectItem.h"
#include "options/TOptionsPanel.h"

namespace fs = std::filesystem;

namespace {

constexpr SInt16 kPanelWindow = 3977;
constexpr const char* kPanelLayout = R"(
object 'wind'
  pane id='OpTr' size=400,740 at=878,30
  view
  window attributes=regular,titleBar,resizable,targetable title="Options"
  begin
    object 'otgl'
      pane id='GLPn' size=400,740 at=0,0 bind=1,1,1,1
      view
  end
)";

// The panel window's OpenGL pane: the utility window's grey.
class PanelBackground : public TOpenGLView {
 public:
  explicit PanelBackground(LStream* stream) : TOpenGLView(stream) {}
  void DrawSelf() override {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.93f, 0.93f, 0.93f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
};

struct Script {
  std::string switchName, dimName;
  std::vector<double> switchAt;  // seconds, ascending
  double undoAt = -1, dimAt = -1, quitAfter = -1;
  double night = 0;  // a Julian date (UT) to show, 0: the program's own
  bool figures = false;
};
Script gScript;

using demo_support::Seconds;

TOptionObjectItem* FindRow(DataBrowserItemArray* rows, const std::string& name) {
  if (rows == nullptr) return nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (auto* item = dynamic_cast<TOptionObjectItem*>(row)) {
      LStr255 text;
      item->GetOptionName(text);
      if (ToStdString(text) == name) return item;
    }
    if (TOptionObjectItem* found = FindRow(row->GetChildren(), name)) return found;
  }
  return nullptr;
}

void OpenAll(DataBrowserItemArray* rows) {
  if (rows == nullptr) return;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (row != nullptr && row->IsContainer()) {
      row->SetContainerOpen(true);
      OpenAll(row->GetChildren());
    }
  }
}

// Waits for the first sky window, then puts its options panel beside it and plays the script.
class PanelBeside : public LPeriodical {
 public:
  PanelBeside() : LPeriodical(false) {}
  void SpendTime(const EventRecord&) override {
    const double now = Seconds();
    if (fPanel == nullptr) {
      TCorvantisDoc* document = TCorvantisDoc::GetTopDocument();
      if (document == nullptr || document->GetScene() == nullptr || document->GetWindow() == nullptr) return;
      MakePanel(document);
      return;
    }
    TSituation* situation = fDocument->GetSituation();
    if (!gScript.switchAt.empty() && now >= gScript.switchAt.front()) {
      gScript.switchAt.erase(gScript.switchAt.begin());
      if (TOptionObjectItem* row = FindRow(&fPanel->GetBrowser()->GetItems(), gScript.switchName)) {
        row->SetCheckboxValue(TOptionItem::kNameColumn, !row->GetCheckboxValue(TOptionItem::kNameColumn));
        std::printf("options_tree_demo: switched %s %s\n", gScript.switchName.c_str(),
                    row->GetOptionOn() ? "on" : "off");
      } else {
        std::printf("options_tree_demo: no row named %s\n", gScript.switchName.c_str());
      }
    }
    if (gScript.dimAt >= 0 && now >= gScript.dimAt) {
      gScript.dimAt = -1;
      if (TOptionObjectItem* row = FindRow(&fPanel->GetBrowser()->GetItems(), gScript.dimName)) row->SetBrightness(0.3);
    }
    if (gScript.undoAt >= 0 && now >= gScript.undoAt) {
      gScript.undoAt = -1;
      situation->ObeyCommand(cmd_Undo, nullptr);
      std::printf("options_tree_demo: undone\n");
    }
    if (gScript.quitAfter >= 0 && now >= gScript.quitAfter) {
      StopRepeating();
      if (LCarbonApp* application = LCarbonApp::GetApplication()) application->DoQuit(kAENo);
    }
    std::fflush(stdout);
  }

 private:
  void MakePanel(TCorvantisDoc* document) {
    fDocument = document;
    document->GetWindow()->DoSetBounds(Rect{30, 0, 770, 870}, true);
    URegistrar::RegisterClass<PanelBackground>('otgl');
    LWindow* window = LWindow::CreateLWindow(kPanelWindow, LCommander::sTopCommander);
    if (window == nullptr) return;
    SPaneInfo info;
    info.width = 400;
    info.height = 740;
    info.visible = info.enabled = 1;
    info.bindLeft = info.bindTop = info.bindRight = info.bindBottom = 1;
    fPanel = TOptionsPanel::CreateOptionsPanel(info, static_cast<LView*>(window->FindPaneByID('GLPn')), window);
    if (gScript.night > 0) TFlowingTime::SetJulianDateViaValueList(document->GetSituation(), gScript.night, 0);
    // The constellations' stick figures at the start; their row switches them from then on.
    if (gScript.figures && document->GetSituation()->GetOptionsList() != nullptr)
      for (TOptions* options : *document->GetSituation()->GetOptionsList())
        if (auto* constellations = dynamic_cast<TConstellationOptions*>(options))
          constellations->fStickFigures.SetBooleanImmediate(true);
    fPanel->SetScene(document->GetScene());
    OpenAll(&fPanel->GetBrowser()->GetItems());
    window->Show();
    document->GetWindow()->Select();
    if (TOptionObjectItem* row = FindRow(&fPanel->GetBrowser()->GetItems(), gScript.switchName))
      std::printf("options_tree_demo: the options panel is up (%s %s)\n", gScript.switchName.c_str(),
                  row->GetOptionOn() ? "on" : "off");
  }

  TCorvantisDoc* fDocument = nullptr;
  TOptionsPanel* fPanel = nullptr;
};

// The program's resources with the panel window's layout beside them.
void PrepareResources() {
  demo_support::UseLayoutBesideProgramResources("corvantis-options-tree-demo", kPanelWindow, kPanelLayout);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--figures") == 0) gScript.figures = true;
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string option = argv[i];
    const char* value = argv[i + 1];
    if (option == "--switch") gScript.switchName = value;
    if (option == "--dim") gScript.dimName = value;
    if (option == "--switch-at") {
      for (const char* at = value; at != nullptr && *at != 0;) {
        char* end = nullptr;
        gScript.switchAt.push_back(std::strtod(at, &end));
        at = (end != nullptr && *end == ',') ? end + 1 : nullptr;
      }
    }
    if (option == "--date") gScript.night = std::atof(value);
    if (option == "--dim-at") gScript.dimAt = std::atof(value);
    if (option == "--undo-at") gScript.undoAt = std::atof(value);
    if (option == "--quit-after") gScript.quitAfter = std::atof(value);
  }
  Seconds();
  PrepareResources();

  // The program's own start, as its entry makes it.
  TXApplication* application = demo_support::MakeDemoApplication();

  PanelBeside panel;
  panel.StartRepeating(0.1);
  application->Run();
  panel.StopRepeating();

  demo_support::DisposeDemoApplication(application);
  return 0;
}
