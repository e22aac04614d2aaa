#pragma once
// TOpenGLTexture: the texture the sky and the three-dimensional views draw with: a TTexture
// whose image buffer, once read, is uploaded into an OpenGL texture object and then freed.
// It chooses the texture's size (powers of two, the hardware's largest side, the small
// rendition), its internal format (compressed or not), its mipmaps (by the hardware or by
// GLU), rectangle textures, the upload of DXT-compressed DDS files, loading on demand when
// its name is first asked for, and what the garbage collector needs: the last time of use
// and the bytes it takes on the GPU. It draws itself as a quad and as a keystoned grid on
// the sky.
//
// Main thread only: every GL call needs the current context.

#include <memory>

#include "foundation/geometry/TCartesian.h"
#include "render/TOpenGLDrawer.h"
#include "render/TTexture.h"
#include "render/TTextureGarbageCollector.h"

class TSphereWindowMapper;
class TViewScene;

// A DDS file's compressed levels between its read and its upload.
struct DDS_IMAGE_DATA {
  UInt32 width = 0;
  UInt32 height = 0;
  UInt32 blockBytes = 0;  // 8 for DXT1, 16 for DXT3 and DXT5
  UInt32 glFormat = 0;    // GL_COMPRESSED_RGBA_S3TC_DXT1/3/5_EXT
  SInt32 mipmapCount = 0;
  std::unique_ptr<UInt8[]> pixels;  // every level, largest first
  UInt64 pixelBytes = 0;            // bytes in pixels

  // Bytes of level `level` (0 the largest): 4 x 4 blocks, a side of 0 counting as one block.
  UInt64 LevelBytes(SInt32 level) const;
};

// What the keystoned outline needs of the background layer: the 16-bit colour that the
// background layer of a scene's situation last drew the sky with. The background layer
// installs its own; until then the outline is black.
class TBackgroundColourSource {
 public:
  virtual ~TBackgroundColourSource();
  virtual RGBColor GetLastDrawnColour(TViewScene* scene);
  static TBackgroundColourSource& Get();
  static void Set(TBackgroundColourSource* source);  // not owned; null restores the default
};

class TOpenGLTexture : public TTexture {
 public:
  // GL_MAX_TEXTURE_SIZE of the implementation, in pixels; read by the drawer set-up.
  static SInt32 sMaxOpenGLTextureDimension;
  static TTextureGarbageCollector sGarbageCollector;
  // The application's compressed-textures preference (factory default off): new textures
  // are then compressed instead of mipmapped. The application shell keeps it in step.
  static bool sCompressedTexturesPreference;

  TOpenGLTexture();
  ~TOpenGLTexture() override;

  const char* ClassName() const override;
  // Uploaded: a texture name.
  bool IsLoaded() override;
  // Deletes the GL texture, leaves the collector's list and total, clears
  // kTextureCollectable and kTextureImageRead and frees the image buffer; a DDS record is
  // kept.
  void UnLoad() override;
  void Init() override;
  // Reads (DDS by its own reader) and uploads; the reader's status, -1 for a failed upload.
  SInt32 LoadInternal(bool async) override;
  // The small rendition, powers of two (unless rectangle) and the hardware's largest side.
  bool ImageNeedsScaling(VPoint& size) override;
  // Rescaling and alpha from black, then the average colour and the dimming.
  void PostprocessImageBuffer() override;

  // Mipmaps when on and the texture is neither rectangle nor compressed; answers whether
  // they are now asked for.
  bool SetLoadMipmaps(bool on);
  // A rectangle texture (any size, no mipmaps) when on and the bound drawer offers them.
  bool SetRectangleTexture(bool on);
  // The name to bind, reading and uploading on demand; 0 when there is none.
  UInt32 GetTextureID();
  // Hands the GL texture to the caller: the name is returned and forgotten here.
  UInt32 Detach();
  // Opaque white, or the average of the counted (not black) pixels, when the average was
  // asked for and the texture is uploaded; otherwise the colour is left alone.
  void GetAverageColor(TOpenGLColour& colour) const;
  // Draws the texture into rect (window pixels), loading it first if needed.
  void Draw(TOpenGLDrawer* drawer, FRect const& rect, TOpenGLDrawer::OpenGLState state, double opacity,
            double brightness, TOpenGLColour* tint);
  // Draws the bound texture over a rectangle of the sky: centre a unit vector of the local
  // horizon frame, width and height in radians, positionAngle in radians; a grid of
  // about 13 pixels a cell through the scene's projector, with an outline when asked.
  void Keystone(TViewScene* scene, TCartesian centre, double width, double height, double positionAngle,
                FRect& texRect, bool useTexRect, bool outline);
  // The same through any mapping of local-horizon directions to window points, at
  // pixelsPerRadian, with the outline in outlineColour.
  static void KeystoneThrough(TSphereWindowMapper& mapper, double pixelsPerRadian, RGBColor const& outlineColour,
                              TCartesian const& centre, double width, double height, double positionAngle,
                              FRect const& texRect, bool useTexRect, bool outline);

  bool SendImageBufferToGPU();
  bool SendImageBufferToGPU_DDS();
  // Reads fFile as a DDS file into fDDSImage; status as the other readers.
  SInt32 EstablishImageBuffer_DDS();

  // Sets the collector's budget from the physical memory; once, at start.
  static void SetupGarbageCollector();
  // GPU bytes of an uncompressed 4-byte texture: every level down to 1 x 1 with mipmaps.
  static double CountGPUBytes(SInt64 width, SInt64 height, bool mipmaps);

  // ---- Fields
  std::unique_ptr<DDS_IMAGE_DATA> fDDSImage;
  UInt32 fTextureID = 0;
  SInt32 fWrapMode = 0;
  UInt32 fPixelType = 0;
  UInt32 fPixelFormat = 0;
  UInt32 fAverageCount = 0;
  double fAverageRed = 0.0;  // sums of the counted pixels' channels, each 0..1
  double fAverageGreen = 0.0;
  double fAverageBlue = 0.0;
  double fLastUsed = 0.0;  // TTimer::Seconds when the name was last handed out
  double fGPUBytes = 0.0;

 private:
  void InitOpenGLDefaults();
  // Leaves the collector's list, the totals unchanged; used by Detach.
  void LeaveGarbageCollector();
};
