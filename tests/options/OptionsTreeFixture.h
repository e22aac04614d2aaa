#pragma once
// Shared by the options tree's tests: handlers whose layers carry a plain or a label option
// set of a group, the star handler with the real star option set, and a fixture that makes a
// situation of them with the options panel in a window of its own (no window system),
// the preferences value list the rows keep their open state in, and helpers to find rows.

#include <memory>
#include <string>
#include <vector>

#include "document/TOptions.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LCarbonApp.h"
#include "layers/TLayer.h"
#include "layers/TLayerHandler.h"
#include "render/LWindow.h"
#include "tests/support/Text.h"
#include "tests/support/situation/OptionsInASituation.h"
#include "ui/browser/TDataBrowserServices.h"

class TDataBrowser;
class TDataBrowserItem;
class TOptionItem;
class TOptionsPanel;
class TSituation;

namespace optionstree {

// A layer whose option set its handler made.
class SetLayer : public TLayer {
 public:
  SetLayer(TSituation* situation, TLayerHandler* handler, TOptions* options);
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
};

// A handler whose layers carry an option set of the group (with labels when asked), on,
// named as the handler; settingsID is what the set answers for its settings dialog.
class SetHandler : public TLayerHandler {
 public:
  SetHandler(SInt32 handlerID, const char* name, SInt32 group, bool labels, SInt16 settingsID = 1100);
  TLayer* CreateNewLayer(TSituation* situation) override;
  SInt32 fGroup;
  bool fLabels;
  SInt16 fSettingsID;
};

// The star handler (9000) with layers carrying the star option set, on.
class StarHandler : public TLayerHandler {
 public:
  StarHandler();
  TLayer* CreateNewLayer(TSituation* situation) override;
};

class PreferencesServices : public TDataBrowserServices {
 public:
  TValueList* GetPreferences() override { return fPreferences; }
  TValueList* fPreferences = nullptr;
};

// The identifiers and groups of the standard set of handlers.
enum : SInt32 {
  kGridID = 5000,       // "Grid", guides (1000), labels
  kHorizonID = 7300,    // "Horizon", background (1500)
  kPlanetsID = 7000,    // "Planets", solar system (2000), labels
  kFiguresID = 6000,    // "Figures", constellations (5000), labels
  kImagesID = 2600,     // "Images", deep space (4000)
  kExtrasID = 8700,     // "Extras", the top level (500)
  kHiddenID = 8800,     // "Hidden", group 0: never shown
};

class OptionsTree : public OptionsInASituationTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The standard handlers (stars among them); then a situation and the panel's tree of it.
  void AddStandardHandlers();
  void MakeTree();

  TOptions* OptionsOf(SInt32 layerID) const;
  TDataBrowser* Browser() const;
  // The untranslated names of the rows of an array (the top level when null), in order.
  std::vector<std::string> Names(TDataBrowserItem* parent = nullptr) const;
  // The first row anywhere in the tree with that untranslated name, or none.
  TOptionItem* Find(const std::string& name) const;
  // The Undo (or Redo) item of the situation as the menus show it; enabled when asked.
  std::string UndoItem(bool* enabled = nullptr, bool redo = false) const;
  bool Undo();
  bool Redo();

  std::unique_ptr<LCarbonApp> fApp;
  LWindow* fWindow = nullptr;
  std::unique_ptr<TSituation> fSituation;
  TOptionsPanel* fPanel = nullptr;
  TValueList fPreferences{static_cast<unsigned char>(1), 2L};
  PreferencesServices fServices;
};

}  // namespace optionstree
