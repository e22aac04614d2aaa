#pragma once
// The chunk-walk coordinate grid: lines of constant longitude along chunk columns and of
// constant latitude along chunk rows, drawn only over the chunks of the last selection and
// thinned near the poles, with small triangles marking the poles. Every line point is a
// chunk corner projected by the chunker, so the grid follows any projection and any store.
//
// The drawing library does not link the sky partitioning, so the grid reads the chunker
// through TGridChunks; a chunker-backed implementation lives with the callers that hold
// both. Window pixels, FPoint (vertical, horizontal). Main thread, inside a frame.

#include "platform/MacTypes.h"

struct FPoint;
struct VRect;

// What the grid needs of a selected chunker.
class TGridChunks {
 public:
  virtual ~TGridChunks() = default;
  virtual long GetNRA() const = 0;
  virtual long GetNDec() const = 0;
  // The last selection's bounds: wrapped columns left .. right - 1, rows top .. bottom - 1.
  virtual VRect GetChunkBounds() const = 0;
  virtual bool IsChunkSet(long column, long row) = 0;
  // The window position of the corner at longitude column 2 pi/nRA, latitude
  // pi/2 - row pi/nDec; false when it does not project.
  virtual bool PickerPoint2Window(long column, long row, FPoint& out) = 0;
  // A unit vector of the chunker's coordinate system to the window.
  virtual bool PointToWindowFloat(double x, double y, double z, FPoint& out) = 0;
  // For the pole-cap rows the cap flags, else IsChunkSet.
  virtual bool IsChunkSetNoPoleCaps(long column, long row) { return IsChunkSet(column, row); }
  virtual bool IsSouthPoleSet() { return false; }
};

// The spacing of the chunk-walk grid for a resolution (1 to 7) at a zoom.
struct TGridResolution {
  long raStep;          // a longitude line every raStep columns
  long decStep;         // a latitude line every decStep rows
  long zone1Modulus;    // within decStep rows of a pole: longitude lines only at multiples
  long zone2Modulus;    // within zone2Multiplier x decStep rows: only at multiples of this
  long zone2Multiplier;
};

// pixelsPerRadian is truncated to a whole number; resolutions outside 1..7 draw as 7.
TGridResolution GetGridResolution(short resolution, double pixelsPerRadian);

struct TGridOptions {
  short resolution = 7;
  bool grid = true;             // all grid lines
  bool centralMeridian = false; // the line of column nRA/2 and the pole marks, even without grid
  bool equator = false;         // the line of row nDec/2, even without grid
  float lineWidth = 1.0f;       // the scene's line scale off screen, else 1
};

// Draws the grid through gClipper (which must hold the view's rectangle). The highlight
// colour is used for the central longitude line, the equator and the pole marks.
void DrawChunkGrid(TGridChunks& chunks, double pixelsPerRadian, RGBColor const& gridColour,
                   RGBColor const& highlightColour, TGridOptions const& options);

// The number of segments of an arc of `angle` radians: one at least per 0.05 rad and per
// 20 pixels of arc, kept within 3..60 (3..120 on the render-machine edition).
long GetNumberOfStepsForLine(double angle, double pixelsPerRadian, bool renderMachine);
