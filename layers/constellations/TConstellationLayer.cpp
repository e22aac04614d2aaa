/*
 * Draws one situation's constellations and turns points or directions of the sky into
 * constellation selections. DrawLayer refreshes the viewer position, then runs the chunk walk,
 * whose DrawChunks marks constellations in the shared data object; that object calls back into
 * DrawBoundary, SetStickColour and GetViewerParameters here. Figures, names and the constellation
 * at the view's centre follow, in that order. Boundary polygons are B1875 and are converted to
 * J2000 at projection, while picking and labels work in the layer's own coordinates. The centre
 * history lasts from frame to frame, so the automatic display depends on earlier frames too.
 */
#include "layers/constellations/TConstellationLayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "layers/TLayerDebugFloater.h"
#include "layers/constellations/TAsterism.h"
#include "layers/constellations/TAsterismGroup.h"
#include "layers/constellations/TConstellationDI.h"
#include "layers/constellations/TConstellationLH.h"
#include "layers/constellations/TConstellationOptions.h"
#include "layers/constellations/TConstellationSelection.h"
#include "location/TLocation.h"
#include "projection/LookupTables.h"
#include "projection/TChunker.h"
#include "projection/TLabelServices.h"
#include "projection/TProjector.h"
#include "projection/TRealEstateRegistry.h"
#include "render/CRGBColor.h"
#include "render/TClipper.h"
#include "render/TFontFace.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLLabelDrawer.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "selection/TSelectionList.h"

namespace {

// Parsecs per astronomical unit.
constexpr double kParsecsPerAU = 4.848136811e-06;
// The layer's place in the find panel's search order.
constexpr SInt32 kConstellationSearchOrder = 2000;
// String list 10010 item 2: the layer's name in the debug floater.
constexpr SInt16 kDebugTitleStrings = 10010;
constexpr SInt16 kDebugTitleItem = 2;
// String list 10046 item 10: the label template, "@1" the name and "@2" the common name.
constexpr SInt16 kLabelTemplateStrings = 10046;
constexpr SInt16 kLabelTemplateItem = 10;
// Boundary lines, pixels wide, with and without a GL drawer.
constexpr float kBoundaryWidth = 1.3f;
constexpr float kPlainBoundaryWidth = 1.0f;
constexpr double kPrintedBoundaryPen = 0.6;  // screen pixels

// An option that is switched off still counts while its fade level is above zero, so its part of
// the drawing can fade out instead of vanishing at once.
double FadeOf(TFadingBoolean const& b) { return b.GetBoolean() || b.GetFadeLevel() > 0.0 ? b.GetFadeLevel() : 0.0; }
bool Shown(TFadingBoolean const& b) { return b.GetBoolean() || b.GetFadeLevel() > 0.0; }

// Replaces the first occurrence of a two-character placeholder.
void ReplaceFirst(LStr255& text, const char* placeholder, LStr255 const& with) {
  // The index i counts from zero but Replace takes a position from one: a placeholder at the start
  // is found at i = 0 and replaced at 1. The text changes under p and its length may change too,
  // so the search ends with the first replacement.
  const unsigned char* p = text.ConstTextPtr();
  for (UInt8 i = 0; i + 1 < text.Length(); ++i)
    if (p[i] == UInt8(placeholder[0]) && p[i + 1] == UInt8(placeholder[1])) {
      text.Replace(UInt8(i + 1), 2, with.ConstTextPtr(), with.Length());
      return;
    }
}

bool OverWhiteSky(TScene* scene) { return scene != nullptr && TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene); }

}  // namespace

// The chunk grid has the same columns and rows as the picker grid of the data object, because
// DrawChunks passes chunk indices straight on as cell indices. The two must change together.
TConstellationLayer::TConstellationLayer(TSituation* situation, TLayerHandler* handler, TConstellationDI* dataInterface,
                                         LookupTables const* tables)
    : TChunkedLayer(situation, handler, kJ2000Coordinates, 1),
      fDataInterface(dataInterface),
      fConstellationHandler(dynamic_cast<TConstellationLH*>(handler)) {
  AddChunker(new TChunker(kJ2000Coordinates, TConstellationDI::kRAColumns, TConstellationDI::kDecRows, tables, nullptr));
  fConstellationOptions = new TConstellationOptions;
  // Both pointers name the same object: the base class reaches the options through fOptions, and
  // this class through the typed pointer.
  fOptions = fConstellationOptions;
  // An unfilled history would make DrawAutoSelection treat arbitrary values as constellations in
  // the first frames.
  fCentreHistory.fill(kNoConstellation);
  fSearchOrder = kConstellationSearchOrder;
}

TConstellationLayer::~TConstellationLayer() = default;

void TConstellationLayer::DisposeCandidate(TSelection* candidate) { delete candidate; }

// Tells whether anything is left to draw, including parts that are still fading out. The argument
// plays no part in the answer.
bool TConstellationLayer::ShouldDisplay(unsigned char) {
  TConstellationOptions const& o = *fConstellationOptions;
  return Shown(o.fStickFigures) || Shown(o.fBoundaries) || Shown(o.fIllustrations) || o.GetShouldDrawLabels() ||
         Shown(o.fAutoIdentify);
}

// Converts the location from astronomical units to parsecs: a viewer 1 AU from the origin is at
// about 0.00000485 parsecs. Without a situation or location the viewer stays at the origin with
// distance 0.
void TConstellationLayer::UpdateViewerParameters() {
  TCartesian au(0.0, 0.0, 0.0);
  if (fSituation != nullptr && fSituation->GetLocation() != nullptr)
    fSituation->GetLocation()->GetLocationXYZ(kJ2000Coordinates, au);
  fViewerPosition = TCartesian(au.x * kParsecsPerAU, au.y * kParsecsPerAU, au.z * kParsecsPerAU);
  fViewerDistance = std::sqrt(fViewerPosition.x * fViewerPosition.x + fViewerPosition.y * fViewerPosition.y +
                              fViewerPosition.z * fViewerPosition.z);
}

// Returns what the last UpdateViewerParameters stored. DrawLayer calls that before any drawing, so
// figures drawn within a frame share one viewer position.
void TConstellationLayer::GetViewerParameters(TCartesian& position, double& distance) const {
  position = fViewerPosition;
  distance = fViewerDistance;
}

void TConstellationLayer::DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) {
  if (!ShouldDisplay(flag)) return;
  TConstellationOptions& o = *fConstellationOptions;
  // Group 0 means none has been chosen yet. The default is written into the options, so the data
  // object's later comparisons with fShownGroup find it.
  if (o.fShownGroup == 0 && fDataInterface != nullptr) o.fShownGroup = fDataInterface->GetDefaultGroup();
  fPickerTime = 0.0;
  fDrawTime = 0.0;
  UpdateViewerParameters();
  // Only boundaries and illustrations need the chunk walk. When neither shows, the walk is
  // skipped, and the context and font are set directly for the figures and names below.
  if (Shown(o.fBoundaries) || Shown(o.fIllustrations)) {
    TChunkedLayer::DrawLayer(scene, frame, flag);
  } else {
    SetContext(scene, flag);
    SetFont(TSceneServices::Get().GetLabelScale(scene));
  }
  if (fDataInterface == nullptr) return;
  // Figures go over the boundaries and illustrations, names over the figures, and the automatic
  // constellation over all of them.
  if (Shown(o.fStickFigures)) fDataInterface->DrawAsterisms(scene, this);
  if (o.GetShouldDrawLabels()) {
    if (TFontFace* font = GetFont()) font->UseFont(1.0);
    fDataInterface->DrawAsterismNames(scene, this);
  }
  if (Shown(o.fAutoIdentify)) DrawAutoSelection(scene);
}

void TConstellationLayer::DrawChunks(TChunkerBase* chunker, TScene*) {
  if (fDataInterface == nullptr || chunker == nullptr) return;
  // The marks live in the data object and outlast a frame, so without this reset constellations
  // that have left the view would still be drawn.
  for (Constellation c = 0; c < kConstellationCount; ++c) fDataInterface->SetMarked(c, false);
  VRect const& bounds = chunker->GetChunkBounds();
  constexpr long kLastRow = TConstellationDI::kDecRows - 1;
  for (long column = bounds.left; column < bounds.right; ++column)
    for (long row = bounds.top; row < bounds.bottom; ++row) {
      if (!chunker->IsChunkSet(column, row)) continue;
      // The chunks are J2000 and the picker cells B1875: precession since 1875 moves a
      // direction by up to 1.7 degrees, so the cells around a chunk are marked as well.
      for (long dc = -1; dc <= 1; ++dc)
        for (long dr = -1; dr <= 1; ++dr) fDataInterface->MarkCellCandidates(column + dc, row + dr);
      // A pole cap is one chunk over every column.
      if (row == 0 || row == kLastRow)
        for (long c = 0; c < TConstellationDI::kRAColumns; ++c) {
          // Near a pole a small shift can change the right ascension by any amount, so the
          // neighbouring row is marked in every column as well.
          fDataInterface->MarkCellCandidates(c, row);
          fDataInterface->MarkCellCandidates(c, row == 0 ? 1 : kLastRow - 1);
        }
    }
  // Drawing waits until the marking is complete, so a constellation that covers many chunks is
  // drawn once.
  fDataInterface->DrawMarkedConstellations(this);
}

void TConstellationLayer::SetStickColour(TScene* scene) {
  if (scene == nullptr) return;
  // A copy, so that the black or inverted colour of this scene does not alter the user's option.
  // Black-and-white printing takes precedence over the white sky.
  RGBColor colour = fConstellationOptions->fStickColour;
  if (PrintingInBlackAndWhite(scene))
    colour = RGBColor{0, 0, 0};
  else if (OverWhiteSky(scene))
    CRGBColor::InvertColour(&colour);
  gGDI.RGBForeColor(&colour);
}

// Takes a B1875 direction, as the boundary polygons hold them. Points between two corners must
// therefore be computed in B1875 before the call, since only there do the edges follow parallels
// and meridians.
bool TConstellationLayer::Project(TProjector* projector, TCartesian const& b1875, FPoint& out) const {
  return projector->CoordSphere2Window(fCoordinateSystem, TConstellationDI::B1875ToJ2000(b1875), out);
}

// Draws the closed polygon edge by edge. The width is 1 pixel, or 1.3 with a GL drawer; a printout
// overrides both, so a print scale of 4 gives 0.6 * 4 = 2.4 dots.
void TConstellationLayer::DrawBoundary(TScene* scene, std::vector<TCartesian> const& polygon, double fade) {
  if (polygon.empty()) return;
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  float width = kPlainBoundaryWidth;
  if (drawer != nullptr) {
    drawer->StateSet(TOpenGLDrawer::kDefault);
    TOpenGLDrawer::StateSetTexturingOff();
    width = kBoundaryWidth;
  }
  // A printout's pen: 0.6 of a screen pixel in printer dots.
  if (const double print = PrintScale(scene); print > 0.0) width = float(kPrintedBoundaryPen * print);
  RGBColor rgb = fConstellationOptions->fBoundaryColour;
  if (PrintingInBlackAndWhite(scene))
    rgb = RGBColor{0, 0, 0};
  else if (OverWhiteSky(scene))
    CRGBColor::InvertColour(&rgb);
  // The foreground colour must be set before LoadForeGroundQDColour, which reads it back for the
  // clipper's lines. The fade is applied only with a GL drawer; otherwise the lines have their
  // full colour.
  gGDI.RGBForeColor(&rgb);
  TOpenGLColour colour;
  colour.LoadForeGroundQDColour();
  if (drawer != nullptr) colour.MultByFactor(float(fade));
  const std::size_t n = polygon.size();
  for (std::size_t k = 0; k < n; ++k) {
    TCartesian const& a = polygon[k];
    // The modulo closes the figure: with four corners, the edge from corner 3 leads back to corner
    // 0.
    TCartesian const& b = polygon[(k + 1) % n];
    // Corners of equal z share a declination, so the edge runs along a parallel; other edges are
    // taken as meridians. The tolerance absorbs rounding and is about 0.2 arcseconds near the
    // equator.
    if (std::fabs(a.z - b.z) < 1e-6)
      DrawLineOfConstantDec(scene, a, b, colour, width, 0);
    else
      DrawLineOfConstantRA(scene, a, b, colour, width, 0);
  }
}

// Steps along the parallel by turning the vector about the pole axis, which leaves z unchanged.
// Interpolating between the ends would follow a great circle instead and leave the parallel.
void TConstellationLayer::DrawLineOfConstantDec(TScene* scene, TCartesian const& a, TCartesian const& b,
                                                TOpenGLColour const& colour, float width, unsigned short pattern) {
  TProjector* projector = GetSceneProjector(scene);
  if (projector == nullptr) return;
  const double delta = std::atan2(b.y, b.x) - std::atan2(a.y, a.x);
  // Always eastward (increasing right ascension) along the shorter way.
  TCartesian const* start = &a;
  TCartesian const* end = &b;
  double span = std::fabs(delta);
  // atan2 jumps at 180 degrees, so a difference above pi means that the short way crosses the
  // jump. From 170 to -170 degrees delta is -340, which becomes a span of 20 eastward from 170.
  // From 10 to -10 it is -20, so the ends are swapped.
  if (std::fabs(delta) <= kPi) {
    if (delta < 0.0) std::swap(start, end);
  } else if (delta < 0.0) {
    span = std::fabs(delta + 2.0 * kPi);
  } else {
    std::swap(start, end);
    span = std::fabs(delta - 2.0 * kPi);
  }
  FPoint previous;
  Project(projector, *start, previous);
  constexpr double kCos5 = 0.9961946979147357;
  constexpr double kSin5 = 0.08715574261134292;
  // The loop stops one step early and the last piece runs to the exact end point, so rounding in
  // the repeated rotation leaves no gap at the corner. A span of 12 degrees gives steps = 2: one
  // piece of 5 degrees, then one of 7. A span of 3 degrees is a single piece.
  const long steps = long(span / kParallelStep);
  TCartesian v = *start;
  FPoint point;
  for (long k = 1; k < steps; ++k) {
    v = TCartesian(v.x * kCos5 - v.y * kSin5, v.x * kSin5 + v.y * kCos5, v.z);
    if (Project(projector, v, point)) gClipper.LineTo(previous, point, colour, width, pattern);
    previous = point;
  }
  if (Project(projector, *end, point)) gClipper.LineTo(previous, point, colour, width, pattern);
}

void TConstellationLayer::DrawLineOfConstantRA(TScene* scene, TCartesian const& a, TCartesian const& b,
                                               TOpenGLColour const& colour, float width, unsigned short pattern) {
  TProjector* projector = GetSceneProjector(scene);
  if (projector == nullptr) return;
  // Meridian edges are divided like the parallels: one piece up to 5 degrees, then one more
  // a 5 degrees, at most six.
  const double cosine = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0, 1.0);
  // 12 degrees gives int(2.4) + 1 = 3 pieces; 40 degrees would give 9 and is held to 6.
  const int pieces = std::clamp(int(std::acos(cosine) / kParallelStep) + 1, 1, 6);
  FPoint previous;
  Project(projector, a, previous);
  FPoint point;
  for (int k = 1; k <= pieces; ++k) {
    const double t = double(k) / pieces;
    // A point on the straight chord, pushed back out to the unit sphere. This stays on the edge
    // because a meridian is a great circle.
    TCartesian v(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length > 0.0) v = TCartesian(v.x / length, v.y / length, v.z / length);
    if (Project(projector, v, point)) gClipper.LineTo(previous, point, colour, width, pattern);
    previous = point;
  }
}

// Draws one name centred on the projected direction, on the point's baseline. A direction that
// does not project, a place well outside the scene or an empty text draws nothing.
void TConstellationLayer::DrawConstellationLabel(TScene* scene, TCartesian const& direction,
                                                 unsigned char const* commonText, unsigned char const* nameText,
                                                 Constellation, double fade) {
  if (scene == nullptr) return;
  TProjector* projector = GetSceneProjector(scene);
  if (projector == nullptr) return;
  FPoint point;
  if (!projector->CoordSphere2Window(fCoordinateSystem, direction, point)) return;
  TFontFace* font = GetFont();
  const double scale = TSceneServices::Get().GetLabelScale(scene);
  const float s = float(long((font != nullptr ? font->GetFontSize() : 12) * scale));
  FRect extent;
  TSceneServices::Get().GetFExtent(scene, extent);
  // A coarse test made before the width is measured. At a size of 12 pixels, a point up to 480
  // pixels left of the extent still passes.
  if (point.v + s < extent.top || point.v - s > extent.bottom || point.h + 40.0f * s < extent.left ||
      point.h > extent.right)
    return;
  RGBColor rgb = fConstellationOptions->GetLabelColour();
  if (OverWhiteSky(scene)) CRGBColor::InvertColour(&rgb);
  const LStr255 common(commonText != nullptr ? commonText : reinterpret_cast<unsigned char const*>("\0"));
  const LStr255 name(nameText != nullptr ? nameText : reinterpret_cast<unsigned char const*>("\0"));
  LStr255 text;
  switch (fConstellationOptions->fLabelStyle) {
    case TConstellationOptions::kCommonNameLabel:
      text = common;
      break;
    case TConstellationOptions::kBothLabel:
      text = LStr255(kLabelTemplateStrings, kLabelTemplateItem);
      ReplaceFirst(text, "@1", name);
      ReplaceFirst(text, "@2", common);
      break;
    default:
      text = name;
      break;
  }
  // The chosen style may have no text, for instance the common name style when no common name was
  // passed.
  if (text.Length() == 0) return;
  // The font has to be in use before StringWidth and GetFontInfo, since both measure the current
  // font.
  if (font != nullptr) font->UseFont(scale);
  const SInt16 width = gGDI.StringWidth(text);
  // From here on the point is the left end of the baseline, which the registry rectangle and both
  // ways of drawing rely on.
  point.h -= float(width) / 2.0f;
  // The name takes no room from the labels placed over it, but they keep clear of it when
  // they can (the point is the text's baseline).
  if (TRealEstateRegistry* registry = TLabelServices::Get().GetRealEstateRegistry(scene))
    registry->AddBeneath(FRect(point.v - s, point.h, point.v + 0.3f * s, point.h + float(width)));
  TOpenGLColour colour(&rgb);
  const float f = float(std::clamp(fade, 0.0, 1.0));
  colour.MultByFactor(f);
  colour.alpha *= f;
  // With OpenGL the names are textures of the label cache, made once and drawn as quads:
  // bitmap strings make the software rasteriser finish all the lines queued before each
  // name (the guides' grids), which tripled the frame with every guide shown.
  if (font != nullptr && gGDI.GetOpenGLDrawer() != nullptr && PrintScale(scene) == 0.0) {
    FontInfo info{};
    gGDI.GetFontInfo(&info);
    LStr255 fontName;
    font->GetFontName(fontName);
    const long size = long(std::trunc(double(font->GetFontSize()) * scale));
    // The label drawer's anchor lies a third of the ascent above the baseline.
    const FPoint anchor(point.v - float(info.ascent) / 3.0f, point.h);
    // When the label drawer returns false, control falls through to the general label call, which
    // also serves printouts and scenes without GL.
    if (TOpenGLLabelDrawer::DrawOpenGLLabel(fontName, size, info.ascent, info.descent, font->GetFontStyle(), text,
                                            width, anchor, colour, 0.0))
      return;
  }
  TSceneServices::Get().DrawSelectionLabel(point, text, 0, font, colour, scale, 0.0);
}

// The alternative group is used only while it is the shown group. When some other group is shown,
// automatic display and picking still use the default group.
long TConstellationLayer::GetGroupInUse() const {
  if (fDataInterface == nullptr) return 0;
  const long alternative = fDataInterface->GetAlternativeGroup();
  if (alternative != 0 && fConstellationOptions->fShownGroup == alternative) return alternative;
  return fDataInterface->GetDefaultGroup();
}

// Entry 0 of the history is the newest. The shift runs from the old end, because going the other
// way would copy entry 0 over the whole history.
void TConstellationLayer::DrawAutoSelection(TScene* scene) {
  for (int k = kCentreHistory - 2; k >= 0; --k) fCentreHistory[std::size_t(k + 1)] = fCentreHistory[std::size_t(k)];
  TSceneServices& services = TSceneServices::Get();
  TProjector* projector = GetSceneProjector(scene);
  Constellation c = kNoConstellation;
  if (projector != nullptr && fDataInterface != nullptr) {
    FRect extent;
    services.GetFExtent(scene, extent);
    TCartesian direction;
    // The middle of the extent is looked up, vertical coordinate first. If it lies off the sky,
    // kNoConstellation enters the history, so an earlier constellation still ages out.
    if (projector->Window2CoordSphere(fCoordinateSystem,
                                      FPoint((extent.top + extent.bottom) / 2.0f, (extent.left + extent.right) / 2.0f),
                                      direction))
      c = fDataInterface->WhichConstellation(direction);
  }
  fCentreHistory[0] = c;
  // A picture of the view shows the centre's constellation alone, not the fading trail.
  if (services.IsMakingPicture(scene)) std::fill(fCentreHistory.begin(), fCentreHistory.end(), c);
  // Counts the entries equal to the newest one. In a history of ten, six equal entries give 0.6, a
  // majority, while nine give 0.9 and still request another frame.
  const long count = std::count(fCentreHistory.begin(), fCentreHistory.end(), c);
  const double agreeing = double(count) / kCentreHistory;
  const bool majority = agreeing > 0.5;
  // Frames keep coming until the history agrees, so that a constellation that left the
  // centre goes even while nothing else moves.
  if (agreeing < 0.95) services.RequestAnotherFrame(scene);
  fLastIdentified.clear();
  TConstellationOptions const& o = *fConstellationOptions;
  LStr255 groupName;
  TAsterismGroup* group = fDataInterface != nullptr ? fDataInterface->GetGroupName(GetGroupInUse(), groupName, nullptr)
                                                    : nullptr;
  for (int i = 0; i < kCentreHistory; ++i) {
    // With a majority the walk goes from oldest to newest, so the centre's constellation is drawn
    // last, over the others; otherwise it comes first. For the history 5, 5, 7, 5 the share is
    // 0.75 and the order is 7, then 5. fLastIdentified gets the same order.
    const int k = majority ? kCentreHistory - 1 - i : i;
    const Constellation x = fCentreHistory[std::size_t(k)];
    if (x == kNoConstellation) continue;
    // Each constellation once, at its newest place in the history.
    if (std::find(fCentreHistory.begin(), fCentreHistory.begin() + k, x) != fCentreHistory.begin() + k) continue;
    fLastIdentified.push_back(x);
    TAsterism* asterism = group != nullptr ? group->GetAsterismFromConstellation(x) : nullptr;
    if (asterism != nullptr && Shown(o.fAutoLabels))
      asterism->DrawLabel(scene, this, nullptr, o.fAutoLabels.GetFadeLevel());
    // A constellation without an asterism in the group still gets its boundary and illustration.
    // The final false keeps a missing illustration from bringing in a figure that is switched off.
    fDataInterface->DrawConstellation(scene, this, x, asterism, FadeOf(o.fAutoStickFigures), FadeOf(o.fAutoBoundaries),
                                      FadeOf(o.fAutoIllustrations), false);
  }
}

Constellation TConstellationLayer::ConstellationAt(TScene* scene, FPoint point) {
  TProjector* projector = GetSceneProjector(scene);
  TCartesian direction;
  if (projector == nullptr || fDataInterface == nullptr ||
      !projector->Window2CoordSphere(fCoordinateSystem, point, direction))
    return kNoConstellation;
  return fDataInterface->WhichConstellation(direction);
}

// The radius is ignored, and the distance is 0 because the point lies within the constellation
// found. A point off the sky still gives a new selection, holding kNoConstellation, rather than
// null.
TSelection* TConstellationLayer::GetClosest(TScene* scene, FPoint point, double, unsigned char) {
  TConstellationSelection* selection = CreateSelectionFromConstellation(ConstellationAt(scene, point));
  selection->SetAngularDistance(0.0);
  return selection;
}

void TConstellationLayer::GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double radius) {
  if (scene == nullptr || list == nullptr) return;
  TSelection* selection = GetClosest(scene, point, radius, 0);
  list->AddItem(selection);
}

// The asterism is looked up only when both names are given. If it is not found, the selection
// still carries the constellation and both names, with a null asterism.
TConstellationSelection* TConstellationLayer::CreateSelection(Constellation c, LStr255 const& groupName,
                                                              LStr255 const& asterismName) {
  TAsterism* asterism = nullptr;
  if (groupName.Length() > 0 && asterismName.Length() > 0 && fDataInterface != nullptr)
    if (TAsterismGroup* group = fDataInterface->GetAsterismGroup(groupName)) asterism = group->GetAsterism(asterismName);
  return new TConstellationSelection(c, asterism, groupName, asterismName);
}

// The group's name is passed on even when the group has no asterism for the constellation; the
// asterism name is then empty.
TConstellationSelection* TConstellationLayer::CreateSelectionFromConstellation(Constellation c) {
  LStr255 groupName;
  LStr255 asterismName;
  TAsterism* asterism = nullptr;
  if (fDataInterface != nullptr)
    if (TAsterismGroup* group = fDataInterface->GetGroupName(GetGroupInUse(), groupName, nullptr)) {
      asterism = group->GetAsterismFromConstellation(c);
      if (asterism != nullptr) asterism->GetEnglishName(asterismName);
    }
  return new TConstellationSelection(c, asterism, groupName, asterismName);
}

TConstellationSelection* TConstellationLayer::CreateSelectionFromXYZ(TCartesian const& direction) {
  return CreateSelectionFromConstellation(fDataInterface != nullptr ? fDataInterface->WhichConstellation(direction)
                                                                    : kNoConstellation);
}

void TConstellationLayer::DrawDebugTitle() {
  if (TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance)
    floater->DrawTitle(LStr255(kDebugTitleStrings, kDebugTitleItem));
}
