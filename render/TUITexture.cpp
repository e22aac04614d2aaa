/*
 * Holds one interface picture, from a file or from memory, and draws it as a textured quad.
 * Loading settles the size and keeps the source; the pixels are uploaded at the first drawing, and
 * on their way there they are premultiplied and, if asked, tinted. A later tint therefore builds a
 * new texture from the same source. Sizes are kept in window units, with the pixels of an @2x
 * picture divided by two, so callers draw the same way at either window scale.
 */
#include "render/TUITexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "platform/TextUtils.h"
#include "platform/Folders.h"
#include "platform/LookupMisses.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"

// The OpenGL texture of an interface picture: its pixels premultiplied (and tinted) once,
// after they are read and before they are uploaded.
class TUIPixelTexture : public TOpenGLTexture {
 public:
  // Pictures are stretched, never tiled: the edges are clamped to their own pixels, whatever
  // drawer is bound when the picture is made (a theme loads its pictures before any is).
  TUIPixelTexture() { fWrapMode = GL_CLAMP_TO_EDGE; }

  // Points to the tint inside the owning TUITexture, or is null for none. It is read when the
  // pixels are prepared, so the owner must outlive this texture.
  const TUITexture::Tint* fTint = nullptr;
  // A picture from memory: B, G, R, A bytes as the file readers leave them, top row first.
  std::vector<UInt8> fMemoryPixels;
  SInt32 fMemoryWidth = 0, fMemoryHeight = 0;

  // A picture from memory is read from its copy (again after the texture was unloaded).
  SInt32 LoadInternal(bool async) override {
    if (fMemoryPixels.empty()) return TOpenGLTexture::LoadInternal(async);
    fWidth = fMemoryWidth;
    fHeight = fMemoryHeight;
    // A request for the header needs only the size, so it ends before a buffer is taken.
    if ((fFlags & kTextureHeaderOnly) != 0) return 0;
    fFlags |= kTextureImageRead;
    UInt8* buffer = EnsureImageBuffer(fMemoryPixels.size());
    if (buffer == nullptr) return -41;
    std::copy(fMemoryPixels.begin(), fMemoryPixels.end(), buffer);
    // Called here because this path does not go through the base class's LoadInternal; without it
    // the pixels would be uploaded neither premultiplied nor tinted.
    PostprocessImageBuffer();
    return SendImageBufferToGPU() ? 0 : -1;
  }

  void PostprocessImageBuffer() override {
    TOpenGLTexture::PostprocessImageBuffer();
    if (fImageBuffer == nullptr) return;
    const UInt64 bytes = PixelBytes(fWidth, fHeight);
    // Keeps the loop below from running past the buffer when the size and the stored bytes do not
    // agree.
    if (bytes == 0 || bytes > fImageBufferSize) return;
    const ChannelOffsets c = GetChannelOffsets();
    TUITexture::PrepareUIPixels(fImageBuffer.get(), std::size_t(bytes / sBytesPerPixel), c.red, c.green, c.blue,
                                c.alpha, fTint);
  }
};

namespace {

SInt32 sWindowScale = 1;

// "name.png" -> "name@2x.png"
std::string TwiceName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) return name + "@2x";
  return name.substr(0, dot) + "@2x" + name.substr(dot);
}

}  // namespace

TUITexture::TUITexture() = default;
TUITexture::~TUITexture() = default;

// Only 1 and 2 are kept: 0 becomes 1 and 3 becomes 2. Pictures already loaded keep the scale they
// were loaded at.
void TUITexture::SetWindowScale(SInt32 scale) { sWindowScale = scale >= 2 ? 2 : 1; }
SInt32 TUITexture::GetWindowScale() { return sWindowScale; }

std::string TUITexture::GetInterfaceFolderPath() {
  const std::string data = GetDataFolderPath();
  if (data.empty()) return {};
  const LStr255 folder(kInterfaceStrings, kInterfaceFolderItem);
  return data + "/" + MacRomanToUTF8(folder.ConstTextPtr(), std::size_t(folder.Length()));
}

// Unloads first, so after a failure the object holds no picture, though it keeps the name that was
// asked for.
bool TUITexture::Load(const LStr255& name) {
  UnLoad();
  fName = name;
  const std::string folder = GetInterfaceFolderPath();
  if (folder.empty() || name.Length() == 0) return false;
  const std::string utf8 = MacRomanToUTF8(name.ConstTextPtr(), std::size_t(name.Length()));
  // A name that climbs out of the interface folder is no picture of ours.
  if (utf8.find('/') != std::string::npos) return false;
  std::string path = folder + "/" + utf8;
  SInt32 pixelScale = 1;
  std::error_code error;
  if (sWindowScale == 2 && std::filesystem::is_regular_file(folder + "/" + TwiceName(utf8), error)) {
    path = folder + "/" + TwiceName(utf8);
    pixelScale = 2;
  }
  if (Adopt(path, pixelScale)) return true;
  lookupmisses::Note(lookupmisses::Kind::kPicture, "'" + utf8 + "' of the interface folder (missing or unreadable)");
  return false;
}

// Notes no failure itself; the caller reports it. If an @2x twin exists it is the one used, and
// when it cannot be read the load fails without trying the plain file.
bool TUITexture::LoadFile(const std::string& path, bool twin) {
  UnLoad();
  std::error_code error;
  if (path.empty()) return false;
  const std::size_t slash = path.rfind('/');
  fName = LStr255(path.substr(slash == std::string::npos ? 0 : slash + 1).c_str());
  if (twin && sWindowScale == 2 && std::filesystem::is_regular_file(TwiceName(path), error))
    return Adopt(TwiceName(path), 2);
  return Adopt(path, 1);
}

bool TUITexture::LoadPixels(const UInt8* rgba, std::size_t bytes, SInt32 width, SInt32 height, const LStr255& name) {
  UnLoad();
  fName = name;
  if (rgba == nullptr || width <= 0 || height <= 0) return false;
  // Worked out in 64 bits, where the product of two positive 32-bit sizes and 4 still fits. A 100
  // by 50 picture needs 20000 bytes; a shorter buffer is refused, and extra bytes are ignored.
  const UInt64 needed = UInt64(width) * UInt64(height) * 4u;
  if (needed > std::numeric_limits<UInt32>::max() || bytes < needed) return false;
  auto texture = std::make_unique<TUIPixelTexture>();
  texture->fMemoryPixels.resize(std::size_t(needed));
  UInt8* to = texture->fMemoryPixels.data();
  for (std::size_t i = 0; i < std::size_t(needed); i += 4) {
    // Red and blue change places, from the caller's R, G, B, A to the B, G, R, A that
    // fMemoryPixels holds.
    to[i] = rgba[i + 2];
    to[i + 1] = rgba[i + 1];
    to[i + 2] = rgba[i];
    to[i + 3] = rgba[i + 3];
  }
  texture->fMemoryWidth = width;
  texture->fMemoryHeight = height;
  texture->fWidth = width;
  texture->fHeight = height;
  texture->fTint = fHasTint ? &fTint : nullptr;
  fTexture = std::move(texture);
  fWidth = width;
  fHeight = height;
  return true;
}

// Replaces the current texture only after the new one has given a usable size, so a failure here
// leaves the object as it was.
bool TUITexture::Adopt(const std::string& path, SInt32 pixelScale) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  auto texture = std::make_unique<TUIPixelTexture>();
  LFile file(path);
  texture->SetImageFile(file);
  VPoint size;
  if (!texture->GetDimensions(size) || size.h <= 0 || size.v <= 0) return false;
  texture->fTint = fHasTint ? &fTint : nullptr;
  fTexture = std::move(texture);
  fPath = path;
  fPixelScale = pixelScale;
  // From pixels to window units: an @2x picture 64 pixels wide counts as 32, and the plain one of
  // 32 pixels also as 32.
  fWidth = size.h / pixelScale;
  fHeight = size.v / pixelScale;
  return true;
}

// Call it after loading, because each load clears the tint. A new texture is needed since the
// prepared pixels no longer hold the source colours; starting from the source lets a second colour
// replace the first.
void TUITexture::MixinThemeTextColor(const TOpenGLColour& colour, float threshold) {
  fTint = Tint{colour.red, colour.green, colour.blue, threshold};
  fHasTint = true;
  if (fTexture == nullptr) return;
  if (!fTexture->fMemoryPixels.empty()) {
    // A fresh texture of the same pixels, tinted when they are next read.
    auto texture = std::make_unique<TUIPixelTexture>();
    // Moved, not copied: the old texture gives up its pixels and is destroyed a few lines on.
    texture->fMemoryPixels = std::move(fTexture->fMemoryPixels);
    texture->fMemoryWidth = texture->fWidth = fTexture->fMemoryWidth;
    texture->fMemoryHeight = texture->fHeight = fTexture->fMemoryHeight;
    texture->fTint = &fTint;
    fTexture = std::move(texture);
    return;
  }
  if (fPath.empty()) return;
  // A fresh texture of the same file: read again at the next drawing, and tinted then.
  Adopt(fPath, fPixelScale);
}

// Works in place on 4-byte pixels, with the channel offsets given by the caller. Results are cut
// down, not rounded: a red of 200 at alpha 128 becomes 100. It must run once per reading, as a
// second pass would darken translucent pixels again.
void TUITexture::PrepareUIPixels(UInt8* pixels, std::size_t count, int red, int green, int blue, int alpha,
                                 const Tint* tint) {
  for (std::size_t i = 0; i < count; ++i) {
    UInt8* p = pixels + i * 4;
    const double a = p[alpha] / 255.0;
    p[red] = UInt8(p[red] * a);
    p[green] = UInt8(p[green] * a);
    p[blue] = UInt8(p[blue] * a);
    if (tint == nullptr) continue;
    // Brightness is taken after premultiplying, so faint pixels escape the tint: white at alpha 51
    // has a mean of 0.2, below a threshold of 0.4, and stays as it is.
    const double mean = (p[red] + p[green] + p[blue]) / (3.0 * 255.0);
    if (mean <= tint->threshold) continue;
    // The mean carries the shading over to the new colour: an opaque grey of 204 has a mean of
    // 0.8, and a tint red of 0.5 gives 102. No channel can exceed alpha, so the pixel stays
    // validly premultiplied.
    p[red] = UInt8(mean * std::clamp(tint->red, 0.0f, 1.0f) * 255.0);
    p[green] = UInt8(mean * std::clamp(tint->green, 0.0f, 1.0f) * 255.0);
    p[blue] = UInt8(mean * std::clamp(tint->blue, 0.0f, 1.0f) * 255.0);
  }
}

// Clears the tint along with the picture but keeps fName. The zero size makes drawing do nothing.
void TUITexture::UnLoad() {
  fTexture.reset();
  fPath.clear();
  fHasTint = false;
  fWidth = fHeight = 0;
  fPixelScale = 1;
}

void TUITexture::Draw(const FRect& rect, double opacity) const {
  DrawScaled(rect, FRect(0.0f, 0.0f, float(fHeight), float(fWidth)), opacity);
}

// Draws nothing without a picture or a drawer, or when the destination is empty or reversed.
void TUITexture::DrawScaled(const FRect& destination, const FRect& source, double opacity) const {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (fTexture == nullptr || drawer == nullptr || fWidth <= 0 || fHeight <= 0) return;
  if (destination.right <= destination.left || destination.bottom <= destination.top) return;
  const GLuint name = fTexture->GetTextureID();  // uploads on first use
  if (name == 0) return;
  drawer->StateSet(TOpenGLDrawer::kTransparent);
  TOpenGLDrawer::StateSetTexturingOn(name, 0);
  // Premultiplied pixels: the opacity scales colour and alpha alike.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const float o = float(std::clamp(opacity, 0.0, 1.0));
  TOpenGLColour colour(o, o, o, o);
  colour.glRGBForeColor();
  // Texture coordinates 0..1 over the whole picture, whatever size it was uploaded at.
  const float s0 = source.left / float(fWidth), s1 = source.right / float(fWidth);
  // The source is in window units, like fHeight: for an @2x picture 64 pixels high fHeight is 32,
  // so a source from 8 to 24 gives 0.25 to 0.75.
  const float t0 = source.top / float(fHeight), t1 = source.bottom / float(fHeight);
  glBegin(GL_QUADS);
  glTexCoord2f(s0, t0);
  glVertex2f(destination.left, destination.top);
  glTexCoord2f(s0, t1);
  glVertex2f(destination.left, destination.bottom);
  glTexCoord2f(s1, t1);
  glVertex2f(destination.right, destination.bottom);
  glTexCoord2f(s1, t0);
  glVertex2f(destination.right, destination.top);
  glEnd();
  // Back to blending by source alpha, so that what is drawn next is not treated as premultiplied.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  TOpenGLDrawer::StateSetTexturingOff();
}
