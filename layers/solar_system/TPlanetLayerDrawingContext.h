#pragma once
// The body drawing's frame context as the planets layer answers it: the option set of each
// kind of body, the planets handler's preferences, the planet colours' dot curve, the sky
// background's limit, and the layer's path trails drawn into the frame's views. One is made
// for each drawn frame of a layer.

#include "bodies/drawing/TPlanetDrawer.h"

class TOrbitView;
class TPlanetLayer;
class TPlanetLH;
class TLabelOptions;

class TPlanetLayerDrawingContext final : public TPlanetDrawingContext {
 public:
  // `view` draws directions of the equator of date and `localView` those of the local
  // horizon (either may be null: no trail of that kind is drawn); neither is owned.
  TPlanetLayerDrawingContext(TPlanetLayer& layer, TPlanetLH* handler, TOrbitView* view, TOrbitView* localView);

  SInt32 GetLimitingMagnitude() override;
  // The dimmest magnitude the scene shows: the situation's magnitude options (those of the
  // star layer), or the view's default magnitude without them. The dots' size curve
  // measures a body's brightness from it, as the stars' does.
  SInt32 GetDimmestMagnitude() override;
  RGBColor GetSkyColour() override;
  // The situation's sky background paints a daylight sky this frame.
  bool NeedColourSkyDrawn() override;
  // The background's daylight switch on, or its fade not yet down to 0.
  bool GetDaylightShown() override;
  double GetOpacity(PlanetType type) override;
  SInt32 GetMagnitudeOffset(PlanetType type) override;
  bool GetDimMinorMoons() override;
  double Magnitude2PixelDiameter(TPlanetScene* scene, RGBColor const& colour, double magnitude, double dimmest,
                                 PlanetType type) override;
  double GetColourStrength() override;
  double GetHorizonThreshold() override;
  double GetTextureThreshold() override;
  SInt32 GetHaloMode() override;
  bool GetEarthAtmosphere() override;
  SurfaceGuides GetSurfaceGuides() override;
  TScene* GetScene() override;
  bool GetLightFromViewer() override;
  bool ShouldDrawLabel(TDynamicPlanet* body) override;
  // The satellites' set's launch rule at the situation's date.
  bool ShouldDrawSatellite(TDynamicPlanet& body) override;
  bool GetUmbralCones() override;
  bool GetPenumbralCones() override;
  RGBColor GetShadowConeColour() override;
  bool GetEclipseTargets() override;
  double GetAmbientLight() override;
  double GetDiffuseLightingExponent() override;
  bool GetLocationMarkers() override;
  bool GetHomeLocationMarker() override;
  RGBColor GetLocationMarkerColour() override;
  // The program's home location.
  PlanetID GetHomeLocation(double& longitude, double& latitude, LStr255& name) override;
  bool GetCometTails() override;
  SInt32 GetCometTailBrightness() override;
  bool DrawingOverWhiteSky() override;
  // The handler's preference: labels drawn by the layer after all bodies (else each body's
  // label is drawn with the body).
  bool GetLabelsTogether() override;
  // The body's label from the scene's name list of its kind, drawn now.
  void DrawSingleName(TDynamicPlanet* body, SInt16 listKind) override;
  // While the planet options' labels are on: the caster's name and the shadow word in the
  // label colour of the caster's kind (inverted over a white sky), in the layer's font.
  void DrawShadowLabel(TDynamicPlanet& caster, FPoint point) override;
  // The celestial trail in the celestial path colour, the local one in the local colour.
  void DrawTrail(TDynamicPlanet& body, TPlanetTrail& trail, SInt16 kind, double fade) override;
  // While the planet options' outline switch is on: the body's switched-on features in the
  // options' outline colour.
  void DrawSurfaceFeatureOutlines(TDynamicPlanet& body, TPlanetScene& scene) override;
  // The program's lens flarer's Sun flare; the plain glow without its images.
  void DrawSunFlare(FPoint centre, double intensity, double viewerDistanceAU) override;
  // The glow's image through the lens flarer; the plain glow when it has none.
  void DrawFlareColour(const char* name, FPoint centre, double sizePixels, double fade) override;

 private:
  TLabelOptions* OptionsOf(PlanetType type) const;

  TPlanetLayer& fLayer;
  TPlanetLH* fHandler;  // null: the factory preferences
  TOrbitView* fView;
  TOrbitView* fLocalView;
};
