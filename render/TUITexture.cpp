#include "render/TUITexture.h"

#include <epoxy/gl.h>

#include <filesystem>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "platform/TextUtils.h"
#include "platform/Folders.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"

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

void TUITexture::SetWindowScale(SInt32 scale) { sWindowScale = scale >= 2 ? 2 : 1; }
SInt32 TUITexture::GetWindowScale() { return sWindowScale; }

std::string TUITexture::GetInterfaceFolderPath() {
  const std::string data = GetDataFolderPath();
  if (data.empty()) return {};
  const LStr255 folder(kInterfaceStrings, kInterfaceFolderItem);
  return data + "/" + MacRomanToUTF8(folder.ConstTextPtr(), std::size_t(folder.Length()));
}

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
  if (!std::filesystem::is_regular_file(path, error)) return false;
  auto texture = std::make_unique<TOpenGLTexture>();
  LFile file(path);
  texture->SetImageFile(file);
  VPoint size;
  if (!texture->GetDimensions(size) || size.h <= 0 || size.v <= 0) return false;
  fTexture = std::move(texture);
  fPixelScale = pixelScale;
  fWidth = size.h / pixelScale;
  fHeight = size.v / pixelScale;
  return true;
}

bool TUITexture::LoadFile(const std::string& path) {
  UnLoad();
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
  const std::size_t slash = path.rfind('/');
  fName = LStr255(path.substr(slash == std::string::npos ? 0 : slash + 1).c_str());
  auto texture = std::make_unique<TOpenGLTexture>();
  LFile file(path);
  texture->SetImageFile(file);
  VPoint size;
  if (!texture->GetDimensions(size) || size.h <= 0 || size.v <= 0) return false;
  fTexture = std::move(texture);
  fWidth = size.h;
  fHeight = size.v;
  return true;
}

void TUITexture::UnLoad() {
  fTexture.reset();
  fWidth = fHeight = 0;
  fPixelScale = 1;
}

void TUITexture::Draw(const FRect& rect, double opacity) const {
  DrawScaled(rect, FRect(0.0f, 0.0f, float(fHeight), float(fWidth)), opacity);
}

void TUITexture::DrawScaled(const FRect& destination, const FRect& source, double opacity) const {
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (fTexture == nullptr || drawer == nullptr || fWidth <= 0 || fHeight <= 0) return;
  if (destination.right <= destination.left || destination.bottom <= destination.top) return;
  const GLuint name = fTexture->GetTextureID();  // uploads on first use
  if (name == 0) return;
  drawer->StateSet(TOpenGLDrawer::kTransparent);
  TOpenGLDrawer::StateSetTexturingOn(name, 0);
  TOpenGLColour colour = kColourOpenGL_White;
  colour.alpha = float(opacity);
  colour.glRGBForeColor();
  // Texture coordinates 0..1 over the whole picture, whatever size it was uploaded at.
  const float s0 = source.left / float(fWidth), s1 = source.right / float(fWidth);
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
  TOpenGLDrawer::StateSetTexturingOff();
}
