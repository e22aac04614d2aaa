#pragma once
// The map of the location dialog ('LoSu'): the body's surface as an equirectangular picture
// (longitude across with -180 degrees at the left edge, latitude down with the north pole at
// the top), framed, with its night side at the date of the dialog's sky and a red cross on the
// observer. A click or a drag moves the location to
// the point under the mouse at every movement, and on the Earth its time zone follows.
//
// Map geometry: east longitude lambda and latitude phi (radians) are the texture point
// u = modpi2(lambda + pi) / 2 pi, v = (pi/2 - phi) / pi, lambda being the location's own
// longitude (east).

#include "foundation/system/LListener.h"
#include "location/TLocationAssociationMixin.h"
#include "location_dialog/TMapView.h"

class TPlanetLocation;

class TLocationMapView : public TMapView, public LListener, public TLocationAssociationMixin {
 public:
  static constexpr OSType class_ID = 'LoSu';

  explicit TLocationMapView(LStream* stream);
  ~TLocationMapView() override;

  void SetLocation(TLocation* location) override;
  void ListenToMessage(const TMessage* message) override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  void DrawExtras() override;

  // The map's body follows the location's; its date, the scene of the dialog the map is in.
  void SetupSceneAndPlanet();
  // Reloads the body's picture (when it has one) and redraws.
  void Location2Views(TPlanetLocation* location);
  // Keeps the zoom and centres the view on the observer, as far as the picture's edges allow.
  void CenterOnDonut();
  // Moves the location to the map point (local coordinates).
  void Map2Location(FPoint point);

  // The texture point of a surface position (east longitude, latitude; radians), and back.
  static FPoint SurfaceToTexture(double eastLongitude, double latitude);
  static void TextureToSurface(FPoint texture, double& eastLongitude, double& latitude);

 private:
  TPlanetLocation* PlanetLocation() const;
};
