#include "layers/solar_system/TPlanetPath.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "bodies/drawing/TPlanetDrawer.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "layers/solar_system/TOrbitView.h"
#include "layers/solar_system/TPlanetOptions.h"
#include "location/TLocation.h"
#include "projection/TRealEstateRegistry.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLTexture.h"
#include "render/TStarDrawer.h"
#include "render/TOstrelGDI.h"
#include "time/UTimeLabel.h"

TPlanetPath::TPlanetPath(SInt32 capacity) : fCapacity(std::max<SInt32>(capacity, 1)) {}

void TPlanetPath::AddPosition(TCartesian const& direction, double julianDate) {
  if (fPoints.size() > 1) {
    const std::size_t newest = (fPoints.size() - 1 + fCursor) % fPoints.size();
    if (fPoints[newest].fTime == julianDate) return;
  }
  if (static_cast<SInt32>(fPoints.size()) < fCapacity) {
    fPoints.push_back(Point{direction, julianDate});
    return;
  }
  fPoints[fCursor] = Point{direction, julianDate};
  fCursor = (fCursor + 1) % fPoints.size();
}

void TPlanetPath::ClearAll() {
  fPoints.clear();
  fCursor = 0;
}

TPlanetPath::Point const& TPlanetPath::GetPoint(SInt32 k) const {
  return fPoints[(static_cast<std::size_t>(k) + fCursor) % fPoints.size()];
}

namespace {

// The marks' picture: the file of string list 10040 item 7 in the data folder named by item 1.
constexpr SInt16 kMarkerStrings = 10040, kMarkerFolderItem = 1, kMarkerNameItem = 7;

// The marks' texture, read on the first call of the run; a picture that cannot be read is
// not tried again, and the marks then take the star image of their size.
unsigned int PathPointTextureID() {
  // Never deleted: the OpenGL context may be gone by the time statics are destroyed.
  static TOpenGLTexture* texture = nullptr;
  static bool tried = false;
  if (!tried) {
    tried = true;
    LFile file;
    const LStr255 name(kMarkerStrings, kMarkerNameItem);
    auto loaded = std::make_unique<TOpenGLTexture>();
    if (name.Length() > 0 &&
        UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kMarkerStrings, kMarkerFolderItem), name, file,
                              false) == noErr &&
        loaded->Load(file, false) && loaded->IsLoaded()) {
      // Kept for the run: the texture collector must not take it back.
      TOpenGLTexture::sGarbageCollector.StopGarbageCollecting(loaded.get());
      texture = loaded.release();
    }
  }
  return texture != nullptr && texture->IsLoaded() ? texture->GetTextureID() : 0;
}

}  // namespace

void TPlanetPath::DrawPath(TOrbitView& view, TPlanetOptions const& options, double fade, bool local,
                           TPathLabelling const* labelling) const {
  if (fPoints.size() < 2) return;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  RGBColor rgb = local ? options.fLocalPathColour : options.fCelestialPathColour;
  if (labelling != nullptr && labelling->fPrinting)
    rgb = RGBColor{0, 0, 0};
  else if (labelling != nullptr && labelling->fOverWhiteSky)
    CRGBColor::InvertColour(&rgb);
  TOpenGLColour colour(&rgb);
  colour.MultByFactor(static_cast<float>(fade));
  colour.alpha = static_cast<float>(fade);
  const SInt32 count = GetCount();
  const bool markers = options.fPathPoints || !options.fPathLine;
  const SInt32 interval = std::max<SInt32>(options.fPathMarkInterval, 1);
  const float diameter = static_cast<float>(options.fPathPointSize);
  const bool overWhiteSky = labelling != nullptr && labelling->fOverWhiteSky;

  // The labels' unit follows the time between two labels: the span of the whole path,
  // shortened when more than 25 points are marked.
  const bool labels = labelling != nullptr && labelling->fScene != nullptr && options.fPathTimeLabels && count >= 4;
  double span = 1.0;
  if (labels) {
    double earliest = 1e99, latest = -1e99;
    for (const Point& point : fPoints) {
      earliest = std::min(earliest, point.fTime);
      latest = std::max(latest, point.fTime);
    }
    span = std::fabs(latest - earliest);
    if (span <= 0.0) span = 1e-13;
    const double marks = double(count) / double(interval);
    if (marks > 25.0) span *= 25.0 / marks;
  }
  const UTimeLabel format(span);
  TLabelColour labelColour;
  if (labels) {
    labelColour = labelling->fOverWhiteSky ? TLabelColour{0.0f, 0.0f, 0.0f, 1.0f} : labelling->fColour;
    labelColour.alpha = static_cast<float>(fade);
  }
  bool firstLabel = true;
  const FRect extent = view.GetExtent();

  // Plain alpha blending: the path keeps its colour over whatever was drawn before it.
  drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
  TOpenGLDrawer::StateSetTexturingOff();

  FPoint previous;
  bool previousProjects = false;
  for (SInt32 k = 0; k < count; ++k) {
    FPoint w;
    const Point& point = GetPoint(k);
    const bool projects = view.CoordSphere2Window(point.fPosition, w);
    if (projects && previousProjects && options.fPathLine)
      drawer->LineTo(previous, w, colour, options.fPathLineWidth, 0);
    // Marks counted by where a point is stored, not by its rank, so that a point keeps its
    // mark and label while the full ring overwrites its oldest points.
    const bool marked = (std::size_t(k) + fCursor) % std::size_t(interval) == 0;
    if (projects && marked && w.v >= extent.top && w.v <= extent.bottom && w.h >= extent.left &&
        w.h <= extent.right) {
      if (markers) {
        // A mark is a star dot of the path's colour; the line goes on in its own state.
        TStarDrawer::DrawStarNow(*drawer, w, diameter, &colour, overWhiteSky ? 1 : 0, 0, PathPointTextureID());
        drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
        TOpenGLDrawer::StateSetTexturingOff();
      }
      if (labels) OfferLabel(*labelling, format, options.fPathLabelsInUT, point.fTime, w, labelColour, firstLabel);
    }
    previous = w;
    previousProjects = projects;
  }
}

void TPlanetPath::OfferLabel(TPathLabelling const& labelling, UTimeLabel const& format, bool inUT, double time,
                             FPoint const& at, TLabelColour const& colour, bool& first) const {
  TLabelServices& services = TLabelServices::Get();
  TRealEstateRegistry* registry = services.GetRealEstateRegistry(labelling.fScene);
  // Labels are placed in the frames that collect names; the registry draws them again in
  // the frames between.
  if (registry == nullptr || !services.NeedNewNameLists(labelling.fScene)) return;
  if (!inUT && labelling.fLocalTime != nullptr) labelling.fLocalTime->AdjustTimeToLocal(time);
  LStr255 text;
  format.TimeToLabel(time, text, first, inUT ? UTimeFormatting::kUniversalTimeFormat
                                             : UTimeFormatting::kLocalTimeFormat);
  if (text.Length() == 0) return;
  const double scale = services.GetLabelScale(labelling.fScene);
  services.UseFont(labelling.fFont, long(double(labelling.fFont.fFontSize) * scale));
  float ascent = 0.0f, descent = 0.0f;
  services.GetFontInfo(ascent, descent);
  const float width = services.GetStringWidth(text);
  const FRect box(at.v - ascent, at.h, at.v + descent, at.h + width);
  TRealEstatePatch* patch = new TStringPatch(box, text, at, colour, &labelling.fFont);
  TRotatedRect blocker;
  if (registry->AddPatch(patch, blocker)) {
    first = false;
  } else {
    delete patch;
  }
}

TPlanetTrail* TPlanetPathServices::NewTrail(TSituation*, SInt32 length) { return new TPlanetPath(length); }

bool TPlanetPathServices::Window2Surface(TDynamicPlanet* body, TPlanetScene* scene, FPoint point) {
  if (body == nullptr || scene == nullptr) return false;
  TCartesian surface;
  return TPlanetDrawer::Window2Surface(*body, *scene, point, surface);
}
