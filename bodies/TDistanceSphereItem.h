#pragma once
// One item of a body's distance spheres, a single sphere or a group of them, as the bodies
// and their drawing see it. The solar-system layer's sphere model fills it in; the body
// drawing reads a sphere's look through it and keeps its per-frame bookkeeping in it (the
// frame in which each half was last drawn, and whether its label is due this frame).

#include <string>

#include "platform/MacTypes.h"

// How a sphere is drawn. Colours are 0..1; the label font is the one a TFontFace keeps.
struct TDistanceSphereLook {
  double radiusAU = 1.0;  // negative radii count by their size
  float red = 1.0f, green = 1.0f, blue = 1.0f;
  float opacity = 0.3f;
  float labelRed = 0.75f, labelGreen = 0.75f, labelBlue = 0.75f;
  bool cutaway = true;  // the 90-degree wedge about the prime meridian is left open
  bool grid = true;     // the latitude-longitude grid is drawn over the shell
  SInt32 gridLineThickness = 5;   // pixels near the viewer's point
  SInt32 gridLineDivisions = 32;  // grid cells around the sphere
  std::string fontName;           // Mac Roman
  long fontNumber = 1, fontSize = 9, fontStyle = 0;
};

class TDistanceSphereItem {
 public:
  virtual ~TDistanceSphereItem();

  // The entry's name (Mac Roman; empty for none). A bare item has no name and is off.
  virtual const std::string& GetName() const;
  virtual bool GetIsOwnedBySituation() const { return false; }
  virtual bool GetDraw() const { return false; }
  virtual bool GetDrawLabel() const { return false; }
  // A sphere gives its look; a group answers false.
  virtual bool GetSphereLook(TDistanceSphereLook&) const { return false; }
  // The group a sphere belongs to, or null.
  virtual const TDistanceSphereItem* GetGroupItem() const { return nullptr; }

  // ---- the drawing's bookkeeping (scene frame numbers; 0 when made)
  SInt32 fFarHalfFrame = 0;
  SInt32 fNearHalfFrame = 0;
  bool fLabelPending = false;
};
