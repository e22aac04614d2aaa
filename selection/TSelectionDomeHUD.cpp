// The text blocks of dome editions: the heads-up block of the object under the pointer on a
// render machine of the dome network, and the on-screen information block of the sky view.
// Both lay their rows out upright, turn the block by the dome's text angle at its place, and
// either render the rows into one square texture that is then mapped onto the dome as a
// keystoned mesh, or draw each row as a turned label.

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/UInternationalDateAndTime.h"
#include "foundation/system/TProduct.h"
#include "projection/TProjector.h"
#include "render/TAngledStringDrawer.h"
#include "render/TFBOTexture.h"
#include "render/TFontFace.h"
#include "render/TFrameBufferObject.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLLabelDrawer.h"
#include "render/TOstrelGDI.h"
#include "render/TPBuffer.h"
#include "render/TRenderTextureFactory.h"
#include "render/TSkyDrawingServices.h"
#include "render/TSkyQuad.h"
#include "selection/THUDDrawItem.h"
#include "selection/THUDLayout.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelection.h"
#include "selection/TSelectionHUDHost.h"
#include "selection/TSelectionHUDSupport.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TTrackingPrefs.h"

namespace {

constexpr UInt32 kDomeTextTexture = 0;  // the render-texture factory's number of the dome texts

// The font made current at scale 1 and what the label drawer needs of it.
struct FontMetrics {
  LStr255 name;
  long size = 0, style = 0, ascent = 0, descent = 0;
  double lineHeight = 0.0;
};

FontMetrics UseFont(TFontFace& font) {
  font.UseFont(1.0);
  FontInfo info;
  gGDI.GetFontInfo(&info);
  FontMetrics m;
  font.GetFontName(m.name);
  m.size = font.GetFontSize();
  m.style = font.GetFontStyle();
  m.ascent = info.ascent;
  m.descent = info.descent;
  m.lineHeight = double(info.ascent) + info.descent + info.leading;
  return m;
}

// "title: value", or the value alone for an untitled row.
LStr255 RowText(TInfoAtom& atom, TScene* scene, LStr255* titlePart = nullptr) {
  LStr255 text, value;
  atom.GetTitleString(text);
  if (text.Length() > 0) text.Append(": ");
  if (titlePart != nullptr) *titlePart = text;
  atom.GetDescriptorString(value, scene, true);
  text.Append(value);
  return text;
}

void DrawRow(const FontMetrics& m, const THUDDrawItem& row, FPoint anchor, TOpenGLColour& colour, double angle) {
  TOpenGLLabelDrawer::DrawOpenGLLabel(m.name, m.size, m.ascent, m.descent, m.style, row.text, long(row.width), anchor,
                                      colour, angle);
}

// The rows rendered into the square dome texture, centred; null when nothing can be
// rendered off screen (the caller then draws the rows directly). The pixel buffer of the
// name is the fallback without frame-buffer objects.
TOpenGLTexture* RenderRows(TScene* scene, const std::vector<THUDDrawItem>& rows, const FontMetrics& m, FPoint size,
                           TOpenGLColour& colour, const char* bufferName, long side) {
  auto drawRows = [&] {
    const float half = float(std::trunc(m.lineHeight / 2.0));
    for (const THUDDrawItem& row : rows)
      DrawRow(m, row, FPoint(half - size.v / 2.0f + row.v, row.h - size.h / 2.0f), colour, 0.0);
  };
  if (TFrameBufferObject::DoesHardwareSupportFrameBufferObjects()) {
    TRenderTextureFactory* factory = TRenderTextureFactory::Get();
    if (factory->BeginCapture(kDomeTextTexture, side, side)) {
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(0.0, double(side - 1), 0.0, double(side - 1), -1.0, 1.0);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glShadeModel(GL_SMOOTH);
      glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
      glClearDepth(1.0);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glTranslatef(float(side) / 2.0f, float(side) / 2.0f, 0.0f);
      drawRows();
      factory->EndCapture();
    }
    return factory->GetTextureObject(kDomeTextTexture, side, side);
  }
  if (!TPBuffer::DoesHardwareSupportPBuffers()) return nullptr;
  TPBuffer* buffer =
      TSelectionHUDHost::Get().GetPBuffer(scene, bufferName, UInt32(side), UInt32(side), PBufferGLCallback_HUDTextForDome);
  if (buffer == nullptr || !buffer->IsCreated()) return nullptr;
  if (buffer->BeginCapture()) {
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(float(buffer->fWidth) / 2.0f, float(buffer->fHeight) / 2.0f, 0.0f);
    drawRows();
    buffer->EndCapture();
  }
  return buffer;
}

// The texture mapped onto the dome over the block turned by the angle about its centre.
void MapOntoDome(TScene* scene, TOpenGLTexture* texture, long side, FPoint size, FPoint centre, double angle) {
  FPoint corners[4];
  THUDLayout::TurnedCorners(centre, size, angle, corners);
  FRect textureRect = THUDLayout::TextureRect(side, size);
  FPoint density = size;
  TSkyQuad::DrawKeystonedRectangle(scene, texture, textureRect, TOpenGLDrawer::kDefault, 1.0, 1.0, density, centre,
                                   corners[0], corners[1], corners[2], corners[3]);
}

// Row by row, each turned about the block's centre, with its anchor where the off-screen
// rendering puts it: half a line (truncated) below the row's top, so that both ways of
// drawing place the text alike and inside its block.
void DrawRowsTurned(const std::vector<THUDDrawItem>& rows, const FontMetrics& m, FPoint topLeft, FPoint centre,
                    TOpenGLColour& colour, double angle) {
  const float half = float(std::trunc(m.lineHeight / 2.0));
  for (const THUDDrawItem& row : rows) {
    const FPoint place(topLeft.v + row.v + half, topLeft.h + row.h);
    DrawRow(m, row, centre + THUDLayout::Turn(place - centre, angle), colour, angle);
  }
}

bool HasSphericalScreen() {
  const TProduct* product = TProduct::GetProduct(true);
  return product != nullptr && product->HasSphericalScreen();
}

long OffscreenSide(TScene* scene) {
  FRect extent;
  TSelectionSceneHost::Get().GetFExtent(scene, extent);
  return THUDLayout::OffscreenSide(extent);
}

// The window point of the gaze-sphere direction at the longitude and latitude (radians)
// through the dome-fixed projector.
FPoint FixedPoint(TScene* scene, double longitude, double latitude) {
  FPoint where;
  TSkyDrawingServices::Get().SecondGazeSphere2Window(scene, TCartesian(TPolar(longitude, latitude, 1.0)), where);
  return where;
}

// The date and time fields padded with leading zeros while a block is drawn, so that values
// that change every frame keep their width.
class StLeadingZeros {
 public:
  StLeadingZeros() : fFormat(UInternationalDateAndTime::Get()) {
    for (std::size_t i = 0; i < kFields.size(); ++i) {
      fSaved[i] = fFormat.*kFields[i];
      fFormat.*kFields[i] = 1;
    }
  }
  ~StLeadingZeros() {
    for (std::size_t i = 0; i < kFields.size(); ++i) fFormat.*kFields[i] = fSaved[i];
  }
  StLeadingZeros(const StLeadingZeros&) = delete;
  StLeadingZeros& operator=(const StLeadingZeros&) = delete;

 private:
  static constexpr std::array<UInt8 UInternationalDateAndTime::*, 5> kFields = {
      &UInternationalDateAndTime::fDayLeadingZero, &UInternationalDateAndTime::fMonthLeadingZero,
      &UInternationalDateAndTime::fSecondLeadingZero, &UInternationalDateAndTime::fMinuteLeadingZero,
      &UInternationalDateAndTime::fHourLeadingZero};
  UInternationalDateAndTime& fFormat;
  std::array<UInt8, 5> fSaved{};
};

}  // namespace

void PBufferGLCallback_HUDTextForDome(TScene*, QDPoint& size) {
  glViewport(0, 0, size.h, size.v);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0.0, double(size.h - 1), 0.0, double(size.v - 1), -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glShadeModel(GL_SMOOTH);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

unsigned char TSelection::DrawHUDForDome(TScene* scene, TArray<TChooserAtom*>* chooser, FPoint where) {
  const TProduct* product = TProduct::GetProduct(true);
  if (scene == nullptr || product == nullptr || !product->GetIsLumenvault()) return false;
  if (!hudsupport::AllowedWhileEditing(*this)) return false;
  hudsupport::StHUDAtoms atoms;
  hudsupport::MakeChosenAtoms(*this, scene, chooser, atoms.Get());
  hudsupport::StForeColour foreColour;
  const double angle = TAngledStringDrawer::GetStringAngleForDome(scene, where);
  // Without a cursor drawn the block stands as if its half size were 0.
  float half = 0.0f;
  DrawHUDCursor(scene, where, angle, half);
  TTrackingPrefs& set = TTrackingPrefs::ForDomeBox();
  TOpenGLColour colour(&set.textColour);
  DrawHUDTextForDome(scene, where, angle, colour, set.font.get(), atoms.Get(), half);
  return true;
}

void TSelection::DrawHUDTextForDome(TScene* scene, FPoint& pointer, double angle, TOpenGLColour& colour,
                                    TFontFace* font, TArray<TInfoAtom*>* atoms, float cursorHalf) {
  if (font == nullptr) return;
  const FontMetrics m = UseFont(*font);
  std::vector<THUDDrawItem> rows;
  for (TInfoAtom* atom : hudsupport::Items(atoms)) {
    THUDDrawItem row;
    row.text = RowText(*atom, scene);
    row.width = float(gGDI.StringWidth(row.text));
    row.v = float(double(rows.size()) * m.lineHeight);
    rows.push_back(row);
  }
  // No rows, no block.
  if (rows.empty()) return;
  const FPoint size = THUDLayout::BlockSize(rows, m.lineHeight);
  const double L = m.lineHeight, half = cursorHalf;
  const TTrackingPrefs& set = TTrackingPrefs::ForDomeBox();
  const bool spherical = HasSphericalScreen();
  const bool fixed = set.fixedPosition && spherical;

  FPoint topLeft;
  if (fixed) {
    double longitude = 0.0;
    const double latitude = set.textAltitude * kRadiansPerDegree;
    FPoint centre = FixedPoint(scene, longitude, latitude);
    topLeft = centre - FPoint(size.v / 2.0f, size.h / 2.0f);
    const FRect block(topLeft.v, topLeft.h, topLeft.v + size.v, topLeft.h + size.h);
    const double shift = THUDLayout::FixedBlockShift(block, pointer, half);
    const double pixelsPerRadian = TSkyDrawingServices::Get().GetSecondPixelsPerRadian(scene);
    if (shift != 0.0 && pixelsPerRadian > 0.0) {
      longitude += shift / pixelsPerRadian;
      centre = FixedPoint(scene, longitude, latitude);
      topLeft = centre - FPoint(size.v / 2.0f, size.h / 2.0f);
    }
    angle = TAngledStringDrawer::GetStringAngleForDome(scene, centre);
  } else {
    FPoint geometryCentre;
    if (TProjector* projector = TSelectionSceneHost::Get().GetProjector(scene))
      projector->GetGeometryCentre(geometryCentre);
    bool flipped = false;
    topLeft = THUDLayout::BesidePointer(pointer, angle, L, half, size, geometryCentre, flipped);
  }
  const FPoint centre = topLeft + FPoint(size.v / 2.0f, size.h / 2.0f);

  if (spherical && TSelectionHUDHost::Get().GetOffscreenDomeText()) {
    const long side = OffscreenSide(scene);
    if (TOpenGLTexture* texture = RenderRows(scene, rows, m, size, colour, "HUDText", side)) {
      MapOntoDome(scene, texture, side, size, centre, angle);
      return;
    }
  }
  DrawRowsTurned(rows, m, topLeft, centre, colour, angle);
}

void TSelection::DrawOnscreenInfoTextForDome(TScene* scene, double angle, TOpenGLColour& colour, TFontFace* font,
                                             TArray<TInfoAtom*>* atoms, FPoint& centre) {
  if (font == nullptr) return;
  const FontMetrics m = UseFont(*font);
  StLeadingZeros zeros;
  std::vector<THUDDrawItem> rows;
  std::vector<bool> joinNext;
  for (TInfoAtom* atom : hudsupport::Items(atoms)) {
    THUDDrawItem row;
    LStr255 title, widest;
    row.text = RowText(*atom, scene, &title);
    atom->GetMaxString(widest);
    title.Append(widest);
    row.width = float(std::max(gGDI.StringWidth(row.text), gGDI.StringWidth(title)));
    rows.push_back(row);
    joinNext.push_back(THUDLayout::JoinsNextRow(atom->GetType(), atom->GetGroup()));
  }
  if (rows.empty()) return;
  THUDLayout::PlaceInfoRows(rows, joinNext, m.lineHeight);
  const FPoint size = THUDLayout::BlockSize(rows, m.lineHeight);
  FRect block(centre.v - size.v / 2.0f, centre.h - size.h / 2.0f, centre.v + size.v / 2.0f, centre.h + size.h / 2.0f);
  FRect infoRect;
  TSelectionHUDHost::Get().GetOnscreenInfoRect(scene, infoRect);
  if (!infoRect.Contains(block)) block.ConstrainWithin(infoRect, false);
  const FPoint blockCentre = block.GetCentrePoint();

  if (HasSphericalScreen()) {
    const long side = OffscreenSide(scene);
    if (TOpenGLTexture* texture = RenderRows(scene, rows, m, size, colour, "OSIText", side)) {
      MapOntoDome(scene, texture, side, size, blockCentre, angle);
      return;
    }
  }
  DrawRowsTurned(rows, m, FPoint(block.top, block.left), blockCentre, colour, angle);
}

void TSelection::DrawOnscreenInfoTextForDome(TScene* scene, double angle, TOpenGLColour& colour, TFontFace* font,
                                             TArray<TInfoAtom*>* atoms, short corner) {
  FRect infoRect;
  TSelectionHUDHost::Get().GetOnscreenInfoRect(scene, infoRect);
  FPoint point = THUDLayout::CornerPoint(infoRect, corner);
  DrawOnscreenInfoTextForDome(scene, angle, colour, font, atoms, point);
}
