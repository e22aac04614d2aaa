#pragma once
// The sky view as the observer locations see it (TLocationScene), with its projector as
// they see it (TLocationProjector). A separate object because both the locations and the
// projectors ask a scene for "its projector", each for a different interface; the scene
// owns one adapter and answers the locations through it.

#include <memory>

#include "location/TLocationServices.h"

class TScene;
class TSceneDashboardPainter;

class TSceneLocationAdapter : public TLocationScene, public TLocationProjector {
 public:
  explicit TSceneLocationAdapter(TScene* scene);
  ~TSceneLocationAdapter() override;

  TScene* GetScene() const { return fScene; }

  // ---- TLocationScene
  TSituation* GetSituation() override;
  TLocationProjector* GetProjector() override;
  double GetFrameToFrameTime() override;
  void GetQDExtent(QDRect& out) override;
  double GetExtentHeight() override;
  bool IsLocked() override;
  bool IsAnimating() override;
  bool GetTripFlag() override;
  bool SetUpScreenForZoomEtc() override;
  void DrawForZoomEtc(SInt16 method) override;
  SInt16 ShouldBail() override;
  void CleanUpForZoomEtc() override;
  TDashboardPainter* GetDashboardPainter() override;

  // ---- TLocationProjector, over the scene's current projector
  void GetGazePolarAltAz(TPolar& out) override;
  void SetGazePolar(CoordinateSystemEnum system, const TPolar& gaze, unsigned char flag) override;
  void SetGazePhi(CoordinateSystemEnum system, double azimuth, unsigned char flag) override;
  double GetGazeThetaRaw() override;
  void SetGazeTheta(double angle, CoordinateSystemEnum system, unsigned char flag) override;
  bool CanShowHorizons() override;
  double GetPixelsPerRadian() override;
  void GetCoord2GazeMatrixFloat(CoordinateSystemEnum system, TMatrix& out) override;

 private:
  TScene* fScene;  // the owner
  std::unique_ptr<TSceneDashboardPainter> fDashboardPainter;
};
