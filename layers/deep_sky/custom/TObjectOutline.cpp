/*
 * Loads polygon outlines from a value list, finds the one that belongs to a catalogue record,
 * measures its extent and draws it in a scene. The cache has to be read first, since a lookup in
 * an empty cache ends at once with null, and it owns the outlines it hands out. A lookup leaves a
 * copy of the matched record in the outline, so the next lookup of the same record needs no name.
 */
#include "layers/deep_sky/custom/TObjectOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/valuelists/TValueList.h"
#include "layers/deep_sky/custom/TCustomObject.h"
#include "projection/TProjector.h"
#include "render/CRGBColor.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"

TObjectOutline::TObjectOutline(const LStr255& name) : fName(name) {}
TObjectOutline::~TObjectOutline() = default;

LStr255 TObjectOutline::NameKey(long number) {
  LStr255 key;
  key.Append(number);
  key.Append(LStr255(kKeyStrings, kNameItem));
  return key;
}

LStr255 TObjectOutline::PointKey(long number, long point) {
  LStr255 key;
  key.Append(number);
  key.Append(LStr255(kKeyStrings, kPointItem));
  char digits[24];
  std::snprintf(digits, sizeof digits, point < 1000 ? "%04ld" : "%ld", point);
  key.Append(digits);
  return key;
}

void TObjectOutline::ReadFromValueList(TValueList* list, long number) {
  if (list == nullptr) return;
  // A name given at construction is kept; the cache has already read it and passes it in.
  if (fName.Length() == 0) list->Get(NameKey(number), fName);
  for (long j = 1;; ++j) {
    TCartesian value;
    if (!value.ReadFromValueList(list, PointKey(number, j))) break;
    // Longitude and latitude become radians, so 90 degrees is stored as about 1.5708; the radius
    // stays as read. Points are appended, so a second read would add to the first.
    fPoints.emplace_back(value.x * M_PI / 180.0, value.y * M_PI / 180.0, value.z);
  }
}

double TObjectOutline::CalculateAndSetLargestDiameter(TCartesian* centre) {
  if (centre == nullptr) return fLargestDiameter;
  for (const TPolar& point : fPoints) {
    const double diameter = 2.0 * TCartesian::AngleBetweenPoints(*centre, TCartesian(point), false);
    fLargestDiameter = std::max(fLargestDiameter, diameter);
  }
  return fLargestDiameter;
}

void TObjectOutline::DrawObjectOutline(TScene* scene, CRGBColor colour, double fade) {
  if (fPoints.empty()) return;
  auto* projector = dynamic_cast<TProjector*>(TSkyDrawingServices::Get().GetMainProjector(scene));
  if (projector == nullptr) return;
  std::vector<FPoint> window(fPoints.size());
  for (std::size_t k = 0; k < fPoints.size(); ++k) {
    // Only the direction is projected, so the point's radius is divided out first.
    TCartesian direction(fPoints[k]);
    direction.Normalize();
    projector->CoordSphere2Window(kJ2000Coordinates, direction, window[k]);
  }
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) {
    RGBColor rgb{colour.red, colour.green, colour.blue};
    gGDI.RGBForeColor(&rgb);
    gGDI.MoveTo(window.front());
    for (const FPoint& p : window) gGDI.LineTo(p);
    gGDI.LineTo(window.front());
    return;
  }
  drawer->StateSet(TOpenGLDrawer::kTransparentNoMultisample);
  TOpenGLDrawer::StateSetTexturingOff();
  // The fade scales the colour channels as well as alpha: a full 65535 at fade 0.5 gives 0.5 in
  // both.
  const auto f = float(std::clamp(fade, 0.0, 1.0));
  const TOpenGLColour line(colour.red / 65535.0f * f, colour.green / 65535.0f * f, colour.blue / 65535.0f * f, f);
  // The remainder closes the polygon: of four points, point 3 joins to point 0.
  for (std::size_t k = 0; k < window.size(); ++k)
    gGDI.LineTo(window[k], window[(k + 1) % window.size()], line, 1.0f, 0);
}

TObjectOutlinesCache::TObjectOutlinesCache() = default;
TObjectOutlinesCache::~TObjectOutlinesCache() = default;

void TObjectOutlinesCache::ReadFromValueList(TValueList* list) {
  if (list == nullptr) return;
  for (long i = 1;; ++i) {
    LStr255 name;
    if (!list->Get(TObjectOutline::NameKey(i), name) || name.Length() == 0) break;
    auto outline = std::make_unique<TObjectOutline>(name);
    outline->ReadFromValueList(list, i);
    if (outline->GetPoints().size() >= 3) fOutlines.push_back(std::move(outline));
  }
}

TObjectOutline* TObjectOutlinesCache::GetOutlineForObject(const TCustomObject* object, TCustomDI* data) {
  if (fOutlines.empty() || object == nullptr) return nullptr;
  for (const auto& outline : fOutlines)
    if (outline->fObject != nullptr && *outline->fObject == *object) return outline.get();
  LStr255 name;
  object->GetName(name, data);
  // Lengths are compared before the text, so that std::equal reads no further than the outline's
  // name.
  for (const auto& outline : fOutlines)
    if (outline->GetName().Length() == name.Length() &&
        std::equal(name.ConstTextPtr(), name.ConstTextPtr() + name.Length(), outline->GetName().ConstTextPtr())) {
      // This replaces the record remembered before, so two records that share a name displace each
      // other and go through the name search again.
      outline->fObject = std::make_unique<TCustomObject>(*object);
      return outline.get();
    }
  return nullptr;
}
