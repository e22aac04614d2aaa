/*
 * Draws the on-screen information: goal, download, place, time, distance, gaze and magnitude
 * lines, a free text, an axis figure and a compass. DrawLayer sets the context and font, then
 * places a pen (fPenH, fPenV) at the chosen corner; DrawLine writes there and steps the pen, so
 * the order of calls is the order of the lines. The location and the time are handed the layer
 * itself, which offers them switches and templates. Most templates come from the TInfoLH handler,
 * the other texts from a string list.
 */
#include "layers/background/TInfoLayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "document/TDocumentSceneServices.h"
#include "document/TSituation.h"
#include "foundation/geometry/FRect.h"
#include "bodies/PlanetTypes.h"
#include "bodies/TPlanetDisplay.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TMatrix.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UStrings.h"
#include "foundation/system/TProduct.h"
#include "foundation/system/TTimer.h"
#include "internet/UNetscape.h"
#include "layers/TChunkedLayer.h"
#include "layers/TLHList.h"
#include "layers/TLayerDebugFloater.h"
#include "layers/allsky/TAllSkyImageDI.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageTextureManager.h"
#include "layers/background/TInfoLH.h"
#include "layers/background/TInfoLayerServices.h"
#include "layers/background/TInfoOptions.h"
#include "location/TLocation.h"
#include "location/TStationaryLocation.h"
#include "platform/QuickDraw.h"
#include "projection/TProjector.h"
#include "projection/TViewScene.h"
#include "render/CRGBColor.h"
#include "render/TFontFace.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "selection/TSelection.h"
#include "time/TFlowingTime.h"

// Frames drawn with a zoom goal are counted here, and those with a trip goal in sNumTimesSeen.
// Both are static, so all info layers share them, and a new goal does not restart the count in
// this code.
SInt32 TInfoLayer::sNumTimes = 0;
SInt32 TInfoLayer::sNumTimesSeen = 0;

namespace {

// Texts of the info layer (string list 10036).
constexpr SInt16 kInfoTextStrings = 10036;
enum : SInt16 {
  kAltAzAboveItem = 9,
  kAltAzBelowItem = 10,
  kAltAzOnHorizonItem = 11,
  kDecArmItem = 13,
  kRAArmItem = 14,
  kFlippedHorizontallyItem = 15,
  kFlippedVerticallyItem = 16,
  kFlippedBothItem = 17,
  kRADecItem = 22,
  kAltAzAdvancedItem = 24,
  kZoomGoalItem = 26,
  kTripGoalItem = 27,
  kZoomGoalSecondItem = 28,
  kTripGoalSecondItem = 29,
};
constexpr SInt16 kDebugTitleStrings = 10010;
constexpr SInt16 kInfoTitleItem = 14;

// Below this gaze altitude (degrees, either side) the line says the view is on the horizon.
constexpr double kOnHorizonDegrees = 2.0;
constexpr char kHarborviewEdition = 'i';
constexpr long kPrintFontSize = 9;
constexpr SInt16 kPrintGap = 15;  // pixels between the view and the printed lines

// The scene as the projector sees it.
class SceneView : public TViewScene {
 public:
  // A minimal adapter for the projector's gaze query, which wants a TViewScene. It borrows both
  // pointers and lives on the stack of DrawGazeLines. It has no situation to offer and ignores
  // requests to change the view direction.
  SceneView(TScene* scene, TProjector* projector) : fScene(scene), fProjector(projector) {}
  TProjector* GetProjector() override { return fProjector; }
  TViewSituation* GetViewSituation() override { return nullptr; }
  void GetFExtent(FRect& out) override { TSceneServices::Get().GetFExtent(fScene, out); }
  void SetNewThetaAndPhiForViewWork(QDPoint, TCartesian const&) override {}

 private:
  TScene* fScene;
  TProjector* fProjector;
};

TProjector* ProjectorOf(TScene* scene) { return TDocumentSceneServices::Get().GetProjectorOfScene(scene); }

// "@n" replaced by the text; a format without it stays as it is.
void Fill(LStr255& format, short n, const LStr255& value) { format.ReplaceArg(n, value); }

// At most 255 bytes of the text as one string.
LStr255 BlurbLine(std::string_view text) {
  LStr255 line;
  // The limit is applied before the narrowing to one byte; otherwise a text of 300 bytes would be
  // taken as 44.
  line.Assign(text.data(), UInt8(std::min<std::size_t>(text.size(), 255)));
  return line;
}

}  // namespace

TInfoLayer::TInfoLayer(TSituation* situation, TLayerHandler* handler)
    : TLayer(situation, handler),
      fDecArmLabel(kInfoTextStrings, kDecArmItem),
      fRAArmLabel(kInfoTextStrings, kRAArmItem),
      fInfoOptions(new TInfoOptions),
      fInfoHandler(dynamic_cast<TInfoLH*>(handler)) {
  // The base class and this one share a single options object; fInfoOptions merely keeps its exact
  // type. fInfoHandler is null if the handler is of another class, so the format users test it.
  fOptions = fInfoOptions;
}

TInfoLayer::~TInfoLayer() = default;

// ---------------------------------------------------------------- edition and scene

char TInfoLayer::ProductChar() {
  // With no product the character is 0, which matches no edition, and the two queries below answer
  // false.
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr ? product->GetProductChar() : 0;
}

bool TInfoLayer::IsDomeEdition() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->GetIsADomeProduct();
}

bool TInfoLayer::IsRenderMachine() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->GetIsLumenvault();
}

bool TInfoLayer::IsPrinting(TScene* scene) const {
  return scene != nullptr && TSkyDrawingServices::Get().GetPrintInfo(scene) != nullptr;
}

bool TInfoLayer::ShouldDisplay(unsigned char moving) {
  // On paper the scrolling switch has no meaning, so fPrintInfoLayer decides together with the
  // layer's own switch. The test reads fScene, so the context must be set before this is called.
  if (IsPrinting(fScene)) return fPrintInfoLayer && fInfoOptions->GetShouldDrawLayer();
  bool hide = fInfoOptions->fShowOnlyWhileScrolling && !moving;
  // A dome edition overrides the switch that hides the lines while the view is still.
  if (IsDomeEdition()) hide = false;
  return fInfoOptions->GetShouldDrawLayer() && !hide;
}

// ---------------------------------------------------------------- text

void TInfoLayer::DrawTextAt(SInt16 h, SInt16 v, const LStr255& text) {
  gGDI.MoveTo(h, v);
  gGDI.DrawString(text);
}

SInt16 TInfoLayer::TextWidth(const LStr255& text) { return gGDI.StringWidth(text); }

void TInfoLayer::GetTextMetrics(FontInfo& info) { gGDI.GetFontInfo(&info); }

void TInfoLayer::DrawLine(const LStr255& text) {
  const bool left = fInfoOptions->fCorner == kInfoTopLeft || fInfoOptions->fCorner == kInfoBottomLeft;
  const bool top = fInfoOptions->fCorner == kInfoTopLeft || fInfoOptions->fCorner == kInfoTopRight;
  // fPenH is the outer edge of the text. In the right corners the line is moved left by its own
  // width, so the lines end flush.
  const SInt16 h = left ? fPenH : SInt16(fPenH - TextWidth(text));
  DrawTextAt(h, fPenV, text);
  // Lines run down from a top corner and up from a bottom one. From 580 with a line height of 14,
  // the second line of a bottom corner stands at 566, above the first. Printed lines lie under the
  // view and run down in either case.
  if (IsPrinting(fScene) || top)
    fPenV = SInt16(fPenV + fLineHeight);
  else
    fPenV = SInt16(fPenV - fLineHeight);
}

void TInfoLayer::DrawLine(unsigned char* text) { DrawLine(LStr255(static_cast<ConstStringPtr>(text))); }

// ---------------------------------------------------------------- the frame

void TInfoLayer::DrawLayer(TScene* scene, const VRect&, unsigned char moving) {
  TTimer own;
  TTimer* timer = gTimer != nullptr ? gTimer : &own;
  // The shared timer may have been running for long, so the start is noted and the cost is the
  // difference.
  const double start = timer->ElapsedMilliseconds();

  // The render machine has its own drawing routine and leaves before the context, font, pen and
  // timing below are set up.
  if (IsRenderMachine()) {
    if (fInfoOptions->GetShouldDrawLayer()) DrawLayerForDome(scene);
    return;
  }
  SetContext(scene, moving);
  fMoving = moving != 0;
  const bool printing = IsPrinting(scene);

  // Text style: the options' label font and colour; the Harborview edition's own.
  TFontFace* font = fInfoOptions->GetLabelFont();
  RGBColor colour = fInfoOptions->GetLabelColour();
  // This edition ignores the font of the options. In the others a missing font leaves the current
  // text style as it is.
  if (ProductChar() == kHarborviewEdition) {
    gGDI.TextName(LStr255("Verdana"));
    gGDI.TextSize(24);
    gGDI.TextFace(0);
    colour = RGBColor{kLightCompColour.red, kLightCompColour.green, kLightCompColour.blue};
  } else if (font != nullptr) {
    LStr255 name;
    font->GetFontName(name);
    gGDI.TextName(name);
    gGDI.TextSize(font->GetFontSize());
    gGDI.TextFace(Style(font->GetFontStyle()));
  }
  // The inversion comes after the choice of colour, so it applies to the edition's own colour as
  // well.
  if (TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene)) CRGBColor::InvertColour(&colour);
  gGDI.RGBForeColor(&colour);
  // Printing changes the size on the font object of the options itself. The screen size is kept
  // here and put back at the end; without that, the screen text would stay at the print size.
  const long screenFontSize = font != nullptr ? font->GetFontSize() : 0;
  if (printing && font != nullptr) {
    font->SetFontSize(kPrintFontSize);
    SetFont(TInfoLayerServices::Get().GetPrintTextScale(scene));
  }

  // The blurb is placed on its own, before the pen exists, and does not go through ShouldDisplay,
  // so it stays up when the scrolling switch hides the lines.
  if (fInfoOptions->GetShouldDrawLayer()) DrawBlurbAndOrSelectionInfo(scene);

  // Layout.
  FontInfo metrics;
  GetTextMetrics(metrics);
  fLineHeight = SInt16(metrics.ascent + metrics.descent + metrics.leading);
  QDRect r;
  TInfoLayerServices::Get().GetOnscreenInfoRect(scene, r);
  const bool top = fInfoOptions->fCorner == kInfoTopLeft || fInfoOptions->fCorner == kInfoTopRight;
  const bool left = fInfoOptions->fCorner == kInfoTopLeft || fInfoOptions->fCorner == kInfoBottomLeft;
  // The pen is a text baseline. For a view from 20 to 600 with ascent 12 and descent 3, it starts
  // at 32 for a top corner, 597 for a bottom one, and 627 in print, clear of the view.
  if (printing)
    fPenV = SInt16(r.bottom + metrics.ascent + kPrintGap);
  else
    fPenV = top ? SInt16(r.top + metrics.ascent) : SInt16(r.bottom - metrics.descent);
  fPenH = left ? r.left : r.right;

  // Lines that stand whatever the scrolling switch says.
  if (!IsDomeEdition()) {
    // These lines come first and so take the places nearest the corner; the others move along when
    // one of them appears.
    DrawGoalLine(scene);
    // The downloads that wait show whatever the scrolling switch says: they are news.
    if (gInternetConnection != nullptr) {
      const std::string downloads = gInternetConnection->DownloadInfoLine();
      if (!downloads.empty()) DrawLine(LStr255(downloads.c_str()));
    }
    DrawAllSkyLoadingLine(scene);
  }

  if (ShouldDisplay(moving)) {
    DrawInfoLines(scene, r);
    if (!IsDomeEdition()) {
      // The axis figure advances the pen past itself, so it must precede the compass, whose frame
      // starts at the pen.
      if (fInfoOptions->fShowAxisIndicator) DrawAxisIndicator(scene);
      if (fInfoOptions->fShowCompass && !printing) {
        FRect f;
        // The frame extends away from the corner: below the last line for a top corner, above it
        // for a bottom one.
        if (top) {
          f.top = fPenV;
          f.bottom = fPenV + kCompassSize;
        } else {
          f.bottom = fPenV;
          f.top = fPenV - kCompassSize;
        }
        if (left) {
          f.left = r.left + kCompassInset;
          f.right = f.left + kCompassSize;
        } else {
          f.right = r.right - kCompassInset;
          f.left = f.right - kCompassSize;
        }
        DrawCompass(scene, f);
      }
    }
  }
  // The condition matches the one under which the size was changed.
  if (printing && font != nullptr) font->SetFontSize(screenFontSize);
  // Kept for the total that DrawDebugInfo shows.
  fTime = timer->ElapsedMilliseconds() - start;
}

void TInfoLayer::DrawCompass(TScene* scene, const FRect& frame) { DrawVisualAltAzIndicator(scene, frame); }

void TInfoLayer::DrawAllSkyLoadingLine(TScene* scene) {
  // Each step of the way to the texture manager may be missing, and a null is carried along to one
  // test at the end, where the line is dropped.
  TLHList* registry = TLHList::GetApplicationRegistry();
  auto* handler =
      registry != nullptr ? dynamic_cast<TAllSkyImageLH*>(registry->FindLayerHandler(TAllSkyImageLH::kDefaultID)) : nullptr;
  TAllSkyImageDI* data = handler != nullptr ? handler->GetDataInterface() : nullptr;
  TAllSkyImageTextureManager* manager = data != nullptr ? data->GetTextureManager() : nullptr;
  if (manager == nullptr) return;
  TPlanetScene* planetScene = TSkyDrawingServices::Get().GetPlanetScene(scene);
  LStr255 text;
  // While the loads are held off the count stands without its text, which still takes a line.
  if (manager->GetNumTextureLoadsPending(planetScene != nullptr ? planetScene->GetFrameStamp() : 0, text) != 0)
    DrawLine(text);
}

void TInfoLayer::DrawGoalLine(TScene* scene) {
  const bool harborview = ProductChar() == kHarborviewEdition;
  TSituation* situation = GetSituation();
  // A trip to a location takes precedence over a zoom to a selection; with neither, no line is
  // drawn and the pen stays put.
  TLocation* goal = situation != nullptr ? situation->GetGoalLocation() : nullptr;
  // The first form for the first 500 frames a goal is shown, then the shorter one.
  auto secondForm = [harborview](SInt32& counter) {
    // Returning early leaves the counters alone: this edition uses the second form from the first
    // frame.
    if (harborview) return true;
    // The count is raised before the comparison, so the frame that reaches the limit still shows
    // the first form and the next one changes over.
    return ++counter > kGoalFramesFirstForm;
  };
  LStr255 text;
  LStr255 name;
  if (goal != nullptr) {
    text.Assign(kInfoTextStrings, secondForm(sNumTimesSeen) ? kTripGoalSecondItem : kTripGoalItem);
    goal->GetLocationName(name, 1);
  } else if (TSelection* selection = TInfoLayerServices::Get().GetGoalSelection(scene)) {
    text.Assign(kInfoTextStrings, secondForm(sNumTimes) ? kZoomGoalSecondItem : kZoomGoalItem);
    selection->GetName(name, situation);
  } else {
    return;
  }
  Fill(text, 1, name);
  DrawLine(text);
}

void TInfoLayer::DrawInfoLines(TScene* scene, const QDRect& infoRect) {
  TSituation* situation = GetSituation();
  if (situation != nullptr) {
    // The location and the time get the layer instead of returning a text. The null situation is
    // tolerated throughout.
    if (TLocation* location = situation->GetLocation()) location->DisplayInfo(this, nullptr);
    if (TFlowingTime* time = situation->GetTime())
      time->DisplayInfo(this, fInfoOptions->fShowJulianDate, fInfoOptions->fShowUniversalTime, nullptr);
  }
  if (fInfoOptions->fShowDistances) DrawDistanceLines(scene);
  DrawGazeLines(scene, infoRect);
  if (fInfoOptions->fShowLimitingMagnitude && fInfoHandler != nullptr && situation != nullptr) {
    // A star layer of another class has no limiting magnitude to ask for, so the cast fails and
    // the line is left out.
    if (auto* stars = dynamic_cast<TChunkedLayer*>(situation->GetStarLayer())) {
      LStr255 text = fInfoHandler->fLimitingMagnitudeFormat;
      // The limiting magnitude is held in hundredths: 650 is shown as 6.5.
      Fill(text, 1, LStr255(stars->GetLimitingMagnitude() / 100.0, 1, 1));
      DrawLine(text);
    }
  }
}

void TInfoLayer::DrawDistanceLines(TScene* scene) {
  TSituation* situation = GetSituation();
  TLocation* location = situation != nullptr ? situation->GetLocation() : nullptr;
  if (location == nullptr || fInfoHandler == nullptr) return;
  const double d = location->GetDistanceFromSun() * kMetresPerAU;
  // Beyond the limit both distance lines are dropped. The negated form also catches a distance
  // that is not a number.
  if (!(d < kDistanceLimit)) return;
  LStr255 text = fInfoHandler->fSunDistanceFormat;
  LStr255 value;
  UStrings::Distance2String(d, 3, value, kAutomaticDistanceUnit, 1);
  Fill(text, 1, value);
  DrawLine(text);
  TSelection* locked = TDocumentSceneServices::Get().GetLockedSelection(scene);
  // If the Sun itself is locked, the line above has already given its distance.
  if (locked == nullptr || TInfoLayerServices::Get().IsTheSun(locked, situation)) return;
  text = fInfoHandler->fSelectionDistanceFormat;
  LStr255 name;
  locked->GetName(name, situation);
  Fill(text, 2, name);
  UStrings::Distance2String(locked->GetDistance(situation), 3, value, kAutomaticDistanceUnit, 1);
  Fill(text, 1, value);
  DrawLine(text);
}

void TInfoLayer::DrawGazeLines(TScene* scene, const QDRect& r) {
  TProjector* projector = ProjectorOf(scene);
  if (projector == nullptr) return;
  SceneView view(scene, projector);
  if (fInfoOptions->fShowRADec) {
    TPolar gaze;
    // Right ascension and declination are given for J2000, while the altitude and azimuth below
    // use the local system.
    projector->GetGazeDirectionAsDrawn(&view, kJ2000Coordinates, gaze);
    LStr255 text(kInfoTextStrings, kRADecItem), ra, dec;
    UStrings::RA2String(gaze.phi, ra, 0);
    UStrings::Dec2String(gaze.theta, dec, 0);
    Fill(text, 1, ra);
    Fill(text, 2, dec);
    DrawLine(text);
  }
  if (fInfoOptions->fShowAltAz) {
    TPolar gaze;
    projector->GetGazeDirectionAsDrawn(&view, kLocalCoordinates, gaze);
    // The local angle phi runs against the compass, so it is subtracted from a full turn: phi of
    // 270 degrees becomes azimuth 90.
    const double azimuth = 2.0 * M_PI - gaze.phi;
    const double altitude = gaze.theta;
    const TProduct* product = TProduct::GetProduct(true);
    SInt16 item = kAltAzAdvancedItem;
    // A product with these features gets one text for all altitudes. Others, and a missing
    // product, choose among three wordings.
    if (product == nullptr || !product->HasCobaltFeatures()) {
      item = altitude >= 0.0 ? kAltAzAboveItem : kAltAzBelowItem;
      // This test comes last so that it overrides the sign: -1.5 degrees first picks the "below"
      // text and then ends on the horizon. Exactly 2.0 stays "above".
      if (std::fabs(altitude * kDegreesPerRadian) < kOnHorizonDegrees) item = kAltAzOnHorizonItem;
    }
    LStr255 text(kInfoTextStrings, item), value;
    UStrings::AzimuthToCompassDirection(azimuth, value, 0);
    Fill(text, 1, value);
    UStrings::Azimuth2String(azimuth, value, 0);
    Fill(text, 2, value);
    UStrings::Angle2String(altitude, value, 1);
    Fill(text, 3, value);
    UStrings::Altitude2String(altitude, value, 1, 4);
    Fill(text, 4, value);
    // The centred form is placed from the view rectangle and leaves the pen alone, so it takes no
    // line in the corner. In a view from 0 to 800, a text 200 wide starts at 300.
    if (fInfoOptions->fCentreAltAz) {
      const int width = TextWidth(text);
      const int h = r.left + (r.right - r.left) / 2 - width / 2;
      DrawTextAt(SInt16(h), SInt16(r.top + fLineHeight), text);
    } else {
      DrawLine(text);
    }
  }
  if (fInfoOptions->fShowFieldOfView && fInfoHandler != nullptr) {
    double width = 0.0, height = 0.0;
    // Both extents are returned, but the line shows the width.
    projector->GetFieldOfView(width, height, false);
    LStr255 text = fInfoHandler->fFieldOfViewFormat, value;
    UStrings::Angle2StringAccurate(width, value, 2, 1);
    Fill(text, 1, value);
    DrawLine(text);
  }
}

// ---------------------------------------------------------------- blurb and axes

void TInfoLayer::DrawBlurbAndOrSelectionInfo(TScene* scene) {
  const char* blurb = fInfoOptions->GetBlurb();
  if (!fInfoOptions->fShowBlurb || blurb == nullptr) return;
  QDRect r;
  TInfoLayerServices::Get().GetOnscreenInfoRect(scene, r);
  // The half away from the lines: the left half, left-justified, beside lines on the right.
  const bool linesOnRight = fInfoOptions->fCorner == kInfoTopRight || fInfoOptions->fCorner == kInfoBottomRight;
  if (linesOnRight)
    r.right = SInt16(r.right - (r.right - r.left) / 2);
  else
    r.left = SInt16(r.left + (r.right - r.left) / 2);
  // The height is worked out here because fLineHeight still holds the previous frame's value when
  // DrawLayer calls this.
  FontInfo metrics;
  GetTextMetrics(metrics);
  const SInt16 height = SInt16(metrics.ascent + metrics.descent + metrics.leading);
  const int room = std::max(0, r.right - r.left);
  SInt16 v = SInt16(r.top + metrics.ascent);
  auto draw = [&](const LStr255& text) {
    // The text hugs the outer edge of its half: flush left beside lines on the right, flush right
    // beside lines on the left.
    const SInt16 h = linesOnRight ? r.left : SInt16(r.right - TextWidth(text));
    DrawTextAt(h, v, text);
    v = SInt16(v + height);
  };
  // Each carriage return (or line feed) starts a paragraph, and a paragraph is wrapped at its
  // blanks to stay in its half, away from the info lines; a word wider than the half is cut.
  std::string_view rest(blurb);
  while (!rest.empty() && v <= r.bottom) {
    // With no break left, find_first_of gives npos, and the minimum turns that into the rest of
    // the text.
    const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
    std::string_view paragraph = rest.substr(0, end);
    rest.remove_prefix(end);
    // A return and line feed pair loses its first character here and its second below, so it
    // counts as one break. Two returns in a row leave an empty paragraph, which becomes a blank
    // line.
    if (rest.starts_with("\r\n")) rest.remove_prefix(1);
    if (!rest.empty()) rest.remove_prefix(1);
    if (paragraph.empty()) {
      v = SInt16(v + height);
      continue;
    }
    while (!paragraph.empty() && v <= r.bottom) {
      // The longest run of whole words that fits, else as many bytes of the first word as fit.
      std::size_t take = 0, fits = 0;
      while (take < paragraph.size()) {
        // The search starts past the blank that ended the last accepted run; starting on it would
        // find the same blank again and never advance.
        std::size_t next = paragraph.find(' ', take + 1);
        if (next == std::string_view::npos) next = paragraph.size();
        const std::size_t length = std::min<std::size_t>(next, 255);
        // If "dark clear" measures 90 and "dark clear sky" 115 in a room of 100, the loop stops
        // here with fits at 10, the length of the first two words.
        if (TextWidth(BlurbLine(paragraph.substr(0, length))) > room) break;
        fits = length;
        take = next;
        // One string holds no more than 255 bytes, so the run is cut there even inside a word and
        // the rest goes to the next line.
        if (length == 255) break;
      }
      if (fits == 0) {
        // At least one byte is taken even when it is wider than the room; with zero the paragraph
        // would not shrink and the loop would not end before the bottom is reached.
        fits = 1;
        while (fits < std::min<std::size_t>(paragraph.size(), 255) &&
               TextWidth(BlurbLine(paragraph.substr(0, fits + 1))) <= room)
          ++fits;
      }
      draw(BlurbLine(paragraph.substr(0, fits)));
      // The bytes drawn are removed, then the blanks at the break, so a continued line does not
      // start indented.
      paragraph.remove_prefix(fits);
      while (paragraph.starts_with(' ')) paragraph.remove_prefix(1);
    }
  }
}

void TInfoLayer::DrawAxisIndicator(TScene* scene) {
  TProjector* projector = ProjectorOf(scene);
  if (projector == nullptr) return;
  const bool horizontal = projector->GetFlipHorizontal(), vertical = projector->GetFlipVertical();
  if (horizontal || vertical) {
    const SInt16 item = horizontal && vertical ? kFlippedBothItem
                        : horizontal          ? kFlippedHorizontallyItem
                                              : kFlippedVerticallyItem;
    // The mirror note uses up a line, so it must be written before the origin is taken from the
    // pen.
    DrawLine(LStr255(kInfoTextStrings, item));
  }
  const bool printing = IsPrinting(scene);
  const bool top = fInfoOptions->fCorner == kInfoTopLeft || fInfoOptions->fCorner == kInfoTopRight;
  const bool left = fInfoOptions->fCorner == kInfoTopLeft || fInfoOptions->fCorner == kInfoBottomLeft;
  const double armLength = 1.5 * fLineHeight;  // pixels
  FPoint origin;
  // The pen jumps past the figure. With a line height of 14 the arm is 21: from 500 in a bottom
  // corner the origin is 479 and the pen moves to 451; from 100 at the top they are 121 and 149.
  if (!printing && !top) {
    origin.v = float(std::trunc(fPenV - armLength));
    fPenV = SInt16(origin.v - 2 * fLineHeight);
  } else {
    origin.v = float(std::trunc(fPenV + armLength));
    fPenV = SInt16(origin.v + 2 * fLineHeight);
  }
  // Two line heights of inset leave room for an arm that points towards the edge.
  origin.h = float(left ? fPenH + 2 * fLineHeight : fPenH - 2 * fLineHeight);

  TCartesian g;
  projector->GetGazeVector(kJNowCoordinates, g);
  const TPolar polar(g);
  // This is the angle that covers one arm length at the current scale: 21 pixels at 1000 pixels
  // per radian are 0.021 radians.
  const double a = armLength / projector->GetPixelsPerRadian();
  // The right-ascension arm: the gaze turned about the pole to lower right ascension by a
  // great-circle arc of a.
  const double turn = a / std::cos(std::fabs(polar.theta) - 0.001);
  const double c = std::cos(turn), s = std::sin(turn);
  const TMatrix rotation(c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0);
  TCartesian raEnd;
  raEnd.MatrixTimesVector(rotation, g);
  // The upper end stops at the pole, so close to it the arm gets shorter instead of passing over.
  const TCartesian decEnd(TPolar(polar.phi, std::min(polar.theta + a, M_PI / 2.0), 1.0));
  QDPoint pg, pe, pn;
  projector->CoordSphere2WindowCPointFloat(kJNowCoordinates, g, pg);
  projector->CoordSphere2WindowCPointFloat(kJNowCoordinates, raEnd, pe);
  projector->CoordSphere2WindowCPointFloat(kJNowCoordinates, decEnd, pn);
  // Just the offsets from the projected gaze are used. They carry the direction of the axes as the
  // projector draws them over to the origin in the corner.
  const FPoint raArm(origin.v + float(pe.v - pg.v), origin.h + float(pe.h - pg.h));
  const FPoint decArm(origin.v + float(pn.v - pg.v), origin.h + float(pn.h - pg.h));

  gGDI.MoveTo(origin);
  gGDI.LineTo(raArm);
  DrawTextAt(SInt16(raArm.h), SInt16(raArm.v), fRAArmLabel);
  gGDI.MoveTo(origin);
  gGDI.LineTo(decArm);
  DrawTextAt(SInt16(decArm.h), SInt16(decArm.v), fDecArmLabel);
  // The arms and labels have moved the drawing pen, so it returns to the layout pen, which already
  // lies past the figure.
  gGDI.MoveTo(fPenH, fPenV);
}

// ---------------------------------------------------------------- location and time lines

bool TInfoLayer::GetShowLocation() { return fInfoOptions->fShowLocation; }
bool TInfoLayer::GetShowHighElevationLocation() { return fInfoOptions->fShowLocationAltitude; }
bool TInfoLayer::GetShowDateAndTime() { return fInfoOptions->fShowLocalTime; }
bool TInfoLayer::GetShowSiderealTime() { return fInfoOptions->fShowSiderealTime; }

void TInfoLayer::GetLocationTemplate(LStr255& out) {
  // Without a handler the caller's string keeps its content; the other template getters do the
  // same.
  if (fInfoHandler != nullptr) out = fInfoHandler->fLocationFormat;
}

void TInfoLayer::GetHighElevationLocationTemplate(LStr255& out) {
  if (fInfoHandler != nullptr) out = fInfoHandler->fLocationAltitudeFormat;
}

void TInfoLayer::GetPositionTemplate(LStr255& out) {
  if (fInfoHandler == nullptr) return;
  TSituation* situation = GetSituation();
  // The class of the location decides: a TStationaryLocation gets the template with the
  // coordinates in space, any other, or none, the longitude and latitude.
  const bool inSpace = situation != nullptr && dynamic_cast<TStationaryLocation*>(situation->GetLocation()) != nullptr;
  out = inSpace ? fInfoHandler->fStationaryLocationFormat : fInfoHandler->fLatLongFormat;
}

void TInfoLayer::GetTimeTemplate(LStr255& out) {
  if (fInfoHandler != nullptr) out = fInfoHandler->fLocalTimeFormat;
}

void TInfoLayer::GetSiderealTimeTemplate(LStr255& out) {
  if (fInfoHandler != nullptr) out = fInfoHandler->fSiderealTimeFormat;
}

void TInfoLayer::GetDateTemplate(LStr255& out) const {
  // The date template is the universal time format; the local one comes from GetTimeTemplate.
  if (fInfoHandler != nullptr) out = fInfoHandler->fUniversalTimeFormat;
}

void TInfoLayer::GetJulianDateTemplate(LStr255& out) const {
  if (fInfoHandler != nullptr) out = fInfoHandler->fJulianDateFormat;
}

// ---------------------------------------------------------------- debug floater

void TInfoLayer::DrawDebugTitle() {
  if (TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance)
    floater->DrawTitle(LStr255(kDebugTitleStrings, kInfoTitleItem));
}

void TInfoLayer::DrawDebugInfo() {
  TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance;
  if (floater == nullptr) return;
  // The base class writes its lines first, so the total follows them. It is the time, in
  // milliseconds, that DrawLayer last stored.
  TLayer::DrawDebugInfo();
  constexpr RGBColor kBlack = {0, 0, 0};
  floater->DrawSplitLine(LStr255("Total ->"), LStr255(fTime, 1, 0), true, kBlack);
}
