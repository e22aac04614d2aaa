/*
 * Loads six cube-face images into textures and hands out their ids for drawing. Initialize joins
 * the data folder path to the image root, and InitializeFromFolder then puts a texture object in
 * each slot, whether or not its file could be used. A face that is missing or refused reports id
 * 0, so callers need no separate error path. The root and the extension have to be set before
 * loading, because the paths are built from them at that moment.
 */
#include "layers/guides/TContinentOutlinesDI.h"

#include <filesystem>

#include "foundation/files/LFile.h"
#include "foundation/geometry/VRect.h"
#include "foundation/system/TTimer.h"
#include "layers/guides/ContinentOutlineFaces.h"
#include "layers/guides/TContinentOutlinesLH.h"
#include "platform/Folders.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"

namespace {

// Faces are outside input: one is read only when its header names a square image no larger
// than this (the builder writes 1024 x 1024) and than the GL implementation takes.
constexpr SInt32 kMaxFaceSize = 4096;

void LogRefusal(int face, const std::string& path, const char* reason) {
  TOpenGLDrawer::WriteToOpenGLInitLog("TContinentOutlinesDI::Initialize(): face %d refused: %s: %s", face, reason,
                                      path.c_str());
}

}  // namespace

TContinentOutlinesDI::TContinentOutlinesDI() = default;
TContinentOutlinesDI::~TContinentOutlinesDI() = default;

// Adds a slash only on a side that lacks one: "Maps" and "/Maps/" both become "/Maps/C01".
void TContinentOutlinesDI::SetImageRootDirectory(const std::string& directory) {
  fImageRootDirectory.clear();
  if (directory.empty() || directory.front() != '/') fImageRootDirectory += '/';
  fImageRootDirectory += directory;
  if (directory.empty() || directory.back() != '/') fImageRootDirectory += '/';
  fImageRootDirectory += "C01";
}

UInt32 TContinentOutlinesDI::GetFaceTextureID(int face) const {
  TOpenGLTexture* texture = GetFace(face);
  return texture != nullptr && texture->IsLoaded() ? texture->GetTextureID() : 0;
}

void TContinentOutlinesDI::Initialize() {
  // Returning here leaves fInitialized false, so a later call can still load the faces once a
  // drawer exists.
  if (gGDI.GetOpenGLDrawer() == nullptr) return;
  if (TContinentOutlinesLH::sSingleInstance != nullptr) TContinentOutlinesLH::sSingleInstance->InitShaders();
  InitializeFromFolder(GetDataFolderPath() + fImageRootDirectory);
}

void TContinentOutlinesDI::InitializeFromFolder(const std::string& folder) {
  // Set before any file is tried, so a folder with bad or missing faces still counts as read and
  // the layer does not try again on each frame.
  fInitialized = true;
  for (int f = 0; f < 6; ++f) {
    auto texture = std::make_unique<TOpenGLTexture>();
    std::string path = folder + "/" + continent_outlines::FaceTileName(f);
    if (!fImageExtension.empty()) path += "." + fImageExtension;
    std::error_code error;
    // The error_code form returns false on a failed lookup instead of throwing. A missing file is
    // skipped without a log entry.
    if (std::filesystem::is_regular_file(path, error)) {
      texture->SetLoadMipmaps(false);
      LFile file(path);
      texture->SetImageFile(file);
      VPoint size(0, 0);
      // The size is checked before Load, so an oversized or non-square image is turned away before
      // a texture is requested for it.
      if (!texture->GetDimensions(size) || size.h <= 0 || size.v <= 0) {
        LogRefusal(f, path, "not a readable image");
      } else if (size.h != size.v) {
        LogRefusal(f, path, "not square");
      } else if (size.h > kMaxFaceSize || size.h > TOpenGLTexture::sMaxOpenGLTextureDimension) {
        LogRefusal(f, path, "larger than the largest face");
      } else if (!texture->Load(false) || texture->GetTextureID() == 0) {
        LogRefusal(f, path, "its image could not be read");
      } else {
        // Kept for the run: the texture collector must not take the faces back.
        TOpenGLTexture::sGarbageCollector.StopGarbageCollecting(texture.get());
      }
    }
    fFaces[std::size_t(f)] = std::move(texture);
  }
}
