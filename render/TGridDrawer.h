#pragma once
// The chunk-walk coordinate grid: lines of constant longitude along chunk columns and of
// constant latitude along chunk rows, drawn only over the chunks of the last selection and
// thinned near the poles, with small triangles marking the poles. Every line point is a
// chunk corner projected by the chunker, so the grid follows any projection and any store.
//
// The grid reads the chunker through TGridChunks (TChunkerGrid.h adapts a TChunkerBase),
// so that it can be drawn over any store. Window pixels, FPoint (vertical, horizontal).
// Main thread, inside a frame.

#include "platform/MacTypes.h"

struct FPoint;
struct VRect;
class TScene;
class TOpenGLColour;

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
  // The zoom of the projector the chunker was selected with.
  virtual double GetPixelsPerRadian() = 0;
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

// What the guide options that dim a grid hold: the fade levels (0..1) of their grid and
// meridian switches and their line width.
struct TGridFading {
  double gridFade = 1.0;
  double meridianFade = 1.0;
  double lineWidth = 1.0;
};

// Dims the colour's red, green and blue by the fade (0..1), which also becomes its alpha.
void FadeGridColour(TOpenGLColour& colour, double fade);

struct TGridOptions {
  short resolution = 7;
  bool grid = true;             // all grid lines
  bool centralMeridian = false; // the line of column nRA/2 and the pole marks, even without grid
  bool equator = false;         // the line of row nDec/2, even without grid
  bool labels = false;          // hour and degree labels at some intersections
  bool signedHours = false;     // hours -12 .. 11 from the central column, else 1 .. 24
  TGridFading const* fading = nullptr;  // the guide options' fading, or none
};

// Draws the grid through gClipper (which must hold the view's rectangle), for the scene the
// chunker was selected for: lines are widened by its line scale while it draws off screen,
// labels scaled by its text scale. The highlight colour is used for the central longitude
// line, the equator and the pole marks.
void DrawChunkGrid(TGridChunks& chunks, TScene* scene, RGBColor const& gridColour, RGBColor const& highlightColour,
                   TGridOptions const& options);

// The hour label of a column: its offset from the central column in hours, signed
// (-12 .. 11) or counted 1 .. 24 with the central column 24.
long GetGridHourLabel(long column, long nRA, bool signedHours);
// The degree label of a row: the latitude of its upper edge, truncated.
long GetGridDegreeLabel(long row, long nDec);
