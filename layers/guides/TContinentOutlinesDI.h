#pragma once
// The six cube-face textures of the continent outlines, fixed to the planet the observer
// stands on (face layout: layers/guides/ContinentOutlineFaces.h). Loaded once, at start-up.

#include <array>
#include <memory>
#include <string>

#include "platform/MacTypes.h"

class TOpenGLTexture;

class TContinentOutlinesDI {
 public:
  TContinentOutlinesDI();
  ~TContinentOutlinesDI();

  // The folder of the faces under the data folder: "/<directory>/C01", with exactly one slash
  // on each side of the directory however it was given.
  void SetImageRootDirectory(const std::string& directory);
  const std::string& GetImageRootDirectory() const { return fImageRootDirectory; }
  void SetImageExtension(const std::string& extension) { fImageExtension = extension; }

  // Loads the six faces from the data folder (nothing without an OpenGL drawer). A missing
  // face file leaves that face created but unloaded; a damaged or oversized image is refused,
  // the reason written to the OpenGL log, and that face stays empty.
  void Initialize();
  // Whether the faces were read, by Initialize or InitializeFromFolder. A start-up without a
  // drawer to load through leaves them unread; the layer then reads them on its first frame.
  bool IsInitialized() const { return fInitialized; }
  // The same from a folder given in full (tests and tools).
  void InitializeFromFolder(const std::string& folder);

  // The texture of face 0..5 (never null after Initialize); 0 as texture id when unloaded.
  TOpenGLTexture* GetFace(int face) const { return fFaces[std::size_t(face)].get(); }
  UInt32 GetFaceTextureID(int face) const;
  bool IsFaceLoaded(int face) const { return GetFaceTextureID(face) != 0; }

 private:
  std::array<std::unique_ptr<TOpenGLTexture>, 6> fFaces;
  std::string fImageRootDirectory;
  std::string fImageExtension;
  bool fInitialized = false;
};
