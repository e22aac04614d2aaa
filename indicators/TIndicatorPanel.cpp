/*
 * Fills the browser with rows for the scene's indicators and passes on what the layer and the rows
 * report. SetScene does the wiring: listeners, columns and the first filling. From then on
 * ListenToMessage is the hub: a changed list rebuilds the rows, while a changed indicator is
 * broadcast on to the scene. Rows point at indicators they do not own, so a change to a list has
 * to be followed by PopulateBrowserFromIndicatorLists, as ReadFromValueList does after loading.
 * RefreshAll sends the current indicators through the installed TIndicatorPanelServices.
 */
#include "indicators/TIndicatorPanel.h"

#include <memory>
#include <new>
#include <vector>

#include "document/TSituation.h"
#include "equipment/TDSLR.h"
#include "equipment/TTelescope.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/URegistrar.h"
#include "layers/background/TBinocularsIndicator.h"
#include "layers/background/TCCDIndicator.h"
#include "layers/background/TFinderscopeIndicator.h"
#include "layers/background/TFocalPointBaseIndicator.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradLayer.h"
#include "layers/background/TUserIndicator.h"
#include "platform/LException.h"
#include "render/LCommander.h"
#include "scene/TScene.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "indicators/TEquipmentGroupItem.h"
#include "indicators/TEquipmentIndicatorItem.h"
#include "indicators/TFocalPointBaseIndicatorItem.h"
#include "indicators/TIndicatorGroupItem.h"
#include "indicators/TTextDescriptionItem.h"
#include "indicators/TUserIndicatorItem.h"

namespace {

// Column titles (string list 10155) and their secondary texts (10205), by the same item.
constexpr SInt16 kColumnTitleStrings = 10155;
constexpr SInt16 kColumnMenuStrings = 10205;

// One browser column; the same item number picks its title and its secondary text from the two
// string lists above.
struct Column {
  DataBrowserPropertyID id;
  SInt16 item;
  SInt16 minimum, maximum, width;
  bool repeatable, spans;
};
// The colour column has 40 as minimum, maximum and width, which leaves no room to resize it. The
// others start within their limits, the name column for instance at 180 between 25 and 400.
constexpr Column kColumns[] = {
    {kIndicatorNameColumn, 28, 25, 400, 180, true, true},   {kIndicatorColourColumn, 52, 40, 40, 40, false, false},
    {kIndicatorFieldColumn, 32, 25, 200, 70, false, true},  {kIndicatorRotationColumn, 65, 40, 200, 70, false, false},
    {kIndicatorWhereColumn, 31, 25, 200, 200, false, true}, {kIndicatorTypeColumn, 30, 25, 200, 100, false, true},
};

// Items of string list 10173.
enum : SInt16 {
  kAllChartsTitle = 10,
  kFindersTitle = 12,
  kBinocularsTitle = 13,
  kThisChartTitle = 14,
  kNoTelescopesText = 16,
  kEmptyTelescopeText = 17,
  kNoBinocularsText = 18,
  kNoFindersText = 19,
  kNoAllChartsText = 20,
  kNoThisChartText = 21,
};

// The panel's keys in a value list (string list 10159): the flag that the list carries the
// chart's indicators, and their count.
constexpr SInt16 kCarriesIndicatorsKey = 21;

TIndicatorPanelServices sDefaultServices;
// Null means that Get answers with sDefaultServices, so a caller gets an object whether or not Set
// was ever called.
TIndicatorPanelServices* sServices = nullptr;

}  // namespace

TIndicatorPanelServices::~TIndicatorPanelServices() = default;
void TIndicatorPanelServices::SendThesePrefsToLumenvault(TValueList*) {}
TIndicatorPanelServices& TIndicatorPanelServices::Get() { return sServices != nullptr ? *sServices : sDefaultServices; }
// Only the pointer is kept: the installed object must stay alive until another one, or null, is
// set in its place.
void TIndicatorPanelServices::Set(TIndicatorPanelServices* services) { sServices = services; }

TIndicatorPanel::TIndicatorPanel(LStream* stream) : TPanel(stream) {}

TIndicatorPanel::TIndicatorPanel(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, LCommander* superCommander)
    : TPanel(paneInfo, viewInfo, superCommander) {}

TIndicatorPanel::~TIndicatorPanel() {
  // The rows broadcast to this panel: they go while it still listens, not later with the
  // browser among the subpanes.
  StopListening();
  // Still null when SetScene was never given a scene or found no browser pane.
  if (fDataBrowser != nullptr) fDataBrowser->RemoveAllRows();
}

void TIndicatorPanel::RegisterClass() { URegistrar::RegisterClass<TIndicatorPanel>(class_ID); }

// Looks the layer up afresh on each call instead of keeping it, so the answer follows the scene's
// current situation. It is null when the scene, the situation or the layer is missing, and callers
// must test for that.
TTelradLayer* TIndicatorPanel::GetIndicatorLayer() const {
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  return situation != nullptr ? dynamic_cast<TTelradLayer*>(situation->FindLayer(kTelradLayerID)) : nullptr;
}

// The base class resizes first, then the add control is moved. A width change of -5 moves it by
// -2.
void TIndicatorPanel::ResizeFrameBy(SInt16 widthDelta, SInt16 heightDelta, Boolean refresh) {
  TPanel::ResizeFrameBy(widthDelta, heightDelta, refresh);
  // The add control stays centred: half the width change, truncated toward zero.
  if (LPane* add = FindPaneByID(kAddPaneID)) add->MoveBy(SInt32(widthDelta / 2), 0, refresh);
}

// A null scene goes to the base class and no further. With a scene the order matters: the layer is
// found through it, the columns are added before the rows, and the panel reports its state once
// all is in place.
void TIndicatorPanel::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  if (scene == nullptr) return;
  if (TTelradLayer* layer = GetIndicatorLayer()) layer->AddListener(this);
  // The direction is reversed here: the scene listens to the panel and so hears what
  // ListenToMessage broadcasts.
  AddListener(scene);
  if (auto* add = dynamic_cast<LControl*>(FindPaneByID(kAddPaneID))) add->AddListener(this);
  fDataBrowser = dynamic_cast<TDataBrowser*>(FindPaneByID(kBrowserPaneID));
  if (fDataBrowser != nullptr) {
    // The disclosure and sort columns are named by id below, so the columns are added first.
    for (const Column& c : kColumns)
      fDataBrowser->AddColumn(new TColumnInfo(c.id, LStr255(kColumnTitleStrings, c.item),
                                              LStr255(kColumnMenuStrings, c.item), c.minimum, c.maximum, c.width,
                                              true, 0, c.repeatable, c.spans, true),
                              true);
    fDataBrowser->fVariableRowHeights = true;
    fDataBrowser->SetDisclosureColumn(kIndicatorNameColumn);
    fDataBrowser->SetSortColumn(kIndicatorNameColumn);
    fDataBrowser->fSelectable = false;
    fDataBrowser->fTypeAheadEnabled = false;
    PopulateBrowserFromIndicatorLists();
  }
  // Populating only restores the listening state it found, so listening is switched on here
  // explicitly.
  StartListening();
  RefreshAll();
}

// Rebuilds everything from scratch: clears the browser, inserts each group before its children,
// then attaches the panel to the new rows. Without a layer the browser is left empty.
void TIndicatorPanel::PopulateBrowserFromIndicatorLists() {
  // Rows made now must not set the panel off.
  const bool wasListening = IsListening();
  StopListening();
  // The layer is asked for only when there is a browser, so the test of the layer below covers
  // both, and the lambdas can use fDataBrowser untested.
  TTelradLayer* layer = fDataBrowser != nullptr ? GetIndicatorLayer() : nullptr;
  if (fDataBrowser != nullptr) {
    // Switched off again at the end; nothing in between may return early, or the browser would
    // stay deferred.
    fDataBrowser->SetDeferAdjustment(true);
    fDataBrowser->RemoveAllRows();
  }
  if (layer != nullptr) {
    // Collects the indicator rows alone. Groups and text rows are not listened to.
    std::vector<TIndicatorItem*> rows;
    const auto insert = [this, &rows](TIndicatorItem* row, TDataBrowserItem* parent) {
      fDataBrowser->InsertItem(row, parent);
      rows.push_back(row);
    };
    const std::vector<TIndicatorBase*>& equipment = layer->GetEquipmentIndicators();
    const TProduct* product = TProduct::GetProduct(true);
    if (product != nullptr && product->HasCobaltFeatures()) {
      for (const auto& telescope : TTelescope::sTelescopes) {
        auto* group = new TEquipmentGroupItem(telescope->GetName(), kEquipmentTelescope, telescope.get());
        fDataBrowser->InsertItem(group, nullptr);
        bool any = false;
        for (TIndicatorBase* indicator : equipment) {
          auto* focal = dynamic_cast<TFocalPointBaseIndicator*>(indicator);
          // Telescopes are matched by address, not by name, so two of the same name keep separate
          // groups.
          if (focal == nullptr || focal->GetTelescope() != telescope.get()) continue;
          // An indicator counts as an eyepiece unless it is a TCCDIndicator. Then the camera
          // decides: a TDSLR gives the DSLR kind, and any other camera, or none, gives CCD.
          long kind = kEquipmentEyepiece;
          if (auto* camera = dynamic_cast<TCCDIndicator*>(focal))
            kind = dynamic_cast<TDSLR*>(camera->GetCamera()) != nullptr ? kEquipmentDSLR : kEquipmentCCD;
          insert(new TFocalPointBaseIndicatorItem(focal, kind, fScene), group);
          any = true;
        }
        if (!any) fDataBrowser->InsertItem(new TTextDescriptionItem(kIndicatorPanelStrings, kEmptyTelescopeText), group);
      }
      // With no telescopes the loop above has made no group, so this text row goes in at the top
      // level.
      if (TTelescope::sTelescopes.empty())
        fDataBrowser->InsertItem(new TTextDescriptionItem(kIndicatorPanelStrings, kNoTelescopesText), nullptr);

      // The isOfKind argument returns the indicator cast to the wanted class, or null to leave it
      // out, so one lambda serves both finders and binoculars.
      const auto equipmentGroup = [&](SInt16 title, long kind, SInt16 emptyText, auto isOfKind) {
        auto* group = new TEquipmentGroupItem(LStr255(kIndicatorPanelStrings, title), kind, nullptr);
        fDataBrowser->InsertItem(group, nullptr);
        bool any = false;
        for (TIndicatorBase* indicator : equipment)
          if (auto* item = isOfKind(indicator)) {
            insert(new TEquipmentIndicatorItem(item, kind, fScene), group);
            any = true;
          }
        if (!any) fDataBrowser->InsertItem(new TTextDescriptionItem(kIndicatorPanelStrings, emptyText), group);
      };
      equipmentGroup(kFindersTitle, kEquipmentFinderscope, kNoFindersText,
                     [](TIndicatorBase* i) { return dynamic_cast<TFinderscopeIndicator*>(i); });
      equipmentGroup(kBinocularsTitle, kEquipmentBinoculars, kNoBinocularsText,
                     [](TIndicatorBase* i) { return dynamic_cast<TBinocularsIndicator*>(i); });
    }

    // The group is handed the list's address, not a copy, because the edit dialog of its rows is
    // later given that same list. A null list still makes a group, with the text row alone.
    const auto userGroup = [&](SInt16 title, std::vector<TIndicatorBase*>* list, SInt16 emptyText) {
      auto* group = new TIndicatorGroupItem(LStr255(kIndicatorPanelStrings, title), fScene, list);
      fDataBrowser->InsertItem(group, nullptr);
      bool any = false;
      if (list != nullptr)
        for (TIndicatorBase* indicator : *list)
          if (auto* user = dynamic_cast<TUserIndicator*>(indicator)) {
            insert(new TUserIndicatorItem(user, fScene), group);
            any = true;
          }
      if (!any) fDataBrowser->InsertItem(new TTextDescriptionItem(kIndicatorPanelStrings, emptyText), group);
    };
    TTelradLH* handler = TTelradLH::sSingleInstance;
    userGroup(kAllChartsTitle, handler != nullptr ? &handler->GetAllChartsIndicators() : nullptr, kNoAllChartsText);
    userGroup(kThisChartTitle, &layer->GetUserIndicators(), kNoThisChartText);

    // Attached last, when every row is in place.
    for (TIndicatorItem* row : rows) row->AddListener(this);
  }
  if (fDataBrowser != nullptr) fDataBrowser->SetDeferAdjustment(false);
  if (wasListening) StartListening();
}

// Messages are dropped while listening is off, which is what keeps a rebuild from setting off
// another one.
void TIndicatorPanel::ListenToMessage(const TMessage* message) {
  if (message == nullptr || !IsListening()) return;
  const SInt32 code = message->GetMessage();
  switch (code) {
    case msg_IndicatorListsChanged:
      // This removes every row, possibly including the one whose action led to the message, so
      // code that runs on after such an action must not touch its row.
      PopulateBrowserFromIndicatorLists();
      RefreshAll();
      break;
    case msg_IndicatorRedraw:
      // A mere redraw goes to the scene and repaints the panel, but sends no value list.
      BroadcastMessage(TMessage(code));
      Refresh();
      break;
    case msg_IndicatorShown:
    case msg_IndicatorHidden:
    case msg_IndicatorSettingsChanged:
      BroadcastMessage(TMessage(code));
      RefreshAll();
      break;
    case kAddPaneID:
      // The button under the list opens the equipment list, where telescopes, eyepieces
      // and cameras are added; their indicators then appear in the browser.
      if (LCommander* target = LCommander::GetTarget()) target->ProcessCommand(kEquipmentCommand);
      break;
    default:
      break;
  }
}

// Repaints nothing itself: it writes the indicators to a temporary value list and sends that out.
// It returns at once for other products or without a layer.
void TIndicatorPanel::RefreshAll() {
  const TProduct* product = TProduct::GetProduct(true);
  TTelradLayer* layer = GetIndicatorLayer();
  if (product == nullptr || !product->GetIsADriftmarkProduct() || layer == nullptr) return;
  // The allocation reports failure as null, which the next line turns into an exception. The list
  // is freed when this method ends, so the service must be finished with it when its call returns.
  std::unique_ptr<TValueList> list(new (std::nothrow) TValueList(static_cast<unsigned char>(1), 2L));
  if (!list) Throw_('nilP');
  list->SetBoolean(LStr255(kIndicatorKeyStrings, kCarriesIndicatorsKey), true, 0);
  // Equipment indicators are meant to go along here, whereas WriteToValueList asks the layer for
  // the user indicators alone.
  layer->WriteAllIndicators(list.get());
  TIndicatorPanelServices::Get().SendThesePrefsToLumenvault(list.get());
}

// The flag is written even when the chart has no indicators, so that a reader can tell an empty
// set from a list that carries none.
void TIndicatorPanel::WriteToValueList(TValueList* list) {
  if (list == nullptr) return;
  list->SetBoolean(LStr255(kIndicatorKeyStrings, kCarriesIndicatorsKey), true, 0);
  if (TTelradLayer* layer = GetIndicatorLayer()) layer->WriteUserIndicators(list);
}

void TIndicatorPanel::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  // Lists of version 1 or lower are read without asking for the flag.
  if (list->fVersion > 1) {
    // Starts at 0, so unless GetBoolean sets it the list counts as carrying no indicators.
    unsigned char carries = 0;
    list->GetBoolean(LStr255(kIndicatorKeyStrings, kCarriesIndicatorsKey), carries);
    if (!carries) return;  // the list carries no indicators
  }
  TTelradLayer* layer = GetIndicatorLayer();
  if (layer == nullptr) return;
  // The count is looked at only when the chart has no indicators. A chart with three of them and a
  // stored count of 0 still goes on to ReadUserIndicators.
  if (layer->GetUserIndicators().empty()) {
    SInt32 count = 0;
    list->GetInt32(LStr255(kIndicatorKeyStrings, kIndicatorCountKey), count);
    if (count == 0) return;  // an empty stored list leaves an empty chart list as it is
  }
  if (fScene == nullptr) return;
  layer->ReadUserIndicators(list);
  // The old rows may point at indicators that the reading has replaced, so they are made anew.
  PopulateBrowserFromIndicatorLists();
}
