#pragma once
// The files' interface textures as the desktop gives them: a file's icon from the desktop's
// icon theme (the freedesktop icon naming of its kind: folder, picture, movie, sound,
// document), and an image file put on the clipboard, as a picture for this program's own
// Paste and as a PNG file's bytes for other programs.

#include <string>

#include "foundation/files/TUITextureServices.h"

class TUITextureFileServices : public TUITextureServices {
 public:
  TUITexture* CreateFileIcon(LFile& file) override;
  bool PutImageFileOnClipboard(LFile& file) override;

  // The icon file of the theme for the file at the path (UTF-8), or "" when the desktop's
  // themes have none: the first of the icon folders ($XDG_DATA_HOME, then $XDG_DATA_DIRS,
  // then /usr/share) whose theme holds a PNG of the kind's name, smallest size first.
  static std::string FindIconFile(const std::string& path);
};
