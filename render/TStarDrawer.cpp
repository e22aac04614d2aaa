/*
 * Draws stars as small textured quads, sorted by diameter into three size classes, each with its
 * own image and two vertex batches. LoadStarImages has to come first: it loads the images when
 * needed and passes texture, state and colour data to the batches. DrawStar then adds a star to
 * its class's current batch, or has DrawStarNow draw it at once when batching is not possible, and
 * DrawStars sends out what was collected. DumpStarImages drops the images so that a later
 * LoadStarImages reads them again. All of this state is static and so shared between drawers.
 */
#include "render/TStarDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/geometry/FRect.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TTimer.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawerHooks.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"
#include "render/TSkyDrawingServices.h"
#include "render/TStarSpriteProgram.h"
#include "render/TStarVertexArray.h"

TStarDrawingPreferences gStarDrawingPreferences;

TOpenGLTexture* TStarDrawer::sStarTextureSmall = nullptr;
TOpenGLTexture* TStarDrawer::sStarTextureMedium = nullptr;
TOpenGLTexture* TStarDrawer::sStarTextureLarge = nullptr;
float TStarDrawer::sStarTextureSmallPixelCoverageFactor = 1.0f;
float TStarDrawer::sStarTextureMediumPixelCoverageFactor = 1.0f;
float TStarDrawer::sStarTextureLargePixelCoverageFactor = 1.0f;
bool TStarDrawer::sStarTextureLoadAttempted = false;
TStarVertexArray TStarDrawer::sSmallStarDrawerA(kSmallStarCapacity);
TStarVertexArray TStarDrawer::sMedStarDrawerA(kLargerStarCapacity);
TStarVertexArray TStarDrawer::sLargeStarDrawerA(kLargerStarCapacity);
TStarVertexArray TStarDrawer::sSmallStarDrawerB(kSmallStarCapacity);
TStarVertexArray TStarDrawer::sMedStarDrawerB(kLargerStarCapacity);
TStarVertexArray TStarDrawer::sLargeStarDrawerB(kLargerStarCapacity);
TStarVertexArray* TStarDrawer::sSmallStarDrawer = &TStarDrawer::sSmallStarDrawerA;
TStarVertexArray* TStarDrawer::sMedStarDrawer = &TStarDrawer::sMedStarDrawerA;
TStarVertexArray* TStarDrawer::sLargeStarDrawer = &TStarDrawer::sLargeStarDrawerA;

namespace {

// Offsets in pixels as (h, v). Each table sums to zero, so the group of copies stays centred on
// the star; DrawStarNow divides the colour by the number of copies.
constexpr float kFiveCopies[5][2] = {{0.0f, 0.0f}, {-0.2f, -0.4f}, {0.2f, 0.4f}, {0.4f, -0.2f}, {-0.4f, 0.2f}};
constexpr float kTwoCopies[2][2] = {{-0.25f, -0.25f}, {0.25f, 0.25f}};

TOpenGLTexture** Image(TStarDrawer::StarSize size) {
  switch (size) {
    case TStarDrawer::kSmallStar:
      return &TStarDrawer::sStarTextureSmall;
    case TStarDrawer::kMediumStar:
      return &TStarDrawer::sStarTextureMedium;
    default:
      return &TStarDrawer::sStarTextureLarge;
  }
}

float& Coverage(TStarDrawer::StarSize size) {
  switch (size) {
    case TStarDrawer::kSmallStar:
      return TStarDrawer::sStarTextureSmallPixelCoverageFactor;
    case TStarDrawer::kMediumStar:
      return TStarDrawer::sStarTextureMediumPixelCoverageFactor;
    default:
      return TStarDrawer::sStarTextureLargePixelCoverageFactor;
  }
}

// Returns a reference to the pointer itself, so that callers can switch the class to its other
// batch.
TStarVertexArray*& Current(TStarDrawer::StarSize size) {
  switch (size) {
    case TStarDrawer::kSmallStar:
      return TStarDrawer::sSmallStarDrawer;
    case TStarDrawer::kMediumStar:
      return TStarDrawer::sMedStarDrawer;
    default:
      return TStarDrawer::sLargeStarDrawer;
  }
}

TStarVertexArray& BatcherA(TStarDrawer::StarSize size) {
  switch (size) {
    case TStarDrawer::kSmallStar:
      return TStarDrawer::sSmallStarDrawerA;
    case TStarDrawer::kMediumStar:
      return TStarDrawer::sMedStarDrawerA;
    default:
      return TStarDrawer::sLargeStarDrawerA;
  }
}

TStarVertexArray& BatcherB(TStarDrawer::StarSize size) {
  switch (size) {
    case TStarDrawer::kSmallStar:
      return TStarDrawer::sSmallStarDrawerB;
    case TStarDrawer::kMediumStar:
      return TStarDrawer::sMedStarDrawerB;
    default:
      return TStarDrawer::sLargeStarDrawerB;
  }
}

constexpr TStarDrawer::StarSize kSizes[3] = {TStarDrawer::kSmallStar, TStarDrawer::kMediumStar,
                                             TStarDrawer::kLargeStar};

// For each size class, the texture name last asked whether it is one colour for stars under
// a pixel, the answer and that colour (asked once an image, as it reads the texture back).
UInt32 sOneColourAsked[3] = {};
bool sOneColour[3] = {};
float sColourBelow[3][3] = {};

bool IsOneColourBelow(TStarDrawer::StarSize size, UInt32 name) {
  if (name != sOneColourAsked[size]) {
    sOneColourAsked[size] = name;
    sOneColour[size] = TStarSpriteProgram::IsOneColourBelow(name, sColourBelow[size]);
  }
  return sOneColour[size];
}

void DeleteImages() {
  // GL may give a deleted texture's name to a new texture; with the old name still noted, the
  // cached answer would be taken for the new image's.
  for (UInt32& name : sOneColourAsked) name = 0;
  for (TStarDrawer::StarSize size : kSizes) {
    TOpenGLTexture*& image = *Image(size);
    delete image;
    image = nullptr;
  }
}

// A set name comes from the preferences: it must name one folder inside the star-image
// folder, never a path that climbs out of it or reaches into another folder.
bool IsOneFolderName(std::string const& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// The texture name of the class's image; 0 for an image never made or not loaded.
UInt32 ImageName(TStarDrawer::StarSize size) {
  TOpenGLTexture* image = *Image(size);
  return image != nullptr ? image->GetTextureID() : 0;
}

// Must run between glBegin(GL_QUADS) and glEnd. r is half the side, so the quad reaches r pixels
// each way from (h, v).
void EmitQuad(float h, float v, float r) {
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(h - r, v - r);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(h - r, v + r);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(h + r, v + r);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(h + r, v - r);
}

}  // namespace

// The limits are exclusive: 2.5 is already medium and 7 already large. Callers pass the diameter
// after enlarging but before the coverage factor, so the brightness of an image does not change
// the class.
TStarDrawer::StarSize TStarDrawer::SizeClass(float diameter) {
  if (diameter < 2.5f) return kSmallStar;
  if (diameter < 7.0f) return kMediumStar;
  return kLargeStar;
}

float TStarDrawer::CoverageFactor(TOpenGLColour const& average) {
  // The light of a quad goes with its area times the image's mean, so scaling the side by
  // 1/sqrt(mean) evens out dark and bright images: a mean of 0.25 doubles the diameter. The lower
  // clamp avoids a division by zero for a black image and limits the factor to about 3.16.
  const float mean = std::clamp((average.red + average.green + average.blue) / 3.0f, 0.1f, 1.0f);
  return 1.0f / std::sqrt(mean);
}

void TStarDrawer::LoadStarImages(TOpenGLDrawer& drawer, TScene* scene) {
  // Until the pane is visible the attempt is not used up, and a later call tries again.
  if (!sStarTextureLoadAttempted && drawer.GetPane() != nullptr &&
      TOpenGLDrawer::GetHooks().IsVisible(drawer.GetPane())) {
    TOpenGLDrawer::sCanImageStars = false;
    // Set before the work, so that a failed load is not repeated on every call; DumpStarImages
    // clears it.
    sStarTextureLoadAttempted = true;
    try {
      LStr255 folder(kStarImageStrings, kStarFolderItem);
      LFile::AddFolderSeparator(folder);
      folder.Append(gStarDrawingPreferences.fStarImageSetName.c_str());
      // A set name that is no single folder name finds no images, like a missing set.
      const bool setNameSound = IsOneFolderName(gStarDrawingPreferences.fStarImageSetName);
      for (StarSize size : kSizes) {
        // The file names follow the folder's item in the same string list, at 1 + size, so the
        // order of the list and the values of the enum must change together.
        const LStr255 name(kStarImageStrings, short(kStarFolderItem + 1 + size));
        LFile file;
        if (setNameSound)
          TFolderModel::Get().CreateLocalizedLFile(TFolderModel::kDataLocation, folder, name, LStr255(), file, false,
                                                   false);
        TOpenGLTexture*& image = *Image(size);
        delete image;
        image = new TOpenGLTexture;
        image->fFlags |= TTexture::kTextureAverageColour;
        // The statics keep these images from frame to frame and DeleteImages frees them, so the
        // collector must let go of a loaded one.
        if (image->Load(file, false)) TOpenGLTexture::sGarbageCollector.StopGarbageCollecting(image);
      }
      // Reached when nothing threw. A Load that answers false does not count as a failure here;
      // its class keeps the image object.
      TOpenGLDrawer::sCanImageStars = true;
    } catch (...) {
      TOpenGLDrawer::sCanImageStars = false;
    }
    if (TOpenGLDrawer::sCanImageStars) {
      for (StarSize size : kSizes) {
        // Starts white, so a class without an image gets factor 1.
        TOpenGLColour average(1.0f, 1.0f, 1.0f, 1.0f);
        if (*Image(size) != nullptr) (*Image(size))->GetAverageColor(average);
        Coverage(size) = CoverageFactor(average);
      }
    }
  }
  if (!TOpenGLDrawer::sCanImageStars) return;
  // The batches draw a star as one sprite where the renderer can (made once, now that a
  // context is current).
  TStarSpriteProgram::Prepare();

  const TOpenGLDrawer::OpenGLState state =
      scene != nullptr && TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene)
          ? TOpenGLDrawer::kStarsOverWhiteSky
          : TOpenGLDrawer::kStars;
  const double now = TTimer::Seconds();
  for (StarSize size : kSizes) {
    if (*Image(size) != nullptr) (*Image(size))->fLastUsed = now;
    if (Current(size) == nullptr) Current(size) = &BatcherA(size);
    const UInt32 name = ImageName(size);
    // IsReady is asked first, so the texture is read back only if the sprite program can be used.
    const bool oneColour = TStarSpriteProgram::IsReady() && IsOneColourBelow(size, name);
    // Both batches get the settings, since DrawStar may switch between them in the middle of a
    // frame.
    for (TStarVertexArray* batcher : {&BatcherA(size), &BatcherB(size)}) {
      batcher->fTexture = name;
      batcher->fState = state;
      batcher->fOneColourBelow = oneColour;
      std::copy(std::begin(sColourBelow[size]), std::end(sColourBelow[size]), batcher->fColourBelow);
    }
  }
}

// The batches still hold the old texture names afterwards, so LoadStarImages must run again before
// more stars are drawn.
void TStarDrawer::DumpStarImages() {
  DeleteImages();
  TOpenGLDrawer::sCanImageStars = false;
  sStarTextureLoadAttempted = false;
}

void TStarDrawer::SetStarImageSetName(std::string const& name) {
  if (name == gStarDrawingPreferences.fStarImageSetName) return;
  gStarDrawingPreferences.fStarImageSetName = name;
  DumpStarImages();
}

void TStarDrawer::DrawStar(TOpenGLDrawer& drawer, FPoint const& point, float diameter, TOpenGLColour const* colour,
                           unsigned char enlarge, unsigned int plain) {
  if (!gStarDrawingPreferences.fStarBatching || !TOpenGLDrawer::sCompiledVertexArrays) {
    // The diameter is passed on unenlarged, because DrawStarNow applies the factor 1.5 itself.
    DrawStarNow(drawer, point, diameter, colour, enlarge, (unsigned char)(plain & 0xFF), 0);
    return;
  }
  if (enlarge) diameter *= 1.5f;
  TOpenGLColour copy = colour != nullptr ? *colour : TOpenGLColour(1.0f, 1.0f, 1.0f, 1.0f);
  // A diameter of 2 enlarged to 3 counts as medium; with a coverage factor of 2 it then enters the
  // medium batch at 6.
  const StarSize size = SizeClass(diameter);
  TStarVertexArray*& current = Current(size);
  if (current == nullptr) current = &BatcherA(size);
  if (!current->AddStar(point, diameter * Coverage(size), copy)) {
    current = current == &BatcherA(size) ? &BatcherB(size) : &BatcherA(size);
  }
}

void TStarDrawer::DrawStarNow(TOpenGLDrawer& drawer, FPoint const& point, float diameter,
                              TOpenGLColour const* colour, unsigned char enlarge, unsigned char plain,
                              unsigned int texture) {
  if (enlarge) diameter *= 1.5f;
  TOpenGLDrawer::OpenGLState state = TOpenGLDrawer::kStars;
  // Texture 0 asks for the class's own image, with its coverage factor and the state
  // LoadStarImages gave the batches. A texture named by the caller is drawn at the uncorrected
  // diameter in state kStars, whatever the sky's colour.
  if (texture == 0) {
    const StarSize size = SizeClass(diameter);
    diameter *= Coverage(size);
    texture = ImageName(size);
    state = BatcherA(size).fState;
  }
  drawer.StateSet(state);
  TOpenGLDrawer::StateSetTexturingOn(texture, 0);

  float r = diameter * 0.5f;
  float red = 1.0f, green = 1.0f, blue = 1.0f;
  if (colour != nullptr) {
    red = colour->red;
    green = colour->green;
    blue = colour->blue;
  }
  const float h = point.h;
  const float v = point.v;
  glBegin(GL_QUADS);
  if (plain) {
    // Half sides up to 4 pixels, that is diameters up to 8 after the coverage factor, get five
    // copies at a fifth of the colour; larger ones get a single quad.
    if (r > 4.0f) {
      glColor3f(red, green, blue);
      EmitQuad(h, v, r);
    } else {
      glColor3f(red * 0.2f, green * 0.2f, blue * 0.2f);
      for (const auto& offset : kFiveCopies) EmitQuad(h + offset[0], v + offset[1], r);
    }
  } else {
    // Shaping has to come before the brightness test, which judges the shaped colour and so
    // decides whether the star is drawn once or in several copies.
    ShapeStarColour(r, red, green, blue);
    if (!IsBrightStar(red, green, blue)) {
      glColor3f(red, green, blue);
      EmitQuad(h, v, r);
    } else if (r <= 4.0f) {
      glColor3f(red * 0.2f, green * 0.2f, blue * 0.2f);
      for (const auto& offset : kFiveCopies) EmitQuad(h + offset[0], v + offset[1], r);
    } else {
      glColor3f(red * 0.5f, green * 0.5f, blue * 0.5f);
      for (const auto& offset : kTwoCopies) EmitQuad(h + offset[0], v + offset[1], r);
    }
  }
  glEnd();
}

void TStarDrawer::DrawStars() {
  for (StarSize size : kSizes) {
    TStarVertexArray& a = BatcherA(size);
    TStarVertexArray& b = BatcherB(size);
    // The fills are compared before anything is drawn. When they are equal, as with two empty
    // batches, B becomes current.
    Current(size) = a.GetFill() < b.GetFill() ? &a : &b;
  }
  const auto batchers = {&sSmallStarDrawerA, &sMedStarDrawerA, &sLargeStarDrawerA,
                         &sSmallStarDrawerB, &sMedStarDrawerB, &sLargeStarDrawerB};
  bool pending = false;
  for (TStarVertexArray* batcher : batchers) pending = pending || batcher->GetFill() > 0;
  // Without a bound drawer nothing is sent, and the stars stay in their batches.
  if (!pending || gGDI.GetOpenGLDrawer() == nullptr) return;
  // One enlarged viewport for every batch: each batch's own then changes nothing.
  TEnlargedViewport enlarged(std::max(TStarSpriteProgram::MaxHalfSide(), TStarVertexArray::kLargestQuadReach));
  for (TStarVertexArray* batcher : batchers) batcher->DrawStars();
}
