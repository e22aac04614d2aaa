#pragma once
// STAND-IN (sliders): the least of the drawing layer's user-interface texture that the
// sliders need, until the rendering subsystem has one of its own; drop this file pair when
// it does (the buttons' share may bring it).
//
// TUITexture: an image of the program's interface folder (the data folder's "Interface"),
// named by an entry of string list 10174. Sizes are in layout units: those of the 1x image.
// When the window scale is 2 the image "<name>@2x.<ext>" is drawn in its place when it
// exists, into the same layout rectangle. A missing image draws nothing and measures 0 x 0.

#include <memory>
#include <string>

#include "foundation/strings/LString.h"

class TOpenGLTexture;
struct FRect;

class TUITexture {
 public:
  TUITexture();
  ~TUITexture();
  TUITexture(const TUITexture&) = delete;
  TUITexture& operator=(const TUITexture&) = delete;

  // Finds the image file of that name in the interface folder and reads its size; true when
  // the file exists. The pixels are read on first drawing.
  bool Load(const LStr255& name);
  // Item index of string list 10174 names the image.
  bool LoadByIndex(SInt16 index);
  bool IsLoaded() const { return fLoaded; }
  void UnLoad();

  SInt32 GetWidth() const { return fWidth; }
  SInt32 GetHeight() const { return fHeight; }

  // Draws the image scaled into the rectangle (the focused pane's drawing coordinates) with
  // the opacity (1 opaque); nothing without a drawer or an image.
  void Draw(const FRect& rect, double opacity) const;
  // Three parts side by side in the image: the first drawn as a cap of `cap` units at the
  // start, the third as a cap at the end, the middle stretched between (horizontal only).
  void Draw3(const FRect& rect, float cap) const;

  // The string list of interface image names, and the folder the images are read from
  // (the data folder's "Interface" unless set; tests point it elsewhere).
  static constexpr SInt16 kImageNames = 10174;
  static void SetFolder(const std::string& folder);
  static std::string GetFolder();
  // The window scale, 1 or 2; at 2 the @2x images are drawn.
  static void SetWindowScale(int scale);
  static int GetWindowScale();

 private:
  TOpenGLTexture* Current() const;

  std::unique_ptr<TOpenGLTexture> fTexture;    // the 1x image
  std::unique_ptr<TOpenGLTexture> fTexture2x;  // the 2x image, when there is one
  bool fLoaded = false;
  SInt32 fWidth = 0;
  SInt32 fHeight = 0;
};
