#pragma once
// A picture view that shows a body's surface as an equirectangular map (longitude across with
// -180 degrees at the left edge, latitude down with the north pole at the top) and draws over
// it where the body is lit by the Sun at the date of a scene: it frames the map and darkens the
// night side, bounded by the terminator. When the planets' image cache holds a companion
// image of the body (its English name followed by string list 10042 item 27, a night map),
// the map shows that image on the night side instead, with a 20-pixel soft band along the
// terminator. The location dialog's map is its one subclass, which sets the scene and the body.
//
// The terminator has one point per 4 pixels of map width and is rebuilt at every redraw (each
// movement of a drag on the map).

#include <vector>

#include "bodies/PlanetTypes.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/strings/LString.h"
#include "side_panels/TQTImageView.h"

class TCartesian;
class TDynamicPlanet;
class TOpenGLTexture;
class TScene;

class TMapView : public TQTImageView {
 public:
  explicit TMapView(LStream* stream);
  ~TMapView() override;

  static constexpr SInt16 kPlanetFileStrings = 10042;
  static constexpr SInt16 kCompanionSuffixItem = 27;
  static constexpr float kSoftBandPixels = 20.0f;

  // The frame, then the night side.
  void DrawExtras() override;
  void DrawDarkness();
  // Shades the part of the map between the terminator segment a-b and the horizontal line
  // y = edge (local pixels). A segment longer than half the picture's width crosses the
  // map's left and right edges; with wrap it is split and drawn on both sides. With
  // texture, the bound texture is laid over the map's own texture coordinates; with
  // gradient, only the 20-pixel band from the segment towards the edge is drawn, grey
  // level1 at the segment fading to level2 (levels 0..1, multiplying the texture).
  void DrawShadowSegment(FPoint a, FPoint b, float edge, bool wrap, bool texture = false, bool gradient = false,
                         float level1 = 1.0f, float level2 = 0.5f);

  // The companion image's key in the planets' image cache (empty without a body).
  LStr255 CompanionImageName() const;
  // The companion texture, loaded; null without an OpenGL drawer or without the image.
  TOpenGLTexture* FindCompanionTexture() const;

  // The Sun's direction from the body's centre in the body-fixed frame (x to the prime
  // meridian, z to the north pole) at the date of the map's scene; false without a scene
  // or body.
  bool GetSunDirection(TCartesian& out) const;
  // The terminator as local map points, n = frame width / 4 of them, in order along the
  // great circle; empty without a scene, on the Sun or without the body.
  void MakeTerminator(std::vector<FPoint>& out) const;
  // Whether the north pole is on the day side (the Sun above the equator).
  bool IsNorthPoleLit() const;

  void SetMapScene(TScene* scene) { fMapScene = scene; }
  void SetMapPlanetID(PlanetID id) { fMapPlanetID = id; }
  TScene* GetMapScene() const { return fMapScene; }
  PlanetID GetMapPlanetID() const { return fMapPlanetID; }

 protected:
  TScene* fMapScene = nullptr;  // not owned
  PlanetID fMapPlanetID = 0;    // 0: none

 private:
  TDynamicPlanet* MapPlanet() const;
  // The terminator's segments drawn once with the current state and colour.
  void DrawTerminatorSegments(std::vector<FPoint> const& points, float edge, bool texture, bool gradient, float level1,
                              float level2);
  // Binds a texture for the textured passes and notes how its coordinates run.
  void BindMapTexture(TOpenGLTexture& texture);

  // Texture coordinates per unit of the picture (texels for a rectangle texture).
  float fTextureScaleH = 1.0f;
  float fTextureScaleV = 1.0f;
};
