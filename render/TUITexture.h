#pragma once
// TUITexture: a picture of the user interface (button faces, texture strips, icons), found by
// name in the interface folder of the data folder (string list 10174, item 1) and drawn
// through the OpenGL drawer of the focused view. When the window scale is 2 the picture of
// the same name with "@2x" before its extension is taken where there is one; sizes are
// always told in layout pixels, so a 2x picture draws at the size of its 1x twin.
//
// Least form of the interface textures of the rendering subsystem: loading by name, the size,
// drawing whole, scaled or one cell of a strip.

#include <memory>
#include <string>

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

struct FRect;
class TOpenGLTexture;

class TUITexture {
 public:
  static constexpr SInt16 kInterfaceStrings = 10174;
  static constexpr SInt16 kInterfaceFolderItem = 1;

  TUITexture();
  ~TUITexture();
  TUITexture(const TUITexture&) = delete;
  TUITexture& operator=(const TUITexture&) = delete;

  // Finds the picture by name (Mac Roman) and reads its size; the pixels go to OpenGL at the
  // first drawing. False (and size zero) when there is no such picture.
  bool Load(const LStr255& name);
  // The picture of a file anywhere (a panorama's thumbnail, for one), taken as a 1x picture.
  bool LoadFile(const std::string& path);
  bool IsLoaded() const { return fTexture != nullptr; }
  void UnLoad();
  const LStr255& GetName() const { return fName; }

  // Layout pixels.
  SInt32 GetWidth() const { return fWidth; }
  SInt32 GetHeight() const { return fHeight; }

  // The whole picture scaled into rect (port pixels); opacity 1 is opaque.
  void Draw(const FRect& rect, double opacity) const;
  // The part source (layout pixels of the picture) into destination.
  void DrawScaled(const FRect& destination, const FRect& source, double opacity) const;

  // 1 or 2: which picture set Load takes. The window code sets it.
  static void SetWindowScale(SInt32 scale);
  static SInt32 GetWindowScale();
  // The interface folder (UTF-8 path); empty when the data folder is missing.
  static std::string GetInterfaceFolderPath();

 private:
  std::unique_ptr<TOpenGLTexture> fTexture;
  LStr255 fName;
  SInt32 fWidth = 0;
  SInt32 fHeight = 0;
  SInt32 fPixelScale = 1;  // picture pixels per layout pixel
};
