#pragma once
// TAngledStringDrawer: draws a label turned by an angle at a point of the sky view: the
// coordinate grids label their lines with it, bodies label their compass points, and dome
// views turn every label to read around the dome's centre. With OpenGL it hands the label
// to the OpenGL label drawer; without, it renders the text over the sky colour into an
// off-screen world and blasts that turned (by whole degrees) into the view's pixels (the
// affine pixel blast, copy mode); when printing it draws the text unturned. A drawer belongs to the layer that
// labels and is prepared for a scene before each drawing pass.

#include "foundation/geometry/QDRect.h"
#include "platform/ImageCompression.h"
#include "platform/MacTypes.h"
#include "platform/QuickDraw.h"
#include "render/TFontFace.h"

class TScene;
struct FPoint;

class TAngledStringDrawer {
 public:
  TAngledStringDrawer();
  ~TAngledStringDrawer();
  TAngledStringDrawer(const TAngledStringDrawer&) = delete;
  TAngledStringDrawer& operator=(const TAngledStringDrawer&) = delete;

  // Prepares for drawing the scene; without OpenGL (and not printing) makes the off-screen
  // world, throwing 'asrt' when it cannot be made.
  void SetupForScene(TScene* scene, unsigned char printing);
  // Only once prepared: the font and colour of the labels (size in pixels, times the
  // factor for the off-screen world).
  void SetFont(LStr255& name, long size, RGBColor* colour, double factor, unsigned char style);
  // The text's width in pixels and the font's metrics; 0 (metrics untouched) when not
  // prepared.
  long GetStringInfo(LStr255 const& text, FontInfo& info);
  // Draws the text from the point turned by angle (radians), width its width in pixels,
  // at the opacity (0..1).
  void DrawStringOnAngle(LStr255 const& text, FPoint& point, double angle, long width, FontInfo const& info,
                         TScene* scene, double opacity);
  // The angle (radians) at which a label at the point of a dome view reads around the dome's
  // centre; 0 for other views.
  static double GetStringAngleForDome(TScene* scene, FPoint const& point);

  // The fade of the labels being placed (0..1); set by the grid lines, copied by label patches.
  double fLabelFade = 1.0;

  bool IsPrepared() const { return fPrepared; }
  GWorldPtr GetOffscreen() const { return fOffscreen; }
  QDRect GetOffscreenBounds() const { return fOffscreenBounds; }

 private:
  void DisposeOffscreen();

  bool fPrinting = false;
  TScene* fBackgroundScene = nullptr;  // asked for the sky colour at a point
  GWorldPtr fOffscreen = nullptr;
  CGrafPtr fSavedPort = nullptr;
  GDHandle fSavedDevice = nullptr;
  QDRect fOffscreenBounds;
  bool fPrepared = false;
  TScene* fScene = nullptr;
  TFontFace fFont;
  RGBColor fColour{65535, 65535, 65535};
  double fScale = 1.0;
};
