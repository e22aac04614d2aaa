/*
 * Draws, picks and searches the images of one handler for one situation. Drawing and the two
 * pointer queries first hand the scene to SetContext, ask ShouldDisplay, and then walk the indices
 * 1 to GetLastIndex, skipping indices without an image. Labels, plug-in records and picks use the
 * direction from TImageSelection::LabelDirection, so a click finds an image where its label
 * stands, while pictures and ellipses are placed by the image's own centre and corners. The
 * selections made here are created with new and handed to the caller or the caller's list.
 */
#include "layers/images/TImageLayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "document/TSituation.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "layers/TDrawTimeFunctions.h"
#include "layers/TLayerDebugFloater.h"
#include "layers/TSkyLimitSource.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageObject.h"
#include "layers/images/TImageOptions.h"
#include "layers/images/TImageSelection.h"
#include "location/TLocation.h"
#include "projection/TLabelServices.h"
#include "projection/TNameList.h"
#include "projection/TProjector.h"
#include "render/TFontFace.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"
#include "render/CRGBColor.h"
#include "selection/TSearchQuery.h"
#include "selection/TSelectionList.h"

namespace {

constexpr SInt16 kHiddenSkyLimit = 200;   // hundredths: magnitude 2.00
constexpr SInt16 kDimmingSkyLimit = 1000;  // hundredths: magnitude 10.00
constexpr long kLabelPriorityOffset = 400;
constexpr double kDistanceUnitsPerLightYear = 3.065948866717991;  // the record's distance field
constexpr double kCloseInPixels = 20.0;
constexpr double kWithinPicturePixels = 2000.0;
constexpr double kSmallestEllipseRadius = 2.0;

// Null when there is no scene or the main projector is of another class; the callers below return
// early on it.
TProjector* ProjectorOf(TScene* scene) {
  return scene != nullptr ? dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene)) : nullptr;
}

// The left and top edges belong to the rectangle, the right and bottom ones do not, so a point on
// the border of two adjoining rectangles lies in one of them.
bool Inside(const FRect& r, const FPoint& p) { return p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom; }

// Takes the colour by value, so the option set's own colour stays as it is when the sky is white.
RGBColor Inverted(RGBColor colour) {
  CRGBColor::InvertColour(&colour);
  return colour;
}

// The query kinds of solar-system and star objects, which no image answers.
constexpr ObjectType kExcludedKinds[] = {'sPxx', 'sCxx', 'sAxx', 'MSxx', 'MPxx', 'sxxx', 'sSxx',
                                         'sMxx', 'sOxx', 'Mxxx', 'MSGx', 'MSAx', 'MMxx', 'sDxx'};

}  // namespace

// fImageOptions and the base's fOptions point to the same object, the first keeping its full type.
// Without a handler the options are made for id 0.
TImageLayer::TImageLayer(TSituation* situation, TImageLH* handler)
    : TLayer(situation, handler), fImageOptions(new TImageOptions(handler != nullptr ? handler->GetHandlerID() : 0)) {
  fOptions = fImageOptions;
  fSearchOrder = kSearchOrder;
}

TImageLayer::~TImageLayer() = default;

// The cast is unchecked: it relies on the constructor, which accepts no handler but a TImageLH.
TImageLH* TImageLayer::GetImageHandler() const { return static_cast<TImageLH*>(fHandler); }

SInt16 TImageLayer::SkyLimit() const { return TSkyLimitSource::Get().GetSkyLimitingMagnitude(fSituation); }

// The flag has no influence here. A limiting magnitude of exactly 2.00 hides the layer, 2.01 shows
// it, and a situation without a location passes the distance test.
bool TImageLayer::ShouldDisplay(unsigned char) {
  if (fImageOptions == nullptr || !fImageOptions->GetShouldDrawLayer()) return false;
  if (SkyLimit() <= kHiddenSkyLimit) return false;
  TLocation* location = fSituation != nullptr ? fSituation->GetLocation() : nullptr;
  return location == nullptr || location->GetDistanceFromSun() <= kFarthestFromSun;
}

// Both dimmings multiply. An opacity of 65536 in a 60 degree field is halved to 32768, and a
// limiting magnitude of 5.00 then gives f = 0.5 and 32768 * 0.25 = 8192. The field factor stops
// falling at 0.3, reached at 100 degrees.
long TImageLayer::Opacity(long optionOpacity, double largerField, SInt16 skyLimit) {
  long opacity = optionOpacity;
  if (largerField > kWideField) opacity = long(opacity * std::clamp(kWideField / largerField, 0.3, 1.0));
  if (skyLimit < kDimmingSkyLimit) {
    const double f = std::clamp(skyLimit / double(kDimmingSkyLimit), 0.0, 1.0);
    opacity = long(opacity * f * f);
  }
  return opacity;
}

void TImageLayer::DrawLayer(TScene* scene, const VRect& frame, unsigned char flag) {
  // Cleared before the early returns, so that a hidden layer reports zero and not the figures of
  // an earlier frame.
  fDrawTime = 0;
  fPicturesDrawn = fImagesInView = 0;
  SetContext(scene, flag);
  if (!ShouldDisplay(flag)) return;
  TProjector* projector = ProjectorOf(scene);
  TImageLH* handler = GetImageHandler();
  if (projector == nullptr || handler == nullptr) return;
  const auto started = std::chrono::steady_clock::now();
  SetFont(TSceneServices::Get().GetScale(scene));
  TImageOptions& options = *fImageOptions;

  const bool labels = options.GetShouldDrawLabels();
  const bool catalogNames = labels && options.fCatalogNames;
  const bool commonNames = labels && options.fCommonNames && !handler->IsCustomImagesLayer();
  const bool symbols = labels && options.fSymbols;

  double width = 0, height = 0;
  projector->GetFieldOfView(width, height, false);
  const long opacity = Opacity(options.fOpacity, std::max(width, height), SkyLimit());
  TLabelServices& labelServices = TLabelServices::Get();
  const bool printing = labelServices.IsPrinting(scene);
  const bool pictures = options.fShowImages && !printing;

  // Stays null when the scene needs no new name lists; the image loop then skips the label work.
  TNameList* names = nullptr;
  if ((catalogNames || commonNames) && labelServices.NeedNewNameLists(scene)) {
    TLabelFont font;
    if (TFontFace* face = GetFont()) {
      face->GetFontName(font.fFontName);
      font.fFontNumber = face->GetFontNumber();
      font.fFontSize = face->GetFontSize();
      font.fFontStyle = face->GetFontStyle();
    }
    names = new TNameList(options.fLabelCount, &font, options.GetLabelColour(), true, GetLayerID(), 0);
  }

  const double pixelsPerRadian = projector->GetPixelsPerRadian();
  // The margin is an angle turned into pixels, so it grows with the zoom: at 1000 pixels per
  // radian it is 51.
  const long margin = long(pixelsPerRadian * kCullMargin);
  const FRect view(frame);
  // Larger than the view so that an image whose centre lies just outside, but whose picture
  // reaches in, is still drawn.
  const FRect cull(FRect(frame.top - margin, frame.left - margin, frame.bottom + margin, frame.right + margin));
  TSkyDrawingServices& sky = TSkyDrawingServices::Get();
  const bool whiteSky = sky.CurrentlyDrawingOverWhiteSky(scene);
  RGBColor outline = whiteSky ? Inverted(options.fOutlineColour) : options.fOutlineColour;
  RGBColor fill = whiteSky ? Inverted(options.fFillColour) : options.fFillColour;
  // Without OpenGL (a printout) a picture is drawn pixel by pixel, so a far smaller one is the limit.
  const bool openGL = gGDI.GetOpenGLDrawer() != nullptr;
  const float largest = openGL ? kLargestGLPictureSize : kLargestPlainPictureSize;
  const RGBColor symbolColour = whiteSky ? Inverted(options.GetLabelColour()) : options.GetLabelColour();
  const double fade = options.GetBrightness() * options.GetLayerOnFadeLevel();
  const SInt32 layerID = GetLayerID();

  for (long i = 1; i <= handler->GetLastIndex(); ++i) {
    TImageObject* image = handler->FindImageObject(i);
    if (image == nullptr) continue;
    bool drawn = false;
    FPoint centre;
    if (projector->CoordSphere2Window(kJ2000Coordinates, image->GetCentre(), centre) && Inside(cull, centre)) {
      ++fImagesInView;
      // Half the picture's diagonal in pixels, taken as the image's radius on screen.
      const double r = pixelsPerRadian * image->GetHalfDiagonal();
      if (options.fOutline || options.fFill) {
        if (printing || r >= kSmallestEllipseRadius)
          image->DrawAreaEllipse(projector, options.fOutline, outline, options.fFill, fill, fade);
        else
          image->DrawImage(handler, scene, opacity, largest, fade);
      }
      if (pictures && r > 0) drawn = image->DrawImage(handler, scene, opacity, largest, fade);
      if (drawn) ++fPicturesDrawn;
    }
    const TCartesian labelDirection = TImageSelection::LabelDirection(layerID, *image);
    FPoint point;
    // The label point may lie elsewhere than the centre, so it is projected and tested by itself.
    // Once it fails, the image gets no symbol, label or plug-in offer, though its picture may have
    // been drawn above.
    if (!projector->CoordSphere2Window(kJ2000Coordinates, labelDirection, point) || !Inside(cull, point)) continue;
    // A printout has no pictures: a small symbol of the image's kind marks it instead. On
    // screen the picture, or the deep-sky layer's own symbol, does.
    if (symbols && !drawn) {
      RGBColor colour = symbolColour;
      gGDI.RGBForeColor(&colour);
      if (!openGL) image->DrawSymbol(scene, point, view);
    }
    // Labels and plug-in offers use the plain view, not the grown one.
    if (names != nullptr && Inside(view, point)) {
      LStr255 name;
      image->GetMessierName(name, catalogNames, commonNames, true, true);
      if (name.Length() > 0)
        names->Add(point, static_cast<ConstStringPtr>(name), long(image->GetMagnitude()) - kLabelPriorityOffset, false,
                   0.0f, TImageSelection::ImageKey(layerID, i), 0, true, -1.0, 1.0);
    }
    if (Inside(view, point)) OfferToPlugins(scene, *image, labelDirection, point);
  }

  // Ownership of the list passes on when HandOverNameList returns true; when it refuses, the list
  // is deleted here.
  if (names != nullptr) {
    const double labelFade =
        options.GetLabelsOnSetting().GetFadeLevel() * options.GetBrightness() * options.GetLayerOnFadeLevel();
    if (!sky.HandOverNameList(scene, names, labelFade)) delete names;
  }
  fDrawTime = UInt32(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
}

void TImageLayer::OfferToPlugins(TScene* scene, const TImageObject& image, const TCartesian& direction,
                                 FPoint point) const {
  // The object ID is the same key the name list uses for this image. The distance is scaled and
  // cut to a whole number: 1000 light years give 3065.
  TDrawTimeFunctions::OfferDrawnObject(
      scene, GetLayerID(), direction, point,
      [&](PDrawTimeObject& record) {
        record.objectID = static_cast<int32_t>(TImageSelection::ImageKey(GetLayerID(), image.GetNumber()));
        record.index = static_cast<int32_t>(image.GetNumber());
        record.objectKind = static_cast<int32_t>(image.GetObjectType());
        record.magnitude = image.GetMagnitude();
        record.distance = static_cast<int32_t>(image.GetDistance() * kDistanceUnitsPerLightYear);
      },
      [&](LStr255& text) { GetMoreInfo(image, text); });
}

void TImageLayer::GetMoreInfo(const TImageObject& image, LStr255& text) const {
  // The order of the added fields is the layout the plug-ins read. The selection is a temporary
  // one that supplies the name and type text.
  TDrawTimeInfoLine line;
  TImageSelection selection(image.GetNumber(), GetLayerID());
  LStr255 field;
  selection.GetName(field, GetSituation());
  line.AddText(field);
  TPolar polar(TImageSelection::LabelDirection(GetLayerID(), image));
  polar.Normalize();
  line.AddFixed(polar.phi * kDegreesPerRadian, 6);
  line.AddFixed(polar.theta * kDegreesPerRadian, 6);
  line.AddFixed(image.GetMagnitude() * 0.01, 2);
  line.AddInteger(image.GetNumber());
  selection.GetObjectType(field);
  line.AddText(field);
  // Twice the half diagonal: the size reported is the picture's whole diagonal, not its width.
  line.AddFixed(2.0 * image.GetHalfDiagonal() * kArcminutesPerRadian, 3);
  line.AddText(image.GetCommonName());
  line.AddText(image.GetOtherName());
  line.CopyInto(&text[0]);
}

TSelection* TImageLayer::GetClosest(TScene* scene, FPoint point, double tolerance, unsigned char flag) {
  SetContext(scene, flag);
  // A non-zero flag picks from a hidden layer too.
  if (!ShouldDisplay(flag) && !flag) return nullptr;
  TProjector* projector = ProjectorOf(scene);
  TImageLH* handler = GetImageHandler();
  if (projector == nullptr || handler == nullptr) return nullptr;
  TCartesian d;
  if (!projector->Window2CoordSphere(kJ2000Coordinates, point, d)) return nullptr;
  // Indices start at 1, so 0 stands for no image found; 2.0 exceeds the largest cross product of
  // two unit vectors, so the first candidate is taken.
  long best = 0;
  double bestS = 2.0;
  for (long i = 1; i <= handler->GetLastIndex(); ++i) {
    const TImageObject* image = handler->FindImageObject(i);
    if (image == nullptr) continue;
    const TCartesian c = TImageSelection::LabelDirection(GetLayerID(), *image);
    // The cross product's length is the sine of the angle, which falls again beyond 90 degrees: an
    // image 179 degrees away would score 0.017. The dot product rules out that half of the sky.
    if (c * d <= 0) continue;
    TCartesian cross;
    cross.AssignCrossProduct(c, d);
    const double s = cross.GetLength();
    if (s < bestS) {
      bestS = s;
      best = i;
    }
  }
  if (best == 0 || bestS > tolerance) return nullptr;
  double distance = bestS;
  // A point inside the picture's half diagonal gets an adjusted distance: within 20 pixels of the
  // label point it counts as 2 pixels away, and within 2000 pixels as the full tolerance, the
  // farthest a pick may be. Farther out the measured value stands.
  if (bestS <= handler->FindImageObject(best)->GetHalfDiagonal()) {
    const double p = projector->GetRadiansPerPixel();
    if (bestS <= kCloseInPixels * p)
      distance = 2.0 * p;
    else if (bestS < kWithinPicturePixels * p)
      distance = tolerance;
  }
  auto* selection = new TImageSelection(best, GetLayerID());
  selection->SetAngularDistance(distance);
  return selection;
}

// Unlike GetClosest, this keeps the measured distance of each image, takes no image exactly at the
// tolerance, and finds nothing in a hidden layer.
void TImageLayer::GetListOfClosestObjects(TSelectionList* list, TScene* scene, FPoint point, double tolerance) {
  SetContext(scene, 0);
  if (list == nullptr || !ShouldDisplay(0)) return;
  TProjector* projector = ProjectorOf(scene);
  TImageLH* handler = GetImageHandler();
  TCartesian d;
  if (projector == nullptr || handler == nullptr || !projector->Window2CoordSphere(kJ2000Coordinates, point, d)) return;
  for (long i = 1; i <= handler->GetLastIndex(); ++i) {
    const TImageObject* image = handler->FindImageObject(i);
    if (image == nullptr) continue;
    const TCartesian c = TImageSelection::LabelDirection(GetLayerID(), *image);
    if (c * d <= 0) continue;
    TCartesian cross;
    cross.AssignCrossProduct(c, d);
    const double s = cross.GetLength();
    if (s >= tolerance) continue;
    auto* selection = new TImageSelection(i, GetLayerID());
    selection->SetAngularDistance(s);
    list->AddItem(selection);
  }
}

// The common name is tried first and the catalogue name after it, so an image is found once even
// when both match. Upper-case copies are compared, while the selection keeps the matching name as
// spelled.
void TImageLayer::SearchFor(const TSearchQuery& query, std::vector<TSelection*>* found) {
  TImageLH* handler = GetImageHandler();
  if (found == nullptr || handler == nullptr) return;
  if (query.fQueryKind != kSearchAllDatabases && query.fQueryKind != handler->GetSearchableKind()) return;
  // A query for a solar-system or star kind ends here, before any name is compared.
  for (ObjectType kind : kExcludedKinds)
    if (query.GetDoObjectTypesMatch(kind, true)) return;
  for (long i = 1; i <= handler->GetLastIndex(); ++i) {
    const TImageObject* image = handler->FindImageObject(i);
    if (image == nullptr || !query.GetDoObjectTypesMatch(image->GetObjectType())) continue;
    LStr255 common, catalog, match;
    image->GetMessierName(common, false, true, false, true);
    image->GetMessierName(catalog, true, false, false, true);
    LStr255 upper(common);
    upper.ToUppercase();
    if (common.Length() > 0 && query.IsNameMatchesCriteria(upper)) {
      match = common;
    } else {
      upper = catalog;
      upper.ToUppercase();
      if (catalog.Length() == 0 || !query.IsNameMatchesCriteria(upper)) continue;
      match = catalog;
    }
    auto* selection = new TImageSelection(i, GetLayerID());
    // The remaining criteria are tested on a selection, so it must exist first and is deleted when
    // they fail.
    if (!query.GetDoCriteriaMatch(selection, fSituation)) {
      delete selection;
      continue;
    }
    selection->SetName(static_cast<ConstStringPtr>(match));
    found->push_back(selection);
    // The size counts what was in the vector before this call too, so the limit holds for the
    // whole search. A search of this handler's own kind has no limit here.
    if (query.fQueryKind == kSearchAllDatabases && long(found->size()) >= query.fMaxResults) return;
  }
}

void TImageLayer::DrawDebugTitle() {
  if (TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance) floater->DrawTitle(LStr255(short(10010), short(9)));
}

void TImageLayer::DrawDebugInfo() {
  TLayer::DrawDebugInfo();
  TLayerDebugFloater* floater = TLayerDebugFloater::sSingleInstance;
  if (floater == nullptr || fOptions == nullptr || !fOptions->GetShouldDrawLayer()) return;
  const RGBColor black = {0, 0, 0};
  floater->DrawSplitLine(LStr255("Total ->"), LStr255(double(fDrawTime), 1, 0), false, black);
}
