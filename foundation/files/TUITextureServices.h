#pragma once
// What the files need of the rendering subsystem's interface textures: a file's icon as a
// texture, and an image file put on the clipboard through a texture. The rendering code
// installs its own object; until then there are no icons and no image goes to the clipboard.

class LFile;
class TUITexture;

class TUITextureServices {
 public:
  virtual ~TUITextureServices();

  // The installed services, or a stand-in that can do neither.
  static TUITextureServices& Get();
  // Installs (and takes ownership of) the services; null goes back to the stand-in.
  static void Set(TUITextureServices* services);

  // A new texture of the system's icon for the file (the caller owns it), or null.
  virtual TUITexture* CreateFileIcon(LFile& file);
  // Loads the image file as a texture and puts the image on the clipboard; false when
  // the file cannot be loaded or the clipboard refuses it.
  virtual bool PutImageFileOnClipboard(LFile& file);
};
