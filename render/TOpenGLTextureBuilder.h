#pragma once
// TOpenGLTextureBuilder: class-level operations that turn pixel maps into OpenGL
// textures: a texture side for an image side, off-screen worlds whose pixel memory OpenGL
// reads directly, an alpha channel derived from the colours, photographic negatives, and
// texture objects made or refilled with or without mipmaps, with the video memory they
// take.
//
// Main thread only; the texture calls need a current context.

#include <cstddef>

#include "platform/MacTypes.h"

struct OpaqueGrafPtr;
struct PixMap;

// Describes one texture upload.
struct TOpenGLTextureLoadInfo {
  bool mipmaps = false;     // build mipmaps (in)
  bool compress = false;    // compressed internal format when available (in)
  UInt32 wrap = 0x812F;     // wrap mode for s and t (in); GL_CLAMP_TO_EDGE
  UInt32 pixelType = 0;     // type of the source pixels (in)
  UInt32 pixelFormat = 0;   // format of the source pixels (in)
  SInt32 bytes = 0;         // video memory the texture takes (out)
  UInt32 textureName = 0;   // GL texture name; 0 makes a new one (in and out)
  float height = 0.0f;      // texture height in pixels (out)
  float width = 0.0f;       // texture width in pixels (out)
  bool rectangle = false;   // rectangle texture target (in)
};

class TOpenGLTextureBuilder {
 public:
  // How a texture side is chosen for an image side.
  enum ImageScaling : SInt32 {
    kImageSizeUnscaled = 1,
    kImageSizeNearestPowerOf2 = 2,
    kImageSizePowerOf2Down = 3,
    kImageSizePowerOf2Up = 4,
    kImageSize32 = 5,
    kImageSize64 = 6,
    kImageSize128 = 7,
    kImageSize256 = 8,
    kImageSize512 = 9,
    kImageSize1024 = 10,
  };

  // Largest side, in pixels, of images turned into textures; set by every drawer set-up
  // from the video and physical memory (256 to 2048).
  static UInt32 sMaxTextureSize;

  // The texture side for an image side under a scaling, at most limit for the power-of-two
  // scalings (a tie of the nearest power goes to the smaller); 0 for an unknown scaling.
  static unsigned long GetTextureDimFromImageDim(unsigned long side, ImageScaling scaling, unsigned long limit);

  // Makes a 32-bit off-screen world of width x height whose pixels OpenGL reads directly:
  // with powerOf2, sides of powers of two whose area stays near 2 x sMaxTextureSize^2 at the
  // image's proportions; with border, one more pixel all round (the interior keeps 0..width and
  // 0..height). Its pixel block is separate: release the world with DeleteOpenGLGWorld.
  // False, with world null, for a zero side or when memory runs out.
  static bool BuildOpenGLCompatibleGWorld(unsigned long width, unsigned long height, OpaqueGrafPtr*& world,
                                          unsigned char powerOf2, unsigned char border);
  // Disposes of a world made by BuildOpenGLCompatibleGWorld and frees its pixels; clears
  // the pointer. Nothing happens for no world.
  static void DeleteOpenGLGWorld(OpaqueGrafPtr*& world);
  // Fills the alpha of a 32- or 16-bit pixel map without row padding: opaque wherever the
  // colour is not black, or (luminance) from the mean of the colour components.
  static bool SetupAlphaChannel(PixMap** pixMap, unsigned char luminance);
  // Inverts every bit of every row of a 32- or 16-bit pixel map (alpha and padding too).
  static bool PhotoNegativePixMap(PixMap** pixMap);
  // Uploads a 32- or 16-bit pixel map through BuildOpenGLTextureObject.
  static bool BuildOpenGLTextureObjectFromQuickDrawPixMap(PixMap** pixMap, TOpenGLTextureLoadInfo& info,
                                                          unsigned char unused);

  // Makes or refills a texture from width x height pixels of rows of rowBytes bytes in the
  // info's pixel format and type; records the size and the video memory taken. True.
  static bool BuildOpenGLTextureObject(TOpenGLTextureLoadInfo& info, int width, int height, int rowBytes,
                                       void const* pixels);

  // Gives the texture (bound to target in the current context) its level 0 from pixels, in
  // the current unpack state, and its smaller levels as the renderer's GL_GENERATE_MIPMAP_SGIS
  // makes them; generation stays on for later updates. The texture is bound in the current
  // context on return.
  //
  // A texture of powers of two in 8-bit RGBA whose pixels are bytes (one a component) has its
  // levels made here, by HalveImage, and uploaded level by level: the renderer's generation
  // filters each level from the one above it at half size, the same bytes, but the software
  // renderer compiles the drawing code of that generation (and its vertex and set-up code is
  // not kept in its disk cache, so every start pays for it). Other textures have the renderer
  // generate them; where the current context has a native context of its own, in the share
  // group's root context, so that the code is compiled once, not once a pane.
  static void UploadWithGeneratedMipmaps(unsigned int target, unsigned int texture, int internalFormat, int width,
                                         int height, unsigned int pixelFormat, unsigned int pixelType,
                                         void const* pixels);

  // The next mipmap level of a width x height image of pixelBytes bytes a pixel, each byte a
  // component, rows sourceRowBytes apart: max(width / 2, 1) x max(height / 2, 1) pixels,
  // packed, into out. Each byte is the 2 x 2 (or 2 x 1) block above it filtered as the
  // renderer's linear filter does at half size: the two pairs of a row averaged, then the two
  // averages, each rounding a half up. Sides must be powers of two.
  static void HalveImage(const UInt8* source, int width, int height, std::size_t sourceRowBytes, int pixelBytes,
                         UInt8* out);

  // The internal format of an upload: compressed RGBA when asked for and available,
  // else 8-bit RGBA on a screen deeper than 30 bits, else plain RGBA.
  static UInt32 ChooseInternalFormat(bool compress);

  // Video memory of an uncompressed texture: level 0, and with mipmaps every smaller level
  // down to, but not counting, the 1 x 1 level.
  static SInt64 CountUncompressedBytes(SInt64 width, SInt64 height, SInt64 bytesPerPixel, bool mipmaps);
  // Video memory of the compressed texture bound to GL_TEXTURE_2D, as the driver reports it:
  // level 0, and with mipmaps every level the driver holds.
  static SInt64 CountCompressedBytes(bool mipmaps);
};
