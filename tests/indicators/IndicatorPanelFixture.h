#pragma once
// Shared by the indicator panel's tests: an edition whose answers the test sets, a listener
// that records messages, and a fixture that registers the indicator handler (its file in a
// scratch preferences folder), fills the user's equipment lists, makes a chart with a scene and binds an indicator panel
// to it (its browser 'DatB' and its control 'AddF' made in code, as the layout makes them).

#include <memory>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TOstrelOS.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "tests/scene/SceneTestFixture.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/Text.h"
#include "tests/support/ui/ScriptedMouse.h"
#include "ui/browser/TDataBrowserServices.h"
#include "indicators/TIndicatorPanel.h"

class LControl;
class TCCD;
class TDataBrowser;
class TDataBrowserItem;
class TEyepiece;
class TTelescope;
class TTelradLH;
class TTelradLayer;
class TUserIndicator;

namespace indicatorpanel {

class PanelEdition : public TProduct {
 public:
  bool HasCobaltFeatures() const override { return fAdvanced; }
  bool GetIsADriftmarkProduct() const override { return fDomeController; }
  bool fAdvanced = true;
  bool fDomeController = false;
};

// The lists the panel would send to the render machines.
class RecordingPanelServices : public TIndicatorPanelServices {
 public:
  void SendThesePrefsToLumenvault(TValueList* list) override;
  std::vector<std::unique_ptr<TValueList>> fSent;
};

class PreferencesServices : public TDataBrowserServices {
 public:
  TValueList* GetPreferences() override { return fPreferences; }
  TValueList* fPreferences = nullptr;
};

class IndicatorPanelTest : public scenetest::SceneTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The equipment of most tests: the telescopes "Newton" and "Refractor", the eyepiece
  // "Plossl 25", the CCD camera "ST-8" and the digital camera "EOS" (each on both
  // telescopes); no finders; binoculars "10x50".
  void AddStandardEquipment();
  // Registers the indicator handler, makes a chart (situation and scene) and a panel bound
  // to its scene, in the container (the window when none). May be called again for a
  // second chart.
  TIndicatorPanel* MakeChart(LView* container = nullptr);

  // The rows of an array (the top level when null) as "text" lines: a group heading's title,
  // an indicator row's name, "[text]" for a text row.
  std::vector<std::string> Rows(TDataBrowserItem* parent = nullptr) const;
  TDataBrowserItem* TopRow(const std::string& title) const;
  // The indicator row anywhere in the panel with that name, or none.
  TDataBrowserItem* FindRow(const std::string& name) const;
  TDataBrowser* Browser() const;
  // Drags in the browser from a local point through the points (scripted mouse).
  void Drag(Point from, const std::vector<Point>& through);

  PanelEdition& fEdition = *new PanelEdition;  // owned by TProduct once set
  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  testsupport::ScriptedMouse fMouse;
  TOstrelOSHooks* fSavedHooks = nullptr;
  TTelradLH* fHandler = nullptr;
  TSituation* fSituation = nullptr;
  TTelradLayer* fLayer = nullptr;
  TScene* fScene = nullptr;
  TIndicatorPanel* fPanel = nullptr;  // owned by the window
  LControl* fAdd = nullptr;
  scenetest::MessageRecorder fSceneSide;  // listens to the panel beside the scene
  TValueList fPreferences{static_cast<unsigned char>(1), 2L};
  PreferencesServices fBrowserServices;
  RecordingPanelServices fPanelServices;

  TTelescope* fNewton = nullptr;
  TEyepiece* fEyepiece = nullptr;
  TCCD* fCCD = nullptr;
  TCCD* fDSLR = nullptr;
};

// A circle centred in the view, named, 2 degrees across.
TUserIndicator* NewCircle(const std::string& name, bool shown = true);

}  // namespace indicatorpanel
