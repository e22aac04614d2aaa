/*
 * Reads the planet file into a list of selections and answers lookups, picking and drawing from
 * it. Each of these calls Initialize first, which reads the file once; GetCount and GetPlanet do
 * not, and see only what is loaded. Every line's host is resolved through fFinder, so the finder
 * must be set before the first use or no planet is kept. Lookups and picks give out clones, while
 * the list keeps its own objects.
 */
#include "layers/stars/TExtraSolarPlanetsData.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "layers/TChunkedLayer.h"
#include "layers/stars/TExtraSolarPlanetSelection.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/TStarLayer.h"
#include "platform/LException.h"
#include "projection/TLabelServices.h"
#include "projection/TProjector.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "selection/TSelectionList.h"

namespace {

// One line of the file: ended by CR, LF, CR LF or LF CR; at most 255 bytes are kept (the
// rest of a longer line is dropped). False at the end of the file.
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  int c = in.get();
  // False only when nothing is left: a last line without a line end is still returned, and a blank
  // line is an empty string with true.
  if (c == EOF) return false;
  for (; c != EOF; c = in.get()) {
    if (c == '\r' || c == '\n') {
      const int next = in.peek();
      // Only a differing second character belongs to the same line end, so CR LF is taken as one
      // while LF LF leaves a blank line to be read next.
      if ((next == '\r' || next == '\n') && next != c) in.get();
      break;
    }
    // Reading goes on to the line's end past the limit, so the dropped rest does not turn up as a
    // line of its own.
    if (line.size() < static_cast<std::size_t>(TExtraSolarPlanetsData::kLongestLine)) line += static_cast<char>(c);
  }
  return true;
}

// The text before the first tab, or the whole line without one, with blanks trimmed at both ends;
// only blanks gives an empty string.
std::string FirstColumn(const std::string& line) {
  std::string column = line.substr(0, line.find('\t'));
  column.erase(0, column.find_first_not_of(' '));
  const std::size_t last = column.find_last_not_of(' ');
  column.erase(last == std::string::npos ? 0 : last + 1);
  return column;
}

}  // namespace

TExtraSolarPlanetsData::TExtraSolarPlanetsData(StarFinder finder) : fFinder(std::move(finder)) {}

TExtraSolarPlanetsData::~TExtraSolarPlanetsData() {
  fInitialized = false;
  fPlanets.clear();
}

void TExtraSolarPlanetsData::Forget() {
  fInitialized = false;
  fPlanets.clear();
}

void TExtraSolarPlanetsData::Initialize() {
  if (fInitialized) return;
  // Set before the read, so a missing folder or file is not looked for again until Forget.
  fInitialized = true;
  LFile data;
  UOptions::GetDataFolder(data);
  std::string dataPath;
  if (!data.GetFileSystemPath(dataPath)) return;
  const LStr255 name(kFileStrings, kFileItem);
  ReadFile(std::filesystem::path(dataPath) /
           std::string(reinterpret_cast<char const*>(name.ConstTextPtr()), static_cast<std::size_t>(name.Length())));
}

// Adds to the planets already held, so a fresh list needs Forget first. It also marks the list as
// initialised, which keeps Initialize from adding the data folder's file afterwards.
void TExtraSolarPlanetsData::ReadFile(const std::filesystem::path& path) {
  fInitialized = true;
  std::ifstream file(path, std::ios::binary);
  if (!file) return;
  std::string line;
  for (int header = 0; header < 3; ++header)
    if (!ReadLine(file, line)) return;
  try {
    while (ReadLine(file, line)) {
      const std::string host = FirstColumn(line);
      if (host.empty() || !fFinder) continue;
      // The finder's selection is owned here and freed after each line; the planet made from it
      // holds its own copy of the host.
      std::unique_ptr<TSelection> found(fFinder(LStr255(host.c_str())));
      auto* star = dynamic_cast<THTSelection*>(found.get());
      if (star == nullptr) continue;
      fPlanets.push_back(std::make_unique<TExtraSolarPlanetSelection>(*star, LStr255(line.c_str())));
    }
  } catch (const LException&) {
    // The planets read so far stay.
  }
}

TExtraSolarPlanetSelection* TExtraSolarPlanetsData::SelectionFromName(const LStr255& name) {
  Initialize();
  for (auto const& planet : fPlanets) {
    LStr255 catalogue;
    planet->GetCatalogName(catalogue);
    // The first match in file order wins, so for a host with several planets the others are not
    // reached by name.
    if (catalogue == name) return static_cast<TExtraSolarPlanetSelection*>(planet->Clone());
  }
  return nullptr;
}

// Turns a distance on screen into an angle by the scene's scale: offsets of 3 and 4 pixels make 5
// pixels, times the radians per pixel. The angle is left unset on false.
bool TExtraSolarPlanetsData::AngleFrom(TSelection const& planet, TScene* scene, FPoint point, double& angle) {
  TProjector* projector = TChunkedLayer::GetSceneProjector(scene);
  FPoint where;
  unsigned char projects = 0;
  if (projector == nullptr || !planet.GetWindowPosition(scene, where, projects)) return false;
  const float dv = where.v - point.v, dh = where.h - point.h;
  angle = std::sqrt(dv * dv + dh * dh) * projector->GetRadiansPerPixel();
  return true;
}

TSelection* TExtraSolarPlanetsData::GetClosest(TScene* scene, FPoint point, double, unsigned char) {
  Initialize();
  TExtraSolarPlanetSelection* best = nullptr;
  double bestAngle = 0.0;
  for (auto const& planet : fPlanets) {
    double angle = 0.0;
    if (!AngleFrom(*planet, scene, point, angle)) continue;
    // Only a strictly smaller angle replaces the best, so of several planets at one host, which
    // share a position, the first in the file is picked.
    if (best == nullptr || angle < bestAngle) {
      best = planet.get();
      bestAngle = angle;
    }
  }
  if (best == nullptr) return nullptr;
  TSelection* clone = best->Clone();
  // The distance is set on the clone, leaving the planet in the list unchanged.
  clone->SetAngularDistance(bestAngle);
  return clone;
}

void TExtraSolarPlanetsData::GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double radius) {
  if (list == nullptr) return;
  Initialize();
  for (auto const& planet : fPlanets) {
    double angle = 0.0;
    // A planet exactly at the radius is left out.
    if (!AngleFrom(*planet, scene, point, angle) || angle >= radius) continue;
    TSelection* clone = planet->Clone();
    clone->SetAngularDistance(angle);
    list->AddItem(clone);
  }
}

// Draws nothing without a drawer, even when the scene is printing. The picture is used only with
// OpenGL and when not printing; otherwise a plain circle of the same radius is drawn.
void TExtraSolarPlanetsData::DrawExtraSolarPlanets(TScene* scene, RGBColor const& colour, double opacity) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  Initialize();
  if (fPlanets.empty()) return;
  TSkyDrawingServices& services = TSkyDrawingServices::Get();
  const bool openGL = TSceneServices::Get().OpenGLAvailable(scene) && !TLabelServices::Get().IsPrinting(scene);
  // The texture object is made once and kept across frames, so its loaded state decides whether
  // the file must be read.
  if (!fMarker) fMarker = std::make_unique<TOpenGLTexture>();
  if (openGL && !fMarker->IsLoaded() && !fMarkerMissing) {
    // A file that is not there is never looked for again; one that does not load is tried
    // again at the next frame.
    LFile file;
    const bool made = UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kMarkerStrings, kMarkerFolderItem),
                                            LStr255(kMarkerStrings, kMarkerNameItem), file, false) == noErr;
    std::string path;
    // A picture counts as missing when its file cannot be named, has no path or does not exist.
    fMarkerMissing = !made || !file.GetFileSystemPath(path) || !std::filesystem::exists(path);
    if (!fMarkerMissing) fMarker->Load(file, false);
  }
  const float r = static_cast<float>(kMarkerRadius * TSceneServices::Get().GetScale(scene));
  gGDI.RGBForeColor(&colour);
  gGDI.PenSize(FPoint(1.0f, 1.0f));
  TOpenGLColour ring(&colour);
  ring.alpha = static_cast<float>(opacity);
  for (auto const& planet : fPlanets) {
    FPoint p;
    unsigned char projects = 0;
    if (!planet->GetWindowPosition(scene, p, projects)) continue;
    // The square reaches r to each side of the host: at a scale of 2, r is 8 and the marker is 16
    // wide.
    const FRect square(p.v - r, p.h - r, p.v + r, p.h + r);
    if (openGL) {
      // Without its picture a marker is not shown; the star under it still is.
      if (fMarker->IsLoaded()) fMarker->Draw(drawer, square, TOpenGLDrawer::kTransparentAdd, opacity, 1.0, nullptr);
    } else {
      gGDI.DrawCircle(p, r, ring, 1.0f, false, false);
    }
    // Drawn after the marker in both cases, so the star lies on top of it.
    TStarLayer::RawDrawStar(p, 1.0f, nullptr, services.GetScreenEnvironment(scene),
                            services.CurrentlyDrawingOverWhiteSky(scene), false, opacity, false, 0);
  }
  // The markers may have left texturing on and the pen was changed above, so both are put back for
  // whatever is drawn next.
  TOpenGLDrawer::StateSetTexturingOff();
  gGDI.PenNormal();
}
