/*
 * Parses a definition line into the look and place of one flare image, loads its texture on demand
 * and draws it as a turned quad on the line from the Sun through the view's centre. Draw takes the
 * image's rectangle and texture as they are, so LoadImage has to have succeeded first.
 */
#include "layers/solar_system/TFlareImage.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/UStrings.h"
#include "render/TOstrelGDI.h"

namespace {

constexpr SInt16 kPlanetFileStrings = 10042;
constexpr SInt16 kFlareFolderItem = 2;

double Clamp(double value, double low, double high) {
  // std::clamp would hand a NaN straight back, so it is turned into the low bound first.
  if (std::isnan(value)) return low;
  return std::clamp(value, low, high);
}

}  // namespace

TFlareImage::TFlareImage(const LStr255& definition) { LoadFromString(definition); }

void TFlareImage::LoadFromString(const LStr255& definition) {
  // Reset before the length test, so even a line too short to parse makes the next LoadImage look
  // for the file again.
  fLoadState = kNotLookedUp;
  if (definition.Length() <= 3) return;
  long position = 1;
  LStr255 field;
  // Each call uses up one field, even an empty one, so the reads below must stay in the order of
  // the definition line.
  auto next = [&]() {
    UStrings::ExtractCommaDelimitedField(definition, position, field, true);
    return field.Length() > 0;
  };
  // Text that is not a number keeps the factory value.
  auto real = [&](double& value) {
    if (next() && !std::isnan(static_cast<double>(field))) value = static_cast<double>(field);
  };
  auto realFloat = [&](float& value) {
    if (next() && !std::isnan(static_cast<double>(field))) value = static_cast<float>(static_cast<double>(field));
  };
  auto byte = [&](UInt8& value) {
    // Only the low eight bits are kept: 257 becomes 1 and 256 becomes 0.
    if (next()) value = static_cast<UInt8>(static_cast<long>(field) & 0xFF);
  };
  if (next()) fImageName = field;
  real(fPosition);
  real(fOpacity);
  real(fBrightness);
  byte(fTintWithSky);
  realFloat(fSize);
  realFloat(fWidthFraction);
  byte(fFadeAlong);
  byte(fFadeWithDistance);
  realFloat(fColour.red);
  realFloat(fColour.green);
  realFloat(fColour.blue);
  fPosition = Clamp(fPosition, -1.0, 3.0);
  fOpacity = Clamp(fOpacity, 0.0, 1.0);
  fBrightness = Clamp(fBrightness, 0.0, 1.0);
  fSize = static_cast<float>(Clamp(fSize, 0.2, 2.0));
  fWidthFraction = static_cast<float>(Clamp(fWidthFraction, 0.0, 1.0));
  fColour.red = static_cast<float>(Clamp(fColour.red, 0.0, 1.0));
  fColour.green = static_cast<float>(Clamp(fColour.green, 0.0, 1.0));
  fColour.blue = static_cast<float>(Clamp(fColour.blue, 0.0, 1.0));
}

bool TFlareImage::LoadImage() {
  // One attempt per definition: a failed lookup or load leaves a nonzero state other than
  // kNotLookedUp, so later calls return false without touching the disk.
  if (fLoadState == kNotLookedUp) {
    LFile file;
    fLoadState = UOptions::CreateLFile(TFolderModel::kDataLocation, LStr255(kPlanetFileStrings, kFlareFolderItem),
                                       fImageName, file, false);
    if (fLoadState == 0) {
      SetLoadMipmaps(false);
      if (!Load(file, false)) fLoadState = -1;
    }
  }
  return fLoadState == 0;
}

void TFlareImage::Draw(FPoint const& sun, FRect const& extent, double scale, double intensity, RGBColor const& sky,
                       double layerBrightness) {
  const double cv = 0.5 * (extent.top + extent.bottom), ch = 0.5 * (extent.left + extent.right);
  const double dv = cv - sun.v, dh = ch - sun.h;
  // With the Sun at v 100, h 100 and the centre at v 300, h 500, position 0.5 gives v 200, h 300;
  // position 2 gives v 500, h 900, mirrored beyond the centre.
  const double pv = sun.v + dv * fPosition, ph = sun.h + dh * fPosition;
  // An image placed on the Sun itself stays upright instead of turning as the Sun moves in the
  // view.
  const double angle = fPosition != 0.0 ? std::atan2(dv, dh) : 0.0;

  FRect r;
  GetRect(r);
  // A scale above 0 replaces the image's own size; the two are not multiplied.
  const double grow = scale > 0.0 ? scale : fSize;
  double height = (r.bottom - r.top) * grow;
  double width = (r.right - r.left) * grow * fWidthFraction;
  const double top = -0.5 * height, left = -0.5 * width;
  const double ca = std::cos(angle), sa = std::sin(angle);
  // Each corner (v, h) turned so that the image's horizontal axis runs from the Sun towards
  // the view's centre.
  auto turn = [&](double v, double h) { return FPoint(float(v * ca + h * sa + pv), float(h * ca - v * sa + ph)); };
  const FPoint topLeft = turn(top, left), bottomLeft = turn(top + height, left);
  const FPoint bottomRight = turn(top + height, left + width), topRight = turn(top, left + width);

  double fade = 1.0;
  if (fFadeWithDistance) {
    const double d = std::hypot(dv, dh);
    // q is half the average side of the view. For 600 by 1000 it is 400: at a distance of 100 the
    // fade is 0.75, at 50 it is 0.875 times 0.5, and it reaches 0 both on the centre and from 400
    // outwards.
    const double q = ((extent.bottom - extent.top) + (extent.right - extent.left)) / 4.0;
    fade = q > 0.0 ? Clamp((q - d) / q, 0.0, 1.0) * Clamp(d / (q / 4.0), 0.0, 1.0) : 0.0;
  }
  TOpenGLColour colour = fColour;
  if (fTintWithSky) {
    RGBColor raised = sky;
    raised.red = std::max<UInt16>(raised.red, 8000);
    raised.green = std::max<UInt16>(raised.green, 7000);
    raised.blue = std::max<UInt16>(raised.blue, 14000);
    const TOpenGLColour tint(&raised);
    // The share of tint follows the sky before it was raised: 196605 is three times 65535, so a
    // black sky gives 0 and a white one 1.
    colour.MixIn(tint, static_cast<float>((double(sky.red) + sky.green + sky.blue) / 196605.0));
  }
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  colour.MultByFactor(static_cast<float>(layerBrightness * fBrightness * intensity * fade));
  // Set after the scaling, so alpha ends as the layer's brightness whatever the factor was.
  colour.alpha = static_cast<float>(layerBrightness);
  drawer->StateSet(TOpenGLDrawer::kTransparentAdd);
  TOpenGLDrawer::StateSetTexturingOn(GetTextureID(), false);
  // The texture is cut at the same fraction as the quad's width, so a narrower image is cropped on
  // its right and not squeezed.
  const float w = fWidthFraction;
  glBegin(GL_QUADS);
  colour.glRGBForeColor();
  glTexCoord2f(0, 0);
  glVertex2f(topLeft.h, topLeft.v);
  glTexCoord2f(0, 1);
  glVertex2f(bottomLeft.h, bottomLeft.v);
  // OpenGL keeps the current colour for the vertices that follow, so the two right-hand corners
  // get zero and the image fades out along its axis.
  if (fFadeAlong) glColor4f(0, 0, 0, 0);
  glTexCoord2f(w, 1);
  glVertex2f(bottomRight.h, bottomRight.v);
  glTexCoord2f(w, 0);
  glVertex2f(topRight.h, topRight.v);
  glEnd();
  TOpenGLDrawer::StateSetTexturingOff();
}
