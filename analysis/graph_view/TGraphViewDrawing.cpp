/*
 * Draws a graph pane with immediate-mode OpenGL: a text strip at the top and the plot beneath it.
 * DrawSelf prepares the drawer, lets LayOut split the pane by the font's ascent, has the engine
 * compute its records for the plot's width, and then paints from back to front: background, grid
 * lines, curves, grid labels, text strip with time ticks, zoom buttons. Positions in the plot come
 * from TimeToWindow and ValueToWindow, which read the engine's ranges and fPlotRect, so LayOut and
 * UpdateValues must have run before any of these steps.
 */
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "analysis/graph/TGraphingEngine.h"
#include "foundation/geometry/MathUtilities.h"
#include "analysis/graph_view/TGraphView.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/UStrings.h"
#include "location/TLocation.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TUITexture.h"
#include "scene/TScene.h"
#include "selection/TSelection.h"
#include "time/OstrelDateTimeRec.h"
#include "time/UTimeFormatting.h"
#include "time/UTimeUtilities.h"

namespace {

constexpr CRGBColor kTextFrameColour{5461, 5461, 5461};
constexpr CRGBColor kTimeZoomDrawColour{26214, 13107, 0};
constexpr CRGBColor kTickColour{30000, 35000, 23000};
constexpr CRGBColor kYellow{65535, 65535, 0};
constexpr SInt16 kModeNames = 10273;
constexpr double kGraphMetresPerAU = 149597870660.0;
// The square root of one half. In ValueToWindow it scales the largest root, that of 0.5, back to
// 0.5, so the ends of the axis stay at 0 and 1.
constexpr double kHalfRootTwo = 0.707106781187;
constexpr unsigned short kTickStipple = 0x1c47;
// The zoom buttons' pictures: zoom out, zoom out pressed, zoom in, zoom in pressed.
constexpr SInt16 kZoomPictureStrings = 10114;

// Limits a coordinate while it is still a double, so that a date or value far outside the plot
// cannot become a huge float when it is narrowed.
float Clamp(double v) {
  return float(std::clamp(v, double(-TGraphView::kCoordinateLimit), double(TGraphView::kCoordinateLimit)));
}

// Turns 16-bit channels into OpenGL's 0 to 1. A factor above 1 brightens, and each channel is
// capped at 1 on its own, so a strong factor can shift the hue.
void Colour(const RGBColor& c, double factor = 1.0) {
  glColor4f(float(std::min(1.0, c.red / 65535.0 * factor)), float(std::min(1.0, c.green / 65535.0 * factor)),
            float(std::min(1.0, c.blue / 65535.0 * factor)), 1.0f);
}

// Only emits two vertices: the caller must be between glBegin(GL_LINES) and glEnd.
void Line(float x1, float y1, float x2, float y2) {
  glVertex2f(x1, y1);
  glVertex2f(x2, y2);
}

// h is the left end of the text and v its baseline; FPoint takes the vertical coordinate first.
void DrawText(const LStr255& text, float h, float v, const RGBColor& colour) {
  gGDI.RGBForeColor(&colour);
  gGDI.MoveTo(FPoint(v, h));
  gGDI.DrawString(text);
}

}  // namespace

// ---------------------------------------------------------------------------- mappings

float TGraphView::TimeToWindow(double julianDate) const {
  // The central time falls on the middle of the plot and the whole range fills its width. With a
  // range of 7 days on a plot from 0 to 700, a date one day after the centre gives 1 / 7 * 700 +
  // 350 = 450.
  const double width = double(fPlotRect.right - fPlotRect.left);
  return Clamp((julianDate - fEngine->GetCentralTime()) / fEngine->GetTimeRange() * width +
               double(fPlotRect.left + fPlotRect.right) * 0.5);
}

void TGraphView::ValueToWindow(double value, float& y) const {
  double range = fEngine->GetValueTop() - fEngine->GetValueBottom();
  // Equal limits would divide by zero below.
  if (range <= 0.0) range = 0.0001;
  // u is 0 at the axis' bottom and 1 at its top; the last line turns it over, because window
  // coordinates grow downwards.
  double u = (value - fEngine->GetValueBottom()) / range;
  if (fPrefs.fVerticalScale == 2) {
    // The roots need u within 0 to 1. On this scale a value outside the axis is therefore pinned
    // to the plot's edge, while on the linear scale it runs on beyond it.
    u = std::clamp(u, 0.0, 1.0);
    if (fPrefs.fGraphMode == kGraphElongation) {
      // Spread symmetrically about the middle, where the reference object lies.
      const double s = std::sqrt(std::fabs(u - 0.5));
      // For u = 0.75 the distance from the middle is 0.25 and its root 0.5, so u becomes 0.5 +
      // 0.707 * 0.5 = 0.854: small distances from the middle are enlarged.
      u = u > 0.5 ? 0.5 + kHalfRootTwo * s : 0.5 - kHalfRootTwo * s;
    } else {
      // Low values get more room: a quarter of the range is drawn at half the height.
      u = std::sqrt(u);
    }
  }
  const double height = std::trunc(double(fPlotRect.bottom - fPlotRect.top));
  y = Clamp(double(fPlotRect.bottom) - height * u);
}

void TGraphView::GetGraphColourForSelection(const TSelection* selection, RGBColor& colour) const {
  const long number = fEngine->GetSelectionNumber(selection);
  // For a number outside 1 to kMaxChartedObjects the caller's colour is left as it was, so it
  // should be set beforehand.
  if (number >= 1 && number <= kMaxChartedObjects) colour = fPrefs.fCurveColours[number];
}

// Chooses the unit from d, the days that 80 pixels span, and returns the unit's item number in the
// kModeNames strings; unitsPerDay receives the factor from days to that unit. A range of 7 days
// over 700 pixels gives d = 0.8: that is 19.2 hours, too many for hours, so days are taken (23,
// factor 1).
SInt16 TGraphView::TickUnit(double timeRange, double plotWidth, double& unitsPerDay) {
  const double d = timeRange / std::max(plotWidth, 1.0) * 80.0;
  if (d * 86400.0 < 60.0) return unitsPerDay = 86400.0, 20;
  if (d * 1440.0 < 60.0) return unitsPerDay = 1440.0, 21;
  if (d * 24.0 < 10.0) return unitsPerDay = 24.0, 22;
  if (d < 200.0) return unitsPerDay = 1.0, 23;
  // One 365th: years are counted as 365 days here.
  unitsPerDay = 0.0027397260273972603;
  return 24;
}

void TGraphView::LayOut(SInt16 ascent) {
  fAscent = ascent;
  const FRect frame = LocalFrame();
  fTextFrame = frame;
  // The strip is the ascent plus 4 high, but no higher than the pane. In a very low pane the plot
  // is left empty, and DrawSelf then skips its steps.
  fTextFrame.bottom = std::min(frame.bottom, frame.top + float(ascent) + 4.0f);
  fPlotRect = frame;
  fPlotRect.top = fTextFrame.bottom;
}

// ---------------------------------------------------------------------------- the pane

void TGraphView::DrawSelf() {
  // The view does not listen while it changes the engine and draws; each way out of this method
  // has to call StartListening again.
  StopListening();
  const FRect frame = LocalFrame();
  TOpenGLDrawer& drawer = GetDrawer();
  // Inside a window's update the drawer is already drawing and the window swaps; drawn on
  // its own, the view starts, swaps and stops itself.
  const bool own = !drawer.IsDrawing();
  if (frame.right <= frame.left || frame.bottom <= frame.top || (own && !drawer.OpenGLAvailable())) {
    StartListening();
    return;
  }
  if (own) {
    drawer.StartDrawing();
    // StartDrawing reports no result, so the drawer's state tells whether it took effect.
    if (!drawer.IsDrawing()) {
      StartListening();
      return;
    }
  }
  FocusDraw();
  drawer.StateSet(TOpenGLDrawer::kOpaque);
  TOpenGLDrawer::StateSetTexturingOff();
  // The font must be chosen before it is measured, since the layout and the spacing of the grid
  // lines follow from its ascent.
  fPrefs.UseFont(1.0);
  FontInfo info{};
  gGDI.GetFontInfo(&info);
  LayOut(std::max<SInt16>(info.ascent, 1));

  fEngine->SetCentralTime(GetSceneJulianDate());
  // Needs the plot's width from LayOut and the central time set just above.
  fEngine->UpdateValues(fPlotRect.right - fPlotRect.left, fPrefs);
  // An elongation graph may have put the Sun or a moon's planet first while the view was
  // not listening: the list beside the graph names it too, so it can be removed.
  UpdateBrowserRows();

  if (fPlotRect.right > fPlotRect.left && fPlotRect.bottom > fPlotRect.top) {
    DrawBackground();
    // The labels are drawn in two passes around the curves: lines first, to lie beneath them, and
    // text afterwards, to lie on top.
    DrawAxisLabels(true, false);
    DrawSeparations();
    DrawAxisLabels(false, true);
  }
  if (fTextFrame.right > fTextFrame.left && fTextFrame.bottom > fTextFrame.top) {
    DrawTextFrame();
    DrawTimeZoomButtons();
  }
  // The pane's edges in the back colour, so that it meets its neighbours cleanly.
  drawer.StateSet(TOpenGLDrawer::kOpaque);
  TOpenGLDrawer::StateSetTexturingOff();
  RGBColor back{};
  gGDI.GetBackColor(&back);
  Colour(back);
  glLineWidth(1.0f);
  glBegin(GL_LINES);
  for (float x : {frame.left, frame.left + 1.0f, frame.right - 2.0f, frame.right - 1.0f})
    Line(x + 0.5f, frame.top, x + 0.5f, frame.bottom);
  glEnd();

  // The pressed look lasts for one drawing: the buttons have just been painted from these flags.
  fZoomInPressed = fZoomOutPressed = false;
  if (own) {
    drawer.SwapBuffers();
    drawer.StopDrawing();
  }
  StartListening();
}

void TGraphView::DrawBackground() {
  const bool dark = fPrefs.fDarkBackground;
  const double width = double(fPlotRect.right - fPlotRect.left);
  const long count = fEngine->GetRecordCount();
  // The sky's colours only while half a day spans 20 pixels or more.
  const bool halfDayWideEnough = 0.5 / (fEngine->GetTimeRange() / std::max(width, 1.0)) >= 20.0;
  glShadeModel(GL_SMOOTH);
  glBegin(GL_QUADS);
  if (count == 0 || fEngine->GetNumberOfSelections() == 0 || !fPrefs.fShowDaylight || !halfDayWideEnough) {
    glColor4f(dark ? 0.0f : 1.0f, dark ? 0.0f : 1.0f, dark ? 0.0f : 1.0f, 1.0f);
    glVertex2f(fPlotRect.left, fPlotRect.top);
    glVertex2f(fPlotRect.right, fPlotRect.top);
    glVertex2f(fPlotRect.right, fPlotRect.bottom);
    glVertex2f(fPlotRect.left, fPlotRect.bottom);
  } else {
    // The observer's sky at each record, half as bright, shaded smoothly between records.
    for (long k = 0; k + 1 < count; ++k) {
      // Each pair of neighbouring records makes one quad, so n records give n - 1 strips.
      const TValueRecord* a = fEngine->GetValueRecord(k);
      const TValueRecord* b = fEngine->GetValueRecord(k + 1);
      const float xa = TimeToWindow(a->fJulianDate), xb = TimeToWindow(b->fJulianDate);
      Colour(a->fSkyColour, 0.5);
      glVertex2f(xa, fPlotRect.top);
      Colour(b->fSkyColour, 0.5);
      glVertex2f(xb, fPlotRect.top);
      glVertex2f(xb, fPlotRect.bottom);
      // The corners run round the quad and end on the left again, so the left record's colour has
      // to be set a second time.
      Colour(a->fSkyColour, 0.5);
      glVertex2f(xa, fPlotRect.bottom);
    }
  }
  glEnd();
}

void TGraphView::PlotHorizontallyLabeledLine(float y, const LStr255* label, const CRGBColor& labelColour,
                                             const CRGBColor& lineColour, bool drawLine, bool drawLabel) {
  float left = fPlotRect.left;
  // The line begins where the label ends. The label is therefore measured even when only the line
  // is drawn, which keeps the two passes of DrawAxisLabels in step.
  if (label != nullptr) left += float(gGDI.StringWidth(*label));
  if (drawLine) {
    TOpenGLDrawer::StateSetTexturingOff();
    GetDrawer().StateSet(TOpenGLDrawer::kOpaque);
    Colour(lineColour);
    glLineWidth(1.0f);
    glBegin(GL_LINES);
    Line(left, y + 0.5f, fPlotRect.right, y + 0.5f);
    glEnd();
  }
  if (drawLabel && label != nullptr) DrawText(*label, fPlotRect.left, y, labelColour);
}

void TGraphView::DrawAxisLabels(bool drawLines, bool drawLabels) {
  if (!fPrefs.fShowLabels || fEngine->GetNumberOfSelections() == 0) return;
  double f1 = 1.0, f2 = 0.3;
  // f2 applies on top of f1, because the line colour starts from the label colour: lines get 0.3
  // of the grid colour normally, and 0.6 of the dimmed colour when labels are dimmed.
  if (fPrefs.fDimLabels) f1 = fPrefs.fDimFactor, f2 = 0.6;
  CRGBColor labelColour(fPrefs.fGridColour.red, fPrefs.fGridColour.green, fPrefs.fGridColour.blue);
  labelColour.MultByFactor(f1);
  CRGBColor lineColour = labelColour;
  lineColour.MultByFactor(f2);

  const double top = fEngine->GetValueTop(), bottom = fEngine->GetValueBottom();
  // Written as a negation so that limits that are not numbers also end here.
  if (!(top > bottom)) return;
  // One interval for every two text heights, and at least one: with an ascent of 9, a plot 200
  // high gets 200 / 20 = 10 intervals.
  const long n = std::max(1L, long(std::trunc(double(fPlotRect.bottom - fPlotRect.top) / (2.0 * (fAscent + 1)))));
  const double step = (top - bottom) / double(n);
  const SInt32 mode = fPrefs.fGraphMode;
  const bool plainNumbers = mode == kGraphMagnitude || mode == kGraphDistance;
  double previous = std::nan("");
  for (long i = 0; i <= n + 1; ++i) {
    const double v = top - double(i) * step;
    if (!(v > bottom)) break;
    // Angles are held in radians but made round in degrees, as the labels show them; the line is
    // then drawn at the rounded value, not at v, so that it agrees with its label.
    const double lineValue =
        plainNumbers ? NiceNum(v, 1) : NiceNum(v * kDegreesPerRadian, 1) * kRadiansPerDegree;
    // Neighbouring steps can round to the same value, which would be drawn twice. The first
    // comparison is with a NaN, which equals nothing, so the first line is never skipped.
    if (lineValue == previous) continue;
    previous = lineValue;
    LStr255 label;
    // The sign is turned for display: values grow towards the top, so the smallest magnitudes, the
    // brightest objects, stand highest.
    if (mode == kGraphMagnitude)
      label.Assign(-lineValue, 1, 2);
    else if (mode == kGraphDistance)
      UStrings::Distance2String(lineValue * kGraphMetresPerAU, 4, label, kAutomaticDistanceUnit, 1);
    else
      UStrings::Angle2StringAccurate(lineValue, label, 2, 1);
    float y = 0.0f;
    ValueToWindow(lineValue, y);
    PlotHorizontallyLabeledLine(y, &label, labelColour, lineColour, drawLines, drawLabels);
  }
}

// Paints the fill under the maxima first, then for each object its curve and, where wanted, the
// line for its size, so that later objects lie over earlier ones.
void TGraphView::DrawSeparations() {
  const long charted = fEngine->GetNumberOfSelections();
  const long count = fEngine->GetRecordCount();
  if (charted == 0 || count == 0) return;
  const SInt32 mode = fPrefs.fGraphMode;
  const double bottom = fEngine->GetValueBottom();
  TOpenGLDrawer::StateSetTexturingOff();
  GetDrawer().StateSet(TOpenGLDrawer::kOpaque);
  glLineWidth(1.0f);

  if (fPrefs.fFillUnderMaxima && mode != kGraphElongation) {
    Colour(fPrefs.fFillColour);
    glBegin(GL_QUADS);
    for (long k = 0; k + 1 < count; ++k) {
      const TValueRecord* a = fEngine->GetValueRecord(k);
      const TValueRecord* b = fEngine->GetValueRecord(k + 1);
      float ya = 0.0f, yb = 0.0f;
      ValueToWindow(a->fMaximum, ya);
      ValueToWindow(b->fMaximum, yb);
      const float xa = TimeToWindow(a->fJulianDate), xb = TimeToWindow(b->fJulianDate);
      glVertex2f(xa, ya);
      glVertex2f(xb, yb);
      glVertex2f(xb, fPlotRect.bottom);
      glVertex2f(xa, fPlotRect.bottom);
    }
    glEnd();
  }

  // A single object shows its size whatever the preference says.
  const bool showSizes = fPrefs.fShowSizes || charted == 1;
  // Objects beyond kMaxChartedObjects get no curve. Colours are indexed from 1, as the engine
  // numbers its selections, but the records' arrays from 0, hence slot.
  const long drawn = std::min<long>(charted, kMaxChartedObjects);
  for (long i = 1; i <= drawn; ++i) {
    const int slot = int(i - 1);
    const RGBColor& colour = fPrefs.fCurveColours[i];
    auto valueOf = [&](const TValueRecord* r) {
      double v = r->fValue[slot];
      // The reference of an elongation graph is drawn at its near edge.
      if (mode == kGraphElongation && i == 1) v -= r->fHalfSize[slot];
      return v;
    };
    glBegin(GL_LINES);
    for (long k = 0; k + 1 < count; ++k) {
      const TValueRecord* a = fEngine->GetValueRecord(k);
      const TValueRecord* b = fEngine->GetValueRecord(k + 1);
      // Left out where both ends lie at or below the axis' bottom: an altitude curve is
      // interrupted below the horizon.
      if (a->fValue[slot] <= bottom && b->fValue[slot] <= bottom) continue;
      // Occultations are dashed: every other segment ending in an occulted record is black.
      if (b->fOcculted[slot] && (k + 1) % 2 == 1)
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
      else
        Colour(colour);
      float ya = 0.0f, yb = 0.0f;
      ValueToWindow(valueOf(a), ya);
      ValueToWindow(valueOf(b), yb);
      Line(TimeToWindow(a->fJulianDate), ya, TimeToWindow(b->fJulianDate), yb);
    }
    glEnd();
    const TValueRecord* first = fEngine->GetValueRecord(0);
    // The first record decides for the whole curve whether a half size exists. In the sizes graph
    // every drawn object may have the line; in other graphs only the first does, or both when
    // exactly two are charted.
    if (showSizes && first->fHalfSize[slot] != kNoHalfSize && (mode == kGraphSizes || i == 1 || charted == 2)) {
      // The band in the curve's own colour: the colour left by the curve is black whenever its
      // last segment ends in an occulted record of odd index, and a black band lying over the
      // curve made the whole of it look dashed.
      Colour(colour);
      glBegin(GL_LINES);
      for (long k = 0; k + 1 < count; ++k) {
        const TValueRecord* a = fEngine->GetValueRecord(k);
        const TValueRecord* b = fEngine->GetValueRecord(k + 1);
        if (a->fValue[slot] <= bottom && b->fValue[slot] <= bottom) continue;
        float ya = 0.0f, yb = 0.0f;
        // This is the upper edge, the value plus its half size. For the reference of an elongation
        // graph the curve above was drawn at the lower edge, so the two lines enclose the object.
        ValueToWindow(double(a->fValue[slot]) + a->fHalfSize[slot], ya);
        ValueToWindow(double(b->fValue[slot]) + b->fHalfSize[slot], yb);
        Line(TimeToWindow(a->fJulianDate), ya, TimeToWindow(b->fJulianDate), yb);
      }
      glEnd();
    }
  }
}

// Paints the strip, the date and time, the line of the central time and the ticks; the lines reach
// down into the plot, so this has to follow the curves.
void TGraphView::DrawTextFrame() {
  TOpenGLDrawer::StateSetTexturingOff();
  GetDrawer().StateSet(TOpenGLDrawer::kOpaque);
  glBegin(GL_QUADS);
  if (fPrefs.fDarkBackground)
    Colour(kTextFrameColour);
  else
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glVertex2f(fTextFrame.left, fTextFrame.top);
  glVertex2f(fTextFrame.right, fTextFrame.top);
  glVertex2f(fTextFrame.right, fTextFrame.bottom);
  glVertex2f(fTextFrame.left, fTextFrame.bottom);
  glEnd();

  const float centre = (fPlotRect.left + fPlotRect.right) * 0.5f;
  const double now = GetSceneJulianDate();
  TSituation* situation = fScene != nullptr ? fScene->GetSituation() : nullptr;
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  // A date of zero counts as no time: the two texts are left out, but the central line and the
  // ticks are still drawn.
  if (now != 0.0) {
    double local = now;
    // Without a location the date stays unadjusted and is written in the universal time format
    // below.
    if (location != nullptr) location->AdjustTimeToLocal(local);
    LStr255 relative, date, time;
    UTimeUtilities::Julian2RelativeDate(local, relative, 1, 1);
    OstrelDateTimeRec civil;
    UTimeUtilities::Julian2Civil(local, civil);
    const bool hasLocal = location != nullptr && location->HasLocalTime(nullptr);
    UTimeUtilities::Civil2String(civil, date, time, 0,
                                 hasLocal ? UTimeFormatting::kLocalTimeFormat : UTimeFormatting::kUniversalTimeFormat);
    const float baseline = fTextFrame.top + float(fAscent) + 1.0f;
    DrawText(relative, centre - float(gGDI.StringWidth(relative)) * 0.5f, baseline, kYellow);
    // The time stands 12 below the date, which puts it in the top of the plot; the central line
    // starts 12 below the plot's top and so stays clear of it.
    DrawText(time, centre - float(gGDI.StringWidth(time)) * 0.5f, baseline + 12.0f, kYellow);
  }

  TOpenGLDrawer::StateSetTexturingOff();
  GetDrawer().StateSet(TOpenGLDrawer::kOpaque);
  // The central time.
  Colour(kYellow);
  glBegin(GL_QUADS);
  glVertex2f(centre - 1.0f, fPlotRect.top + 12.0f);
  glVertex2f(centre + 1.0f, fPlotRect.top + 12.0f);
  glVertex2f(centre + 1.0f, fPlotRect.bottom);
  glVertex2f(centre - 1.0f, fPlotRect.bottom);
  glEnd();

  // The time ticks, in the unit that suits the time 80 pixels span.
  const double width = double(fPlotRect.right - fPlotRect.left);
  const double range = fEngine->GetTimeRange();
  const double d = range / std::max(width, 1.0) * 80.0;
  double unitsPerDay = 1.0;
  // TickUnit also fills unitsPerDay while this string is being built, so this line must come
  // before the loop that uses the factor.
  const LStr255 unit(kModeNames, TickUnit(range, width, unitsPerDay));
  const float baseline = fTextFrame.top + float(fAscent) + 1.0f;
  DrawText(LStr255("."), fTextFrame.right - 20.0f, baseline, kTickColour);
  double previous = std::nan("");
  const float middle = TimeToWindow(fEngine->GetCentralTime());
  // Draws a label and its stippled line. The state is set again after each text, and the stipple
  // is switched off at the end so that later lines are solid.
  auto tick = [&](float x, const LStr255& text) {
    DrawText(text, x - 12.0f, baseline, kTickColour);
    TOpenGLDrawer::StateSetTexturingOff();
    GetDrawer().StateSet(TOpenGLDrawer::kOpaque);
    Colour(kTickColour);
    glLineStipple(1, kTickStipple);
    glEnable(GL_LINE_STIPPLE);
    glBegin(GL_LINES);
    Line(x + 0.5f, fPlotRect.top, x + 0.5f, fPlotRect.bottom);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
  };
  // Steps outwards from the centre, 80 pixels at a time, until half the range is covered. The test
  // on d and the limit of 1000 keep the loop finite for odd ranges.
  for (long i = 1; d > 0.0 && double(i) * d < range * 0.5 && i < 1000; ++i) {
    // Rounded in the displayed unit, so ticks lie at round values and not exactly 80 pixels apart;
    // repeated values are skipped.
    const double value = NiceNum(double(i) * d * unitsPerDay, 0);
    if (value == previous) continue;
    previous = value;
    LStr255 number;
    number.Assign(value, 1, SInt16(std::min(2L, UStrings::GetNumberOfDecimalPlaces(value, 2))));
    // Goes back from the unit to days and then to pixels: 2 days in a range of 7 on a plot 700
    // wide lie 200 right of the middle.
    const float x = Clamp(double(middle) + value / unitsPerDay / range * width);
    // The same distance on the other side of the middle: on a plot from 0 to 700, 550 becomes 150.
    const float mirror = fPlotRect.left + fPlotRect.right - x;
    // Either tick of a pair can be dropped alone: the left one within 40 pixels of the strip's
    // left end, the right one within 20 of its right end.
    if (mirror - fTextFrame.left > 40.0f) {
      LStr255 text("-");
      text += number;
      text += unit;
      tick(mirror, text);
    }
    if (x < fTextFrame.right - 20.0f) {
      LStr255 text("+");
      text += number;
      text += unit;
      tick(x, text);
    }
  }
}

// Shared by all graph views and loaded at the first drawing of the buttons.
TUITexture TGraphView::sTimeZoomMinus;
TUITexture TGraphView::sTimeZoomPressedMinus;
TUITexture TGraphView::sTimeZoomPlus;
TUITexture TGraphView::sTimeZoomPressedPlus;

void TGraphView::DrawTimeZoomButtons() {
  static bool sLoadTried = false;
  if (!sLoadTried) {
    // Set before loading, so a picture that fails to load is not tried again at every drawing.
    sLoadTried = true;
    SInt16 item = 1;
    // The order must match the string items 1 to 4.
    for (TUITexture* picture : {&sTimeZoomMinus, &sTimeZoomPressedMinus, &sTimeZoomPlus, &sTimeZoomPressedPlus})
      picture->Load(LStr255(kZoomPictureStrings, item++));
  }
  const FRect frame = LocalFrame();
  // fZoomButtonRect is relative to the frame's top left corner; FRect takes top, left, bottom,
  // right.
  const FRect r(frame.top + fZoomButtonRect.top, frame.left + fZoomButtonRect.left, frame.top + fZoomButtonRect.bottom,
                frame.left + fZoomButtonRect.right);
  const float half = (r.left + r.right) * 0.5f;
  if (sTimeZoomPlus.IsLoaded()) {
    // A missing pressed picture falls back to the normal one.
    const TUITexture& out = fZoomOutPressed && sTimeZoomPressedMinus.IsLoaded() ? sTimeZoomPressedMinus : sTimeZoomMinus;
    const TUITexture& in = fZoomInPressed && sTimeZoomPressedPlus.IsLoaded() ? sTimeZoomPressedPlus : sTimeZoomPlus;
    out.Draw(FRect(r.top, r.left, r.bottom, half), 1.0);
    in.Draw(FRect(r.top, half, r.bottom, r.right), 1.0);
    TOpenGLDrawer::StateSetTexturingOff();
    GetDrawer().StateSet(TOpenGLDrawer::kOpaque);
    return;
  }
  // Without the pictures: a drawn minus and plus.
  TOpenGLDrawer::StateSetTexturingOff();
  GetDrawer().StateSet(TOpenGLDrawer::kOpaque);
  glBegin(GL_QUADS);
  Colour(kTextFrameColour);
  glVertex2f(r.left, r.top);
  glVertex2f(r.right, r.top);
  glVertex2f(r.right, r.bottom);
  glVertex2f(r.left, r.bottom);
  // A pressed half is shown lit.
  auto lit = [&](float left, float right) {
    Colour(kTextFrameColour, 2.5);
    glVertex2f(left, r.top);
    glVertex2f(right, r.top);
    glVertex2f(right, r.bottom);
    glVertex2f(left, r.bottom);
  };
  if (fZoomOutPressed) lit(r.left, half);
  if (fZoomInPressed) lit(half, r.right);
  glEnd();
  const float w = r.right - r.left;
  // Half a pixel past a whole number, so that the one-pixel lines run through pixel centres.
  const float cy = std::floor((r.top + r.bottom) * 0.5f) + 0.5f;
  // The signs stand in the middle of each half: on buttons 40 wide, 10 and 30 from the left.
  const float minusX = std::floor(r.left + w * 0.25f), plusX = std::floor(r.right - w * 0.25f);
  Colour(kTimeZoomDrawColour);
  glLineWidth(1.0f);
  glBegin(GL_LINES);
  Line(minusX - 4.0f, cy, minusX + 4.0f, cy);
  Line(plusX - 4.0f, cy, plusX + 4.0f, cy);
  Line(plusX + 0.5f, cy - 4.5f, plusX + 0.5f, cy + 3.5f);
  glEnd();
}
