/*
 * Lets the user mark places of one body on its globe through a list with check boxes. Single marks
 * go from the list through SetMarker straight to the body's markers delegate, while marking or
 * unmarking all ends in a value list that the situation executes. Clicks, mark changes and
 * city-list changes all come in through ListenToMessage. SetScene has to come before SetPlanet,
 * since the list is filled only when both the list and the scene are known.
 */
#include "body_overlays/TLocationMarkerView.h"

#include "bodies/TCityItem.h"
#include "bodies/TCityMessage.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/UReanimator.h"
#include "layers/solar_system/TLocationMarkersDelegate.h"
#include "location_dialog/TLocationItem.h"
#include "location_dialog/TLocationListView.h"
#include "platform/LException.h"
#include "render/LWindow.h"
#include "scene/TScene.h"
#include "ui/browser/TDataBrowser.h"

namespace {

// Thrown when a pane is there but of the wrong class; a pane that is absent is simply left out.
constexpr ExceptionCode kWrongPane = 'asrt';

// The rows of the browser, in row order.
template <class Visit>
void ForEachPlaceRow(TDataBrowser* browser, Visit visit) {
  if (browser == nullptr) return;
  DataBrowserItemArray& rows = browser->GetItems();
  // Rows are counted from 1, and the visitor must not remove any during the walk, as the later
  // ones would move up and be missed.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    if (auto* place = dynamic_cast<TLocationItem*>(row)) {
      // False from the visitor ends the walk: the search in PlaceRemoved stops at its match, while
      // MarkAll goes through to the end.
      if (!visit(place)) return;
    }
  }
}

}  // namespace

TLocationMarkerView::TLocationMarkerView(LStream* stream) : LView(stream) {}

// The listener's own destructor leaves the body's broadcaster (which may have gone first).
TLocationMarkerView::~TLocationMarkerView() {
  // The list must not keep calling a host whose own part is already destroyed while the base view
  // is taken down.
  if (fLocationList != nullptr) fLocationList->SetMarkerHost(nullptr);
}

TDataBrowser* TLocationMarkerView::GetBrowser() const {
  return fLocationList != nullptr ? fLocationList->GetBrowser() : nullptr;
}

void TLocationMarkerView::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  if (scene == nullptr) {
    if (LWindow* window = GetWindow()) window->DoClose();
    return;
  }
  // Messages sent by controls while they are being linked are not acted on until StartListening
  // below.
  StopListening();
  UReanimator::LinkListenerToControls(this, this, kLinksID);
  if (TSituation* situation = scene->GetSituation()) situation->AddListener(this);
  if (LPane* pane = FindPaneByID(kBrowserPane)) {
    auto* browser = dynamic_cast<TDataBrowser*>(pane);
    if (browser == nullptr) Throw_(kWrongPane);
    // Places are marked by their check boxes, not selected: a selected row would move the
    // observer there.
    browser->fSelectable = false;
  }
  if (LPane* pane = FindPaneByID(kListPane)) {
    fLocationList = dynamic_cast<TLocationListView*>(pane);
    if (fLocationList == nullptr) Throw_(kWrongPane);
    fLocationList->SetMarkerHost(this);
  }
  StartListening();
  // Climbs to the outermost view, so that the whole window is redrawn and not just this panel.
  LView* top = this;
  while (top->GetSuperView() != nullptr) top = top->GetSuperView();
  top->Refresh();
}

void TLocationMarkerView::SetPlanet(TDynamicPlanet* body) {
  if (body == nullptr) return;
  // Only a body still listened to is left (a gone one has left this listener itself).
  if (fListenedBody != nullptr && HasBroadcaster(fListenedBody)) fListenedBody->RemoveListener(this);
  fPlanet = body;
  fListenedBody = body->GetStaticPlanet();
  // The body's city list tells of places that leave or join it.
  if (fListenedBody != nullptr) fListenedBody->AddListener(this);
  // Without a scene or a list the body is only remembered and listened to, and nothing is loaded
  // later by SetScene.
  if (fLocationList != nullptr && fScene != nullptr) {
    fLocationList->FillLocationTypesPopup(fListenedBody);
    fLocationList->LoadCityRecords(fListenedBody, true, true);
    // The filter controls are shown for the Earth alone.
    fLocationList->ShowHideFilterControls(body->GetPlanetID() == kEarthID);
  }
}

TStaticPlanet* TLocationMarkerView::GetMarkerBody() const {
  return fPlanet != nullptr ? fPlanet->GetStaticPlanet() : nullptr;
}

// A body without a markers delegate, like a null place, counts as not marked.
bool TLocationMarkerView::IsMarker(const TCityItem* place) const {
  const TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(fPlanet);
  return markers != nullptr && place != nullptr && markers->Contains(place);
}

// Changes the delegate directly, without the value list that MarkAll and UnmarkAll send through
// the situation.
void TLocationMarkerView::SetMarker(TCityItem* place, bool on) {
  TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(fPlanet);
  if (markers == nullptr || place == nullptr) return;
  if (on)
    markers->AddItem(place, 1);
  else
    markers->RemoveItem(place, 1);
}

// Works in two steps: each listed place is added to the delegate, then the delegate writes its
// marks to a value list for the situation to execute. Nothing is removed, so marks on places the
// filter hides stay.
void TLocationMarkerView::MarkAll() {
  TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(fPlanet);
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (markers == nullptr || situation == nullptr) return;
  // The rows listed: what the filter lets through.
  ForEachPlaceRow(GetBrowser(), [markers](TLocationItem* place) {
    markers->AddItem(place->GetCity(), 1);
    return true;
  });
  auto* list = new TValueList(1, 2);
  long body = 1;
  markers->WriteToValueList(list, body);
  situation->ExecuteValueList(list, true, false, true);
  Refresh();
}

// The delegate is not changed here directly; it writes a remove-all entry, which takes effect when
// the situation executes the list. The filter plays no part, so hidden places lose their marks
// too.
void TLocationMarkerView::UnmarkAll() {
  TLocationMarkersDelegate* markers = TLocationMarkersDelegate::Of(fPlanet);
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  if (markers == nullptr || situation == nullptr) return;
  auto* list = new TValueList(1, 2);
  markers->WriteRemoveAllToValueList(list, 0);
  situation->ExecuteValueList(list, true, false, true);
  Refresh();
}

// Messages about another body than the one shown are ignored.
void TLocationMarkerView::PlaceRemoved(TStaticPlanet* body, TCityItem* city) {
  if (body == nullptr || city == nullptr || fLocationList == nullptr || body != GetMarkerBody()) return;
  TDataBrowser* browser = GetBrowser();
  TLocationItem* found = nullptr;
  ForEachPlaceRow(browser, [city, &found](TLocationItem* place) {
    if (place->GetCity() == city) found = place;
    return found == nullptr;
  });
  // Removed only after the walk has ended. A match also means that there is a browser, since
  // without one no row is visited.
  if (found != nullptr) browser->RemoveItem(found);
  // Done even when the place had no row, because its type may have left the body with it.
  fLocationList->FillLocationTypesPopup(body);
}

// As MarkAll goes by the rows, a place added here is marked by it too, even if the filter would
// have hidden it.
void TLocationMarkerView::PlaceAdded(TStaticPlanet* body, TCityItem* city) {
  if (body == nullptr || city == nullptr || fLocationList == nullptr || body != GetMarkerBody()) return;
  // Listed at once, whatever the filter.
  if (TDataBrowser* browser = GetBrowser()) browser->InsertItem(new TLocationItem(fLocationList, city), nullptr);
  fLocationList->FillLocationTypesPopup(body);
}

void TLocationMarkerView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case TLocationMarkersDelegate::kChangeMessage:
      // IsMarker asks the delegate each time, so a redraw is enough and no row has to be updated.
      Refresh();
      return;
    case kMarkAllPane:
      MarkAll();
      return;
    case kUnmarkAllPane:
      UnmarkAll();
      return;
    case msg_CityRemoving:
      // The cast passes over a message that has this number but is of another class.
      if (auto* change = dynamic_cast<const TCityMessage*>(message)) PlaceRemoved(change->fPlanet, change->fCity);
      return;
    case msg_CityAdded:
      if (auto* change = dynamic_cast<const TCityMessage*>(message)) PlaceAdded(change->fPlanet, change->fCity);
      return;
    default:
      return;
  }
}
