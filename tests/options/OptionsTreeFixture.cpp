/*
 * Builds an options panel over a situation of small test layers, in a window with no system window
 * behind it, and offers lookups into the resulting rows. Tests register handlers first and then
 * make the tree: the handlers' factories supply layers that each carry a freshly made option set,
 * and the panel builds its rows from that situation. Row lookups go through the panel's browser
 * and the undo helpers through the situation, so both need the tree to exist.
 */
#include "OptionsTreeFixture.h"

#include "document/TLabelOptions.h"
#include "document/TSituation.h"
#include "foundation/files/LStream.h"
#include "foundation/strings/LStringBytes.h"
#include "layers/stars/TStarOptions.h"
#include "render/LCommander.h"
#include "tests/support/Text.h"
#include "ui/browser/TDataBrowser.h"
#include "options/TOptionItem.h"
#include "options/TOptionsPanel.h"
#include "options/URegistrarOptions.h"

namespace optionstree {

namespace {

// A plain or label option set whose settings dialog is the handler's.
template <class Base>
class SetOptions : public Base {
 public:
  SetOptions(SInt32 group, SInt16 settingsID) : Base(group), fSettingsID(settingsID) {}
  SInt16 GetSettingsDialogID() override { return fSettingsID; }
  SInt16 fSettingsID;
};

// Searches depth first, testing a row before its children, so a parent wins over a descendant of
// the same name. Rows that are not option items are not matched, but their children are still
// searched. A null array, as a row without children may give, ends that branch.
TDataBrowserItem* FindIn(DataBrowserItemArray* rows, const std::string& name) {
  if (rows == nullptr) return nullptr;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    if (auto* item = dynamic_cast<TOptionItem*>(row)) {
      LStr255 text;
      item->GetOptionName(text);
      if (Text(text) == name) return item;
    }
    if (TDataBrowserItem* found = FindIn(row->GetChildren(), name)) return found;
  }
  return nullptr;
}

}  // namespace


SetLayer::SetLayer(TSituation* situation, TLayerHandler* handler, TOptions* options) : TLayer(situation, handler) {
  fOptions = options;
}

SetHandler::SetHandler(SInt32 handlerID, const char* name, SInt32 group, bool labels, SInt16 settingsID)
    : TLayerHandler(handlerID, handlerID), fGroup(group), fLabels(labels), fSettingsID(settingsID) {
  fName = name;
}

TLayer* SetHandler::CreateNewLayer(TSituation* situation) {
  // The two set types are unrelated instances of one template, so both arms are cast to their
  // common base to give the conditional a single type.
  TOptions* options = fLabels ? static_cast<TOptions*>(new SetOptions<TLabelOptions>(fGroup, fSettingsID))
                              : static_cast<TOptions*>(new SetOptions<TOptions>(fGroup, fSettingsID));
  options->SetOptionsID(GetHandlerID(), fName);
  // Layers start switched on; the drawing and stored-view tests count on that as their state
  // before any change.
  options->SetLayerOnImmediate(true);
  return new SetLayer(situation, this, options);
}

StarHandler::StarHandler() : TLayerHandler(kStarOptionsID, kStarOptionsID) { fName = "Stars"; }

TLayer* StarHandler::CreateNewLayer(TSituation* situation) {
  auto* options = new TStarOptions;
  options->UseFactoryDefaults();
  return new SetLayer(situation, this, options);
}

void OptionsTree::SetUp() {
  OptionsInASituationTest::SetUp();
  // Must be cleared before the window is constructed; TearDown sets it back to true for later
  // tests.
  LWindow::sMakeSystemWindows = false;
  fApp = std::make_unique<LCarbonApp>();
  fWindow = new LWindow(static_cast<GLContext*>(nullptr));
  fWindow->ResizeFrameTo(400, 600, false);
  RegisterOptionsTreeClasses();
  fServices.fPreferences = &fPreferences;
  TDataBrowserServices::Set(&fServices);
}

void OptionsTree::TearDown() {
  // The rows go with the window, before the option sets they listen to.
  delete fWindow;
  fWindow = nullptr;
  fPanel = nullptr;
  // The situation goes after the window, because the rows listen to the option sets its layers
  // carry.
  fSituation.reset();
  fApp.reset();
  TDataBrowserServices::Set(nullptr);
  LWindow::sMakeSystemWindows = true;
  OptionsInASituationTest::TearDown();
}

void OptionsTree::AddStandardHandlers() {
  // Registration order is not group order: Figures (5000) comes before Images (4000), and Extras
  // (500) comes near the end. The sets here keep the default settings dialog, 1100.
  fRegistry->AddLayerHandler(new SetHandler(kGridID, "Grid", 1000, true));
  fRegistry->AddLayerHandler(new SetHandler(kHorizonID, "Horizon", 1500, false));
  fRegistry->AddLayerHandler(new SetHandler(kPlanetsID, "Planets", 2000, true));
  fRegistry->AddLayerHandler(new StarHandler);
  fRegistry->AddLayerHandler(new SetHandler(kFiguresID, "Figures", 5000, true));
  fRegistry->AddLayerHandler(new SetHandler(kImagesID, "Images", 4000, false));
  fRegistry->AddLayerHandler(new SetHandler(kExtrasID, "Extras", 500, false));
  fRegistry->AddLayerHandler(new SetHandler(kHiddenID, "Hidden", 0, false));
}

void OptionsTree::MakeTree() {
  // An existing situation is kept, so a repeated call builds another panel over the same layers
  // and undo state.
  if (!fSituation) fSituation = std::make_unique<TSituation>();
  SPaneInfo info;
  info.width = 380;
  info.height = 560;
  info.visible = info.enabled = 1;
  fPanel = TOptionsPanel::CreateOptionsPanel(info, fWindow, fWindow);
  fPanel->BuildTree(fSituation.get());
  fWindow->Show();
  fWindow->Select();
}

TOptions* OptionsTree::OptionsOf(SInt32 layerID) const {
  TLayer* layer = fSituation->FindLayer(layerID);
  return layer != nullptr ? static_cast<TOptions*>(layer->GetOptions()) : nullptr;
}

TDataBrowser* OptionsTree::Browser() const { return fPanel != nullptr ? fPanel->GetBrowser() : nullptr; }

std::vector<std::string> OptionsTree::Names(TDataBrowserItem* parent) const {
  std::vector<std::string> names;
  // Without a parent the top level is read from the browser, so MakeTree must have run.
  DataBrowserItemArray* rows = parent != nullptr ? parent->GetChildren() : &Browser()->GetItems();
  if (rows == nullptr) return names;
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows->GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows->FetchItemAt(i, row);
    LStr255 name;
    if (auto* item = dynamic_cast<TOptionItem*>(row)) item->GetOptionName(name);
    // A row that is not an option item still adds an entry, which keeps entry n of the result
    // matching row n + 1 of the array.
    names.push_back(Text(name));
  }
  return names;
}

TOptionItem* OptionsTree::Find(const std::string& name) const {
  // The cast holds because FindIn returns either null or a row that passed the dynamic cast to
  // TOptionItem. Rows made when their group is first opened cannot be found before that.
  return static_cast<TOptionItem*>(FindIn(&Browser()->GetItems(), name));
}

std::string OptionsTree::UndoItem(bool* enabled, bool redo) const {
  Boolean on = false;
  Boolean usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  fSituation->FindCommandStatus(redo ? cmd_Redo : cmd_Undo, on, usesMark, mark, name);
  if (enabled != nullptr) *enabled = on;
  // The name is a Pascal string: byte 0 holds the length and the text starts at byte 1, so a
  // length of 4 followed by "Undo" yields those four characters.
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

bool OptionsTree::Undo() { return fSituation->ObeyCommand(cmd_Undo, nullptr); }
bool OptionsTree::Redo() { return fSituation->ObeyCommand(cmd_Redo, nullptr); }

}  // namespace optionstree
