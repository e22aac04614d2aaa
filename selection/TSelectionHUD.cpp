// The heads-up block of the object under the pointer: the rows the user chose in the
// heads-up chooser, a title column and a value column on a dark veil, placed beside the
// pointer (or in the view's top-left corner) and kept inside the view; and the textured cursor
// that marks the object on a dome.

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bodies/PlanetFolders.h"
#include "foundation/containers/TArray.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/system/TProduct.h"
#include "projection/TProjector.h"
#include "render/TBlitter.h"
#include "render/TFontFace.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"
#include "selection/TChooserAtom.h"
#include "selection/TDescriptionAtom.h"
#include "selection/THUDLayout.h"
#include "selection/TInfoAtom.h"
#include "selection/TSelection.h"
#include "selection/TSelectionHUDHost.h"
#include "selection/TSelectionHUDSupport.h"
#include "selection/TSelectionHUDText.h"
#include "selection/TSelectionSceneHost.h"
#include "selection/TTrackingPrefs.h"

// Draws the pointer's information block in two passes over the same rows, and separately the dome
// cursor. The first pass measures titles and values, because the block can only be placed once its
// full width and height are known; the second draws the rows inside the placed rectangle. Font,
// colours and the fixed-position choice come from the flat box's preferences, while the cursor
// reads the dome box's. The cursor method also hands back its half size, which the dome text code
// uses to place its rows. The texture pointer here is the state kept between calls.
TOpenGLTexture* TSelection::sHUDCursorTexture = nullptr;

namespace {

// Pixels between the columns, and the width a description wraps at.
constexpr double kColumnGap = 5.0;
constexpr double kDescriptionWidth = 420.0;
// The dome cursor's file in the interface-images folder (string list 10174, item 87).
constexpr SInt16 kInterfaceImageStrings = 10174;
constexpr SInt16 kHUDCursorImageItem = 87;
constexpr const char* kInterfaceImagesFolder = "Interface";

// The veil under the block: black at this opacity, reaching this far (pixels) around it.
constexpr float kVeilOpacity = 0.7f;
constexpr float kVeilMargin = 4.0f;

// A dark veil under the block, so that its light text reads over a bright sky (the day's
// blue, twilight) as over the night's.
void DrawVeil(const FRect& block) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return;
  // The blending state and untextured drawing must be set before the quad, or the opacity and
  // plain black would not take effect.
  drawer->StateSet(TOpenGLDrawer::kTransparent);
  TOpenGLDrawer::StateSetTexturingOff();
  glColor4f(0.0f, 0.0f, 0.0f, kVeilOpacity);
  glBegin(GL_QUADS);
  // The corners run round the perimeter, as GL_QUADS needs; a zigzag order would give a crossed
  // shape. A block from 100 to 200 is covered from 96 to 204.
  glVertex2f(block.left - kVeilMargin, block.top - kVeilMargin);
  glVertex2f(block.left - kVeilMargin, block.bottom + kVeilMargin);
  glVertex2f(block.right + kVeilMargin, block.bottom + kVeilMargin);
  glVertex2f(block.right + kVeilMargin, block.top - kVeilMargin);
  glEnd();
  drawer->StateSet(TOpenGLDrawer::kDefault);
}

}  // namespace

unsigned char TSelection::ShowHUD(TScene*) { return true; }

// Returns false without a scene or when the editing check refuses, and true otherwise, including
// when it only asks for a refresh. A blitter combined with OpenGL draws nothing here, so past that
// branch a non-null blitter means that OpenGL is not in use.
unsigned char TSelection::DrawHUD(TScene* scene, TArray<TChooserAtom*>* chooser, FPoint where, TBlitter* blitter) {
  if (scene == nullptr) return false;
  TSelectionHUDHost& hudHost = TSelectionHUDHost::Get();
  const bool openGL = hudHost.CanDrawWithOpenGL(scene);
  if (openGL && blitter != nullptr) {
    // The OpenGL pass draws the block.
    hudHost.Refresh(scene);
    return true;
  }
  if (!hudsupport::AllowedWhileEditing(*this)) return false;

  hudsupport::StHUDAtoms list;
  hudsupport::MakeChosenAtoms(*this, scene, chooser, list.Get());
  const std::vector<TInfoAtom*> atoms = list.Items();
  hudsupport::StForeColour foreColour;
  TTrackingPrefs& set = TTrackingPrefs::ForFlatBox();
  // The font must be current before the metrics are read and before any StringWidth call below,
  // since both measure the current font.
  set.font->UseFont(1.0);
  FontInfo metrics;
  gGDI.GetFontInfo(&metrics);
  const double lineHeight = double(metrics.ascent) + metrics.descent + metrics.leading;

  // Column widths.
  double widestTitle = 0.0, widestValue = 0.0, descriptionHeight = 0.0;
  // Both vectors run parallel to the atoms: a description fills only its entry in descriptions,
  // any other atom only its entry in values. The drawing loop relies on the same index.
  std::vector<LStr255> values(atoms.size());
  std::vector<std::vector<LStr255>> descriptions(atoms.size());
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    TInfoAtom* atom = atoms[i];
    LStr255 title;
    atom->GetTitleString(title);
    if (title.Length() > 0) title.Append(':');
    // The width is measured with the colon and kept in the atom, because the corner layout reads
    // it back to find where the value starts.
    atom->SetTitleWidth(gGDI.StringWidth(title));
    widestTitle = std::max(widestTitle, double(atom->GetTitleWidth()));
    if (dynamic_cast<TDescriptionAtom*>(atom) != nullptr) {
      unsigned char* text = nullptr;
      UInt32 length = 0;
      GetTextDescriptionASCII(TSelectionSceneHost::Get().GetSituation(scene), text, length);
      descriptions[i] = TSelectionHUDText::Wrap(text, length, kDescriptionWidth);
      descriptionHeight = double(descriptions[i].size()) * lineHeight;
      // A description claims the full wrap width even when its lines are short.
      widestValue = std::max(widestValue, kDescriptionWidth);
    } else {
      atom->GetDescriptorString(values[i], scene, true);
      widestValue = std::max(widestValue, double(gGDI.StringWidth(values[i])));
    }
  }
  // With titles up to 60 wide and values up to 100, the columns are 65 and 105 and the width 175.
  // The value column drawn beside the titles then starts at 70 and ends at 175, exactly the
  // block's right edge.
  const double titleColumn = widestTitle + kColumnGap;
  const double valueColumn = widestValue + kColumnGap;
  const double width = titleColumn + valueColumn + kColumnGap;
  const double height = descriptionHeight + lineHeight * double(atoms.size());

  FRect extent;
  TSelectionSceneHost::Get().GetFExtent(scene, extent);
  const bool corner = set.fixedPosition;
  const FRect block = THUDLayout::PlaceBlock(where, corner, lineHeight, titleColumn, width, height, extent);

  if (blitter != nullptr && !openGL) {
    // Only the part of the block inside the view goes to the blitter, and this happens before any
    // text is drawn. A block from 100 to 300 in a view ending at 250 gives a size of 150.
    const FRect saved = block & extent;
    blitter->Setup(SDimension16{SInt16(saved.right - saved.left), SInt16(saved.bottom - saved.top)});
    blitter->Screen2Blit(VPoint(SInt32(saved.top), SInt32(saved.left)));
  }

  const bool whiteSky = TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene);
  // Over a white sky (charts for print) the values are black and need no veil.
  if (!whiteSky && blitter == nullptr) DrawVeil(block);
  const RGBColor black{0, 0, 0};
  const RGBColor valueColour = whiteSky ? black : set.textColour;
  FRect titleRect(block.top, block.left, float(block.top + lineHeight), float(block.left + titleColumn));
  FRect valueRect = titleRect;
  // In the corner layout title and value share one rectangle over the whole block width; otherwise
  // each has its own column.
  if (corner) {
    valueRect.left = block.left;
    valueRect.right = block.right;
  } else {
    valueRect.left = float(block.left + titleColumn + kColumnGap);
    valueRect.right = float(valueRect.left + valueColumn);
  }
  for (std::size_t i = 0; i < atoms.size(); ++i) {
    TInfoAtom* atom = atoms[i];
    const bool description = dynamic_cast<TDescriptionAtom*>(atom) != nullptr;
    LStr255 title;
    atom->GetTitleString(title);
    if (title.Length() > 0) title.Append(':');
    gGDI.RGBForeColor(&set.titleColour);
    gGDI.TextMode(srcOr);
    if (!corner) {
      TSelectionHUDText::DrawTruncated(title, titleRect, true, metrics.ascent);
    } else if (!description) {
      TSelectionHUDText::DrawTruncated(title, valueRect, false, metrics.ascent);
      // The value follows its own title, not a common column: a title 40 wide puts it 50 from the
      // block's left edge. A description skips this step, so its lines start at the edge without a
      // title.
      valueRect.left += float(atom->GetTitleWidth() + 10);
    }
    gGDI.RGBForeColor(&valueColour);
    double advance = lineHeight;
    if (description) {
      // A separate v walks down the wrapped lines, leaving valueRect at the row's top so that the
      // shared advance below moves it once. Four lines of 14 advance by 56.
      float v = valueRect.top;
      for (const LStr255& line : descriptions[i]) {
        FRect lineRect(v, valueRect.left, float(v + lineHeight), float(valueRect.left + kDescriptionWidth));
        TSelectionHUDText::DrawTruncated(line, lineRect, false, metrics.ascent);
        v += float(lineHeight);
      }
      advance = double(descriptions[i].size()) * lineHeight;
    } else {
      TSelectionHUDText::DrawTruncated(values[i], valueRect, false, metrics.ascent);
    }
    titleRect.top += float(advance);
    titleRect.bottom += float(advance);
    valueRect.top += float(advance);
    valueRect.bottom += float(advance);
    // Undoes the shift past the title, which would otherwise add up from row to row.
    if (corner) valueRect.left = block.left;
    // titleRect moves down in both layouts, so its top serves either one as the test for rows that
    // would start below the view.
    if (titleRect.top > extent.bottom) break;
  }
  return true;
}

// halfSize is written only when the cursor is really drawn, so the caller must set it beforehand;
// the early return leaves it untouched.
void TSelection::DrawHUDCursor(TScene* scene, FPoint& where, double angle, float& halfSize) {
  const TTrackingPrefs& set = TTrackingPrefs::ForDomeBox();
  const RGBColor colour = set.markerColour;
  const double scale = set.markerScale;
  if (sHUDCursorTexture == nullptr) sHUDCursorTexture = new TOpenGLTexture;
  // The texture object is created once, but loading is tried again on each call until it succeeds.
  if (!sHUDCursorTexture->IsLoaded()) {
    LStr255 name(kInterfaceImageStrings, kHUDCursorImageItem);
    LFile folder;
    LFile file;
    if (GetProgramFolder(kDataFolder, LStr255(kInterfaceImagesFolder), folder) &&
        GetFileInFolder(folder, name, file))
      sHUDCursorTexture->Load(file, false);
  }
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (!sHUDCursorTexture->IsLoaded() || drawer == nullptr) return;

  TOpenGLDrawer::StateSetTexturingOn(sHUDCursorTexture->GetTextureID(), 0);
  drawer->StateSet(TOpenGLDrawer::kDefault);
  TOpenGLColour(&colour).glRGBForeColor();
  FPoint centre;
  if (TProjector* projector = TSelectionSceneHost::Get().GetProjector(scene)) projector->GetGeometryCentre(centre);
  // The size follows the projection's geometry centre: a horizontal centre of 960 at scale 1 gives
  // a half size of 32, a square of 64.
  const float s = float(double(centre.h) / 30.0 * scale);
  halfSize = s;
  glPushMatrix();
  // The translation comes before the rotation in the code so that the square turns about its own
  // centre; the other order would swing it around the window's origin. The factor turns radians
  // into the degrees glRotatef expects.
  glTranslatef(where.h, where.v, 0.0f);
  glRotatef(float(angle * 57.29577951308232), 0.0f, 0.0f, 1.0f);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(-s, -s);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(-s, s);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(s, s);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(s, -s);
  glEnd();
  glPopMatrix();
  TOpenGLDrawer::StateSetTexturingOff();
}
