#pragma once
// Maps directions on the sky to points of a sky view and back. A unit vector of some
// coordinate system is turned into the gaze sphere by the localizer's frame matrix
// followed by the gaze rotation, mapped by the projection around the geometry centre at
// the current pixels per radian, and mirrored by the flip flags; the way back undoes each
// step. The base keeps the field of view (as pixels per radian) and its limits, the
// vertical placement of the projection centre and the altitude constraints; the
// projections (flat, angular fisheye, cube face) supply the mapping itself.
//
// Window points are FPoint (v down, h right, pixels); sizes are FPoint (height, width);
// angles are radians.

#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TSphereWindowMapper.h"
#include "foundation/geometry/VPoint.h"
#include "foundation/system/LListener.h"
#include "platform/MacTypes.h"
#include "projection/TGaze.h"

class TLocalizer;
class TViewScene;
class TOpenGLColour;
class TPolar;

// The narrowest field of view any projection allows across the larger view dimension:
// half a second of arc.
constexpr double kMinimumFieldOfView = 2.42406840554768e-06;

class TProjector : public LListener, public TGaze, public TSphereWindowMapper {
 public:
  TProjector(FPoint size, double theta, double phi, TLocalizer* localizer);
  ~TProjector() override;

  TProjector(TProjector const&) = delete;
  TProjector& operator=(TProjector const&) = delete;

  // Set-up after construction: width and height of the field (radians), -1 for the
  // standard field.
  void Init(double width, double height);

  void ListenToMessage(TMessage const* message) override;
  // 4802 flat, 4817 angular fisheye, 4812 cube face.
  virtual SInt32 GetProjection() const = 0;

  // ---- Mapping
  // Projects a unit vector of `system`; the point is written even when the direction is
  // not visible, and the result tells whether it is.
  bool CoordSphere2Window(CoordinateSystemEnum system, TCartesian const& v, FPoint& out);
  bool MapCoordSphere2Window(CoordinateSystemEnum system, TCartesian const& v, FPoint& out) override;
  bool GazeSphere2Window(TCartesian const& g, FPoint& out);
  bool CoordSphere2WindowVPointFloat(CoordinateSystemEnum system, TCartesian const& v, VPoint& out);
  bool Orientation2WindowVPointFloat(TCartesian const& v, VPoint& out);
  // The window point with 8 fractional bits (both coordinates times 256, truncated).
  bool CoordSphere2Window8PointFloat(CoordinateSystemEnum system, TCartesian const& v, VPoint& out);
  // Truncated and kept within [-32767, 32767].
  void CoordSphere2WindowCPointFloat(CoordinateSystemEnum system, TCartesian const& v, QDPoint& out);
  // Visible and inside r (top <= v < bottom, left <= h < right).
  bool CoordSphere2WindowIntersection(CoordinateSystemEnum system, TCartesian const& v, FRect const& r, FPoint& p);

  // False, with `out` not to be used, for a window point off the sky.
  bool Window2CoordSphere(CoordinateSystemEnum system, FPoint const& where, TCartesian& out);
  // Always answers: points off the sky map onto the projection's extension.
  void Window2CoordSphereGuaranteed(CoordinateSystemEnum system, FPoint const& where, TCartesian& out);
  void Window2GazeSphereGuaranteed(FPoint const& where, TCartesian& out);
  bool Window2Orientation(FPoint const& where, TCartesian& out);
  bool WindowOnSphere(FPoint const& where);

  // The matrix step alone (vectors in place).
  void CoordSphere2GazeSphereFloat(CoordinateSystemEnum system, TCartesian& v);
  void GazeSphere2CoordSphereFloat(CoordinateSystemEnum system, TCartesian& v);
  void GetCoord2GazeMatrixFloat(CoordinateSystemEnum system, TMatrix& out);
  void RecalculateMatrices(CoordinateSystemEnum system);
  // (x, y, z) becomes (-y, x, -z).
  static void GazeSphere2OpenGL(TCartesian& v);
  // A position in light-years projected from the observer's place (the scene's location).
  static bool ThreeDToWindow(TViewScene* scene, TCartesian const* position, CoordinateSystemEnum system, FPoint& out);
  // Moves a point inside the sky circle to its reflection outside it.
  void BlowPointToWhereItBelongs(FPoint& point);

  // ---- Gaze
  virtual void GetGazeVector(CoordinateSystemEnum system, TCartesian& out);
  virtual void SetGazeVector(CoordinateSystemEnum system, TCartesian const& v, bool scrollbars);
  virtual void SetGazeTheta(CoordinateSystemEnum system, double theta, bool scrollbars);
  virtual void SetGazePhi(CoordinateSystemEnum system, double phi, bool scrollbars);
  virtual void SetGazePolar(CoordinateSystemEnum system, TPolar const& polar, bool scrollbars);
  void GetGazePolarAltAz(TPolar& out);
  void GetGazePolarRaDec(TPolar& out);
  void GetGazeDirectionAsDrawn(TViewScene* scene, CoordinateSystemEnum system, TPolar& out);
  void FixGazeDirection(TViewScene* scene);
  virtual bool ConstrainGazeHorizonPin(CoordinateSystemEnum system, double minimum, double& altitude);
  void ConstrainAltitude(double& altitude) override;
  virtual bool CanShowHorizons();
  void GetGeoCentreThetaPhiRaw(double& theta, double& phi) override;

  // ---- Field of view (radians; width and height of the view)
  void SetFieldOfView(double width, double height, bool constrain);
  virtual void GetFieldOfView(double& width, double& height, bool clip);
  virtual double GetTheoreticalMaxFOV() = 0;
  // True when the current field is the standard one.
  virtual bool GetStandardFOV(double& width, double& height);
  void GetLargestFOV(double& width, double& height, bool force);
  virtual bool ConstrainFOV(double& width, double& height);
  bool IsMaximum();
  bool IsMinimum();
  virtual double GetSkyRadiusPixels() = 0;
  virtual double AngleToPixelRadius(CoordinateSystemEnum system, TCartesian const* position, double angle);
  virtual void SetPixelsPerRadian(double ppr);
  double GetPixelsPerRadian() const { return fPixelsPerRadian; }
  double GetRadiansPerPixel() const { return fRadiansPerPixel; }
  // The scale at which `pixels` span `fov`.
  virtual double FOV2PPR(double pixels, double fov) = 0;
  // The field that `pixels` span at `ppr`.
  virtual double PPR2FOV(double pixels, double ppr, bool clip) = 0;
  virtual void PPR2FOV(double ppr, double& width, double& height);
  double GetViewSize();
  double GetNiceZoomFactor();
  // Hundredths of a magnitude.
  SInt16 Stars2Magnitude(long stars);
  SInt16 GetDefaultMagnitude();
  void SetUseMinPPR(bool use) { fUseMinPPR = use; }
  bool SetMinAltitudeForHorizons(double altitude);
  void GetRequestedFOV(double& width, double& height) const {
    width = fRequestedFOVWidth;
    height = fRequestedFOVHeight;
  }

  // ---- Geometry
  virtual void SetGeocentreMode();
  void SetGeocentreModeDirect(bool on);
  bool GetGeocentreMode() const { return fGeocentreMode; }
  virtual void SetGeometryCentre(FPoint const& size, double altitude);
  virtual void GetGeometryCentre(FPoint& out);
  double GetGeoCentreVertical(double height, double altitude);
  FPoint GetViewSizePoint() const { return fViewSize; }
  void SetFlip(long mode);
  SInt32 GetFlipMode() const { return fFlipMode; }
  bool GetFlipHorizontal() const { return fFlipHorizontal; }
  bool GetFlipVertical() const { return fFlipVertical; }
  virtual void PostRecalculateMatrices();
  virtual bool IsMappingOneToOne();
  TLocalizer* GetLocalizer() const { return fLocalizer; }

  // ---- Drawing
  virtual void PaintAllButCelestialRegion(TViewScene* scene, TOpenGLColour const& colour);
  virtual void DrawDebugInfo();

  // ---- The projection proper (gaze sphere <-> window, flips not applied)
  virtual bool IsZComponentVisible(double z) = 0;
  virtual bool GazeSphere2WindowInternal(TCartesian const& g, FPoint& out) = 0;
  virtual void Window2GazeSphereGuaranteedInternal(FPoint const& where, TCartesian& out) = 0;
  virtual bool Window2GazeSphereInternal(FPoint const& where, TCartesian& out) = 0;
  virtual bool WindowOnSphereInternal(FPoint const& where) = 0;
  virtual bool CoordSphere2WindowIntersectionInternal(CoordinateSystemEnum system, TCartesian const& v,
                                                      FRect const& r, FPoint& p);

 protected:
  // Makes fCoord2GazeMatrix current for `system`.
  void ValidateMatrix(CoordinateSystemEnum system) {
    if (system != fMatrixCoordinateSystem || fMatrixCoordinateSystem == kUnsetCoordinates || fGazeMatrixStale)
      RebuildMatrix(system);
  }
  void RebuildMatrix(CoordinateSystemEnum system);
  void ClearMatrixCache() { fMatrixCoordinateSystem = kUnsetCoordinates; }
  // Mirrors a point by the flip flags about the geometry centre (its own inverse).
  void ApplyFlips(FPoint& point);
  CoordinateSystemEnum OrientationSystem();
  // The horizon is shown for the purpose of pinning the gaze to it.
  bool HorizonShownForPinning();

  SInt32 fFlipMode = 0;
  bool fFlipHorizontal = false;
  bool fFlipVertical = false;
  bool fDefaultMagnitudeStale = true;
  SInt16 fDefaultMagnitude = 0;
  double fPixelsPerRadian = 500.0;
  double fRadiansPerPixel = 0.0;
  double fRequestedFOVWidth = -1.0;
  double fRequestedFOVHeight = -1.0;
  bool fGeocentreMode = false;
  TCartesian fSavedJ2000Gaze;
  FPoint fGeometryCentre;
  FPoint fViewSize;  // (height, width)
  SInt32 fGrewWider = 0;
  SInt32 fGrewTaller = 0;
  SInt32 fUseMinPPR = 0;
  double fMinAltitudeForHorizons = -1.5707963267948966;
  TLocalizer* fLocalizer;  // not owned
  TMatrix fCoord2GazeMatrix;
  CoordinateSystemEnum fMatrixCoordinateSystem = kUnsetCoordinates;
};
