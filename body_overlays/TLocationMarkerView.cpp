#include "body_overlays/TLocationMarkerView.h"

#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TCityMessage.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "body_overlays/TMarkedPlaceItem.h"
#include "body_overlays/TMarkedPlaceItemComparator.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/UReanimator.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"
#include "platform/LException.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"

namespace {

constexpr SInt16 kColumnTitles = 10155, kColumnHelp = 10205;
constexpr ExceptionCode kWrongPane = 'asrt';

struct ColumnSetUp {
  DataBrowserPropertyID id;
  SInt16 text;
  SInt16 minimum, maximum, width;
  bool checkbox;
};

constexpr ColumnSetUp kColumns[] = {
    {TMarkedPlaceItem::kMarkColumn, 66, 20, 20, 20, true},
    {TMarkedPlaceItem::kNameColumn, 13, 100, 300, 176, false},
    {TMarkedPlaceItem::kCountryColumn, 14, 100, 300, 176, false},
    {TMarkedPlaceItem::kLatitudeColumn, 9, 50, 150, 80, false},
    {TMarkedPlaceItem::kLongitudeColumn, 10, 50, 150, 80, false},
};

}  // namespace

TLocationMarkerView::TLocationMarkerView(LStream* stream) : LView(stream) {}

// The listener's own destructor leaves the body's broadcaster (which may have gone first).
TLocationMarkerView::~TLocationMarkerView() = default;

void TLocationMarkerView::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  if (scene == nullptr) {
    if (LWindow* window = GetWindow()) window->DoClose();
    return;
  }
  StopListening();
  UReanimator::LinkListenerToControls(this, this, kLinksID);
  if (TSituation* situation = scene->GetSituation()) situation->AddListener(this);
  if (LPane* pane = FindPaneByID(kBrowserPane)) {
    fBrowser = dynamic_cast<TDataBrowser*>(pane);
    if (fBrowser == nullptr) Throw_(kWrongPane);
    // Rows are marked by their check boxes, not selected.
    fBrowser->fSelectable = false;
    fBrowser->fTypeAheadEnabled = true;
    fBrowser->SetComparator(new TMarkedPlaceItemComparator, true);
    fBrowser->EnableFocusRing(true);
    if (auto* frame = dynamic_cast<LView*>(FindPaneByID(kFramePane)))
      frame->AddAttachment(new TDataBrowserFrameAttachment(frame, fBrowser));
  }
  StartListening();
  if (fPlanet != nullptr) LoadPlaces();
  Refresh();
}

void TLocationMarkerView::SetPlanet(TDynamicPlanet* body) {
  if (body == nullptr) return;
  // Only a body still listened to is left (a gone one has left this listener itself).
  if (fListenedBody != nullptr && HasBroadcaster(fListenedBody)) fListenedBody->RemoveListener(this);
  fPlanet = body;
  fListenedBody = body->GetStaticPlanet();
  // The body's city list tells of places that leave or join it.
  if (fListenedBody != nullptr) fListenedBody->AddListener(this);
  if (fBrowser != nullptr && fScene != nullptr) LoadPlaces();
}

void TLocationMarkerView::LoadPlaces() {
  if (fBrowser == nullptr) return;
  StDataBrowserDeferAdjustment defer(fBrowser);
  fBrowser->RemoveAllRows();
  fBrowser->RemoveAllColumns();
  fBrowser->SetDataBrowserScrollPosition(0, 0);
  for (const ColumnSetUp& c : kColumns)
    fBrowser->AddColumn(new TColumnInfo(c.id, LStr255(kColumnTitles, c.text), LStr255(kColumnHelp, c.text), c.minimum,
                                        c.maximum, c.width, true, c.checkbox ? 1 : 0, c.checkbox, true, true),
                        true);
  fBrowser->SetSortColumn(TMarkedPlaceItem::kNameColumn);
  TStaticPlanet* description = fPlanet != nullptr ? fPlanet->GetStaticPlanet() : nullptr;
  TCityList* cities = description != nullptr ? description->GetCityList() : nullptr;
  if (cities == nullptr) return;
  cities->LoadIfNeeded();
  for (TCityItem* city : cities->GetCities()) fBrowser->InsertItem(new TMarkedPlaceItem(this, city), nullptr);
}

void TLocationMarkerView::MarkAll() {
  TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(fPlanet);
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (markers == nullptr || situation == nullptr || fBrowser == nullptr) return;
  DataBrowserItemArray& rows = fBrowser->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    if (auto* place = dynamic_cast<TMarkedPlaceItem*>(row)) markers->AddItem(place->GetCity(), 1);
  }
  auto* list = new TValueList(1, 2);
  long body = 1;
  markers->WriteToValueList(list, body);
  situation->ExecuteValueList(list, true, false, true);
  Refresh();
}

void TLocationMarkerView::UnmarkAll() {
  TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(fPlanet);
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (markers == nullptr || situation == nullptr) return;
  auto* list = new TValueList(1, 2);
  markers->WriteRemoveAllToValueList(list, 0);
  situation->ExecuteValueList(list, true, false, true);
  Refresh();
}

void TLocationMarkerView::PlaceRemoved(TStaticPlanet* body, TCityItem* city) {
  if (body == nullptr || city == nullptr || fBrowser == nullptr || fPlanet == nullptr || body != fPlanet->GetStaticPlanet())
    return;
  DataBrowserItemArray& rows = fBrowser->GetItems();
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    auto* place = dynamic_cast<TMarkedPlaceItem*>(row);
    if (place != nullptr && place->GetCity() == city) {
      fBrowser->RemoveItem(place);
      return;
    }
  }
}

void TLocationMarkerView::PlaceAdded(TStaticPlanet* body, TCityItem* city) {
  if (body == nullptr || city == nullptr || fBrowser == nullptr || fPlanet == nullptr || body != fPlanet->GetStaticPlanet())
    return;
  fBrowser->InsertItem(new TMarkedPlaceItem(this, city), nullptr);
}

void TLocationMarkerView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case TLocationMarkersDelegate::kChangeMessage:
      Refresh();
      return;
    case kMarkAllPane:
      MarkAll();
      return;
    case kUnmarkAllPane:
      UnmarkAll();
      return;
    case msg_CityRemoving:
      if (auto* change = dynamic_cast<const TCityMessage*>(message)) PlaceRemoved(change->fPlanet, change->fCity);
      return;
    case msg_CityAdded:
      if (auto* change = dynamic_cast<const TCityMessage*>(message)) PlaceAdded(change->fPlanet, change->fCity);
      return;
    default:
      return;
  }
}
