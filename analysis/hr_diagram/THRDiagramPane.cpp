/*
 * Gathers the stars of a sky frame and plots them by colour and magnitude. StartCollection empties
 * the list and AddDataPoint fills it; DrawSelf then computes absolute magnitudes if they are
 * plotted, fixes the scales in SetupDrawingFrame and paints labels, dots, lines and marker in that
 * order. MapToDiagram depends on the scales of the latest SetupDrawingFrame, so a drawing must set
 * them before it places anything. DrawHRStars stores each plotted star's position, which ClickSelf
 * searches, and the sky position stored during collection leads from the dot back to the sky view.
 * The scene also holds a pointer to its attached pane, which the pane sets and clears.
 */
#include "analysis/hr_diagram/THRDiagramPane.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "foundation/strings/LStringBytes.h"
#include "analysis/hr_diagram/THRDiagramPrefs.h"
#include "document/TSituation.h"
#include "foundation/geometry/FPoint.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "framework/URegistrar.h"
#include "layers/solar_system/TPlanetSelection.h"
#include "layers/stars/THTSelection.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/TStarColours.h"
#include "plugins/TPluginReferences.h"
#include "render/LView.h"
#include "render/TOpenGLColour.h"
#include "render/TOstrelGDI.h"
#include "scene/TScene.h"
#include "selection/TSpotSelection.h"

namespace {

constexpr int kMainSequencePoints = 23;
// Paired by index with kMainSequenceMag, so both tables must keep the same length and order: the
// fifth pair puts B-V 0.0 at absolute magnitude 1.1. DrawMainSequenceLine joins the points with
// straight lines in this order.
constexpr double kMainSequenceBV[kMainSequencePoints] = {-0.2, -0.15, -0.1, -0.05, 0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7,
                                                         0.8,  0.9,   1.0,  1.1,   1.2, 1.3, 1.4, 1.45, 1.5, 1.6, 1.7};
constexpr double kMainSequenceMag[kMainSequencePoints] = {-3.1, -1.2, -0.2, 0.7, 1.1, 1.7,  2.3,  2.7,  3.4,  4.2, 4.9, 5.4,
                                                          5.9,  6.4,  6.75, 7.2, 7.6, 8.15, 8.9, 9.5, 10.2, 11.7, 13.2};

// The three axis styles share one label count, so DrawAxisLabels can swap a text table and its
// centre table as a pair. All centres are in B-V, even those for classes and temperatures, because
// the horizontal scale is B-V in each style.
constexpr int kColourLabels = 7;
const char* const kBVLabel[kColourLabels] = {"-0.5", "0.0", "0.5", "1.0", "1.5", "2.0", "2.5"};
constexpr double kBVCentreBV[kColourLabels] = {-0.5, 0.0, 0.5, 1.0, 1.5, 2.0, 2.5};
const char* const kClassLabel[kColourLabels] = {"O", "B", "A", "F", "G", "K", "M"};
constexpr double kClassCentreBV[kColourLabels] = {-0.4, -0.3, -0.02, 0.3, 0.58, 0.81, 1.4};
const char* const kTempLabel[kColourLabels] = {"25", "10", "7", "5", "4", "3", "2"};
constexpr double kTempCentreBV[kColourLabels] = {-0.4785, -0.0029, 0.31256, 0.7051, 1.024, 1.514, 2.357};

// A text from the kRegionStrings list, by item number, and the B-V and absolute magnitude on which
// it is centred.
struct RegionLabel {
  short item;
  double bMinusV, magnitude;
};
constexpr RegionLabel kRegionLabels[3] = {{1, 1.2, 1.2}, {2, 1.1, -2.8}, {3, 0.0, 9.0}};

// The Sun is selected as a solar system object and not as a catalogue star, so its place on the
// diagram comes from these constants instead of a star record.
constexpr double kSunBMinusV = 0.62;
constexpr double kSunAbsoluteMagnitude = 4.83;
constexpr short kCountCaptionItem = 1, kBVCountItem = 3, kTemperatureCountItem = 4, kClassCountItem = 5;
constexpr short kSpotNameItem = 9;
constexpr SInt32 kTheSun = 1;

// A coordinate as the diagram rounds it: in 1/256 pixels, truncated, then whole pixels.
SInt16 DiagramCoordinate(double value) {
  // 10.7 becomes 2739 and then 10. The shift rounds negative values down, so -0.5 becomes -128 and
  // then -1.
  const auto fixed = static_cast<SInt32>(value * 256.0);
  return static_cast<SInt16>(fixed >> 8);
}

TOpenGLColour Scaled(const RGBColor& colour, double factor) {
  TOpenGLColour result(&colour);
  result.MultByFactor(float(factor));
  return result;
}

void UseColour(const TOpenGLColour& colour) {
  RGBColor rgb{};
  colour.GetRGBColor(&rgb);
  gGDI.RGBForeColor(&rgb);
}

LStr255 Pascal(const std::string& text) { return LStr255(text.c_str()); }

}  // namespace

THRDiagramPane::THRDiagramPane(LStream* stream) : TOpenGLView(stream) {
  fStars.clear();
  fAbsoluteMagnitudesDone = false;
  fCopyRequested = false;
}

THRDiagramPane::~THRDiagramPane() {
  // Another pane may have attached itself to the scene since, so the pointer is cleared only if it
  // still names this one.
  if (fScene != nullptr && fScene->GetAttachedDiagramPane() == this) fScene->SetAttachedDiagramPane(nullptr);
}

void THRDiagramPane::RegisterClass() { URegistrar::RegisterClass<THRDiagramPane>(class_ID); }

void THRDiagramPane::ShowSelf() {
  TOpenGLView::ShowSelf();
  // A pane that is shown again takes the scene back from any other pane that attached itself in
  // the meantime.
  if (fScene != nullptr) fScene->SetAttachedDiagramPane(this);
}

void THRDiagramPane::SetScene(TScene* scene) {
  // The old scene has to be released before the mixin replaces fScene; afterwards it could no
  // longer be reached from here.
  if (fScene != nullptr && fScene->GetAttachedDiagramPane() == this) fScene->SetAttachedDiagramPane(nullptr);
  TSceneAssociationMixin::SetScene(scene);
  if (fScene != nullptr) {
    fScene->SetAttachedDiagramPane(this);
    fScene->RefreshInvalidate();  // the next frame collects the stars
  }
}

// ---------------------------------------------------------------- the collection

void THRDiagramPane::StartCollection() {
  const std::size_t had = fStars.size();
  fStars.clear();
  // Sized from the last collection, as successive frames tend to hold similar numbers: 5,000 stars
  // before reserve room for 5,200 now. This spares repeated reallocation while stars are added.
  fStars.reserve(had == 0 ? 1000 : had + 200);
  fCollecting = true;
  fAbsoluteMagnitudesDone = false;
  // The extremes start the wrong way round so that the first star sets both. With no star they
  // stay that way, which is why SetupDrawingFrame tests for an empty list before it uses them.
  fMaxApparentMagnitude = INT32_MIN;
  fMinApparentMagnitude = INT32_MAX;
}

void THRDiagramPane::AddDataPoint(const PDrawTimeObject* object) {
  if (object == nullptr || fStars.size() >= kMostStars) return;
  THRDataPoint point;
  point.fPosition = TCartesian(object->x, object->y, object->z);
  point.fObjectWord = UInt32(object->index);
  point.fApparentMagnitude = object->magnitude;
  point.fBMinusV = object->colourIndex;
  // The object's distance field is taken as a raw parallax here, in the 0.05 milliarcsecond units
  // that CalculateAbsoluteMagnitudes expects.
  point.fParallax = object->distance;
  // Kept so that ClickSelf can later ask the sky view what lies at this spot.
  point.fSkyPoint = Point{object->windowV, object->windowH};
  point.fParallaxKnown = object->parallaxKnown != 0;
  point.fBMinusVKnown = object->colourIndex != THTStar::kUnknownBV;
  if (!point.fBMinusVKnown) return;
  if (THRDiagramPrefs::GetInstance().fAbsoluteMagnitudes && !point.fParallaxKnown) return;
  try {
    // If growing the vector fails, the stars already held stay intact and the collection goes on
    // without this one.
    fStars.push_back(point);
  } catch (const std::bad_alloc&) {
    return;  // the star is left out
  }
  // Updated only after the star has been stored, so one that was left out cannot widen the fitted
  // range.
  fMaxApparentMagnitude = std::max(fMaxApparentMagnitude, point.fApparentMagnitude);
  fMinApparentMagnitude = std::min(fMinApparentMagnitude, point.fApparentMagnitude);
}

void THRDiagramPane::CalculateAbsoluteMagnitudes() {
  // The work is done once per collection; StartCollection resets the flag, and redraws in between
  // reuse the results.
  if (fStars.empty() || fAbsoluteMagnitudesDone) return;
  double most = -2147483648.0, least = 2147483647.0;
  for (THRDataPoint& point : fStars) {
    const double parallax = point.fParallax * 0.05;  // milliarcseconds
    // The logarithm of zero has no finite value. Such stars are marked invalid, and drawing,
    // clicking and range fitting pass them over.
    if (parallax == 0.0 || !point.fParallaxKnown) {
      point.fAbsoluteMagnitudeValid = false;
      continue;
    }
    // The distance modulus written for a parallax in milliarcseconds. A raw parallax of 200 is 10
    // milliarcseconds, so apparent magnitude 5.00 gives 5 + 5 - 10 = 0. At 100 milliarcseconds, or
    // 10 parsecs, the two magnitudes are equal.
    const double absolute = 5.0 * std::log10(parallax) + point.fApparentMagnitude * 0.01 - 10.0;
    point.fAbsoluteMagnitude = float(absolute);
    point.fAbsoluteMagnitudeValid = true;
    most = std::max(most, absolute);
    least = std::min(least, absolute);
  }
  // Start values that are still in place mean that no star was usable, and the default range of
  // -11 to 15 takes over.
  fMaxAbsoluteMagnitude = most == -2147483648.0 ? 15.0 : most;
  fMinAbsoluteMagnitude = least == 2147483647.0 ? -11.0 : least;
  fAbsoluteMagnitudesDone = true;
}

// ---------------------------------------------------------------- drawing

void THRDiagramPane::SetupDrawingFrame(const Rect& frame) {
  THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
  fFrame = frame;
  fBMinusVRange = prefs.fMaxBMinusV - prefs.fMinBMinusV;
  // An empty B-V range gives a scale of 0 instead of a division by zero. The default range of 3.2
  // across 320 pixels gives 100 pixels per unit.
  fBMinusVScale = fBMinusVRange != 0.0 ? (frame.right - frame.left) / fBMinusVRange : 0.0;
  fBMinusVLeft = prefs.fMinBMinusV;
  // Fainter stars have larger magnitudes and belong lower down, so the bottom edge takes the
  // larger number.
  double bottom = prefs.fFaintestMagnitude, top = prefs.fBrightestMagnitude;
  if (prefs.fFitMagnitudeRange) {
    bool any = false;
    double largest = 15.0, smallest = -11.0;
    if (prefs.fAbsoluteMagnitudes) {
      // The absolute extremes describe real stars only if at least one star has a valid magnitude,
      // so the list is checked first.
      for (const THRDataPoint& point : fStars) any = any || point.fAbsoluteMagnitudeValid;
      if (any) largest = fMaxAbsoluteMagnitude, smallest = fMinAbsoluteMagnitude;
    } else if (!fStars.empty()) {
      any = true;
      largest = fMaxApparentMagnitude * 0.01;
      smallest = fMinApparentMagnitude * 0.01;
    }
    // The fitted range gets a margin of one magnitude at either end. Apparent extremes of 120 and
    // 850 hundredths give 0.2 at the top and 9.5 at the bottom. Without a usable star it is
    // plainly -11 to 15.
    bottom = any ? largest + 1.0 : 15.0;
    top = any ? smallest - 1.0 : -11.0;
    if (!any) bottom = 15.0, top = -11.0;
  }
  fMagnitudeRange = bottom - top;
  fMagnitudeScale = fMagnitudeRange != 0.0 ? (frame.bottom - frame.top) / fMagnitudeRange : 0.0;
  fMagnitudeTop = top;
}

// Both axes are linear from the frame's top left corner. With the default ranges in a frame 320
// wide and 520 high, B-V 0.4 falls about 100 pixels from the left and magnitude 5 falls 320 below
// the top. The Point is built with the vertical coordinate first.
Point THRDiagramPane::MapToDiagram(double bMinusV, double magnitude) const {
  const double x = (bMinusV - fBMinusVLeft) * fBMinusVScale + fFrame.left;
  const double y = (magnitude - fMagnitudeTop) * fMagnitudeScale + fFrame.top;
  return Point{DiagramCoordinate(y), DiagramCoordinate(x)};
}

void THRDiagramPane::DrawSelf() {
  Rect frame;
  if (!CalcLocalFrameRect(frame) || frame.right <= frame.left || frame.bottom <= frame.top) return;
  TOpenGLDrawer& drawer = GetDrawer();
  // If the drawer is already drawing, whoever started it also swaps and stops; this method ends
  // only a drawing that it began itself.
  const bool own = !drawer.IsDrawing();
  if (own) {
    if (!drawer.OpenGLAvailable()) return;
    drawer.StartDrawing();
    if (!drawer.IsDrawing()) return;
  }
  FocusDraw();
  THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
  prefs.fFont.UseFont(1.0);
  // The metrics are taken with the font at full size, and DrawAxisLabels lays out both axes from
  // them.
  gGDI.GetFontInfo(&fFontInfo);

  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  drawer.StateSet(TOpenGLDrawer::kDefault);
  // Has to come before SetupDrawingFrame, which may fit the magnitude range to the extremes found
  // here.
  if (prefs.fAbsoluteMagnitudes) CalculateAbsoluteMagnitudes();
  SetupDrawingFrame(frame);
  DrawAxisLabels();
  DrawHRStars(frame);
  DrawRegionLabels();
  DrawMainSequenceLine();
  // Painted last so that no star dot covers it. The radius is a whole number: sizes 6 and 7 both
  // give 3 pixels.
  if (fShowMarker) {
    const int r = prefs.fMarkerSize / 2;
    UseColour(TOpenGLColour(&prefs.fMarkerColour));
    gGDI.PaintOval(FRect(float(fMarkerPoint.v - r), float(fMarkerPoint.h - r), float(fMarkerPoint.v + r),
                         float(fMarkerPoint.h + r)));
  }
  if (own) {
    drawer.SwapBuffers();
    drawer.StopDrawing();
  }
  fCopyRequested = false;
  DrawNumberOfStars();
}

void THRDiagramPane::DrawCentredText(const std::string& text, double h, double baseline) {
  const LStr255 pascal = Pascal(text);
  const SInt16 width = gGDI.StringWidth(pascal);
  // Half the width is taken off the centre, so a text 40 pixels wide centred on 100 starts at 80.
  gGDI.MoveTo(long(h - width / 2.0), long(baseline));
  gGDI.DrawString(pascal);
}

void THRDiagramPane::DrawAxisLabels() {
  // Emptied before the early return, so that hidden labels also leave the list of drawn labels
  // empty.
  fMagnitudeLabels.clear();
  THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
  if (!prefs.fShowLabels) return;
  const double labelFactor = prefs.fDimLabels ? prefs.fDimFactor : 1.0;
  // Applied on top of the label factor. With the default dim factor of 0.5, dimmed labels give 0.5
  // x 0.6 = 0.3, so the grid stays as bright as it is with undimmed labels.
  const double gridFactor = prefs.fDimLabels ? 0.6 : 0.3;
  const TOpenGLColour labelColour = Scaled(prefs.fLabelColour, labelFactor);
  TOpenGLColour gridColour = labelColour;
  gridColour.MultByFactor(float(gridFactor));
  GetDrawer().StateSet(TOpenGLDrawer::kTransparentAdd);
  TOpenGLDrawer::StateSetTexturingOff();

  // Magnitudes down the left edge.
  const double step = fMagnitudeRange != 0.0 && fMagnitudeScale > 31.0 ? 2.0 : 5.0;
  // Keeps a strip at the bottom free for the colour labels; the vertical grid lines also start
  // from this height.
  const int lowestBaseline = fFrame.bottom - fFontInfo.descent - fFontInfo.ascent - 3;
  // The first multiple of the step at or below the top edge. A top of -11 with step 5 gives -10,
  // and a range down to 15 then yields -10, -5, 0, 5 and 10, as the end itself is excluded.
  double value = std::ceil(std::ceil(fMagnitudeTop) / step) * step;
  SInt16 widest = 0;
  for (; value < fMagnitudeTop + fMagnitudeRange; value += step) {
    const int whole = int(value);
    // The blank stands in for the minus sign, so that positive and negative numbers line up
    // roughly.
    const std::string text = (whole >= 0 ? " " : "") + std::to_string(whole);
    const Point at = MapToDiagram(0.0, value);
    const int y = at.v;
    // Numbers that would come too close to the row of colour labels are left out, together with
    // their grid lines.
    if (y <= lowestBaseline - fFontInfo.ascent) {
      const LStr255 pascal = Pascal(text);
      const SInt16 width = gGDI.StringWidth(pascal);
      UseColour(labelColour);
      // Half the ascent below the line centres the digits on their magnitude.
      gGDI.MoveTo(fFrame.left, y + fFontInfo.ascent / 2);
      gGDI.DrawString(pascal);
      fMagnitudeLabels.push_back(text);
      if (prefs.fShowGrid) {
        UseColour(gridColour);
        gGDI.MoveTo(fFrame.left + 1 + width, y);
        gGDI.LineTo(fFrame.right, y);
      }
      widest = std::max(widest, width);
    }
  }

  // Colour labels along the bottom.
  prefs.fFont.UseFont(0.8);
  // In a pane less than 200 pixels wide only every second label is drawn, which for B-V leaves
  // -0.5, 0.5, 1.5 and 2.5.
  const bool every = fFrame.right - fFrame.left > 199;
  const char* const* labels = kBVLabel;
  const double* centres = kBVCentreBV;
  if (prefs.fColourAxis == THRDiagramPrefs::kSpectralClassAxis) labels = kClassLabel, centres = kClassCentreBV;
  if (prefs.fColourAxis == THRDiagramPrefs::kTemperatureAxis) labels = kTempLabel, centres = kTempCentreBV;
  const int baseline = fFrame.bottom - fFontInfo.descent - 2;
  for (int i = 0; i < kColourLabels; ++i) {
    if (!every && i % 2 != 0) continue;
    RGBColor rgb{};
    // Each label is tinted like a star of the B-V it stands at.
    if (gStarColoursForHR != nullptr) gStarColoursForHR->BVToRGB(centres[i], rgb);
    TOpenGLColour colour = Scaled(rgb, labelFactor);
    const LStr255 pascal(labels[i]);
    const SInt16 width = gGDI.StringWidth(pascal);
    const int centre = MapToDiagram(centres[i], 0.0).h;
    int left = centre - width / 2;
    // Labels at either end are pushed inwards to stay inside the frame; the grid line still uses
    // the true centre.
    if (left <= fFrame.left) left = fFrame.left + 1;
    if (left + width > fFrame.right) left = fFrame.right - 1 - width;
    UseColour(colour);
    gGDI.MoveTo(left, baseline);
    gGDI.DrawString(pascal);
    // A vertical line that would run through the magnitude numbers is left out, judged by the
    // widest number drawn.
    if (prefs.fShowGrid && centre > fFrame.left + widest + 3) {
      TOpenGLColour grid = colour;
      grid.MultByFactor(float(gridFactor));
      UseColour(grid);
      gGDI.MoveTo(centre, lowestBaseline);
      gGDI.LineTo(centre, fFrame.top);
    }
  }
  prefs.fFont.UseFont(1.0);
}

void THRDiagramPane::DrawHRStars(const Rect& frame) {
  THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
  GetDrawer().StateSet(TOpenGLDrawer::kDefault);
  TOpenGLDrawer::StateSetTexturingOff();
  // The preference is in hundredths of a pixel of diameter: 400 gives 4 pixels, and anything below
  // 100 still gives a dot of 1 pixel.
  const float diameter = std::max(1.0f, float(prefs.fStarBrightness) / 100.0f);
  for (THRDataPoint& point : fStars) {
    if (!point.fBMinusVKnown) continue;
    if (prefs.fAbsoluteMagnitudes && !point.fAbsoluteMagnitudeValid) continue;
    const double magnitude = prefs.fAbsoluteMagnitudes ? point.fAbsoluteMagnitude : point.fApparentMagnitude * 0.01;
    // Stored before the frame test, so stars outside the frame also carry a position from this
    // drawing and ClickSelf does not compare against an old one. B-V is held in thousandths: 650
    // is 0.65.
    point.fDiagramPoint = MapToDiagram(point.fBMinusV / 1000.0, magnitude);
    const Point p = point.fDiagramPoint;
    if (p.h < frame.left || p.h >= frame.right || p.v < frame.top || p.v >= frame.bottom) continue;
    const TOpenGLColour* colour =
        gStarColoursForHR != nullptr ? gStarColoursForHR->BV2Colour(point.fBMinusV, false) : nullptr;
    UseColour(colour != nullptr ? *colour : TOpenGLColour());
    // The added half pixel centres the dot on the middle of its pixel: a 4-pixel dot at 10 spans
    // 8.5 to 12.5.
    const float r = diameter / 2.0f;
    gGDI.PaintOval(FRect(p.v + 0.5f - r, p.h + 0.5f - r, p.v + 0.5f + r, p.h + 0.5f + r));
  }
}

void THRDiagramPane::DrawRegionLabels() {
  THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
  // The label positions are absolute magnitudes and would be wrong on an apparent scale.
  if (!prefs.fShowLabels || !prefs.fShowRegionLabels || !prefs.fAbsoluteMagnitudes) return;
  prefs.fFont.UseFont(1.0);
  UseColour(Scaled(prefs.fMarkerColour, 0.8 * (prefs.fDimLabels ? prefs.fDimFactor : 1.0)));
  for (const RegionLabel& label : kRegionLabels) {
    const Point at = MapToDiagram(label.bMinusV, label.magnitude);
    const LStr255 text(kRegionStrings, label.item);
    DrawCentredText(ToStdString(text), at.h, at.v);
  }
}

void THRDiagramPane::DrawMainSequenceLine() {
  THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
  // The curve is tabulated in absolute magnitudes too, so it follows the same conditions as the
  // region labels, with its own switch.
  if (!prefs.fShowLabels || !prefs.fShowMainSequence || !prefs.fAbsoluteMagnitudes) return;
  GetDrawer().StateSet(TOpenGLDrawer::kDefault);
  TOpenGLDrawer::StateSetTexturingOff();
  UseColour(Scaled(prefs.fMarkerColour, 0.8 * (prefs.fDimLabels ? prefs.fDimFactor : 1.0)));
  Point at = MapToDiagram(kMainSequenceBV[0], kMainSequenceMag[0]);
  gGDI.MoveTo(at.h, at.v);
  for (int i = 1; i < kMainSequencePoints; ++i) {
    at = MapToDiagram(kMainSequenceBV[i], kMainSequenceMag[i]);
    gGDI.LineTo(at.h, at.v);
  }
}

void THRDiagramPane::DrawNumberOfStars() {
  LView* super = GetSuperView();
  // The caption is a separate pane under the same superview; a layout without it simply shows no
  // count.
  LPane* caption = super != nullptr ? super->FindPaneByID(kStarCountCaption) : nullptr;
  if (caption == nullptr) return;
  THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
  const short axisItem = prefs.fColourAxis == THRDiagramPrefs::kSpectralClassAxis ? kClassCountItem
                         : prefs.fColourAxis == THRDiagramPrefs::kTemperatureAxis ? kTemperatureCountItem
                                                                                   : kBVCountItem;
  LStr255 count(SInt32(fStars.size()));
  count.Append(LStr255(kDiagramStrings, kCountCaptionItem));
  LStr255 text(kDiagramStrings, axisItem);
  text.Append(count);
  SDimension16 size;
  caption->GetFrameSize(size);
  prefs.fFont.UseFont(1.0);
  // Falls back by width: the axis text with the count, then the count alone, then nothing, so that
  // the caption is not filled with text wider than itself.
  if (gGDI.StringWidth(text) > size.width) text = gGDI.StringWidth(count) > size.width ? LStr255() : count;
  caption->SetDescriptor(text);
  caption->Refresh();
}

// ---------------------------------------------------------------- the marker and clicks

void THRDiagramPane::ShowUserLocationOfSelection(const PSelection* selection) {
  // Cleared first, so that each early return below leaves no marker set.
  fShowMarker = false;
  if (!IsVisible() || selection == nullptr) return;
  // The selection arrives as a plugin reference, which has to be resolved to the object behind it;
  // null means there is nothing to mark.
  auto* object =
      static_cast<TSelection*>(PluginReferences().Resolve(selection->selection, TPluginReferences::kSelection));
  if (object == nullptr) return;
  THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
  double bMinusV = 0.0, magnitude = 0.0;
  if (auto* star = dynamic_cast<THTSelection*>(object)) {
    bool known = false;
    bMinusV = star->GetRecord().GetBMinusV(known);
    if (!known) return;
    if (prefs.fAbsoluteMagnitudes) {
      // A star whose absolute magnitude cannot be had has no place on this scale.
      if (!star->GetRecord().GetAbsoluteMagnitude(magnitude)) return;
    } else {
      magnitude = star->GetRecord().GetMagnitude() * 0.01;
    }
  } else if (auto* planet = dynamic_cast<TPlanetSelection*>(object); planet != nullptr && planet->GetPlanetID() == kTheSun) {
    if (!prefs.fAbsoluteMagnitudes) return;
    bMinusV = kSunBMinusV;
    magnitude = kSunAbsoluteMagnitude;
  } else {
    return;
  }
  // Uses the scales left by the last drawing; the refresh then paints the marker.
  fMarkerPoint = MapToDiagram(bMinusV, magnitude);
  fShowMarker = true;
  Refresh();
}

void THRDiagramPane::ClickSelf(const SMouseDownEvent& event) {
  if (fStars.empty() || fScene == nullptr) return;
  THRDiagramPrefs& prefs = THRDiagramPrefs::GetInstance();
  const THRDataPoint* best = nullptr;
  int bestDistance = INT_MAX;
  for (const THRDataPoint& point : fStars) {
    // Stars that DrawHRStars skips have no dot to hit, so the same conditions apply here.
    if (!point.fBMinusVKnown || (prefs.fAbsoluteMagnitudes && !point.fAbsoluteMagnitudeValid)) continue;
    // Horizontal and vertical offsets are added up instead of taking the true distance. A click 2
    // across and 1 down counts 3 and hits; 3 and 3 count 6 and miss the limit of 4. On a tie the
    // star collected first wins.
    const int distance =
        std::abs(point.fDiagramPoint.h - event.whereLocal.h) + std::abs(point.fDiagramPoint.v - event.whereLocal.v);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &point;
    }
  }
  if (best == nullptr || bestDistance > 4) return;
  double distance = 0.0;
  // Asks the sky view for the object nearest to where this star was drawn, so the result is a full
  // selection and not just a data point. The pointer takes ownership of it.
  std::unique_ptr<TSelection> object(
      fScene->GetClosest(FPoint(float(best->fSkyPoint.v), float(best->fSkyPoint.h)), distance));
  // If nothing lies within 5 of that place, a nameable spot at the star's J2000 direction is
  // selected instead, so a click on a dot still leads to its position.
  if (object == nullptr || distance > 5.0) {
    auto spot = std::make_unique<TSpotSelection>(TPolar(best->fPosition), kJ2000Coordinates, -1.0, -1.0);
    spot->SetSelectable(true);
    spot->SetName(static_cast<ConstStringPtr>(LStr255(kDiagramStrings, kSpotNameItem)));
    object = std::move(spot);
  }
  // The situation keeps a copy of its own.
  if (TSituation* situation = fScene->GetSituation(); situation != nullptr)
    situation->AddSelection(object.get(), true, false);
}
