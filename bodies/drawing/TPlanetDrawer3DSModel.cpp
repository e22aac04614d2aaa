// A body drawn as its 3DS model: a viewport of its own around the body's window point, a
// perspective camera at the distance that gives the model the body's apparent size, the Sun
// as light 0 and a fill light from the eye, and the model turned by the body's orientation.
//
// The world frame of the camera is the equator of date (the frame of the body's vectors),
// written in OpenGL's y-up axes the way the models are: (x, y, z) becomes (x, z, -y).

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "bodies/T3DSModelRegistry.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TDynamicXYZPlanet.h"
#include "bodies/TPlanetSituation.h"
#include "bodies/TStaticXYZPlanet.h"
#include "bodies/TPlanetDisplay.h"
#include "bodies/TStaticPlanet.h"
#include "bodies/drawing/TPlanetDrawer.h"
#include "foundation/geometry/CoordinateSystemEnum.h"
#include "foundation/geometry/QDRect.h"
#include "render/TOpenGLDrawer.h"
#include "time/TTime.h"

namespace {

using Vec = std::array<double, 3>;

Vec ToOpenGL(TCartesian const& v) { return {v.x, v.z, -v.y}; }
Vec Cross(Vec const& a, Vec const& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(Vec const& a, Vec const& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec Unit(Vec v) {
  const double l = std::sqrt(Dot(v, v));
  if (l > 0) for (double& x : v) x /= l;
  return v;
}

// The camera's matrix (column-major) for an eye looking at the origin with an up direction.
void LookAtOrigin(Vec const& eye, Vec const& up, double out[16]) {
  const Vec f = Unit({-eye[0], -eye[1], -eye[2]});
  const Vec s = Unit(Cross(f, up));
  const Vec u = Cross(s, f);
  const double m[16] = {s[0], u[0], -f[0], 0, s[1], u[1], -f[1], 0, s[2], u[2], -f[2], 0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) out[i] = m[i];
  // Translation by -eye, in the rotated frame.
  out[12] = -Dot(s, eye);
  out[13] = -Dot(u, eye);
  out[14] = Dot(f, eye);
}

long RoundHalfAway(double x) { return std::lround(x); }

// out = a x b, both column-major 4 x 4.
void Multiply(const double a[16], const double b[16], double out[16]) {
  double m[16];
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      m[c * 4 + r] = 0;
      for (int k = 0; k < 4; ++k) m[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
    }
  for (int i = 0; i < 16; ++i) out[i] = m[i];
}

// A vector of the trajectory's sample frame in the equator of date, as the body's positions
// are turned.
TCartesian SampleToDate(TDynamicXYZPlanet& body, TCartesian const& v) {
  TTime* time = body.GetTime();
  if (time == nullptr) return v;
  TMatrix m;
  if (body.IsOrbitPlanetCentricXYZ()) {
    time->GetEclipticMatrixFloat(m);
    return m * v;
  }
  time->GetPrecessMatrixFloat(m, false);
  return m * (gEclipticToEquatorialJ2000Float * v);
}

// The direction a trajectory body's model points along (equator of date), by its model
// definition's mode; false for mode 0, an unknown mode, or a missing target.
bool PointingDirection(TDynamicXYZPlanet& body, TModelDefinition const& definition, TCartesian& v) {
  const std::uint8_t mode = definition.fOrientation;
  if (mode >= 1 && mode <= 4) {
    v = SampleToDate(body, body.GetCurrentVelocityVector(mode == 2 || mode == 4));
    if (mode >= 3) v = -v;
    return v.GetLengthSquared() > 0;
  }
  if (mode < 5 || mode > 7) return false;
  TDynamicPlanet* root = body.GetPlanetSituation() != nullptr ? body.GetPlanetSituation()->GetRootPlanet() : nullptr;
  TDynamicPlanet* target = root != nullptr ? root->FindPlanet(definition.fTargetPlanet) : nullptr;
  if (target == nullptr || target == &body) return false;
  target->ValidatePlanetLocation(0.0);
  const TCartesian r = target->fSunPlanetVector - body.fSunPlanetVector;  // from the body to the target
  if (mode == 6) v = r;
  else if (mode == 5) v = -r;
  else {
    // At right angles to the target's direction, in the plane of it and the velocity.
    TCartesian n;
    n.AssignCrossProduct(SampleToDate(body, body.GetCurrentVelocityVector(false)), r);
    v.AssignCrossProduct(n, r);
  }
  return v.GetLengthSquared() > 0;
}

}  // namespace

void TPlanetDrawer::RotationOnto(const double from[3], const double to[3], double out[16]) {
  for (int i = 0; i < 16; ++i) out[i] = (i % 5 == 0) ? 1.0 : 0.0;
  const Vec a = Unit({from[0], from[1], from[2]}), b = Unit({to[0], to[1], to[2]});
  Vec axis = Cross(a, b);
  const double c = std::clamp(Dot(a, b), -1.0, 1.0);
  double angle = std::acos(c);
  if (Dot(axis, axis) > 0) {
    axis = Unit(axis);
  } else if (c < 0) {
    axis = {0, 0, 1};  // opposite: a half turn about z
    angle = M_PI;
  } else {
    return;
  }
  // Rodrigues' rotation about the unit axis.
  const double x = axis[0], y = axis[1], z = axis[2], s = std::sin(angle), k = 1 - std::cos(angle);
  const double m[3][3] = {{1 - k * (y * y + z * z), k * x * y - s * z, k * x * z + s * y},
                          {k * x * y + s * z, 1 - k * (x * x + z * z), k * y * z - s * x},
                          {k * x * z - s * y, k * y * z + s * x, 1 - k * (x * x + y * y)}};
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) out[col * 4 + r] = m[r][col];
}

void TPlanetDrawer::Orient3DSModel(TDynamicPlanet& planet, double out[16]) {
  for (int i = 0; i < 16; ++i) out[i] = (i % 5 == 0) ? 1.0 : 0.0;
  TTime* time = planet.GetTime();
  if (time == nullptr) return;
  if (auto* craft = dynamic_cast<TDynamicXYZPlanet*>(&planet)) {
    // A trajectory body points its model's axis along its motion or at another body: the
    // model's axis is turned onto y, then y onto the pointing direction.
    TStaticXYZPlanet* body = craft->GetXYZStatic();
    // The definition in force at this situation's time.
    const TModelDefinition* definition =
        body != nullptr ? body->GetModelDefinitionAt(time->GetDynamicDecimalCenturies()) : nullptr;
    if (definition == nullptr) return;
    const double y[3] = {0, 1, 0};
    double pointing[16];
    for (int i = 0; i < 16; ++i) pointing[i] = (i % 5 == 0) ? 1.0 : 0.0;
    TCartesian v;
    if (PointingDirection(*craft, *definition, v)) {
      const Vec gl = ToOpenGL(v);
      const double to[3] = {gl[0], gl[1], gl[2]};
      RotationOnto(y, to, pointing);
    }
    const std::array<float, 3> axis = T3DSModelRegistry::Get().GetUpVector(body->f3DSModel);
    const double from[3] = {axis[0], axis[1], axis[2]};
    double alignment[16];
    RotationOnto(from, y, alignment);
    Multiply(pointing, alignment, out);
    return;
  }
  // The body as it was when the light now seen left it.
  const double T = time->GetDynamicDecimalCenturies() - GetLightTravelTime(planet.fViewerDistance);
  TMatrix toDate;  // body-fixed to equatorial of date
  planet.GetPlanetCoordsToJNowMatrix(toDate, T);
  // In OpenGL axes on both sides: C M C^T with C (x, y, z) -> (x, z, -y).
  const double m[3][3] = {{toDate.m00, toDate.m01, toDate.m02},
                          {toDate.m10, toDate.m11, toDate.m12},
                          {toDate.m20, toDate.m21, toDate.m22}};
  // C's rows pick (x, z, -y): row i of C is e_pick[i] times sign[i].
  const int pick[3] = {0, 2, 1};
  const double sign[3] = {1, 1, -1};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[c * 4 + r] = sign[r] * sign[c] * m[pick[r]][pick[c]];
}

void TPlanetDrawer::DrawPlanetAs3DSModel(TDynamicPlanet& planet, TPlanetScene& scene, TPlanetDrawingContext& context) {
  TStaticPlanet* body = planet.fStaticPlanet;
  TOpenGLDrawer* drawer = context.GetDrawer();
  if (body == nullptr || drawer == nullptr || !TOpenGLDrawer::OpenGLAvailableOnMachine()) return;
  if (!body->Load3DSModel() || body->f3DSModel == nullptr) return;
  T3DSModelRegistry& registry = T3DSModelRegistry::Get();
  const double r3 = registry.GetBoundingRadius(body->f3DSModel);  // model units
  const double k = body->f3DSModelScale;                           // metres per model unit
  if (!(r3 > 0) || !(k > 0) || !(planet.fViewerDistance > 0)) return;

  // The window point, held while the body moves by a pixel or less.
  FPoint p;
  if (!scene.CoordSphere2Window(kJNowCoordinates, planet.fViewerDirection, p)) return;
  if (std::fabs(p.v - planet.f3DSWindowPoint.v) <= 1.0f && std::fabs(p.h - planet.f3DSWindowPoint.h) <= 1.0f)
    p = planet.f3DSWindowPoint;
  else
    planet.f3DSWindowPoint = p;

  // The apparent size: the model's bounding sphere seen from the viewer.
  const double d = (planet.fViewerDistance / planet.fEnlargementFactor) * kMetresPerAU / k;  // model units
  planet.fAngularDiameter = 2.0 * std::atan(r3 / d);
  const double rho = scene.AngleToPixelRadius(kJNowCoordinates, planet.fViewerDirection, planet.fAngularDiameter / 2);
  if (!(rho > 0)) return;

  GLint matrixMode = GL_MODELVIEW;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  drawer->StateSet(TOpenGLDrawer::k3DSModel);

  // The Sun's light, off while the body is eclipsed: then only the fill light shows it.
  const double alpha = context.GetOpacity(planet.GetPlanetType());
  EclipseState eclipse = kNoEclipse;
  planet.GetApparentMagnitude(eclipse);
  const float a = static_cast<float>(alpha);
  const GLfloat sunLight[4] = {a, a, a, 1};
  const GLfloat dark[4] = {0, 0, 0, 0};
  const bool eclipsed = eclipse >= kPartialEclipse;
  glLightfv(GL_LIGHT0, GL_DIFFUSE, eclipsed ? dark : sunLight);
  glLightfv(GL_LIGHT0, GL_SPECULAR, eclipsed ? dark : sunLight);

  // The viewport: the largest one OpenGL allows, centred on the body's window point; the
  // window's points count from the top of the scene's viewport.
  const double W = TOpenGLDrawer::sMaxViewportDimensions[0] > 0 ? TOpenGLDrawer::sMaxViewportDimensions[0] : 4096;
  const double H = TOpenGLDrawer::sMaxViewportDimensions[1] > 0 ? TOpenGLDrawer::sMaxViewportDimensions[1] : 4096;
  const double S = viewport[3];
  glViewport(static_cast<GLint>(viewport[0] + RoundHalfAway(p.h - W / 2)),
             static_cast<GLint>(viewport[1] + RoundHalfAway(S - p.v - H / 2)), static_cast<GLsizei>(W),
             static_cast<GLsizei>(H));

  // The camera at the distance where the bounding sphere covers rho pixels under a vertical
  // field of 90 degrees.
  const double c = r3 * H / (2.0 * rho);
  const double farPlane = c + r3;
  const double nearPlane = std::min(std::max(0.01, c - r3), farPlane);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const double top = nearPlane;  // tan(45 degrees) x near
  glFrustum(-top * W / H, top * W / H, -top, top, nearPlane, farPlane);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  // The fill light from the eye.
  const bool fromViewer = context.GetLightFromViewer();
  const double ambient = context.GetAmbientLight();
  if (fromViewer || ambient >= 0) {
    const float grey = static_cast<float>(fromViewer ? 0.5 * alpha : ambient * alpha + 0.1);
    const GLfloat fill[4] = {grey, grey, grey, 1};
    const GLfloat fromEye[4] = {0, 0, 1, 0};
    glLightfv(GL_LIGHT1, GL_DIFFUSE, fill);
    glLightfv(GL_LIGHT1, GL_POSITION, fromEye);
    glEnable(GL_LIGHT1);
  } else {
    glDisable(GL_LIGHT1);
  }

  // The eye on the viewer's side of the body; up is the window's up at the body's point.
  TCartesian toBody = planet.fViewerDirection;
  toBody.Normalize();
  const Vec eye = ToOpenGL(TCartesian(-c * toBody.x, -c * toBody.y, -c * toBody.z));
  TCartesian above;
  Vec up{0, 1, 0};
  if (scene.Window2CoordSphere(kJNowCoordinates, FPoint(p.v - 10.0f, p.h), above)) {
    above.Normalize();
    up = ToOpenGL(above - toBody);
  }
  if (Dot(Cross(Unit(eye), Unit(up)), Cross(Unit(eye), Unit(up))) < 1e-12) up = Unit(ToOpenGL(TCartesian(0, 0, 1)));
  double camera[16];
  LookAtOrigin(eye, up, camera);
  glLoadMatrixd(camera);

  // The Sun's direction from the body, as a light at infinity.
  TCartesian sun = planet.fSunPlanetVector;
  sun.Normalize();
  const Vec toSun = ToOpenGL(TCartesian(-sun.x, -sun.y, -sun.z));
  const GLfloat sunPosition[4] = {static_cast<float>(toSun[0]), static_cast<float>(toSun[1]),
                                  static_cast<float>(toSun[2]), 0};
  glLightfv(GL_LIGHT0, GL_POSITION, sunPosition);

  glPushMatrix();
  double orientation[16];
  Orient3DSModel(planet, orientation);
  glMultMatrixd(orientation);
  glEnable(GL_NORMALIZE);
  registry.Render(body->f3DSModel, *drawer);
  glDisable(GL_NORMALIZE);
  glPopMatrix();

  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(static_cast<GLenum>(matrixMode));
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  drawer->StateSet(TOpenGLDrawer::kDefault);
}
