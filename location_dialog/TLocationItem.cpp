/*
 * Presents one city record as a row of a place list and turns a user's selection of that row into
 * a new place for the list's location. Plain text columns are read through GetColumnBytes, while
 * latitude and longitude are formatted when GetItemDescriptor asks for them. Selection also sets
 * the state of the window's remove and panorama buttons. The mark column holds no state here: its
 * checkbox is read from and written to the list's marker host, and works only while that host has
 * a body.
 */
#include "location_dialog/TLocationItem.h"

#include <algorithm>
#include <cmath>

#include "bodies/TCityItem.h"
#include "foundation/strings/UStrings.h"
#include "location/TPlanetLocation.h"
#include "location_dialog/TLocationBrowser.h"
#include "location_dialog/TLocationListView.h"
#include "location_dialog/TLocationMarkerHost.h"
#include "foundation/system/TMessage.h"
#include "render/LPane.h"
#include "ui/browser/TDataBrowser.h"
#include "ui/browser/UDataBrowserCheckbox.h"

namespace {

constexpr SInt16 kListStrings = 10172;
constexpr SInt16 kRemoveNoneItem = 12;   // "Remove"
constexpr SInt16 kRemovePlaceItem = 13;  // "Remove @1"

// The first "@1" of the text replaced.
LStr255 WithName(LStr255 text, const std::string& name) {
  std::string s(reinterpret_cast<const char*>(text.ConstTextPtr()), std::size_t(text.Length()));
  if (const std::size_t at = s.find("@1"); at != std::string::npos) s.replace(at, 2, name);
  // A Pascal string keeps its length in one byte. "Remove @1" leaves 7 bytes beside the name, so a
  // name over 248 bytes loses its end.
  if (s.size() > 255) s.resize(255);
  return LStr255(s.c_str());
}

// Accepts null so that a pane lookup can be passed straight in.
void EnablePane(LPane* pane, bool on) {
  if (pane == nullptr) return;
  if (on)
    pane->Enable();
  else
    pane->Disable();
}

}  // namespace

// Either pointer may be null: without a city the texts are empty and selecting the row leaves
// buttons and location alone.
TLocationItem::TLocationItem(TLocationListView* listView, TCityItem* city)
    : TDataBrowserItem(true), fListView(listView), fCity(city) {}

TLocationItem::~TLocationItem() = default;

LStr255 TLocationItem::GetColumnText(DataBrowserPropertyID column) const {
  const std::string_view bytes = GetColumnBytes(column);
  // The cast loses nothing, because GetColumnBytes returns at most 255 bytes.
  return LStr255(bytes.data(), UInt8(bytes.size()));
}

// The result points into the city's own string, so it is valid only while the city lives and that
// string is unchanged.
std::string_view TLocationItem::GetColumnBytes(DataBrowserPropertyID column) const {
  if (fCity == nullptr) return {};
  const std::string* text = nullptr;
  switch (column) {
    case kCityColumn: text = &fCity->fName; break;
    case kCountryColumn: text = &fCity->fCountry; break;
    case kProvinceColumn: text = &fCity->fProvince; break;
    case kTypeColumn: text = &fCity->fType; break;
    case kPanoramaColumn: text = &fCity->fPanorama; break;
    default: return {};
  }
  // As a Pascal string holds the text: up to a zero byte, at most 255 bytes.
  const std::string_view bytes(*text);
  // Without a zero byte, find gives npos and the limit becomes 255; substr then stops at the real
  // end, so a 4-byte name yields 4 bytes.
  return bytes.substr(0, std::min(bytes.find('\0'), std::size_t(255)));
}

OSStatus TLocationItem::GetItemDescriptor(DataBrowserPropertyID column, LStr255& text, SInt16&, SInt16&, FRect&,
                                          SInt16&) {
  // Cleared first, so a row without a city counts as supplied with empty text.
  text = LStr255();
  if (fCity == nullptr) return kSupplied;
  switch (column) {
    case kCityColumn:
    case kCountryColumn:
    case kProvinceColumn:
    case kTypeColumn:
    case kPanoramaColumn:
      text = GetColumnText(column);
      return kSupplied;
    case kLatitudeColumn:
      UStrings::Latitude2String(fCity->fPosition.theta, text, 0, 0);
      return kSupplied;
    case kLongitudeColumn:
      // The texts count longitude westwards; the places keep it eastwards.
      UStrings::Longitude2String(-fCity->fPosition.phi, text, 0, 0);
      return kSupplied;
    default:
      return kNotSupported;
  }
}

void TLocationItem::DrawItem(DataBrowserPropertyID column, bool selected, const FRect& rect) {
  if (column != kMarkColumn) {
    TDataBrowserItem::DrawItem(column, selected, rect);
    return;
  }
  // Active (1) while the browser is, else unavailable and inactive (8).
  const TDataBrowser* browser = GetDataBrowser();
  const bool live = browser != nullptr && browser->IsActive() && browser->IsEnabled();
  UDataBrowserCheckbox::DrawCentredCheckbox(rect, GetCheckboxValue(kMarkColumn), live ? 1 : 8);
}

void TLocationItem::HandleNotification(SInt32 notification) {
  switch (notification) {
    case kNotifySelected: {
      if (fListView != nullptr && fCity != nullptr) {
        if (auto* remove = dynamic_cast<LPane*>(fListView->FindWindowPane(TLocationListView::kRemoveButton))) {
          remove->SetDescriptor(WithName(LStr255(kListStrings, kRemovePlaceItem), fCity->fName));
          remove->Enable();
        }
        EnablePane(fListView->FindWindowPane(TLocationListView::kPanoramaButton), true);
        auto* location = dynamic_cast<TPlanetLocation*>(fListView->GetLocation());
        // A selection made by the program updates the buttons but must not move the location.
        if (!fSelectingByProgram && location != nullptr) {
          // The list stops listening so that it does not react to its own edits; it resumes only
          // if it was listening before.
          const bool was = fListView->IsListening();
          fListView->StopListening();
          location->SetLongitude(fCity->fPosition.phi, false, true, true);
          location->SetLatitude(fCity->fPosition.theta, true, true);
          location->SetElevation(kPlaceElevationMetres, false);
          // Fractions of a second are dropped towards zero: -12600.5 becomes -12600. A location
          // without local time keeps its zone setting.
          if (location->HasLocalTime(nullptr)) location->SetTimeZoneSeconds(long(std::trunc(fCity->fTimeZone)));
          if (was) fListView->StartListening();
        }
      }
      break;
    }
    // Deselecting resets the buttons but leaves the location at the last chosen place.
    case kNotifyDeselected:
      if (fListView != nullptr) {
        if (LPane* remove = fListView->FindWindowPane(TLocationListView::kRemoveButton)) {
          remove->SetDescriptor(LStr255(kListStrings, kRemoveNoneItem));
          remove->Disable();
        }
        EnablePane(fListView->FindWindowPane(TLocationListView::kPanoramaButton), false);
      }
      break;
    default:
      break;
  }
  // The base last: a removed row deletes itself there.
  const bool opened = notification == kNotifyDoubleClicked;
  // Fetched before the base call, since the row may be gone afterwards; from there on only local
  // variables are used.
  auto* browser = dynamic_cast<TLocationBrowser*>(GetDataBrowser());
  TDataBrowserItem::HandleNotification(notification);
  if (opened && browser != nullptr) {
    TMessage message(TLocationBrowser::msg_RowOpened, 0);
    browser->BroadcastMessage(message);
  }
}

bool TLocationItem::GetCheckboxValue(DataBrowserPropertyID column) const {
  if (column != kMarkColumn) return TDataBrowserItem::GetCheckboxValue(column);
  TLocationMarkerHost* host = fListView != nullptr ? fListView->GetMarkerHost() : nullptr;
  // Without a host or a body the box shows unchecked.
  return host != nullptr && host->GetMarkerBody() != nullptr && host->IsMarker(fCity);
}

void TLocationItem::SetCheckboxValue(DataBrowserPropertyID column, bool value) {
  if (column != kMarkColumn) {
    TDataBrowserItem::SetCheckboxValue(column, value);
    return;
  }
  TLocationMarkerHost* host = fListView != nullptr ? fListView->GetMarkerHost() : nullptr;
  // Under the same conditions, or without a city, the new value is silently dropped.
  if (host != nullptr && host->GetMarkerBody() != nullptr && fCity != nullptr) host->SetMarker(fCity, value);
}
