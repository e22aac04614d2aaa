/*
 * Turns mouse clicks and drags on the map into a new observer position, and draws that position
 * back as a red cross. ClickSelf runs a TMapperCmd, which hands the tracked points to
 * Map2Location; that converts view pixels to texture coordinates, then to longitude and latitude,
 * and writes them to the location. The location's messages come back through ListenToMessage,
 * which refreshes the picture and the body and scene that DrawExtras needs. SetLocation and the
 * destructor keep the listener link in step with the location held.
 */
#include "location_dialog/TLocationMapView.h"

#include <cmath>

#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "location/TLocationMessage.h"
#include "location/TPlanetLocation.h"
#include "location_dialog/TLocationDialog.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/LFile.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "scene/TTracker.h"

namespace {

constexpr double kMapPi = 3.14159265358979323846;
constexpr float kCrossHalfSize = 4.0f;  // pixels

// The mouse tracker of one click on the map: every movement moves the location.
class TMapperCmd : public TTracker {
 public:
  TMapperCmd(QDPoint start, TLocationMapView* map) : TTracker(start, map), fMapView(map) {}
  void StartTracking() override {
    // The press itself moves the location, so a click without any drag still counts.
    fMapView->Map2Location(fStart);
    fCurrent = QDPoint{SInt16(fStart.v), SInt16(fStart.h)};
  }
  void ContinueTracking(QDPoint const&, QDPoint& current, unsigned char moved) override {
    // A still mouse is skipped, since each pass below sets the location and redraws the map at
    // once.
    if (!moved) return;
    fCurrent = current;
    fMapView->Map2Location(FPoint(float(current.v), float(current.h)));
    fMapView->DrawNow();
  }

 private:
  TLocationMapView* fMapView;  // not owned
};

}  // namespace

TLocationMapView::TLocationMapView(LStream* stream) : TMapView(stream) {}

TLocationMapView::~TLocationMapView() {
  // If the location outlives the view, it would otherwise send its messages to a destroyed
  // listener.
  if (fLocation != nullptr) fLocation->RemoveListener(this);
}

TPlanetLocation* TLocationMapView::PlanetLocation() const { return dynamic_cast<TPlanetLocation*>(fLocation); }

void TLocationMapView::SetLocation(TLocation* location) {
  // This must come before the mixin's call, which takes over the new pointer; afterwards the old
  // location could no longer be reached.
  if (fLocation != nullptr && fLocation != location) fLocation->RemoveListener(this);
  TLocationAssociationMixin::SetLocation(location);
  if (TPlanetLocation* planet = PlanetLocation()) {
    planet->AddListener(this);
    Location2Views(planet);
  }
}

void TLocationMapView::SetupSceneAndPlanet() {
  if (TPlanetLocation* location = PlanetLocation())
    if (TDynamicPlanet* body = location->GetPlanet()) fMapPlanetID = body->GetPlanetID();
  // Climbs the enclosing views to the dialog, whose scene supplies the date for the night side;
  // outside a dialog fMapScene keeps its value.
  for (LView* view = GetSuperView(); view != nullptr; view = view->GetSuperView())
    if (auto* dialog = dynamic_cast<TLocationDialog*>(view)) {
      fMapScene = dialog->GetAssociatedScene();
      break;
    }
}

void TLocationMapView::Location2Views(TPlanetLocation* location) {
  // The body's surface picture when it has one that is found; else a white map.
  if (location != nullptr)
    if (TDynamicPlanet* body = location->GetPlanet())
      if (TStaticPlanet* description = body->GetStaticPlanet())
        if (TMipMappedTiledImage* image = description->GetImage()) {
          LFile file;
          if (image->GetFile(file) == noErr && file.FileOrFolderExists() && !file.RepresentsFolder()) {
            LFile shown;
            GetPictureFile(shown);
            // A file already shown is not set again, because this runs on each location message
            // and a drag can bring many.
            if (shown.IsPathEmpty() || !LFile::EqualLFile(shown, file)) SetPictureFile(file, false);
          }
        }
  SetupSceneAndPlanet();
  Refresh();
}

void TLocationMapView::ListenToMessage(const TMessage* message) {
  if (message == nullptr) return;
  switch (message->GetMessage()) {
    case msg_LocationMoved:
    case msg_LocationLatLongChanged:
    case msg_LocationPlanetChanged:
      if (TPlanetLocation* planet = PlanetLocation()) Location2Views(planet);
      return;
    default:
      return;
  }
}

FPoint TLocationMapView::SurfaceToTexture(double eastLongitude, double latitude) {
  // East 90 degrees gives 270 / 360 = 0.75 across; latitude 45 degrees gives (90 - 45) / 180 =
  // 0.25 down. FPoint takes the vertical value first.
  const double u = modpi2(eastLongitude + kMapPi) / (2.0 * kMapPi);
  const double v = (kMapPi / 2.0 - latitude) / kMapPi;
  return FPoint(float(v), float(u));
}

void TLocationMapView::TextureToSurface(FPoint texture, double& eastLongitude, double& latitude) {
  eastLongitude = modpi2(2.0 * kMapPi * texture.h - kMapPi);
  // At a quarter of the width, -90 degrees comes out of modpi2 as 270, and this brings it back to
  // -90.
  if (eastLongitude > kMapPi) eastLongitude -= 2.0 * kMapPi;
  latitude = kMapPi / 2.0 - kMapPi * texture.v;
  // Longitude wraps round, but a drag above or below the picture stops at a pole: v = -0.1 would
  // be 108 degrees and becomes 90.
  if (latitude > kMapPi / 2.0) latitude = kMapPi / 2.0;
  if (latitude < -kMapPi / 2.0) latitude = -kMapPi / 2.0;
}

void TLocationMapView::Map2Location(FPoint point) {
  TPlanetLocation* location = PlanetLocation();
  if (location == nullptr) return;
  FPoint texture;
  WindowToTexCoord(point, texture);
  double east = 0.0, latitude = 0.0;
  TextureToSurface(texture, east, latitude);
  location->SetLongitude(east, true, true, true);
  location->SetLatitude(latitude, true, true);
  // On the Earth the zone follows the latitude too.
  if (location->IsEarth()) location->SetTimeZoneSeconds(TPlanetLocation::LatLong2Timezone(TPolar(east, latitude, 1.0)));
}

void TLocationMapView::ClickSelf(const SMouseDownEvent& mouseDown) {
  TPlanetLocation* location = PlanetLocation();
  if (location == nullptr) return;
  // The empty name drops one given to the earlier place, which the click is about to leave.
  location->SetCustomLocationName(LStr255());
  FocusDraw();
  TMapperCmd tracker(QDPoint(mouseDown.whereLocal.v, mouseDown.whereLocal.h), this);
  tracker.TrackIt();
}

void TLocationMapView::CenterOnDonut() {
  TPlanetLocation* location = PlanetLocation();
  if (location == nullptr) return;
  Zoom(1.0, SurfaceToTexture(location->GetLongitude(), location->GetLatitude()));
}

void TLocationMapView::DrawExtras() {
  // The body and scene are refreshed first, since the base class draws the night side from them;
  // the cross comes after it so that the shading cannot cover it.
  SetupSceneAndPlanet();
  TMapView::DrawExtras();
  TPlanetLocation* location = PlanetLocation();
  if (location == nullptr) return;
  FPoint p;
  TexCoordToWindow(SurfaceToTexture(location->GetLongitude(), location->GetLatitude()), p);
  const TOpenGLColour red(1.0f, 0.0f, 0.0f, 0.5f);
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    TOpenGLDrawer::StateSetTexturingOff();
    drawer->StateSet(TOpenGLDrawer::kTransparent);
  }
  const float s = kCrossHalfSize;
  gGDI.LineTo(FPoint(p.v - s, p.h - s), FPoint(p.v + s, p.h + s), red, 1.0f, 0xFFFF);
  gGDI.LineTo(FPoint(p.v + s, p.h - s), FPoint(p.v - s, p.h + s), red, 1.0f, 0xFFFF);
  gGDI.PenNormal();
}
