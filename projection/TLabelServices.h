#pragma once
// TLabelServices: what label placement needs of the text drawing layer, of the sky view's
// scene and of the application's label preferences. The projection code cannot see the
// drawing layer (it comes later in the build), so the layer that draws installs its own
// services; the defaults measure text with a rough fixed-pitch estimate and draw nothing,
// and take the label preferences from the application object (gXApplication) and the
// spherical screen from the edition profile.

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TScene;
class TAngledStringDrawer;
class TRealEstateRegistry;
struct FPoint;
struct FRect;
struct FontInfo;

// A font by name, number, size (pixels) and style: the part of a font face that the
// labels keep and hand back to the drawing layer.
struct TLabelFont {
  LStr255 fFontName;
  long fFontNumber = 1;
  long fFontSize = 9;
  long fFontStyle = 0;
};

// A drawing colour, components 0..1.
struct TLabelColour {
  float red = 1.0f;
  float green = 1.0f;
  float blue = 1.0f;
  float alpha = 1.0f;

  static TLabelColour FromRGB(RGBColor const& colour);
  // Scales red, green and blue (not alpha).
  void Multiply(double factor);
};

class TLabelServices {
 public:
  virtual ~TLabelServices();

  // ---- the scene
  // The scene's label scale (1 on screen).
  virtual double GetLabelScale(TScene* scene);
  // The scene's drawing extent in window pixels. Default: empty.
  virtual void GetFExtent(TScene* scene, FRect& extent);
  // The registry of the label patches of the scene's current names. Default: none.
  virtual TRealEstateRegistry* GetRealEstateRegistry(TScene* scene);
  virtual bool IsPrinting(TScene* scene);
  // Printing to a port that has no colour.
  virtual bool IsPrintingWithoutColour(TScene* scene);
  // The sky behind the labels is drawn white (labels are then inverted).
  virtual bool IsDrawingOverWhiteSky(TScene* scene);
  virtual bool UsesCubeFaceProjection(TScene* scene);
  // The angle (radians) at which a label at the point reads on a dome; 0 by default.
  virtual double GetStringAngleForDome(TScene* scene, FPoint const& point);
  // Whether the scene collects names in this frame (labels are placed only then).
  // Default: false.
  virtual bool NeedNewNameLists(TScene* scene);
  // The points where the segment from a to b crosses the edge of the view, nearest to a
  // first, and their number (0 when it does not cross). The default crosses the edges of
  // the extent rectangle; a dome scene crosses its dome circle.
  virtual long FindViewportLineIntersections(TScene* scene, FPoint const& a, FPoint const& b, FPoint& first,
                                             FPoint& second);

  // ---- preferences and edition
  // Pointers (with their extra width) on avoiding labels.
  virtual bool LabelPointersOn();
  virtual bool LabelsUnderObjectsOn();
  virtual bool LabelFadingOn();
  virtual bool HasSphericalScreen();
  // Angled labels on grid lines: the preference of ordinary editions (factory default on)
  // and that of dome editions (factory default off).
  virtual bool AngledLineLabelsOn();
  virtual bool DomeAngledLabelsOn();

  // ---- text
  // Makes the font current at a size in pixels (already scaled).
  virtual void UseFont(TLabelFont const& font, long pixelSize);
  // The current font's ascent and descent in pixels.
  virtual void GetFontInfo(float& ascent, float& descent);
  // The width in pixels of a length-prefixed text in the current font.
  virtual float GetStringWidth(ConstStringPtr text);
  // Draws a label (or a symbol label) from the point with the pointer of the arrow type,
  // in the font, colour and scale, turned by the angle (radians).
  virtual void DrawLabel(FPoint const& point, ConstStringPtr text, short arrowType, TLabelFont const& font,
                         TLabelColour const& colour, double scale, double angle, bool symbolLabel);
  // Draws a string turned by an angle through an angled-string drawer.
  virtual void DrawStringOnAngle(TAngledStringDrawer* drawer, LStr255 const& text, FPoint& point, double angle,
                                 long justification, FontInfo const& info, TScene* scene, double scale);
  // The extra width (pixels) a label needs for its gap and, with a pointer, the pointer:
  // w = whole part of 2 x scale; with a pointer w + w/2 + whole part of 7 x s, where
  // s = max(1, 0.6 x scale) when scale >= 1, else scale.
  virtual long GetExtraLabelWidth(bool pointer, double scale);

  static TLabelServices& Get();
  static void Set(TLabelServices* services);  // not owned; null restores the defaults

 private:
  long fPixelSize = 9;  // the default measurer's current size
};
