#include "render/TOpenGLLabelDrawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "foundation/strings/LString.h"
#include "platform/QuickDraw.h"
#include "render/CRGBColor.h"
#include "render/GDeviceSaver.h"
#include "render/LabelLegibility.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLPreferences.h"
#include "render/TOpenGLTexture.h"
#include "render/TOpenGLTextureBuilder.h"
#include "render/TOstrelGDI.h"
#include "render/TSceneServices.h"
#include "render/TSkyDrawingServices.h"

TOpenGLLabelCacheEntry TOpenGLLabelDrawer::sSmallLabels[kSmallLabelCount];
TOpenGLLabelCacheEntry TOpenGLLabelDrawer::sLargeLabels[kLargeLabelCount];

namespace {

// Room beyond the text's width: one pixel of overhang and three of slant.
constexpr float kExtraWidth = 1.0f + 3.0f;

}  // namespace

TOpenGLLabelCacheEntry* TOpenGLLabelDrawer::GetLabel(LStr255 const& fontName, long size, long ascent, long descent,
                                                     long style, LStr255 const& text, long width) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return nullptr;
  const bool small = float(width) <= kSmallOpenGLLabel.h && float(ascent + descent) <= kSmallOpenGLLabel.v;
  TOpenGLLabelCacheEntry* entries = small ? sSmallLabels : sLargeLabels;
  const int count = small ? kSmallLabelCount : kLargeLabelCount;
  const FPoint textureSize = small ? kSmallOpenGLLabel : kLargeOpenGLLabel;

  const SInt32 key = SInt32(fontName.MakeKey() + text.MakeKey() + UInt32(style) + UInt32(size));
  const SInt32 now = TSceneServices::Get().GetTotalScenesMade();
  TOpenGLLabelCacheEntry* oldest = &entries[0];
  for (int i = 0; i < count; ++i) {
    TOpenGLLabelCacheEntry& entry = entries[i];
    // An entry without a texture holds no label, whatever its key.
    if (entry.key == key && entry.texture != 0) {
      entry.lastUse = now;
      return &entry;
    }
    if (entry.lastUse < oldest->lastUse) oldest = &entry;
  }

  TOpenGLLabelCacheEntry& entry = *oldest;
  if (entry.textureWidth == 0 || entry.textureHeight == 0) {
    entry.textureHeight = textureSize.v;
    entry.textureWidth = textureSize.h;
  }
  GDeviceSaver saver;
  unsigned long worldWidth, worldHeight;
  if (entry.texture == 0) {
    worldWidth = (unsigned long)entry.textureWidth;
    worldHeight = (unsigned long)entry.textureHeight;
  } else {
    worldWidth = (unsigned long)std::min(float(width) + kExtraWidth, entry.textureWidth);
    worldHeight = (unsigned long)std::min(float(ascent + 1 + descent), entry.textureHeight);
  }
  OpaqueGrafPtr* world = nullptr;
  if (!TOpenGLTextureBuilder::BuildOpenGLCompatibleGWorld(worldWidth, worldHeight, world, false, false)) {
    TOpenGLTextureBuilder::DeleteOpenGLGWorld(world);
    return nullptr;
  }
  DrawFontIntoGWorld(world, style, size, fontName, ascent, text);
  PixMapHandle pixMap = GetGWorldPixMap(world);
  TOpenGLTextureBuilder::SetupAlphaChannel(pixMap, true);

  TOpenGLTextureLoadInfo info;
  info.mipmaps = false;
  info.compress = TOpenGLTexture::sCompressedTexturesPreference;
  info.wrap = drawer->GetTextureWrap();
  info.rectangle = false;
  // 0 for a first use: a new texture of the full size; afterwards its top-left part is
  // replaced.
  info.textureName = entry.texture;
  const bool uploaded = TOpenGLTextureBuilder::BuildOpenGLTextureObjectFromQuickDrawPixMap(pixMap, info, 0);
  entry.texture = info.textureName;
  TOpenGLTextureBuilder::DeleteOpenGLGWorld(world);
  if (!uploaded) return nullptr;
  entry.key = key;
  entry.size = SInt32(size);
  entry.width = SInt32(width);
  entry.lastUse = now;
  return &entry;
}

void TOpenGLLabelDrawer::DrawFontIntoGWorld(OpaqueGrafPtr* world, long style, long size, LStr255 const& fontName,
                                            long baseline, LStr255 const& text) {
  if (world == nullptr) return;
  // Straight into the world's pixels, whatever drawer is bound.
  SetGWorld(world, nullptr);
  RGBForeColor(gRGBBlack);
  Rect bounds;
  GetPixBounds(GetGWorldPixMap(world), &bounds);
  PaintRect(&bounds);
  TextFace(Style(style));
  TextSize(SInt16(size));
  SInt16 number = 0;
  GetFNum(static_cast<ConstStringPtr>(fontName), &number);
  TextFont(number);
  RGBForeColor(gRGBWhite);
  MoveTo(0, SInt16(baseline));
  DrawString(static_cast<ConstStringPtr>(text));
}

bool TOpenGLLabelDrawer::DrawOpenGLLabel(LStr255 const& fontName, long size, long ascent, long descent, long style,
                                         LStr255 const& text, long width, FPoint anchor, TOpenGLColour& colour,
                                         double angle) {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (drawer == nullptr) return false;
  if (!gOpenGLPreferences.fUnroundedLabelPositions) {
    anchor.v = std::trunc(anchor.v + 0.5f);
    anchor.h = std::trunc(anchor.h + 0.5f);
  }
  TOpenGLLabelCacheEntry* entry = GetLabel(fontName, size, ascent, descent, style, text, width);
  if (entry == nullptr) return false;

  // Corners as (vertical, horizontal) offsets from the anchor; the baseline lies a third of
  // the ascent below it.
  const double a = double(ascent), d = double(descent);
  const double wq = double(entry->width) + 3.0;
  const double top = -(a - a / 3.0), bottom = d + a / 3.0;
  struct Corner {
    double v, h;
  };
  Corner corners[4] = {{top, 0}, {bottom, 0}, {bottom, wq}, {top, wq}};  // TL, BL, BR, TR
  if (angle != 0.0) {
    const double c = std::cos(angle), s = std::sin(angle);
    for (Corner& k : corners) k = Corner{k.h * s + k.v * c, k.h * c - k.v * s};
  }
  const float sExtent = float(std::clamp(wq / entry->textureWidth, 0.0, 1.0));
  const float tExtent = float(std::clamp((a + d) / entry->textureHeight, 0.0, 1.0));

  if (drawer->GetState() != TOpenGLDrawer::kPremultiplied) drawer->StateSet(TOpenGLDrawer::kPremultiplied);
  TOpenGLDrawer::StateSetTexturingOn(entry->texture, 0);
  const float texture[4][2] = {{0, 0}, {0, tExtent}, {sExtent, tExtent}, {sExtent, 0}};
  auto quad = [&](float dv, float dh) {
    for (int i = 0; i < 4; ++i) {
      glTexCoord2f(texture[i][0], texture[i][1]);
      glVertex2f(float(anchor.h + corners[i].h) + dh, float(anchor.v + corners[i].v) + dv);
    }
  };
  // Whatever lies under the label, the glyphs stand on a dark rim of their own shape (the
  // label's coverage moved round the eight neighbours), and the text is at least as light
  // as readable over a dark sky. A frame drawn for a white sky keeps its chosen dark
  // colours: the rim would then be the text's own shade.
  TScene* scene = TSceneServices::Get().GetActiveScene();
  const bool whiteSky = scene != nullptr && TSkyDrawingServices::Get().CurrentlyDrawingOverWhiteSky(scene);
  if (!whiteSky) {
    const float w = LabelLegibility::HaloWidth(size);
    TOpenGLColour(0.0f, 0.0f, 0.0f, colour.alpha).glRGBForeColor();
    glBegin(GL_QUADS);
    for (const float dv : {-w, 0.0f, w})
      for (const float dh : {-w, 0.0f, w})
        if (dv != 0.0f || dh != 0.0f) quad(dv, dh);
    glEnd();
  }
  (whiteSky ? colour : LabelLegibility::Lifted(colour)).glRGBForeColor();
  glBegin(GL_QUADS);
  quad(0.0f, 0.0f);
  glEnd();
  return true;
}
