/*
 * Fills a data browser with the places of a body and keeps it in step with a location. SetLocation
 * builds the rows at once for a visible list, or only marks them pending, in which case ShowSelf
 * builds them later. Both go through LoadCityRecords, which sets up the columns and then lets
 * AddEntriesForPlanet create, filter and sort the rows; Location2Views then selects the row near
 * the location. ListenToMessage takes in the location's moves, the body's added and removed
 * places, the filter controls and the two buttons. The pending flags, the listening state and
 * fFillingTypes decide which messages have an effect, so they must be kept exact.
 */
#include "location_dialog/TLocationListView.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <vector>

#include "bodies/TCityItem.h"
#include "bodies/TCityList.h"
#include "bodies/TCityMessage.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "framework/LControl.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/LStdRadioButton.h"
#include "framework/StDialogHandler.h"
#include "framework/UReanimator.h"
#include "bodies/TPanoLocationAssociation.h"
#include "foundation/strings/LStringBytes.h"
#include "horizon/TBodyHorizon.h"
#include "horizon/TPanoramaList.h"
#include "horizon/TPanoramasTable.h"
#include "platform/EventLoop.h"
#include "render/LWindow.h"
#include "ui/alerts/UModalDialogs.h"
#include "location/TLocationMessage.h"
#include "location/TPlanetLocation.h"
#include "location_dialog/TLocationBrowser.h"
#include "location_dialog/TLocationDialog.h"
#include "location_dialog/TLocationItem.h"
#include "location_dialog/TLocationItemComparator.h"
#include "location_dialog/TLocationMarkerHost.h"
#include "platform/LException.h"
#include "render/LCommander.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "ui/browser/TDataBrowserFrameAttachment.h"

namespace {

constexpr SInt16 kColumnTitleStrings = 10155, kColumnHelpStrings = 10205;
constexpr SInt16 kListStrings = 10172, kRemoveNoneItem = 12, kPanoramaTitleItem = 15, kDefaultPanoramaItem = 16;

// Filter fields and matches (values of 'fBy1', 'fBy2' and 'fiTy').
enum : SInt32 { kByName = 1, kByType = 2, kByProvince = 3, kByCountry = 4 };
enum : SInt32 { kBeginsWith = 1, kIs = 2, kContains = 3, kEndsWith = 4 };

// The texts and sizes of one column, in two sets: the earth members serve when the listed body is
// the Earth, the other members for the remaining bodies. One item number picks both the title and
// the help text, so the two string lists must stay parallel.
struct ColumnLayout {
  DataBrowserPropertyID id;
  SInt16 earthItem, otherItem;
  SInt16 minWidth, maxWidth, earthWidth, otherWidth;
};

constexpr ColumnLayout kMarkColumnLayout{TLocationItem::kMarkColumn, 66, 66, 20, 20, 20, 20};
constexpr ColumnLayout kCityColumnLayout{TLocationItem::kCityColumn, 7, 13, 100, 300, 140, 176};
constexpr ColumnLayout kProvinceColumnLayout{TLocationItem::kProvinceColumn, 12, 12, 100, 300, 100, 100};
constexpr ColumnLayout kCountryColumnLayout{TLocationItem::kCountryColumn, 8, 14, 100, 300, 112, 176};
constexpr ColumnLayout kTypeColumnLayout{TLocationItem::kTypeColumn, 14, 14, 40, 300, 60, 60};
constexpr ColumnLayout kLatitudeColumnLayout{TLocationItem::kLatitudeColumn, 9, 9, 50, 150, 80, 80};
constexpr ColumnLayout kLongitudeColumnLayout{TLocationItem::kLongitudeColumn, 10, 10, 50, 150, 80, 80};
constexpr ColumnLayout kPanoramaColumnLayout{TLocationItem::kPanoramaColumn, 69, 69, 100, 300, 200, 200};

// Chooses the Earth's or the other set of the layout. The city column, for example, takes item 7
// and width 140 on the Earth, and item 13 and width 176 elsewhere, with the limits 100 to 300 in
// both cases.
TColumnInfo* MakeColumn(const ColumnLayout& column, bool earth) {
  const SInt16 item = earth ? column.earthItem : column.otherItem;
  const bool mark = column.id == TLocationItem::kMarkColumn;
  return new TColumnInfo(column.id, LStr255(kColumnTitleStrings, item), LStr255(kColumnHelpStrings, item), column.minWidth,
                         column.maxWidth, earth ? column.earthWidth : column.otherWidth, true, mark ? 1 : 0, mark,
                         mark ? earth : true, true);
}

// Applied to both sides of a filter comparison, so that case does not matter. The cast to unsigned
// char is needed because toupper is undefined for negative values, which bytes above 127 would
// give where char is signed.
std::string Upper(const std::string& s) {
  std::string out = s;
  for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// The descriptor is a Pascal string: byte 0 holds the length and the characters follow. For
// "Paris", text[0] is 5 and the copy takes the 5 bytes from text + 1. A missing pane reads as
// empty text, which the name filter takes as no restriction.
std::string TextOf(LPane* pane) {
  if (pane == nullptr) return {};
  Str255 text;
  pane->GetDescriptor(text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void ShowPane(LPane* pane, bool on) {
  if (pane == nullptr) return;
  if (on)
    pane->Show();
  else
    pane->Hide();
}

void EnablePane(LPane* pane, bool on) {
  if (pane == nullptr) return;
  if (on)
    pane->Enable();
  else
    pane->Disable();
}

// Restores the listening state at the end of a scope.
class StListening {
 public:
  explicit StListening(LListener* listener) : fListener(listener), fWas(listener->IsListening()) {
    listener->StopListening();
  }
  ~StListening() {
    if (fWas) fListener->StartListening();
  }
  StListening(const StListening&) = delete;
  StListening& operator=(const StListening&) = delete;

 private:
  LListener* fListener;
  bool fWas;
};

// A pane of the expected class, null when missing; present with another class throws 'asrt'.
template <class T>
T* Required(LView* view, PaneIDT id) {
  // A pane that is absent is allowed, and the methods here test their control pointers for null. A
  // pane with the right identifier but another class means that the layout and the code disagree,
  // so that stops the creation.
  LPane* pane = view->FindPaneByID(id);
  if (pane == nullptr) return nullptr;
  auto* typed = dynamic_cast<T*>(pane);
  if (typed == nullptr) throw LException('asrt');
  return typed;
}

}  // namespace

// The qualified call sets only the mixin's association. This class's own SetLocation does more,
// building rows and registering as a listener, which has no place before the subpanes exist.
TLocationListView::TLocationListView(LStream* stream) : LView(stream) { TLocationAssociationMixin::SetLocation(nullptr); }

TLocationListView::~TLocationListView() {
  if (fListenedBody != nullptr) fListenedBody->RemoveListener(this);
  if (fLocation != nullptr) fLocation->RemoveListener(this);
}

LPane* TLocationListView::FindWindowPane(PaneIDT id) const {
  // The remove and panorama buttons lie outside this view, so the search starts from the outermost
  // view instead of from here. The const_cast is there because the pane search needs a non-const
  // view.
  LView* top = const_cast<TLocationListView*>(this);
  while (top->GetSuperView() != nullptr) top = top->GetSuperView();
  return top->FindPaneByID(id);
}

void TLocationListView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  if (auto* browser = dynamic_cast<TLocationBrowser*>(FindPaneByID(kBrowser))) {
    browser->fListView = this;
    browser->EnableFocusRing(true);
    browser->SetComparator(new TLocationItemComparator, true);
    // Only the nearest enclosing location dialog is added as a listener of the browser, which is
    // how a double click on a row reaches it. With no such dialog among the enclosing views, as in
    // another host, the loop adds nothing.
    for (LView* view = GetSuperView(); view != nullptr; view = view->GetSuperView())
      if (auto* dialog = dynamic_cast<TLocationDialog*>(view)) {
        browser->AddListener(dialog);
        break;
      }
    LCommander::SwitchTarget(browser);
    if (auto* frame = dynamic_cast<LView*>(FindPaneByID(kBrowserFrame)))
      frame->AddAttachment(new TDataBrowserFrameAttachment(frame, browser));
    fBrowser = browser;
  }
  for (PaneIDT id : {kRemoveButton, kPanoramaButton})
    if (auto* broadcaster = dynamic_cast<LBroadcaster*>(FindWindowPane(id))) broadcaster->AddListener(this);
  // With no row selected the two buttons have nothing to act on, so they start disabled and the
  // remove button shows its text for that state.
  if (fBrowser != nullptr && fBrowser->GetSelectedItem() == nullptr) {
    if (LPane* remove = FindWindowPane(kRemoveButton)) {
      remove->SetDescriptor(LStr255(kListStrings, kRemoveNoneItem));
      remove->Disable();
    }
    EnablePane(FindWindowPane(kPanoramaButton), false);
  }
  fShowAllButton = Required<LStdRadioButton>(this, kShowAll);
  fEarthFieldPopup = Required<LPopupButton>(this, kEarthField);
  fOtherFieldPopup = Required<LPopupButton>(this, kOtherField);
  fTypePopup = Required<LPopupButton>(this, kTypePopup);
  fCriterionField = Required<LEditText>(this, kCriterion);
  // Unlike the controls above, a match pop-up of another class is taken as missing and does not
  // throw; ShouldAddItem then falls back to "begins with".
  fMatchPopup = dynamic_cast<LPopupButton*>(FindPaneByID(kMatch));
  UReanimator::LinkListenerToControls(this, this, kLayoutID);
  // The filter starts off: every place is listed until the user asks for a filter, which
  // typing a name or choosing in its pop-ups does (they stay usable, not grey).
}

TStaticPlanet* TLocationListView::GetListedBody() const {
  if (auto* planet = dynamic_cast<TPlanetLocation*>(fLocation))
    if (TStaticPlanet* body = planet->GetStaticPlanet()) return body;
  return fMarkerHost != nullptr ? fMarkerHost->GetMarkerBody() : nullptr;
}

void TLocationListView::SetLocation(TLocation* location) {
  // The old location is released while fLocation still points to it, before the mixin takes the
  // new one. Without this the list would go on reacting to the moves of a location it no longer
  // follows.
  if (fLocation != nullptr && fLocation != location) fLocation->RemoveListener(this);
  TLocationAssociationMixin::SetLocation(location);
  if (auto* planet = dynamic_cast<TPlanetLocation*>(location))
    if (TStaticPlanet* body = planet->GetStaticPlanet()) {
      // Both arguments are false, so a new location lists every place, whatever the filter
      // controls say, and without the check box column.
      if (IsVisible()) {
        FillLocationTypesPopup(body);
        LoadCityRecords(body, false, false);
      } else {
        // Rows of a body listed before must not outlive its places meanwhile.
        if (auto* browser = dynamic_cast<TDataBrowser*>(FindPaneByID(kBrowser))) browser->RemoveAllRows();
        // With fRowsPending set, the call of Location2Views further down returns early, so nothing
        // is looked up in the emptied browser.
        fTypesPending = true;
        fRowsPending = true;
      }
      // The list listens to one body at a time, and fListenedBody records which. Setting a
      // location on the same body again leaves the registration alone.
      if (fListenedBody != body) {
        if (fListenedBody != nullptr) fListenedBody->RemoveListener(this);
        body->AddListener(this);
        fListenedBody = body;
      }
      ShowHideFilterControls(planet->GetPlanetID() == kEarthID);
    }
  if (location != nullptr) {
    location->AddListener(this);
    Location2Views();
  }
}

void TLocationListView::ShowSelf() {
  // The rows first, so that the browser shows with them.
  if (TStaticPlanet* body = GetListedBody(); body != nullptr && (fTypesPending || fRowsPending)) {
    if (fTypesPending) FillLocationTypesPopup(body);
    if (fRowsPending) {
      LoadCityRecords(body, false, false);
      Location2Views();
    }
  }
  // Cleared even when there was no body to list; the next SetLocation on a body while the list is
  // hidden sets them again.
  fTypesPending = fRowsPending = false;
  LView::ShowSelf();
}

void TLocationListView::ShowHideFilterControls(bool isEarth) {
  ShowPane(fEarthFieldPopup, isEarth);
  ShowPane(fOtherFieldPopup, !isEarth);
}

void TLocationListView::Location2Views() {
  // Listening stays off for the whole method, so that a filter or location message caused by
  // changing the selection is not taken for a new request.
  StListening quiet(this);
  if (fBrowser == nullptr || fRowsPending) return;
  // Deselecting comes before the tests below, so each early return from here on leaves no row
  // selected: a location away from a planet's surface, a list sorted by another column, or a place
  // that is not in the filtered rows.
  fBrowser->DeselectAllItems();
  auto* planet = dynamic_cast<TPlanetLocation*>(fLocation);
  // The comparator matches a key against the text of the current sort column. A city's name is
  // therefore a usable key only while the list is sorted by city.
  if (planet == nullptr || fBrowser->GetSortColumn() != TLocationItem::kCityColumn) return;
  LStr255 city, country;
  double distance = 0.0, direction = 0.0, height = 0.0;
  if (!planet->GetNearestCity(city, country, distance, direction, height, true)) return;
  // The lookup gets only the name, which several places can share, so the row found need not be
  // the nearest place itself. That is why the distance is worked out again from the row's own
  // position.
  auto* row = dynamic_cast<TLocationItem*>(fBrowser->FindByString(city));
  if (row == nullptr || row->GetCity() == nullptr) return;
  TStaticPlanet* body = planet->GetStaticPlanet();
  // Both points are directions on a unit sphere; the body's real radius turns the angle between
  // them into a distance. The arguments are longitude first, then latitude, and phi and theta of
  // the place follow the same order.
  const TCartesian here(TPolar(planet->GetLongitude(), planet->GetLatitude(), 1.0));
  const TCartesian there(TPolar(row->GetCity()->fPosition.phi, row->GetCity()->fPosition.theta, 1.0));
  const double km = TPlanetLocation::GetDistanceBetweenLatLongs(here, there, body != nullptr ? body->GetRealRadius() : 0.0);
  if (km <= kSelectWithinKm) {
    // The flag must be up during the selection, as a row selected by the user moves the location
    // to the place. Without it a location 4 km from a town would be pulled onto the town merely by
    // being followed.
    row->fSelectingByProgram = true;
    fBrowser->SelectItem(row);
    row->fSelectingByProgram = false;
  }
  // Reached for a distant row too: with the nearest place 25 km away the list scrolls to it but
  // leaves it unselected.
  fBrowser->RevealItem(row, 0, false);
}

// Rebuilds from nothing, since the Earth and the other bodies have different columns. Without the
// check box column the Earth gets seven columns and another body five, which lack province and
// type. The rows are no longer pending afterwards, even if no browser was found.
void TLocationListView::LoadCityRecords(TStaticPlanet* body, bool filter, bool markColumn) {
  fBrowser = dynamic_cast<TDataBrowser*>(FindPaneByID(kBrowser));
  fRowsPending = false;
  if (fBrowser == nullptr) return;
  const bool earth = body != nullptr && body->GetPlanetID() == kEarthID;
  {
    // The adjustments are put off until the end of this block, so that the browser is not laid out
    // again for each column and row.
    StDataBrowserDeferAdjustment defer(fBrowser);
    fBrowser->RemoveAllRows();
    fBrowser->RemoveAllColumns();
    fBrowser->SetDataBrowserScrollPosition(0, 0);
    if (markColumn) fBrowser->AddColumn(MakeColumn(kMarkColumnLayout, earth), true);
    fBrowser->AddColumn(MakeColumn(kCityColumnLayout, earth), true);
    if (earth) fBrowser->AddColumn(MakeColumn(kProvinceColumnLayout, earth), true);
    fBrowser->AddColumn(MakeColumn(kCountryColumnLayout, earth), true);
    if (earth) fBrowser->AddColumn(MakeColumn(kTypeColumnLayout, earth), true);
    for (const ColumnLayout* column : {&kLatitudeColumnLayout, &kLongitudeColumnLayout, &kPanoramaColumnLayout})
      fBrowser->AddColumn(MakeColumn(*column, earth), true);
    // Has to be set before the rows are added: AddEntriesForPlanet sorts them in advance only when
    // the city column is the sort column.
    fBrowser->SetSortColumn(TLocationItem::kCityColumn);
    if (body != nullptr) AddEntriesForPlanet(body, filter);
  }
}

void TLocationListView::AddEntriesForPlanet(TStaticPlanet* body, bool filter) {
  if (body == nullptr || fBrowser == nullptr) return;
  TCityList* list = body->GetCityList();
  if (list == nullptr) return;
  list->LoadIfNeeded();
  const bool earth = body->GetPlanetID() == kEarthID;
  // The unique pointers hold the rows until insertion, so an exception while building or sorting
  // leaks none. The release() below ends that hold, after which nothing here frees the row.
  std::vector<std::unique_ptr<TLocationItem>> rows;
  for (TCityItem* city : list->GetCities())
    if (!filter || ShouldAddItem(city, earth)) rows.push_back(std::make_unique<TLocationItem>(this, city));
  // The rows go in already in the browser's order by name, so that its own sort (a Shell
  // sort) only confirms it: rows in the file's order took it millions of comparisons on the
  // Earth's 41,000 places, each following pointers into the heap. The name order is a total
  // order (the rows' identities last), so the browser ends with the same rows in the same
  // order either way.
  const auto* comparator = dynamic_cast<const TLocationItemComparator*>(fBrowser->GetComparator());
  if (comparator != nullptr && fBrowser->GetSortColumn() == TLocationItem::kCityColumn) {
    std::sort(rows.begin(), rows.end(), [comparator](const auto& a, const auto& b) {
      return comparator->CompareRows(a.get(), b.get()) < 0;
    });
    // CompareRows gives the forward order and leaves out the browser's direction, so a reversed
    // browser needs the sorted rows turned round to find them already in its order.
    if (fBrowser->GetSortDirection()) std::reverse(rows.begin(), rows.end());
  }
  for (auto& row : rows) fBrowser->InsertItem(row.release(), nullptr);
}

// Tests one field of the place against the criterion, ignoring case. For the name "New York" and
// the criterion "york", "contains" and "ends with" accept the place, while "begins with" and "is"
// refuse it. The controls are read afresh for each place, so they must not change during a load.
bool TLocationListView::ShouldAddItem(const TCityItem* city, bool isEarth) const {
  if (city == nullptr) return false;
  LPopupButton* fieldPopup = isEarth ? fEarthFieldPopup : fOtherFieldPopup;
  SInt32 field = fieldPopup != nullptr ? fieldPopup->GetValue() : kByName;
  // Elsewhere than on the Earth the choice is just name or type, so a value above 2 counts as
  // type. ListenToMessage uses the same rule when it decides which filter controls to show.
  if (!isEarth && field > kByType) field = kByType;
  std::string criterion = TextOf(fCriterionField);
  // An empty text lists everything, but not when filtering by type: there the criterion comes from
  // the pop-up, and the text field is hidden and may hold anything.
  if (criterion.empty() && field != kByType) return true;
  SInt32 mode = fMatchPopup != nullptr ? fMatchPopup->GetValue() : kBeginsWith;
  std::string text;
  switch (field) {
    case kByName:
      text = city->fName;
      break;
    case kByProvince:
      text = city->fProvince;
      break;
    case kByCountry:
      text = city->fCountry;
      break;
    case kByType: {
      // The type is chosen from the popup and must match exactly.
      text = city->fType;
      criterion.clear();
      // With nothing chosen in the pop-up the criterion stays empty, and as the match is exact,
      // only places with an empty type pass.
      if (fTypePopup != nullptr && fTypePopup->GetValue() > 0) {
        Str255 item;
        fTypePopup->GetMenuItemText(SInt16(fTypePopup->GetValue()), item);
        criterion.assign(reinterpret_cast<const char*>(item + 1), item[0]);
      }
      mode = kIs;
      break;
    }
    default:
      break;
  }
  text = Upper(text);
  criterion = Upper(criterion);
  switch (mode) {
    case kBeginsWith:
      return text.compare(0, criterion.size(), criterion) == 0 && text.size() >= criterion.size();
    case kIs:
      return text == criterion;
    case kContains:
      return text.find(criterion) != std::string::npos;
    case kEndsWith:
      // The size test must come first. The sizes are unsigned, so for a text shorter than the
      // criterion the subtraction would wrap to a huge position and compare would throw.
      return text.size() >= criterion.size() && text.compare(text.size() - criterion.size(), criterion.size(), criterion) == 0;
    default:
      return false;
  }
}

void TLocationListView::FillLocationTypesPopup(TStaticPlanet* body) {
  fTypesPending = false;
  // Emptying and refilling the pop-up can change its value and send a filter message. While this
  // flag is set ListenToMessage drops such messages, which would otherwise rebuild the rows in the
  // middle of the filling.
  fFillingTypes = true;
  if (fTypePopup != nullptr) fTypePopup->DeleteAllMenuItems();
  fTypes.clear();
  if (body == nullptr) return;  // the popup stays empty and the filter messages ignored
  if (TCityList* list = body->GetCityList()) {
    list->LoadIfNeeded();
    // The set keeps each type once and in byte order, so capitals come before small letters:
    // "Town" stands ahead of "city". An empty type is kept as an entry too.
    for (const TCityItem* city : list->GetCities()) fTypes.insert(city->fType);
  }
  if (fTypePopup != nullptr)
    for (const std::string& type : fTypes) fTypePopup->AppendMenu(LStr255(type.c_str()));
  fFillingTypes = false;
}

void TLocationListView::RemovePlace(TCityItem* place) {
  if (fBrowser == nullptr || place == nullptr) return;
  DataBrowserItemArray& rows = fBrowser->GetItems();
  TLocationItem* found = nullptr;
  ArrayIndexT index = 0;
  // The browser's array counts from 1 and its last index is the count itself.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(rows.GetCount()); ++i) {
    TDataBrowserItem* row = nullptr;
    rows.FetchItemAt(i, row);
    if (auto* item = dynamic_cast<TLocationItem*>(row); item != nullptr && item->GetCity() == place) {
      found = item;
      index = i;
      break;
    }
  }
  if (found == nullptr) return;
  // The neighbour is chosen before the removal, while the index still fits the array. Of three
  // rows, removing the selected second selects the third, and removing the selected third selects
  // the second. With a single row, next stays null.
  if (fBrowser->GetSelectedItem() == found) {
    // The next row takes the selection, or the previous one when it was the last.
    TDataBrowserItem* next = nullptr;
    if (index < ArrayIndexT(rows.GetCount()))
      rows.FetchItemAt(index + 1, next);
    else if (index > 1)
      rows.FetchItemAt(index - 1, next);
    fBrowser->SelectItem(next);
  }
  fBrowser->RemoveItem(found);
}

void TLocationListView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  const SInt32 code = message->GetMessage();
  switch (code) {
    case msg_LocationMoved:
    case msg_LocationLatLongChanged:
    case msg_LocationPlanetChanged:
      if (IsListening()) Location2Views();
      return;
    case msg_CityAdded:
    case msg_CityRemoving: {
      const auto* city = dynamic_cast<const TCityMessage*>(message);
      auto* planet = dynamic_cast<TPlanetLocation*>(fLocation);
      TStaticPlanet* body = planet != nullptr ? planet->GetStaticPlanet() : GetListedBody();
      // A place added to or removed from another body does not concern these rows.
      if (city == nullptr || city->fCity == nullptr || body == nullptr || city->fPlanet != body) return;
      // Rows still to be built will come from the list as it then is.
      if (!fRowsPending) {
        if (code == msg_CityAdded) {
          // Listed at once, filter or not.
          if (fBrowser != nullptr) fBrowser->InsertItem(new TLocationItem(this, city->fCity), nullptr);
        } else {
          RemovePlace(city->fCity);
        }
      }
      // A new place may bring a new type and a removed one may have been the last of its type, so
      // the pop-up is rebuilt from the body's whole list. If it is still pending, ShowSelf will do
      // that.
      if (!fTypesPending) FillLocationTypesPopup(body);
      return;
    }
    case kRemoveButton:
      if (fBrowser != nullptr) fBrowser->DeleteKeyHit();
      return;
    case kPanoramaButton:
      try {
        ChoosePanorama();
      } catch (const LException& error) {
        // A chooser that cannot be made leaves the place as it was.
        std::fprintf(stderr, "The panorama chooser could not be shown: %s\n", error.what());
      }
      return;
    case kCriterion:
    case kShowWhere:
    case kTypePopup:
    case kShowAll:
    case kEarthField:
    case kOtherField:
    case kMatch: {
      if (fFillingTypes || !IsListening()) return;
      // 'ShAl' and 'ShWh' are a pair: one is on.
      if ((code == kShowAll || code == kShowWhere) && message->GetValue() == 1)
        if (auto* partner = dynamic_cast<LControl*>(FindPaneByID(code == kShowAll ? kShowWhere : kShowAll))) {
          // Switching the partner off would send a message of its own back here; with listening
          // off, the one click leads to one rebuild.
          StListening quiet(this);
          partner->SetValue(0);
        }
      if (code == kEarthField || code == kOtherField) {
        auto* from = dynamic_cast<LPopupButton*>(code == kEarthField ? fEarthFieldPopup : fOtherFieldPopup);
        // The type filter uses a pop-up of known types in place of the typed text and the match,
        // so the two sets of controls take turns. Value 4 on the Earth, country, shows the text
        // and the match and hides the types.
        const bool byType = from != nullptr && (code == kEarthField ? from->GetValue() == kByType : from->GetValue() >= kByType);
        ShowPane(fMatchPopup, !byType);
        ShowPane(fCriterionField, !byType);
        ShowPane(fTypePopup, byType);
      }
      const bool showAll = fShowAllButton != nullptr && fShowAllButton->GetValue() == 1;
      if (showAll && code != kShowAll && code != kShowWhere) {
        // A name typed or a choice made in the filter asks for the filter: "Where" comes on,
        // and its message filters the list.
        if (auto* where = dynamic_cast<LControl*>(FindPaneByID(kShowWhere))) {
          where->SetValue(1);
          return;
        }
      }
      bool filter = false;
      if (code == kShowAll) {
        // The button that goes off reports 0 and is ignored; the one that comes on does the work.
        if (message->GetValue() != 1) return;
      } else if (code == kShowWhere) {
        if (message->GetValue() != 1) return;
        filter = true;
      } else {
        // Reached with "show all" still on only when there is no "show where" control to switch
        // to; the full list then stays.
        if (showAll) return;
        filter = true;
      }
      if (TStaticPlanet* body = GetListedBody()) {
        // A marker host is what calls for the check box column, so it has to be passed again at
        // each rebuild or the column would vanish once the filter is used.
        LoadCityRecords(body, filter, fMarkerHost != nullptr);
        Location2Views();
      }
      return;
    }
    default:
      return;
  }
}

void TLocationListView::ChoosePanorama() {
  StDialogHandler handler(kPanoramaChooserID, LCommander::sTopCommander);
  LWindow* dialog = handler.GetDialog();
  if (dialog == nullptr) throw LException('nilP');
  auto* planet = dynamic_cast<TPlanetLocation*>(fLocation);
  TStaticPlanet* body = planet != nullptr ? planet->GetStaticPlanet() : nullptr;
  auto* table = dynamic_cast<TPanoramasTable*>(dialog->FindPaneByID(kPanoramaTable));
  if (table == nullptr) throw LException('nilP');
  // The table is loaded before SelectPanorama is called further down, which needs the entries to
  // be there.
  table->LoadTable(TPanoramaList::kHorizonPanoramas);
  table->Refresh();
  dialog->Show();

  // The selected place (the button is disabled without one).
  auto* row = fBrowser != nullptr ? dynamic_cast<TLocationItem*>(fBrowser->GetSelectedItem()) : nullptr;
  TCityItem* place = row != nullptr ? row->GetCity() : nullptr;
  const std::string name = place != nullptr ? place->fName : std::string();
  const std::string country = place != nullptr ? place->fCountry : std::string();
  LStr255 title(kListStrings, kPanoramaTitleItem);
  title.ReplaceArg(1, name.c_str());
  title.ReplaceArg(2, country.c_str());
  dialog->SetDescriptor(title);

  // The place's panorama so far, chosen in the table.
  const LStr255 key((name + ": " + country).c_str());
  TPanoLocationAssociation* associations = TBodyHorizon::sAssociations != nullptr ? TBodyHorizon::sAssociations() : nullptr;
  const LStr255 bodyName = body != nullptr ? body->GetEnglishName() : LStr255();
  TPanoLocationAssociation::TPanoramaItem* item = nullptr;
  if (associations != nullptr && associations->DoesLocationHaveAssociatedPano(bodyName, key, item) && item != nullptr)
    table->SelectPanorama(item->fPanoramaName);
  // An association needs a body, so without one the method ends before the user is asked anything.
  if (body == nullptr) return;

  dialog->Select();
  UModalDialogs::NotifyShown(dialog);
  MessageT hit = msg_Nothing;
  // A quit asked for meanwhile answers as Cancel, so that the program can end.
  while (hit != msg_OK && hit != msg_Cancel && hit != msg_UseDefaultPanorama && !IsQuitRequested())
    hit = handler.DoDialog();
  if (hit != msg_OK && hit != msg_UseDefaultPanorama) return;
  LStr255 panorama;
  // The default button skips this line and leaves the name empty.
  if (hit == msg_OK) table->GetSelectedPanoramaName(panorama);
  // An empty panorama removes the place's association.
  if (associations != nullptr) {
    associations->AddPanoLocationAssociation(bodyName, key, panorama);
    associations->WritePanoLocationAssociations();
  }
  // Only after the association has been stored is an empty name replaced by the text for the
  // default panorama. Done earlier, that display text would be saved as if it were a panorama's
  // name.
  if (panorama.Length() == 0) panorama = LStr255(kListStrings, kDefaultPanoramaItem);
  if (place != nullptr) place->fPanorama = ToStdString(panorama);
  if (fBrowser != nullptr) fBrowser->Refresh();
}
