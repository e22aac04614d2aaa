/*
 * Looks up a typed postal code in a file of fixed-length records and moves the location to the
 * position found, which can then be added as a city. Filling the countries popup gathers the files
 * and opens the first; choosing a country opens its file and adapts the code field. Each change of
 * the field reaches CodeChanged through ListenToMessage, and a code of full length starts a binary
 * search over the open stream. The Add button opens a second window, whose confirm and cancel
 * messages also arrive in ListenToMessage. The files, the menu items and fCountries share one
 * order, with menu item i standing for index i - 1.
 */
#include "location_dialog/TPostalCodeView.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "bodies/PlanetFolders.h"
#include "bodies/TCityList.h"
#include "bodies/TCityMessage.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/FileManager.h"
#include "foundation/files/LFileStream.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TMessage.h"
#include "framework/LEditText.h"
#include "framework/LPopupButton.h"
#include "framework/LPushButton.h"
#include "framework/LStaticText.h"
#include "framework/UKeyFilters.h"
#include "framework/UReanimator.h"
#include "location/TLocationMessage.h"
#include "location/TPlanetLocation.h"
#include "platform/LException.h"
#include "render/LCommander.h"
#include "render/LWindow.h"

namespace {

constexpr SInt16 kPostalFolderStrings = 10290, kPostalFolderItem = 1;
constexpr SInt16 kListStrings = 10172, kNoPlaceItem = 14;
constexpr SInt16 kFieldStrings = 10001, kNoFilesItem = 24;
constexpr SInt16 kCityTypeStrings = 10006, kDefaultTypeItem = 27;
constexpr OSType kTextFileType = 'TEXT';
const char* const kNoPosition = "...";

std::string Bytes(const LStr255& text) {
  // The length is passed along because the text is counted, not ended by a zero byte.
  return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), std::size_t(text.Length()));
}

std::string Upper(std::string s) {
  // The cast matters for accented letters: toupper is undefined for a negative char.
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Unsigned bytes; on a common beginning the shorter first.
int CompareCodes(const std::string& a, const std::string& b) {
  // When one code begins the other, memcmp over the shared length gives 0 and the sizes decide: AB
  // against ABC yields -1.
  const std::size_t n = std::min(a.size(), b.size());
  if (const int c = std::memcmp(a.data(), b.data(), n); c != 0) return c;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// The next space-delimited field from `at`; `at` moves past its delimiter. False at the end.
bool NextField(const std::string& text, std::size_t& at, std::string& field) {
  // A position one past the size marks the end. In "AB 12" the calls return AB with at = 3, then
  // 12 with at = 6, and 6 > 5 stops the next. Two spaces in a row give an empty field between
  // them.
  if (at > text.size()) return false;
  const std::size_t end = text.find(' ', at);
  field = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
  at = end == std::string::npos ? text.size() + 1 : end + 1;
  return true;
}

std::string TextOf(LPane* pane) {
  if (pane == nullptr) return {};
  Str255 text;
  pane->GetDescriptor(text);
  // Byte 0 of a Str255 holds the length and the characters start at byte 1.
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

template <class T>
T* Required(LView* view, PaneIDT id) {
  // A pane of the wrong class fails the cast and throws just like a missing one, so
  // FinishCreateSelf never stores a null pointer from here.
  auto* pane = dynamic_cast<T*>(view->FindPaneByID(id));
  if (pane == nullptr) throw LException('nilP');
  return pane;
}

}  // namespace

TPostalCodeView::TPostalCodeView(LStream* stream) : LView(stream) {}

TPostalCodeView::~TPostalCodeView() {
  if (fLocation != nullptr) fLocation->RemoveListener(this);
}

// Derives the kind of code and its length from the file's name, ignoring case. A name that matches
// neither country still gets a length of 6, as Canada does, and like Canada allows letters in the
// code field.
std::pair<TPostalCodeView::eCountries, SInt16> TPostalCodeView::Classify(const LStr255& fileName) {
  const std::string name = Upper(Bytes(fileName));
  if (name.find("CANADA") != std::string::npos) return {kCanada, 6};
  if (name.find("UNITED STATES") != std::string::npos || name.find("UNITEDSTATES") != std::string::npos ||
      name.find("USA") != std::string::npos)
    return {kUnitedStates, 5};
  return {kOtherCountry, 6};
}

void TPostalCodeView::ParseRecord(const unsigned char* bytes, SInt16 codeLength, LStr255& code, double& latitude,
                                  double& eastLongitude) {
  code = LStr255();
  latitude = eastLongitude = 0.0;
  // The caller must supply at least kRecordText readable bytes; the fields in them are the code,
  // the latitude and the longitude, in that order.
  const std::string text(reinterpret_cast<const char*>(bytes), std::size_t(kRecordText));
  std::size_t at = 0;
  std::string field;
  if (!NextField(text, at, field)) return;
  // The code is the field's last characters (the United States' five of six).
  if (codeLength > 0 && field.size() > std::size_t(codeLength)) field = field.substr(field.size() - std::size_t(codeLength));
  // With a codeLength of 5, a field of 012345 has been cut to 12345 here; a field that is already
  // short enough stays whole.
  code = LStr255(field.c_str());
  unsigned char ok = 0;
  if (NextField(text, at, field) && !field.empty()) {
    const double value = UStrings::String2Latitude(LStr255(field.c_str()), ok);
    // Text that cannot be read as an angle counts as 0, and the code is still returned.
    latitude = ok ? value : 0.0;
  }
  if (NextField(text, at, field) && !field.empty()) {
    // The records count longitude westwards: a plain number is west (the longitude reader
    // takes a plain number as east), a hemisphere letter says which.
    const bool plain = std::isdigit(static_cast<unsigned char>(field.back())) || field.back() == '.';
    const double value = plain ? UStrings::String2Angle(LStr255(field.c_str()), ok, true)
                               : UStrings::String2Longitude(LStr255(field.c_str()), ok);
    // Both readers give a value counted westwards, so one change of sign makes it east: a plain
    // 75.5 in the record becomes -75.5.
    eastLongitude = ok ? -value : 0.0;
  }
}

void TPostalCodeView::FinishCreateSelf() {
  LView::FinishCreateSelf();
  UReanimator::LinkListenerToControls(this, this, kLinksID);
  fCountryPopup = Required<LPopupButton>(this, kCountryPopup);
  fPostalCodeField = Required<LEditText>(this, kCodeField);
  fLocationNameText = Required<LStaticText>(this, kPlaceText);
  fLatLongText = Required<LStaticText>(this, kPositionText);
  fAddLocationButton = Required<LPushButton>(this, kAddButton);
  // The links made above may already have registered this view with some controls, hence the test
  // before adding it again.
  for (LBroadcaster* b : std::initializer_list<LBroadcaster*>{fCountryPopup, fPostalCodeField, fAddLocationButton})
    if (!b->HasListener(this)) b->AddListener(this);
  fLocationNameText->SetDescriptor(LStr255(kListStrings, kNoPlaceItem));
  fLatLongText->SetDescriptor(LStr255(kNoPosition));
  fAddLocationButton->Disable();
  // Filling comes last because it sets up the popup and the field looked up above.
  FillCountriesPopup();
}

bool TPostalCodeView::FillCountriesPopup() {
  LFile folder;
  GetProgramFolder(kDataFolder, LStr255(kCityFileStrings, kCityFolderItem), folder, false);
  // When the program folder was not found, the empty path is passed on as it is, and the overload
  // then shows the state without files.
  if (!folder.IsPathEmpty()) folder.AppendRelativePath(Bytes(LStr255(kPostalFolderStrings, kPostalFolderItem)));
  return FillCountriesPopup(folder);
}

bool TPostalCodeView::FillCountriesPopup(const LFile& folder) {
  // All three lists are emptied together, so that a second call cannot leave an index pointing at
  // another country's file.
  fPostalCodeFiles.clear();
  fCountries.clear();
  if (fCountryPopup != nullptr) fCountryPopup->DeleteAllMenuItems();
  std::vector<LFile> children;
  if (!folder.IsPathEmpty() && folder.RepresentsFolder()) folder.GetChildren(children);
  for (const LFile& file : children) {
    if (file.RepresentsFolder() || file.GetFileType() != kTextFileType) continue;
    LStr255 name;
    // A file without a usable name is dropped before anything is appended, which keeps the files,
    // menu items and countries aligned.
    if (!file.GetPrettyFileName(name)) continue;
    fPostalCodeFiles.push_back(file);
    if (fCountryPopup != nullptr) fCountryPopup->AppendMenu(name);
    fCountries.push_back(Classify(name));
  }
  // The first file is opened to match the field settings below and ChosenCodeLength, which also
  // fall back on the first country while no valid item is chosen.
  OpenPostalCodesFile(0);
  if (fCountryPopup != nullptr) fCountryPopup->SetValue(0);
  if (fCountryPopup != nullptr && fPostalCodeField != nullptr) {
    if (fCountries.empty()) {
      // Without files there is nothing to choose or type.
      fCountryPopup->Disable();
      // The limit is raised first, since the notice put into the field can be longer than a postal
      // code.
      fPostalCodeField->SetMaxChars(255);
      fPostalCodeField->SetDescriptor(LStr255(kFieldStrings, kNoFilesItem));
      fPostalCodeField->Disable();
    } else {
      fCountryPopup->Enable();
      fPostalCodeField->Enable();
      fPostalCodeField->SetDescriptor(LStr255());
      const bool digits = fCountries.front().first == kUnitedStates;
      fPostalCodeField->SetKeyFilter(digits ? &UKeyFilters::IntegerField_TE : &UKeyFilters::AlphaNumericField_TE);
      fPostalCodeField->SetMaxChars(fCountries.front().second);
    }
  }
  return !fPostalCodeFiles.empty();
}

bool TPostalCodeView::OpenPostalCodesFile(SInt32 index) {
  // The old stream is closed before any test, so a failure leaves no stream and searches find
  // nothing, rather than reading the previous country's codes.
  fPostalCodeStream.reset();
  if (index < 0 || std::size_t(index) >= fPostalCodeFiles.size()) return false;
  const LFile& file = fPostalCodeFiles[std::size_t(index)];
  if (!file.FileOrFolderExists() || file.RepresentsFolder()) return false;
  try {
    auto stream = std::make_unique<LFileStream>(file);
    if (stream->OpenDataFork(fsRdPerm) == -1) return false;
    // The member takes the stream only after it has opened; one that fails to open is destroyed
    // with the local pointer.
    fPostalCodeStream = std::move(stream);
  } catch (const LException&) {
    fPostalCodeStream.reset();
  }
  return fPostalCodeStream != nullptr;
}

SInt32 TPostalCodeView::CountRecords() const {
  // The division drops an incomplete record at the end: a length of two and a half records counts
  // as 2.
  return fPostalCodeStream != nullptr ? fPostalCodeStream->GetLength() / kRecordLength : 0;
}

SInt16 TPostalCodeView::ChosenCodeLength() const {
  const SInt32 i = fCountryPopup != nullptr ? fCountryPopup->GetValue() : 1;
  // A popup value outside 1 to n means the first country, or fOtherCodeLength when no files were
  // found.
  if (i < 1 || std::size_t(i) > fCountries.size()) return fCountries.empty() ? fOtherCodeLength : fCountries.front().second;
  return fCountries[std::size_t(i - 1)].second;
}

// Reads record n, counted from 0. The outputs are cleared beforehand, so a false return leaves an
// empty code and zero angles.
bool TPostalCodeView::GetRecord(SInt32 n, LStr255& code, double& latitude, double& longitude) {
  code = LStr255();
  latitude = longitude = 0.0;
  if (fPostalCodeStream == nullptr || n < 0 || n >= CountRecords()) return false;
  unsigned char bytes[kRecordLength];
  SInt32 count = kRecordLength;
  fPostalCodeStream->SetMarker(n * kRecordLength, streamFrom_Start);
  // A short read is refused as well, since the rest of the buffer would hold undefined bytes.
  if (fPostalCodeStream->GetBytes(bytes, count) != noErr || count != kRecordLength) return false;
  ParseRecord(bytes, ChosenCodeLength(), code, latitude, longitude);
  return true;
}

// The records must be in ascending byte order of their codes as ParseRecord returns them, because
// half of the remaining range is discarded at each step. The wanted code has to be in the same
// case as the file's. When nothing matches, position is left untouched.
bool TPostalCodeView::SearchPostalCode(const LStr255& code, TPolar& position) {
  if (fPostalCodeStream == nullptr) return false;
  const std::string wanted = Bytes(code);
  // An empty file gives hi = -1 and the loop is not entered. With five records the first probe is
  // 2; a greater code then sets lo to 3 and the next probe is 3.
  SInt32 lo = 0, hi = CountRecords() - 1;
  while (lo <= hi) {
    const SInt32 mid = lo + (hi - lo) / 2;
    LStr255 found;
    double latitude = 0.0, longitude = 0.0;
    // A record that cannot be read ends the search: the bounds would not move.
    if (!GetRecord(mid, found, latitude, longitude)) return false;
    const int c = CompareCodes(wanted, Bytes(found));
    if (c == 0) {
      position = TPolar(longitude, latitude, 1.0);
      return true;
    }
    if (c > 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return false;
}

void TPostalCodeView::SetLocation(TLocation* location) {
  // The old location is released while fLocation still points to it; the base class replaces the
  // pointer next.
  if (fLocation != nullptr && fLocation != location) fLocation->RemoveListener(this);
  TViewWithLocation::SetLocation(location);
}

void TPostalCodeView::ShowSelf() {
  LView::ShowSelf();
  // Without files the field is disabled, and then it does not take the keyboard.
  if (fPostalCodeField != nullptr && fPostalCodeField->IsEnabled()) LCommander::SwitchTarget(fPostalCodeField);
}

void TPostalCodeView::ShowNothingFound() {
  if (fLocationNameText != nullptr) fLocationNameText->SetDescriptor(LStr255(kListStrings, kNoPlaceItem));
  if (fLatLongText != nullptr) fLatLongText->SetDescriptor(LStr255(kNoPosition));
  if (fAddLocationButton != nullptr) fAddLocationButton->Disable();
}

void TPostalCodeView::CodeChanged() {
  if (fPostalCodeField == nullptr) return;
  // Capitals are used because the search compares bytes: a typed k1a0b1 has to match K1A0B1.
  const std::string typed = Upper(TextOf(fPostalCodeField));
  if (fCountries.empty()) return;
  // Nothing is looked up until the length is exact, so while a code is being typed the texts show
  // no place and the Add button stays disabled.
  if (typed.size() != std::size_t(ChosenCodeLength())) {
    ShowNothingFound();
    return;
  }
  TPolar position;
  if (!SearchPostalCode(LStr255(typed.c_str()), position)) return;
  auto* location = dynamic_cast<TPlanetLocation*>(fLocation);
  if (location == nullptr) return;
  // The position is stored before the name is asked for, so that the name belongs to the new
  // place; the custom name is emptied ahead of both. In the position, theta is the latitude and
  // phi the east longitude.
  location->SetCustomLocationName(LStr255());
  location->SetLatitude(position.theta, false, true);
  location->SetLongitude(position.phi, false, false, true);
  LStr255 name;
  location->GetLocationName(name, 1);
  fLocationNameText->SetDescriptor(name);
  LStr255 latitude, longitude;
  UStrings::Latitude2String(position.theta, latitude, 1, 0);
  // The texts count longitude westwards.
  UStrings::Longitude2String(-position.phi, longitude, 1, 0);
  const std::string text = "(" + Bytes(latitude) + ", " + Bytes(longitude) + ")";
  fLatLongText->SetDescriptor(LStr255(text.c_str()));
  fAddLocationButton->Enable();
}

void TPostalCodeView::OpenAddCityWindow() {
  LWindow* window = nullptr;
  try {
    // If the layout cannot be built, the button has no effect and the location stays as it was.
    window = UReanimator::CreateWindow(kAddCityLayout, LCommander::sDefaultCommander);
  } catch (const LException&) {
    return;
  }
  if (window == nullptr) return;
  // Without these links the new window's confirm and cancel buttons would not reach
  // ListenToMessage.
  UReanimator::LinkListenerToControls(this, window, kAddCityLayout);
  window->Show();
  if (LPane* type = window->FindPaneByID('Type')) type->SetDescriptor(LStr255(kCityTypeStrings, kDefaultTypeItem));
  if (auto* city = dynamic_cast<LEditText*>(window->FindPaneByID('City'))) {
    LCommander::SwitchTarget(city);
    city->SelectAll();
  }
}

// Takes the window from the button that sent the message, since no pointer to it is kept in this
// view. A body without a city list adds nothing, but the window still closes and the message is
// still sent.
void TPostalCodeView::AddCity(const TMessage* message) {
  LPane* sender = message->GetAssociatedPane();
  auto* window = sender != nullptr ? dynamic_cast<LWindow*>(sender->GetTopSuperView()) : nullptr;
  auto* location = dynamic_cast<TPlanetLocation*>(fLocation);
  if (window == nullptr || location == nullptr) return;
  // A pane missing from the window gives an empty text, through the null test in TextOf.
  const auto text = [window](PaneIDT id) { return LStr255(TextOf(window->FindPaneByID(id)).c_str()); };
  if (TStaticPlanet* body = location->GetStaticPlanet())
    if (TCityList* list = body->GetCityList())
      list->AddNewCity(text('City'), text('Coun'), text('Prov'), text('Type'), location);
  // Closing has to wait until the texts are read, as they live in the window's panes.
  window->DoClose();
  // The coordinates are unchanged; the message makes the location's listeners refresh, among them
  // TLocationMapView, which redraws on it.
  TLocationMessage moved(msg_LocationLatLongChanged, location);
  location->BroadcastMessage(moved);
}

void TPostalCodeView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  // The controls' pane numbers double as their message numbers, so the same constants find the
  // panes and tell which one spoke.
  switch (message->GetMessage()) {
    case kCountryPopup: {
      if (fCountries.empty() || fCountryPopup == nullptr || fPostalCodeField == nullptr) return;
      const SInt32 i = fCountryPopup->GetValue();
      // A value outside the menu leaves the open file and the field as they are.
      if (i < 1 || std::size_t(i) > fCountries.size()) return;
      const auto& country = fCountries[std::size_t(i - 1)];
      fPostalCodeField->SetKeyFilter(country.first == kUnitedStates ? &UKeyFilters::IntegerField_TE
                                                                     : &UKeyFilters::AlphaNumericField_TE);
      fPostalCodeField->SetDescriptor(LStr255());
      // Menu items count from 1 and files from 0. The typed code is cleared as well, because it
      // belonged to the previous country's file.
      OpenPostalCodesFile(i - 1);
      fPostalCodeField->SetMaxChars(country.second);
      // The place and position shown came from the earlier file, so they are reset and the Add
      // button is disabled until a new code is found.
      ShowNothingFound();
      return;
    }
    case kCodeField:
      CodeChanged();
      return;
    case kAddButton:
      OpenAddCityWindow();
      return;
    case msg_AddCancelled:
      if (LPane* sender = message->GetAssociatedPane())
        if (auto* window = dynamic_cast<LWindow*>(sender->GetTopSuperView())) window->DoClose();
      return;
    case msg_AddConfirmed:
      AddCity(message);
      return;
    default:
      return;
  }
}
