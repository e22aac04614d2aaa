// The online image services of TDudiPlugin. The sky surveys: the survey's address for a
// field of the sky, opened in the browser or fetched into a picture; the address is a
// template of the plug-in's strings with the position (J2000, degrees), the field
// (arcminutes) and the colour band filled in. The remote telescope: its request page for the
// view's field or the selected object, with the view's date and the clock's. Nothing of the
// observer's place goes into any of them.
//
// A fetched answer becomes a picture only when the server answered 2xx and the body is a PNG
// or JPEG image of a sensible size that the file can hold; anything else (an error page, a
// file cut short, a header claiming a huge image) is refused before any picture is made.

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "document/TSituation.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "location/TLocation.h"
#include "location/TPlanetLocation.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "render/LCommander.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "observing/enclosures/USurveyPicture.h"
#include "platform/NetworkTransfer.h"
#include "platform/TextUtils.h"
#include "projection/TLocalizer.h"
#include "projection/TProjector.h"
#include "scene/TScene.h"
#include "scene/TSceneQuestion.h"
#include "selection/TSelection.h"
#include "internet/UWebAddresses.h"
#include "time/TFlowingTime.h"
#include "internet/UNetscape.h"

namespace {

// Templates (10067): the survey (1), the remote telescope (11) and the second survey
// service (14).
constexpr SInt16 kURLStrings = 10067, kSurveyItem = 1, kRemoteTelescopeItem = 11, kSkyViewItem = 14;
// The field limits in arcminutes (10062): the largest (30) and the tightest (31).
constexpr SInt16 kLimitStrings = 10062, kLargestItem = 30, kTightestItem = 31;
// The question whether to turn the view equatorial (10032): title, message, button.
constexpr SInt16 kQuestionStrings = 10032, kEquatorialTitle = 27, kEquatorialMessage = 28, kEquatorialButton = 29;
// The alert when no browser opens the remote telescope's request (10341): title, message
// with the address as its first argument.
constexpr SInt16 kBrowserFailedStrings = 10341, kBrowserFailedTitle = 1, kBrowserFailedMessage = 2;
using UAskUser::kNoButton;
using UAskUser::kStandardButton;
constexpr long kEquatorialOrientation = 4806;

std::string gLastFailure;

LStr255 Fixed(double value, short digits) { return LStr255(value, 1, digits); }
LStr255 Fixed6(double value) { return Fixed(value, 6); }

// Whether the address is a web address the program may open or fetch: http or https only.
bool IsWebAddress(const LStr255& url) {
  const std::string text(reinterpret_cast<const char*>(url.ConstTextPtr()), url.Length());
  std::string scheme = text.substr(0, std::min<std::size_t>(text.size(), 8));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (scheme.rfind("http://", 0) != 0 && scheme.rfind("https://", 0) != 0) return false;
  return UWebAddresses::Decide(MacRomanToUTF8(url.ConstTextPtr(), url.Length())) == UWebAddresses::Decision::kOpen;
}

// The address as it goes on the wire: UTF-8, with what may not stand in an address
// percent-encoded (the values are encoded already; this catches the template's own).
std::string WireURL(const LStr255& url) {
  const std::string utf8 = MacRomanToUTF8(url.ConstTextPtr(), url.Length());
  std::string out;
  for (unsigned char c : utf8) {
    if (c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\' && c != '^' && c != '`' && c != '{' &&
        c != '|' && c != '}') {
      out.push_back(char(c));
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      out += escape;
    }
  }
  return out;
}

// A placeholder of the remote telescope's template and the value that takes its place.
struct Filling {
  const char* placeholder;
  LStr255 value;
};

// An encoded value with whole escapes dropped from its end until it has at most `most`
// bytes and ends on a whole UTF-8 character.
std::string ShortenEncoded(std::string value, std::size_t most) {
  if (const std::size_t cut = value.rfind('%'); cut != std::string::npos && cut + 3 > value.size()) value.resize(cut);
  while (value.size() > most) value.resize(value.size() >= 3 && value[value.size() - 3] == '%' ? value.size() - 3 : value.size() - 1);
  std::size_t continuations = 0;
  for (std::size_t at = value.size(); at >= 3 && value[at - 3] == '%'; at -= 3) {
    const unsigned long byte = std::strtoul(value.substr(at - 2, 2).c_str(), nullptr, 16);
    if ((byte & 0xC0) == 0x80) {
      ++continuations;
      continue;
    }
    const std::size_t needed = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    if (continuations < needed) value.resize(at - 3);
    break;
  }
  return value;
}

// Each placeholder's first place in the template takes its value, percent-encoded, in one
// pass: a value (an object's name, a catalogue's) that holds the text of a later placeholder
// stays as it is and cannot move that placeholder's value into itself. When the address
// would pass 255 bytes, the object's name is shortened first, then its catalogue name, by
// whole characters.
LStr255 FillOnce(const LStr255& url, const std::vector<Filling>& fillings) {
  const std::string text(reinterpret_cast<const char*>(url.ConstTextPtr()), url.Length());
  struct Place {
    std::size_t at, length;
    std::string value;
  };
  std::vector<Place> places;
  for (const Filling& f : fillings) {
    const std::string key = f.placeholder;
    const std::size_t at = text.find(key);
    if (at == std::string::npos) continue;
    bool overlaps = false;
    for (const Place& p : places) overlaps = overlaps || (at < p.at + p.length && p.at < at + key.size());
    if (overlaps) continue;
    LStr255 encoded(f.placeholder);
    UNetscape::RemoveReservedAndReplace(LStr255(f.placeholder), f.value, encoded);
    // A value cut at 255 bytes on the way may end inside an escape or a character.
    const std::string value(reinterpret_cast<const char*>(encoded.ConstTextPtr()), encoded.Length());
    places.push_back({at, key.size(), ShortenEncoded(value, value.size())});
  }
  auto length = [&] {
    std::size_t n = text.size();
    for (const Place& p : places) n = n - p.length + p.value.size();
    return n;
  };
  for (const char* shortened : {"_o_", "_c_"}) {
    for (Place& p : places) {
      if (length() <= 255 || text.compare(p.at, p.length, shortened) != 0) continue;
      const std::size_t over = length() - 255;
      p.value = ShortenEncoded(p.value, p.value.size() > over ? p.value.size() - over : 0);
    }
  }
  std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) { return a.at < b.at; });
  std::string out;
  std::size_t from = 0;
  for (const Place& p : places) {
    out += text.substr(from, p.at - from) + p.value;
    from = p.at + p.length;
  }
  out += text.substr(from);
  return LStr255(out.data(), UInt8(std::min<std::size_t>(out.size(), 255)));
}

char ColourLetter(TDudiPlugin::DSSColour colour) {
  switch (colour) {
    case TDudiPlugin::kDSSInfrared:
      return 'i';
    case TDudiPlugin::kDSSRed:
      return 'r';
    case TDudiPlugin::kDSSBlue:
      return 'b';
    default:
      return 'g';
  }
}

// Turns the scene's view equatorial when the user agrees.
class TEquatorialOrientationCompletion : public LCommander {
 public:
  explicit TEquatorialOrientationCompletion(TScene* scene) : fScene(scene) {}
  bool ObeyCommand(CommandT command, void*) override {
    if (command != 'ok  ' && command != 'not!' && command != 'othr') return false;
    if (command == 'ok  ' && fScene->GetSituation() != nullptr)
      fScene->GetSituation()->ObeyCommand(kEquatorialOrientation, nullptr);
    delete this;
    return true;
  }

 private:
  TScene* fScene;
};

void OfferEquatorialOrientation(TScene* scene) {
  const TProduct* edition = TProduct::GetProduct(true);
  if (scene == nullptr || edition == nullptr || !edition->HasCobaltFeatures()) return;
  TSituation* situation = scene->GetSituation();
  TLocalizer* localizer = situation != nullptr ? situation->GetLocalizer() : nullptr;
  if (localizer == nullptr || localizer->GetOrientation() == kEquatorialOrientation) return;
  SceneQuestion::AskUserSheet(scene, kQuestionStrings, LStr255(kQuestionStrings, kEquatorialTitle),
                              LStr255(kQuestionStrings, kEquatorialMessage), kEquatorialButton, kStandardButton,
                              kNoButton, new TEquatorialOrientationCompletion(scene));
}

// The view's field and centre (J2000) for a scene whose time is stopped; false when the
// survey does not serve the field.
bool SceneField(TScene* scene, TPolar& position, double& width, double& height) {
  if (TSituation* situation = scene->GetSituation(); situation != nullptr && situation->GetTime() != nullptr)
    situation->GetTime()->SetFlowState(kFlowStopped);
  if (!TDudiPlugin::DigitalSkySurveyAvailable(scene)) return false;
  TProjector* projector = scene->GetProjector();
  projector->GetFieldOfView(width, height, true);
  TCartesian gaze;
  projector->GetGazeVector(kJ2000Coordinates, gaze);
  position = TPolar(gaze);
  return true;
}

// Fetches the address into the file; the file is emptied when no 2xx answer came.
void FetchInto(const LStr255& url, const std::string& path) {
  platform::NetworkRequest request;
  request.url = WireURL(url);
  request.timeoutSeconds = TDudiPlugin::sDownloadTimeoutSeconds;
  request.totalSeconds = TDudiPlugin::sDownloadTimeoutSeconds;
  const platform::NetworkResult result = platform::FetchToFile(request, path);
  if (result.ok) return;
  if (result.status == 0 || (result.status >= 200 && result.status < 300))
    gLastFailure = "no answer (" + result.error + ")";
  else
    gLastFailure = "the server answered " + std::to_string(result.status);
  std::ofstream(path, std::ios::binary | std::ios::trunc);
}

// Opens (download empty) or fetches (into downloadPath) a survey page.
void OpenSite(TScene* scene, SInt16 item, const LStr255& downloadName, const char* colourLetter,
              const TPolar* position, double width, double height, const std::string* downloadPath) {
  TPolar centre;
  if (scene != nullptr) {
    if (!SceneField(scene, centre, width, height)) return;
  } else if (position != nullptr) {
    centre = *position;
  }
  LStr255 url(kURLStrings, item);
  TDudiPlugin::FillSurveyTemplate(downloadPath != nullptr ? downloadName : LStr255("no"), centre, width, height, colourLetter,
                     url);
  if (!IsWebAddress(url)) {
    gLastFailure = "the survey's address is no web address";
    std::fprintf(stderr, "Sky survey: the address template is no http or https address; nothing is opened\n");
    if (downloadPath != nullptr) std::ofstream(*downloadPath, std::ios::binary | std::ios::trunc);
    return;
  }
  if (downloadPath == nullptr) {
    if (gInternetConnection != nullptr) gInternetConnection->EncodeAndOpenURL(url);
  } else if (gInternetConnection != nullptr) {
    FetchInto(url, *downloadPath);
  } else {
    gLastFailure = "no internet connection";
    std::ofstream(*downloadPath, std::ios::binary | std::ios::trunc);
  }
  OfferEquatorialOrientation(scene);
}

// A temporary file of this process, removed with the object.
class TemporaryDownload {
 public:
  TemporaryDownload() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "corvantis-survey-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor >= 0) {
      close(descriptor);
      fPath = pattern;
    }
  }
  ~TemporaryDownload() {
    if (!fPath.empty()) std::remove(fPath.c_str());
  }
  TemporaryDownload(const TemporaryDownload&) = delete;
  TemporaryDownload& operator=(const TemporaryDownload&) = delete;
  const std::string& Path() const { return fPath; }

 private:
  std::string fPath;
};

// Fetches (through open) and imports, twice at most.
template <class Open>
bool DownloadPicture(Open open, RGBAImage& picture) {
  picture = RGBAImage();
  TemporaryDownload file;
  if (file.Path().empty()) {
    gLastFailure = "no temporary file";
    return false;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (attempt > 0)
      std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, TDudiPlugin::sRetryPauseSeconds)));
    gLastFailure.clear();
    open(file.Path());
    if (survey_picture::Import(file.Path(), picture, gLastFailure)) break;
  }
  if (picture.IsEmpty()) {
    std::fprintf(stderr, "Sky survey: no picture (%s)\n", gLastFailure.c_str());
    return false;
  }
  gLastFailure.clear();
  return true;
}

}  // namespace

double TDudiPlugin::sRetryPauseSeconds = 3.0;
long TDudiPlugin::sDownloadTimeoutSeconds = 20;

double TDudiPlugin::FieldLimitRadians(const LStr255& arcminutes, double defaultRadians) {
  const double value = double(arcminutes);
  return value > 0.0 ? value * kArcminute : defaultRadians;
}

double TDudiPlugin::GetDSSTightestFieldOfViewRadians() {
  return FieldLimitRadians(LStr255(kLimitStrings, kTightestItem), kArcminute);
}

double TDudiPlugin::GetDSSLargestFieldOfViewRadians() {
  return FieldLimitRadians(LStr255(kLimitStrings, kLargestItem), kRadiansPerDegree);
}

void TDudiPlugin::FillSurveyTemplate(const LStr255& service, const TPolar& position, double width, double height,
                                     const char* colourLetter, LStr255& url) {
  RemoveReservedAndReplace(LStr255("_s_"), service, url);
  RemoveReservedAndReplace(LStr255("_r_"), Fixed6(position.phi * kDegreesPerRadian), url);
  RemoveReservedAndReplace(LStr255("_d_"), Fixed6(position.theta * kDegreesPerRadian), url);
  RemoveReservedAndReplace(LStr255("_h_"), Fixed6(height * kArcminutesPerRadian), url);
  RemoveReservedAndReplace(LStr255("_w_"), Fixed6(width * kArcminutesPerRadian), url);
  // The public cut-out services that answer with a picture take the field in degrees.
  RemoveReservedAndReplace(LStr255("_hd_"), Fixed6(height * kDegreesPerRadian), url);
  RemoveReservedAndReplace(LStr255("_wd_"), Fixed6(width * kDegreesPerRadian), url);
  if (colourLetter != nullptr) RemoveReservedAndReplace(LStr255("_co_"), LStr255(colourLetter), url);
  ReplaceStandardArgs(url);
}

bool TDudiPlugin::SurveyServesField(double width, double height) {
  const double smaller = std::min(width, height);
  return GetDSSTightestFieldOfViewRadians() < smaller && smaller < GetDSSLargestFieldOfViewRadians();
}

bool TDudiPlugin::DigitalSkySurveyAvailable(TScene* scene) {
  if (gInternetConnection == nullptr || sOnlyInstance == nullptr || scene == nullptr ||
      scene->GetProjector() == nullptr)
    return false;
  double width = 0.0, height = 0.0;
  scene->GetProjector()->GetFieldOfView(width, height, true);
  return SurveyServesField(width, height);
}

bool TDudiPlugin::BuildDigitalSkySurveyURL(DSSColour colour, const TPolar& position, double width, double height,
                                           bool download, LStr255& url) {
  url = LStr255(kURLStrings, kSurveyItem);
  const char letter[2] = {ColourLetter(colour), 0};
  FillSurveyTemplate(LStr255(download ? "dir" : "no"), position, width, height, letter, url);
  return IsWebAddress(url);
}

bool TDudiPlugin::BuildSkyViewURL(const LStr255& survey, const TPolar& position, double width, double height,
                                  bool download, LStr255& url) {
  url = LStr255(kURLStrings, kSkyViewItem);
  FillSurveyTemplate(download ? survey : LStr255("no"), position, width, height, nullptr, url);
  return IsWebAddress(url);
}

void TDudiPlugin::OpenDigitalSkySurveySite(TScene* scene, DSSColour colour, const TPolar* position, double width,
                                           double height, const std::string* downloadPath) {
  const char letter[2] = {ColourLetter(colour), 0};
  OpenSite(scene, kSurveyItem, LStr255("dir"), letter, position, width, height, downloadPath);
}

void TDudiPlugin::OpenSkyViewSite(TScene* scene, const LStr255& survey, const TPolar* position, double width,
                                  double height, const std::string* downloadPath) {
  OpenSite(scene, kSkyViewItem, survey, nullptr, position, width, height, downloadPath);
}

bool TDudiPlugin::DownloadImageToGWorld(int colourBand, double raJ2000, double decJ2000, double widthRad,
                                        double heightRad, RGBAImage& picture) {
  const TPolar position(raJ2000, decJ2000, 1.0);
  return DownloadPicture(
      [&](const std::string& path) {
        OpenDigitalSkySurveySite(nullptr, colourBand, &position, widthRad, heightRad, &path);
      },
      picture);
}

bool TDudiPlugin::DownloadSkyViewImageToGWorld(const LStr255& survey, double raJ2000, double decJ2000,
                                               double widthRad, double heightRad, RGBAImage& picture) {
  const TPolar position(raJ2000, decJ2000, 1.0);
  return DownloadPicture(
      [&](const std::string& path) { OpenSkyViewSite(nullptr, survey, &position, widthRad, heightRad, &path); },
      picture);
}

const std::string& TDudiPlugin::GetLastSurveyFailure() { return gLastFailure; }

// ---------------------------------------------------------------- the remote telescope

bool TDudiPlugin::BuildRemoteTelescopeURL(TScene* scene, LStr255& url) {
  url = LStr255();
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  if (situation == nullptr || scene->GetProjector() == nullptr || !RemoteTelescopeAvailable(scene)) return false;
  TProjector* projector = scene->GetProjector();
  double width = 0.0, height = 0.0;
  projector->GetFieldOfView(width, height, true);
  TCartesian gaze;
  projector->GetGazeVector(kJ2000Coordinates, gaze);
  TPolar centre(gaze);
  TSelection* object = situation->GetSelected();

  url = LStr255(kURLStrings, kRemoteTelescopeItem);
  const double julianDate = situation->GetTime() != nullptr ? situation->GetTime()->GetJulianDate() : 0.0;
  RemoveReservedAndReplace(LStr255("_h_"), Fixed(height * kArcminutesPerRadian, 2), url);
  RemoveReservedAndReplace(LStr255("_w_"), Fixed(width * kArcminutesPerRadian, 2), url);
  RemoveReservedAndReplace(LStr255("_js_"), Fixed6(julianDate), url);
  RemoveReservedAndReplace(LStr255("_jt_"), Fixed6(TPlanetLocation::GetCurrentGMT()), url);
  ReplaceStandardArgs(url);

  // The object's fields are empty without one selected object: the request is then for the
  // view's centre, and no placeholder goes to the service as if it were a value.
  std::vector<Filling> fillings = {{"_t_", {}}, {"_as_", {}}, {"_m_", {}}, {"_c_", {}}, {"_o_", {}}};
  LStr255 rightAscension = Fixed6(centre.phi * kDegreesPerRadian);
  LStr255 declination = Fixed6(centre.theta * kDegreesPerRadian);
  if (object != nullptr) {
    TSelection::ObjectType2CodeString(object->GetObjectTypeID(), fillings[0].value);
    if (TCartesian direction; object->GetCentreFloat(situation, direction)) {
      const TPolar place(direction);
      rightAscension = Fixed6(place.phi * kDegreesPerRadian);
      declination = Fixed6(place.theta * kDegreesPerRadian);
    }
    const double size = object->GetAngularSize(situation);
    fillings[1].value = Fixed(size == kNoAngularSize ? 0.0 : size * kArcminutesPerRadian, 2);
    const double magnitude = object->GetMagnitude(situation);
    fillings[2].value = Fixed(magnitude == kNoMagnitude ? 999.0 : magnitude, 1);
    object->GetCatalogName(fillings[3].value);
    object->GetEnglishName(fillings[4].value, situation);
  }
  fillings.push_back({"_r_", rightAscension});
  fillings.push_back({"_d_", declination});
  url = FillOnce(url, fillings);
  return true;
}

void TDudiPlugin::RequestRemoteTelescopeImage(TScene* scene) {
  if (gInternetConnection == nullptr || scene == nullptr || scene->GetSituation() == nullptr) return;
  if (TFlowingTime* time = scene->GetSituation()->GetTime()) time->SetFlowState(kFlowStopped);
  LStr255 url;
  if (!BuildRemoteTelescopeURL(scene, url)) return;
  if (!IsWebAddress(url)) {
    std::fprintf(stderr, "Remote telescope: the address template is no http or https address; nothing is opened\n");
    return;
  }
  if (gInternetConnection->EncodeAndOpenURL(url)) return;
  // The desktop started no browser: the request went nowhere, and the user is told so, with
  // the address to open by hand.
  LStr255 explanation(kBrowserFailedStrings, kBrowserFailedMessage);
  explanation.ReplaceArg(1, LStr255(UNetscape::EncodeURL(url).c_str()));
  UAskUser::AskUser(UAskUser::kStopAlert, kBrowserFailedStrings, LStr255(kBrowserFailedStrings, kBrowserFailedTitle), explanation,
                    kStandardButton, kNoButton, kNoButton, nullptr);
}
