/*
 * Runs the panel that lists a body's surface features and switches their outlines on and off.
 * SetScene links the controls and finds the panes, LoadItems rebuilds the browser from the
 * planet's description, and ListenToMessage answers the controls by filtering again, marking,
 * unmarking or redrawing. The planet must be set before LoadItems can list anything, and LoadItems
 * must have found the browser before MarkAllShown does anything. Listening is switched off around
 * changes the panel makes to its own controls, so that these do not come back as messages.
 */
#include "body_overlays/TSFOutlinesView.h"

#include "body_overlays/TSFOBrowser.h"
#include "body_overlays/TSFOItem.h"
#include "body_overlays/TSFOItemComparator.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/TSurfaceFeatureOutlines.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/LStdRadioButton.h"
#include "framework/UReanimator.h"
#include "layers/solar_system/TFeatureOutlinesDelegate.h"
#include "platform/LException.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"

namespace {

using columnlists::kColumnTitles;
using columnlists::kColumnHelp;
constexpr ExceptionCode kWrongPane = 'asrt';
// The filter pop-up's items.
constexpr SInt32 kByName = 1, kByType = 2;

// The number in text picks both the title and the help string of a column. The name column, for
// instance, uses string 71 of each list, starts 140 wide and may range from 100 to 300.
struct ColumnSetUp {
  DataBrowserPropertyID id;
  SInt16 text;
  SInt16 minimum, maximum, width;
  bool checkbox;
};

constexpr ColumnSetUp kColumns[] = {
    {TSFOItem::kShownColumn, 70, 20, 20, 20, true},        {TSFOItem::kNameColumn, 71, 100, 300, 140, false},
    {TSFOItem::kTypeColumn, 72, 80, 200, 80, false},       {TSFOItem::kLatitudeColumn, 9, 50, 150, 80, false},
    {TSFOItem::kLongitudeColumn, 10, 50, 150, 80, false},  {TSFOItem::kDiameterColumn, 73, 50, 150, 80, false},
};

// The pane of that id as the class, null when missing; another class is a fault of the layout.
template <class T>
T* PaneAs(LView* view, PaneIDT id) {
  LPane* pane = view->FindPaneByID(id);
  if (pane == nullptr) return nullptr;
  auto* typed = dynamic_cast<T*>(pane);
  if (typed == nullptr) Throw_(kWrongPane);
  return typed;
}

// Takes a null pane, so callers need not check for parts the layout lacks.
void EnableIf(LPane* pane, bool on) {
  if (pane == nullptr) return;
  if (on)
    pane->Enable();
  else
    pane->Disable();
}

}  // namespace

TSFOutlinesView::TSFOutlinesView(LStream* stream) : LView(stream) {}

TSFOutlinesView::~TSFOutlinesView() = default;

void TSFOutlinesView::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  if (scene == nullptr) {
    if (LWindow* window = GetWindow()) window->DoClose();
    return;
  }
  // Listening stays off until the panes are looked up, so no control message reaches
  // ListenToMessage while fFilter, fTypes and fCriteria are still unset.
  StopListening();
  UReanimator::LinkListenerToControls(this, this, kLinksID);
  if (TSituation* situation = scene->GetSituation()) situation->AddListener(this);
  if (auto* browser = dynamic_cast<TSFOBrowser*>(FindPaneByID(kBrowserPane))) {
    browser->fSelectable = false;
    browser->EnableFocusRing(true);
    browser->SetComparator(new TSFOItemComparator, true);
    LCommander::SwitchTarget(browser);
    if (auto* frame = dynamic_cast<LView*>(FindPaneByID(kFramePane)))
      frame->AddAttachment(new TDataBrowserFrameAttachment(frame, browser));
  }
  fShowAll = PaneAs<LStdRadioButton>(this, kShowAllPane);
  fFilter = PaneAs<LPopupButton>(this, kFilterPane);
  fTypes = PaneAs<LPopupButton>(this, kTypePane);
  fCriteria = PaneAs<LEditText>(this, kCriteriaPane);
  // The filter starts off (by name, as the layout has it, when it is switched on): every
  // feature is listed.
  EnableIf(fFilter, false);
  EnableIf(fTypes, false);
  EnableIf(fCriteria, false);
  StartListening();
  Refresh();
}

// Rebuilds columns and rows from nothing, which also puts the scroll position back to the top and
// the sort column back to the name. Without a planet, a description or outlines the browser is
// left with its columns and no rows.
void TSFOutlinesView::LoadItems(unsigned char fillTypes) {
  fBrowser = dynamic_cast<TSFOBrowser*>(FindPaneByID(kBrowserPane));
  if (fBrowser == nullptr) return;
  // Lives until the function returns, so it spans the removal and every insertion below.
  StDataBrowserDeferAdjustment defer(fBrowser);
  fBrowser->RemoveAllRows();
  fBrowser->RemoveAllColumns();
  fBrowser->SetDataBrowserScrollPosition(0, 0);
  for (const ColumnSetUp& c : kColumns)
    fBrowser->AddColumn(new TColumnInfo(c.id, LStr255(kColumnTitles, c.text), LStr255(kColumnHelp, c.text), c.minimum,
                                        c.maximum, c.width, true, c.checkbox ? 1 : 0, c.checkbox, true, true),
                        true);
  // Chosen before any row goes in, because the comparator asks the browser for its sort column at
  // each comparison.
  fBrowser->SetSortColumn(TSFOItem::kNameColumn);
  TStaticPlanet* description = fPlanet != nullptr ? fPlanet->GetStaticPlanet() : nullptr;
  TSurfaceFeatureOutlines* outlines = description != nullptr ? description->GetSurfaceFeatures() : nullptr;
  if (outlines == nullptr) return;
  // Taken again at each load; the type filter and the pop-up both count on this order.
  fTypeNames = outlines->GetEntityNames();
  if (fillTypes) {
    // Filling the pop-up sets its value, and a message from that would start a second LoadItems
    // inside this one. Listening is resumed only if it was on before.
    const bool wasListening = IsListening();
    StopListening();
    FillSFOTypesPopup();
    if (wasListening) StartListening();
  }
  auto* showAll = PaneAs<LStdRadioButton>(this, kShowAllPane);
  // A missing button counts as not showing all, so the filter then applies; EnableFilters decides
  // the same way.
  const unsigned char applyFilter = showAll != nullptr && showAll->GetValue() == 1 ? 0 : 1;
  for (const LStr255& type : fTypeNames) {
    // The type is loaded before its entity is asked for; a type that still has none is skipped.
    outlines->LoadNamedEntity(type);
    TSurfaceFeatureEntity* entity = outlines->GetEntity(type);
    if (entity == nullptr) continue;
    // Each row keeps the address of its feature, so the entity's items must stay in place as long
    // as the rows exist.
    for (TSurfaceFeatureItem& feature : entity->fItems) AddSFOEntryToDatabrowser(type, &feature, applyFilter);
  }
}

// Items are added in the order of fTypeNames, which lets item n of the pop-up stand for
// fTypeNames[n - 1].
void TSFOutlinesView::FillSFOTypesPopup() {
  if (fTypes == nullptr) return;
  if (fTypes->CountMenuItems() > 0) fTypes->DeleteAllMenuItems();
  for (const LStr255& type : fTypeNames) fTypes->AppendMenu(type);
  fTypes->SetValue(1);
}

void TSFOutlinesView::AddSFOEntryToDatabrowser(const LStr255& typeName, TSurfaceFeatureItem* feature,
                                               unsigned char applyFilter) {
  if (feature == nullptr) return;
  bool shown = true;
  if (applyFilter) {
    // Without a filter pop-up the features are filtered by name.
    const SInt32 by = fFilter != nullptr ? fFilter->GetValue() : kByName;
    if (by == kByType) {
      const SInt32 chosen = fTypes != nullptr ? fTypes->GetValue() : 0;
      // The pop-up counts from 1 and the vector from 0, so item 3 is compared with fTypeNames[2].
      // A value of 0 or one past the end matches nothing.
      shown = chosen >= 1 && std::size_t(chosen) <= fTypeNames.size() && typeName == fTypeNames[std::size_t(chosen - 1)];
    } else if (by == kByName) {
      if (fCriteria != nullptr) {
        // Both sides are upper-cased copies, so typing "ty" finds Tycho and the feature keeps its
        // own spelling.
        LStr255 name(feature->fName), criteria(fCriteria->GetText().c_str());
        name.ToUppercase();
        criteria.ToUppercase();
        shown = name.BeginsWith(criteria);
      }
    } else {
      // An unknown filter value hides every feature.
      shown = false;
    }
  }
  if (shown && fBrowser != nullptr) fBrowser->InsertItem(new TSFOItem(this, feature), nullptr);
}

// Adds the feature of each row now in the browser to the delegate, then writes the delegate's
// contents to one list for the situation to carry out. Nothing is removed here, so features hidden
// by the filter are not switched off.
void TSFOutlinesView::MarkAllShown() {
  TFeatureOutlinesDelegate* delegate = TFeatureOutlinesDelegate::Of(fPlanet);
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (delegate == nullptr || situation == nullptr || fBrowser == nullptr) return;
  DataBrowserItemArray& rows = fBrowser->GetItems();
  // The browser's item array counts from 1, hence the inclusive upper bound.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    if (auto* feature = dynamic_cast<TSFOItem*>(row)) delegate->AddItem(feature->GetFeature(), 0);
  }
  auto* list = new TValueList(1, 2);
  long body = 1;
  delegate->WriteToValueList(list, body);
  situation->ExecuteValueList(list, true, false, true);
  Refresh();
}

// Works from the delegate rather than the rows, so it needs no browser and pays no heed to the
// filter.
void TSFOutlinesView::UnmarkAll() {
  TFeatureOutlinesDelegate* delegate = TFeatureOutlinesDelegate::Of(fPlanet);
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (delegate == nullptr || situation == nullptr) return;
  auto* list = new TValueList(1, 2);
  delegate->WriteRemoveAllToValueList(list, 0);
  situation->ExecuteValueList(list, true, false, true);
  Refresh();
}

void TSFOutlinesView::EnableFilters() {
  // With the show-all button on, the filter controls have no effect on the list and are disabled.
  const bool all = fShowAll != nullptr && fShowAll->GetValue() == 1;
  EnableIf(fFilter, !all);
  EnableIf(fTypes, !all);
  EnableIf(fCriteria, !all);
}

void TSFOutlinesView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case kMarkAllPane:
      MarkAllShown();
      return;
    case kUnmarkAllPane:
      UnmarkAll();
      return;
    case TFeatureOutlinesDelegate::kChangeMessage:
      Refresh();
      return;
    case kFilterPane:
      // The type pop-up and the text field take turns: filtering by type shows the first, anything
      // else the second.
      if (fFilter == nullptr || fFilter->GetValue() != kByType) {
        if (fTypes != nullptr) fTypes->Hide();
        if (fCriteria != nullptr) fCriteria->Show();
      } else {
        if (fTypes != nullptr) fTypes->Show();
        if (fCriteria != nullptr) fCriteria->Hide();
      }
      [[fallthrough]];
    case kShowAllPane:
    case kShowSomePane:
      // The two buttons are a pair: one on turns the other off.
      if (message->GetValue() == 1)
        if (auto* other = dynamic_cast<LControl*>(
                FindPaneByID(message->GetMessage() == kShowAllPane ? kShowSomePane : kShowAllPane))) {
          // Switching the partner off is kept from coming back here as a message, which would load
          // the list once more.
          StopListening();
          other->SetValue(0);
          StartListening();
        }
      EnableFilters();
      // Passing 0 leaves the type pop-up alone; filling it again would put the chosen type back to
      // the first item.
      LoadItems(0);
      return;
    case kTypePane:
    case kCriteriaPane:
      EnableFilters();
      LoadItems(0);
      return;
    default:
      return;
  }
}
