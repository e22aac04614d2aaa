// Wire-frame guides in space: the cube around the whole catalogue, boxes and names of the
// chosen filaments or groups, and the axes of the cube chunks near the viewer. Every line
// goes through the 3D line drawer, which fades it with distance; all of them share the
// alpha of the layer's brightness and the data box's fade.

#include <cmath>

#include "foundation/geometry/FPoint.h"
#include "layers/guides/T3DLineDrawer.h"
#include "layers/universe3d/catalogue/T3dObject.h"
#include "layers/universe3d/catalogue/TTullyAttribute.h"
#include "layers/universe3d/catalogue/TTullyAttributeArray.h"
#include "layers/universe3d/cubes/T3dDataInterface.h"
#include "layers/universe3d/layer/T3dLayer.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "projection/TProjector.h"
#include "render/TOstrelGDI.h"

// Takes the centre c and the full side lengths s, so the corners lie half a side away: a centre of
// 10 with a side of 4 gives lo 8 and hi 12. The two flags independently choose the twelve edges
// and the three lines through the centre.
void T3dLayer::Draw3DBox(const TCartesian& c, const TCartesian& s, bool box, bool axes, double fadeNear,
                         double fadeFar) {
  if (fScene == nullptr || fStore == nullptr) return;
  T3dOptions& options = *f3dOptions;
  const auto alpha = static_cast<float>(options.GetBrightness() * options.GetLayerOnFadeLevel() *
                                        options.fBoxAroundDataset.GetFadeLevel());
  const TOpenGLColour colour(1.0f, 1.0f, 0.0f, alpha);
  T3DLineDrawer drawer(fScene, fStore->GetCoordinateSystem(), fViewer, colour, true, fadeNear, fadeFar,
                       fLabelFontInfo.ascent, GetFont(), false);
  const TCartesian lo(c.x - s.x / 2, c.y - s.y / 2, c.z - s.z / 2);
  const TCartesian hi(c.x + s.x / 2, c.y + s.y / 2, c.z + s.z / 2);
  auto line = [&drawer](const TCartesian& a, const TCartesian& b) { drawer.Draw3DLine(a, nullptr, b, nullptr); };
  if (box) {
    // Each of the three loops draws the four edges parallel to one axis. Bits 0 and 1 of k choose
    // the low or high face on the other two axes, so k = 2 here gives lo.y with hi.z, and counting
    // from 0 to 3 visits each pair once.
    for (int k = 0; k < 4; ++k) {
      const double y = (k & 1) != 0 ? hi.y : lo.y;
      const double z = (k & 2) != 0 ? hi.z : lo.z;
      line(TCartesian(lo.x, y, z), TCartesian(hi.x, y, z));
    }
    for (int k = 0; k < 4; ++k) {
      const double x = (k & 1) != 0 ? hi.x : lo.x;
      const double z = (k & 2) != 0 ? hi.z : lo.z;
      line(TCartesian(x, lo.y, z), TCartesian(x, hi.y, z));
    }
    for (int k = 0; k < 4; ++k) {
      const double x = (k & 1) != 0 ? hi.x : lo.x;
      const double y = (k & 2) != 0 ? hi.y : lo.y;
      line(TCartesian(x, y, lo.z), TCartesian(x, y, hi.z));
    }
  }
  if (axes) {
    line(TCartesian(lo.x, c.y, c.z), TCartesian(hi.x, c.y, c.z));
    line(TCartesian(c.x, lo.y, c.z), TCartesian(c.x, hi.y, c.z));
    line(TCartesian(c.x, c.y, lo.z), TCartesian(c.x, c.y, hi.z));
  }
}

void T3dLayer::DrawCubeAroundData() {
  const TFadingBoolean& on = f3dOptions->fBoxAroundDataset;
  // Once switched off, the cube is still drawn while its fade level is above zero, or it would
  // vanish at once instead of fading out; Draw3DBox multiplies that level into the alpha.
  if (!on.GetBoolean() && !(on.GetFadeLevel() > 0.0)) return;
  const TCartesian size(kDataCubeSide, kDataCubeSide, kDataCubeSide);
  Draw3DBox(TCartesian(0, 0, 0), size, true, false, size.GetLength(), 2.5 * fViewer.GetLength());
}

void T3dLayer::OutlineChunk(const void* records, SInt32 count, double) {
  if (records == nullptr || count <= 0 || fStore == nullptr) return;
  TCartesian p;
  // The cube itself is not passed in, so the first record's position stands for the whole chunk.
  // This needs at least one record, which the test above ensures, and records that all lie in one
  // cube.
  static_cast<const T3dObject*>(records)->GetPosition(p);
  TCartesian centre;
  fStore->GetCubeCentre(fStore->CubeOf(p.x), fStore->CubeOf(p.y), fStore->CubeOf(p.z), centre);
  const double s = fStore->GetCubeSize();
  const TCartesian size(s, s, s);
  const TCartesian fromViewer(centre.x - fViewer.x, centre.y - fViewer.y, centre.z - fViewer.z);
  // With a cube side of 10 the diagonal is about 17.3: the axes are drawn when the centre is less
  // than about 69.3 from the viewer, with fade distances of 0 and about 52.
  if (fromViewer.GetLength() < 4.0 * size.GetLength()) Draw3DBox(centre, size, false, true, 0.0, 3.0 * size.GetLength());
}

void T3dLayer::DrawBoxesAroundAttributeSet(TStateList& list, TTullyAttributeArray& attributes) {
  if (list.GetMode() != TStateList::kListed || attributes.size() == 0) return;
  T3dOptions& options = *f3dOptions;
  TProjector* projector = Projector();
  // Positions in the list count from 1, and the loop ends only when GetReferenceAt returns false.
  for (SInt32 position = 1;; ++position) {
    SInt32 reference = 0;
    if (!list.GetReferenceAt(position, reference)) break;
    const TTullyAttribute* attribute = nullptr;
    for (std::size_t i = 0; i < attributes.size() && attribute == nullptr; ++i)
      if (attributes[i] != nullptr && attributes[i]->GetIndex() == reference) attribute = attributes[i];
    if (attribute == nullptr) continue;
    const TCartesian& hi = attribute->fBoxMaximum;
    const TCartesian& lo = attribute->fBoxMinimum;
    // A box that is flat along any axis, such as one around a single point, is left out; the name
    // below is decided on separately.
    if (options.fDrawSetBoxes && hi.x > lo.x && hi.y > lo.y && hi.z > lo.z) {
      const TCartesian centre((hi.x + lo.x) / 2, (hi.y + lo.y) / 2, (hi.z + lo.z) / 2);
      const TCartesian size(hi.x - lo.x, hi.y - lo.y, hi.z - lo.z);
      const TCartesian fromViewer(centre.x - fViewer.x, centre.y - fViewer.y, centre.z - fViewer.z);
      const double d = fromViewer.GetLength();
      Draw3DBox(centre, size, true, false, d - size.GetLength(), d + 2.0 * size.GetLength());
    }
    if (!options.fDrawSetNames || !(attribute->fTotalLuminosity > 0.0) || projector == nullptr) continue;
    // The names at the luminosity-weighted centre, in the highlight colour.
    const TCartesian& w = attribute->fWeightedCentre;
    // The centre is taken relative to the viewer and turned by the gaze matrix, then scaled to
    // unit length for the projector. A viewer exactly at the centre gives length 0, which is
    // caught before the division.
    const TCartesian g = fGazeMatrix * TCartesian(w.x - fViewer.x, w.y - fViewer.y, w.z - fViewer.z);
    const double length = g.GetLength();
    FPoint at;
    if (!(length > 0.0) || !projector->GazeSphere2Window(TCartesian(g.x / length, g.y / length, g.z / length), at))
      continue;
    gGDI.RGBForeColor(&options.fFilter.fHighlightColour);
    const LStr255* name = attribute->GetName();
    const LStr255* proper = attribute->GetProperName();
    const bool hasName = name != nullptr && name->Length() > 0;
    const bool hasProper = proper != nullptr && proper->Length() > 0;
    if (hasProper) {
      gGDI.DrawJustifiedString(at, static_cast<ConstStringPtr>(*proper), static_cast<Justification>(2));
      // Moves one line down, so that the other name goes beneath the proper one; without a proper
      // name it takes the first line itself.
      at.v += static_cast<float>(fLabelFontInfo.ascent + fLabelFontInfo.descent + fLabelFontInfo.leading);
    }
    if (hasName) gGDI.DrawJustifiedString(at, static_cast<ConstStringPtr>(*name), static_cast<Justification>(2));
  }
}
