/*
 * Loads interface pictures from disk and draws them through OpenGL. Load turns a name into a path,
 * takes the size from the 1x file and adds a second texture when an @2x file lies beside it. Draw
 * and Draw3 both ask Current which texture to use, so a change of window scale shows at the next
 * drawing without reloading. The folder and the scale are shared by all textures, so SetFolder
 * affects only loads that come after it.
 */
#include "ui/sliders/TUITextureStandIn.h"

#include <epoxy/gl.h>

#include <filesystem>

#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VPoint.h"
#include "platform/Folders.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"

namespace fs = std::filesystem;

namespace {

// A static inside a function is built at first use, so the folder can be set even while other
// files' globals are still being initialised.
std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

int sWindowScale = 1;

std::string ToString(const LStr255& text) {
  return std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length());
}

// "Knob.png" -> "Knob@2x.png".
std::string TwiceName(const std::string& name) {
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return name + "@2x";
  return name.substr(0, dot) + "@2x" + name.substr(dot);
}

}  // namespace

TUITexture::TUITexture() = default;
TUITexture::~TUITexture() = default;

void TUITexture::SetFolder(const std::string& folder) { FolderOverride() = folder; }

// An empty override means none is set, so SetFolder with an empty string brings back the default
// folder.
std::string TUITexture::GetFolder() {
  if (!FolderOverride().empty()) return FolderOverride();
  return (fs::path(GetDataFolderPath()) / "Interface").string();
}

// Any scale but 2 counts as 1, so 3 gives 1.
void TUITexture::SetWindowScale(int scale) { sWindowScale = scale == 2 ? 2 : 1; }
int TUITexture::GetWindowScale() { return sWindowScale; }

bool TUITexture::LoadByIndex(SInt16 index) { return Load(LStr255(kImageNames, index)); }

bool TUITexture::Load(const LStr255& name) {
  // Dropping the old image first means that a failed load leaves the texture empty, not showing
  // the previous picture.
  UnLoad();
  const std::string file = ToString(name);
  if (file.empty()) return false;
  const fs::path path = fs::path(GetFolder()) / file;
  std::error_code error;
  // With the error code passed in, a path that cannot be examined gives false instead of an
  // exception.
  if (!fs::is_regular_file(path, error)) return false;
  fTexture = std::make_unique<TOpenGLTexture>();
  LFile image(path.string());
  fTexture->SetImageFile(image);
  VPoint size;
  // An image without a usable size is let go, so that Current returns null and drawing does
  // nothing.
  if (!fTexture->GetDimensions(size) || size.h <= 0 || size.v <= 0) {
    fTexture.reset();
    return false;
  }
  fWidth = SInt32(size.h);
  fHeight = SInt32(size.v);
  const fs::path twice = fs::path(GetFolder()) / TwiceName(file);
  // The 2x file is optional, and its size is not taken: fWidth and fHeight stay in layout units.
  if (fs::is_regular_file(twice, error)) {
    fTexture2x = std::make_unique<TOpenGLTexture>();
    LFile image2x(twice.string());
    fTexture2x->SetImageFile(image2x);
  }
  fLoaded = true;
  return true;
}

void TUITexture::UnLoad() {
  fTexture.reset();
  fTexture2x.reset();
  fLoaded = false;
  fWidth = fHeight = 0;
}

TOpenGLTexture* TUITexture::Current() const {
  if (sWindowScale == 2 && fTexture2x) return fTexture2x.get();
  return fTexture.get();
}

void TUITexture::Draw(const FRect& rect, double opacity) const {
  TOpenGLTexture* texture = Current();
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (texture == nullptr || drawer == nullptr) return;
  texture->Draw(drawer, rect, TOpenGLDrawer::kTransparent, opacity, 1.0, nullptr);
  TOpenGLDrawer::StateSetTexturingOff();
}

void TUITexture::Draw3(const FRect& rect, float cap) const {
  TOpenGLTexture* texture = Current();
  TOpenGLDrawer* drawer = gGDI.GetOpenGLDrawer();
  if (texture == nullptr || drawer == nullptr || fWidth <= 0) return;
  const UInt32 name = texture->GetTextureID();
  if (name == 0) return;
  drawer->StateSet(TOpenGLDrawer::kTransparent);
  TOpenGLDrawer::StateSetTexturingOn(name, false);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  const float width = rect.right - rect.left;
  // The caps may take half the width at most. With a width of 12 and a cap of 10, c is 6, the
  // middle part has no width and the loop skips it.
  const float c = std::min(cap, width / 2.0f);
  // The three parts are thirds of the image.
  const float xs[4] = {rect.left, rect.left + c, rect.right - c, rect.right};
  // Texture coordinates are fractions of the image, so the same thirds fit the 1x and the 2x
  // texture.
  const float ss[4] = {0.0f, 1.0f / 3.0f, 2.0f / 3.0f, 1.0f};
  glBegin(GL_QUADS);
  for (int i = 0; i < 3; ++i) {
    if (xs[i + 1] <= xs[i]) continue;
    glTexCoord2f(ss[i], 0.0f);
    glVertex2f(xs[i], rect.top);
    glTexCoord2f(ss[i], 1.0f);
    glVertex2f(xs[i], rect.bottom);
    glTexCoord2f(ss[i + 1], 1.0f);
    glVertex2f(xs[i + 1], rect.bottom);
    glTexCoord2f(ss[i + 1], 0.0f);
    glVertex2f(xs[i + 1], rect.top);
  }
  glEnd();
  TOpenGLDrawer::StateSetTexturingOff();
}
