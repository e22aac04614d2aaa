/*
 * Lets the grid drawing work on a chunker through a narrow adapter. DrawGrid wraps the chunker,
 * packs its loose arguments into one options object and passes both to DrawChunkGrid, which does
 * the drawing; the adapter's methods forward each question to the chunker and keep no results of
 * their own.
 */
#include "render/TChunkerGrid.h"

#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/VRect.h"
#include "projection/TChunkerBase.h"
#include "projection/TProjector.h"

// Only a reference is kept, so the chunker must outlive the adapter.
TChunkerGrid::TChunkerGrid(TChunkerBase& chunker) : fChunker(chunker) {}

long TChunkerGrid::GetNRA() const { return fChunker.GetNumberOfRa(); }

long TChunkerGrid::GetNDec() const { return fChunker.GetNumberOfDec(); }

VRect TChunkerGrid::GetChunkBounds() const { return fChunker.GetChunkBounds(); }

bool TChunkerGrid::IsChunkSet(long column, long row) { return fChunker.IsChunkSet(column, row); }

bool TChunkerGrid::PickerPoint2Window(long column, long row, FPoint& out) {
  return fChunker.PickerPoint2Window(column, row, out);
}

// The three coordinates are packed into the vector type that the chunker takes.
bool TChunkerGrid::PointToWindowFloat(double x, double y, double z, FPoint& out) {
  return fChunker.PointToWindowFloat(TCartesian(x, y, z), out);
}

double TChunkerGrid::GetPixelsPerRadian() {
  TProjector* projector = fChunker.GetProjector();
  // Without a projector the scale is 0, so a caller must not divide by it unchecked.
  return projector != nullptr ? projector->GetPixelsPerRadian() : 0.0;
}

bool TChunkerGrid::IsChunkSetNoPoleCaps(long column, long row) { return fChunker.IsChunkSetNoPoleCaps(column, row); }

bool TChunkerGrid::IsSouthPoleSet() { return fChunker.IsSouthPoleSet(); }

void DrawGrid(TChunkerBase& chunker, TScene* scene, RGBColor const& gridColour, RGBColor const& highlightColour,
              short resolution, bool signedHours, bool labels, bool grid, bool centralMeridian, bool equator,
              TGridFading const* fading) {
  // The adapter lives on the stack for this one call.
  TChunkerGrid chunks(chunker);
  TGridOptions options;
  options.resolution = resolution;
  options.signedHours = signedHours;
  options.labels = labels;
  options.grid = grid;
  options.centralMeridian = centralMeridian;
  options.equator = equator;
  // The pointer is handed on as it came, null included.
  options.fading = fading;
  DrawChunkGrid(chunks, scene, gridColour, highlightColour, options);
}
