// The little picture of the local horizon beside the info lines: the horizon disk, the
// outline the edges of the view cast on the sky, the view pyramid from the observer to the
// view's corners, the gaze and the horizontal field of view as a sector of the horizon.
// Every element is a unit vector of the local horizon frame (x north, y west, z zenith)
// seen from azimuth 180 degrees and 20 degrees above the horizon plane, so the horizon is an
// ellipse; half the frame's height is the unit sphere's radius in pixels.

#include <epoxy/gl.h>

#include <cmath>
#include <memory>

#include "document/TDocumentSceneServices.h"
#include "document/UOptions.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "layers/background/TInfoLayer.h"
#include "projection/TProjector.h"
#include "projection/TViewScene.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TPolygon.h"
#include "render/TSceneServices.h"

namespace {

// The viewpoint: a turn of -20 degrees about the y axis tilts the far side of the horizon up.
constexpr double kTilt = -0.3490658503988659;  // radians
const TMatrix sVisualAltAzMatrix(std::cos(kTilt), 0.0, std::sin(kTilt), 0.0, 1.0, 0.0, -std::sin(kTilt), 0.0,
                                 std::cos(kTilt));
std::unique_ptr<TOpenGLTexture> sVisualAltAzPicture;

// The picture's folder (string list 10040) and file name (string list 10035).
constexpr SInt16 kPictureFolderStrings = 10040;
constexpr SInt16 kPictureNameStrings = 10035;
constexpr float kPictureMargin = 16.0f;  // pixels the picture reaches beyond the frame

const TOpenGLColour kDiskFill(0.09f, 0.25f, 0.3f, 0.5f);
const TOpenGLColour kDiskOutline(0.25f, 0.45f, 0.45f, 0.5f);
const TOpenGLColour kViewColour(0.3f, 0.5f, 0.6f, 0.5f);
const TOpenGLColour kGazeColour(0.6f, 0.3f, 0.1f, 0.4f);
constexpr float kGazeWidth = 1.2f;

class SceneView : public TViewScene {
 public:
  SceneView(TScene* scene, TProjector* projector) : fScene(scene), fProjector(projector) {}
  TProjector* GetProjector() override { return fProjector; }
  TViewSituation* GetViewSituation() override { return nullptr; }
  void GetFExtent(FRect& out) override { TSceneServices::Get().GetFExtent(fScene, out); }
  void SetNewThetaAndPhiForViewWork(QDPoint, TCartesian const&) override {}

 private:
  TScene* fScene;
  TProjector* fProjector;
};

TProjector* ProjectorOf(TScene* scene) { return TDocumentSceneServices::Get().GetProjectorOfScene(scene); }

FPoint Centre(const FRect& f) { return FPoint((f.top + f.bottom) / 2.0f, (f.left + f.right) / 2.0f); }

// Polygons, the pyramid and the gaze line blend with their alpha, untextured.
void PrepareDrawer() {
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    TOpenGLDrawer::StateSetTexturingOff();
    drawer->StateSet(TOpenGLDrawer::kTransparent);
  }
}

// The number of steps of an arc of the field of view f (radians) in a frame W pixels wide.
int Steps(float width, double field) { return int(std::trunc(width * field / 3.0 + 1.0)); }

double HorizontalField(TProjector* projector) {
  double width = 0.0, height = 0.0;
  projector->GetFieldOfView(width, height, false);
  return width;
}

}  // namespace

FPoint TInfoLayer::DiagramPoint(const TCartesian& local, const FRect& frame) {
  TCartesian u;
  u.MatrixTimesVector(sVisualAltAzMatrix, local);
  const FPoint c = Centre(frame);
  const double radius = (frame.bottom - frame.top) / 2.0;
  return FPoint(float(c.v - radius * u.z), float(c.h - radius * u.y));
}

void TInfoLayer::ReleaseVisualAltAzPicture() { sVisualAltAzPicture.reset(); }

void TInfoLayer::DrawVisualAltAzIndicator(TScene* scene, const FRect& frame) {
  RGBColor saved;
  gGDI.GetForeColor(&saved);
  if (!DrawSceneSpherePict(scene, frame)) {
    DrawScenePlane(frame, kDiskFill, true);
    DrawScenePlane(frame, kDiskOutline, false);
  }
  DrawSceneBox(scene, frame, kViewColour, 2.0f);
  DrawSceneViewPyramid(scene, frame, kViewColour, 1.0f);
  DrawSceneDirection(scene, frame, kGazeColour, false);
  DrawScenePlaneDirectionRegion(scene, frame, kGazeColour, true);
  DrawScenePlaneDirectionRegion(scene, frame, kGazeColour, false);
  gGDI.RGBForeColor(&saved);
}

bool TInfoLayer::DrawSceneSpherePict(TScene*, const FRect& frame) {
  if (!sVisualAltAzPicture) sVisualAltAzPicture = std::make_unique<TOpenGLTexture>();
  if (!sVisualAltAzPicture->IsLoaded()) {
    // Until a load succeeds every frame tries the file again.
    LFile file;
    const LStr255 name(kPictureNameStrings, 1);
    if (name.Length() == 0 ||
        UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kPictureFolderStrings, 1), name, file, false) != 0)
      return false;
    if (!sVisualAltAzPicture->Load(file, false)) return false;
  }
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    const FRect grown(frame.top - kPictureMargin, frame.left - kPictureMargin, frame.bottom + kPictureMargin,
                      frame.right + kPictureMargin);
    sVisualAltAzPicture->Draw(drawer, grown, TOpenGLDrawer::kTransparent, 1.0, 1.0, nullptr);
    TOpenGLDrawer::StateSetTexturingOff();
  }
  return true;
}

void TInfoLayer::DrawScenePlane(const FRect& frame, const TOpenGLColour& colour, bool fill) {
  PrepareDrawer();
  const float width = frame.right - frame.left;
  const int n = int(std::trunc(2.0 * width / 3.0 + 1.0));
  TPolygon polygon;
  polygon.AddPointNormal(Centre(frame));
  for (int k = 0; k <= n; ++k) {
    const double longitude = -M_PI + k * 2.0 * M_PI / n;
    polygon.AddPointNormal(DiagramPoint(TCartesian(std::cos(longitude), std::sin(longitude), 0.0), frame));
  }
  polygon.ClosePoly();
  if (fill)
    polygon.PaintPoly(colour);
  else
    polygon.FramePoly(colour, 1.0f);
}

void TInfoLayer::DrawSceneBox(TScene* scene, const FRect& frame, const TOpenGLColour& colour, float width) {
  TProjector* projector = ProjectorOf(scene);
  if (projector == nullptr) return;
  PrepareDrawer();
  const int n = Steps(frame.right - frame.left, HorizontalField(projector));
  FRect e;
  TSceneServices::Get().GetFExtent(scene, e);
  const float w = e.right - e.left, h = e.bottom - e.top;
  TPolygon polygon;
  auto side = [&](FPoint start, float dv, float dh) {
    FPoint p = start;
    for (int i = 0; i < n; ++i) {
      TCartesian local;
      projector->Window2CoordSphereGuaranteed(kLocalCoordinates, p, local);
      polygon.AddPointNormal(DiagramPoint(local, frame));
      p.v += dv;
      p.h += dh;
    }
  };
  if (n > 0) {
    side(FPoint(e.top, e.left), 0.0f, w / n);
    side(FPoint(e.top, e.right), h / n, 0.0f);
    side(FPoint(e.bottom, e.right), 0.0f, -w / n);
    side(FPoint(e.bottom, e.left), -h / n, 0.0f);
  }
  polygon.ClosePoly();
  polygon.FramePoly(colour, width);
}

void TInfoLayer::DrawSceneViewPyramid(TScene* scene, const FRect& frame, const TOpenGLColour& colour, float width) {
  TProjector* projector = ProjectorOf(scene);
  if (projector == nullptr) return;
  PrepareDrawer();
  FRect e;
  TSceneServices::Get().GetFExtent(scene, e);
  const FPoint c = Centre(frame);
  for (FPoint corner : {FPoint(e.top, e.left), FPoint(e.top, e.right), FPoint(e.bottom, e.right),
                        FPoint(e.bottom, e.left)}) {
    TCartesian local;
    projector->Window2CoordSphereGuaranteed(kLocalCoordinates, corner, local);
    gGDI.LineTo(c, DiagramPoint(local, frame), colour, width, 0);
  }
}

void TInfoLayer::DrawSceneDirection(TScene* scene, const FRect& frame, const TOpenGLColour& colour, bool) {
  TProjector* projector = ProjectorOf(scene);
  if (projector == nullptr) return;
  SceneView view(scene, projector);
  TPolar polar;
  projector->GetGazeDirectionAsDrawn(&view, kLocalCoordinates, polar);
  polar.radius = 1.0;
  const TCartesian g(polar);
  TCartesian turned;
  turned.MatrixTimesVector(sVisualAltAzMatrix, g);
  const FPoint c = Centre(frame);
  const FPoint s = DiagramPoint(g, frame);
  if (TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer()) {
    drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
    TOpenGLDrawer::StateSetTexturingOff();
    drawer->StateSetLineWidth(kGazeWidth);
    // The far end fades, the near end grows stronger.
    glBegin(GL_LINES);
    glColor4f(colour.red, colour.green, colour.blue, colour.alpha);
    glVertex2f(c.h, c.v);
    glColor4f(colour.red, colour.green, colour.blue, float(colour.alpha - 0.4 * turned.x));
    glVertex2f(s.h, s.v);
    glEnd();
  } else {
    gGDI.LineTo(c, s, colour, kGazeWidth, 0);
  }
}

void TInfoLayer::DrawScenePlaneDirectionRegion(TScene* scene, const FRect& frame, const TOpenGLColour& colour,
                                               bool fill) {
  TProjector* projector = ProjectorOf(scene);
  if (projector == nullptr) return;
  PrepareDrawer();
  const double f = HorizontalField(projector);
  const int n = Steps(frame.right - frame.left, f);
  SceneView view(scene, projector);
  TPolar gaze;
  projector->GetGazeDirectionAsDrawn(&view, kLocalCoordinates, gaze);
  TPolygon polygon;
  polygon.AddPointNormal(Centre(frame));
  double longitude = gaze.phi - f / 2.0;
  for (int i = 0; i < n; ++i, longitude += f / n)
    polygon.AddPointNormal(DiagramPoint(TCartesian(std::cos(longitude), std::sin(longitude), 0.0), frame));
  polygon.ClosePoly();
  if (fill)
    polygon.PaintPoly(colour);
  else
    polygon.FramePoly(colour, 1.0f);
}
