#pragma once
// The coordinate grids of a sky chunker: TChunkerGrid lets the grid drawing (TGridDrawer.h,
// TGridLines.h) walk a TChunkerBase and project through the projector it was last selected
// with. The chunker must have been selected (SelectChunks) for the scene being drawn.

#include "render/TGridDrawer.h"
#include "render/TGridLines.h"

class TChunkerBase;

class TChunkerGrid : public TGridChunks {
 public:
  explicit TChunkerGrid(TChunkerBase& chunker);

  long GetNRA() const override;
  long GetNDec() const override;
  VRect GetChunkBounds() const override;
  bool IsChunkSet(long column, long row) override;
  bool PickerPoint2Window(long column, long row, FPoint& out) override;
  bool PointToWindowFloat(double x, double y, double z, FPoint& out) override;
  double GetPixelsPerRadian() override;
  bool IsChunkSetNoPoleCaps(long column, long row) override;
  bool IsSouthPoleSet() override;

 private:
  TChunkerBase& fChunker;
};

// The chunk-walk grid of the chunker (resolution 1 to 7; see DrawChunkGrid). fading: the
// guide options' fade levels and line width, or none.
void DrawGrid(TChunkerBase& chunker, TScene* scene, RGBColor const& gridColour, RGBColor const& highlightColour,
              short resolution, bool signedHours, bool labels, bool grid, bool centralMeridian, bool equator,
              TGridFading const* fading);
