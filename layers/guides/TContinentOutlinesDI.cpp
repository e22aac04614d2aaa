#include "layers/guides/TContinentOutlinesDI.h"

#include <filesystem>

#include "foundation/files/LFile.h"
#include "foundation/system/TTimer.h"
#include "layers/guides/ContinentOutlineFaces.h"
#include "layers/guides/TContinentOutlinesLH.h"
#include "platform/Folders.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"

TContinentOutlinesDI::TContinentOutlinesDI() = default;
TContinentOutlinesDI::~TContinentOutlinesDI() = default;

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
  if (gGDI.GetOpenGLDrawer() == nullptr) return;
  if (TContinentOutlinesLH::sSingleInstance != nullptr) TContinentOutlinesLH::sSingleInstance->InitShaders();
  InitializeFromFolder(GetDataFolderPath() + fImageRootDirectory);
}

void TContinentOutlinesDI::InitializeFromFolder(const std::string& folder) {
  for (int f = 0; f < 6; ++f) {
    auto texture = std::make_unique<TOpenGLTexture>();
    std::string path = folder + "/" + continent_outlines::FaceTileName(f);
    if (!fImageExtension.empty()) path += "." + fImageExtension;
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
      texture->SetLoadMipmaps(false);
      LFile file(path);
      if (texture->Load(file, false) && texture->GetTextureID() != 0) {
        // Kept for the run: the texture collector must not take the faces back.
        TOpenGLTexture::sGarbageCollector.StopGarbageCollecting(texture.get());
      }
    }
    fFaces[std::size_t(f)] = std::move(texture);
  }
}
