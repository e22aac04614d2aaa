#pragma once
// TTexture: an image file bound to an in-memory image buffer. It knows which file it shows
// and in which format, reads the file's header or its pixels on request, post-processes
// the pixels (rescaling, alpha from black), cuts square tiles out of strips, samples
// single pixels and writes the image back as PNG or RAW.
//
// The buffer always holds 4 bytes a pixel, fHeight rows of fWidth pixels with no padding,
// the top row first. Images read through the platform's graphics importers
// (kTextureFileQuickTime) hold A, R, G, B bytes (big-endian ARGB words); every other
// reader writes B, G, R, A.
//
// Reading never throws: readers answer a status (0 success, -43 the file cannot be opened,
// -41 out of memory, -1 or a format code otherwise) and write one line to "OpenGLInit.log"
// of the form "<class>::<operation>(): <message>". Sizes taken from a file are computed in
// 64 bits and checked against the bytes the file really holds before anything is
// allocated or copied.
//
// Main thread only.

#include <cstdio>
#include <memory>

#include "foundation/files/LFile.h"
#include "platform/MacTypes.h"

struct FPoint;
struct FRect;
struct QDRect;
struct VPoint;
struct VRect;
class TOpenGLColour;
struct GraphicsImporterRecord;

class TTexture {
 public:
  // fFileType: the file's format.
  enum : UInt8 {
    kTextureFileNone = 0,
    kTextureFileDDS = 1,  // read only by TOpenGLTexture
    kTextureFilePNG = 2,
    kTextureFileRAW = 3,  // headerless B, G, R, A pixels; dimensions set beforehand
    kTextureFileJPEG = 4,
    kTextureFileQuickTime = 11,  // read through a graphics importer
  };

  // fFlags.
  enum : UInt32 {
    kTextureLoadMipmaps = 0x1,
    kTextureHasMipmaps = 0x2,
    kTextureCompressed = 0x4,
    kTextureAverageColour = 0x8,
    kTextureAlphaFromBlack = 0x10,
    kTextureRectangle = 0x20,
    kTextureCollectable = 0x40,
    kTextureImageRead = 0x80,  // a full read was made (or tried); blocks reads until UnLoad
    kTextureHeaderOnly = 0x100,
    kTextureFlipRows = 0x200,
    kTexturePremultiply = 0x400,
    kTextureSwapRedBlue = 0x800,
    kTextureAsync = 0x1000,
    kTextureAsyncPending = 0x2000,
  };

  // String list of the file extensions: 1 DDS, 2 PNG, 3 RAW, 4 JPEG, 5 to 11 read through
  // the graphics importers.
  static constexpr SInt16 kExtensionListID = 14000;
  static constexpr SInt16 kImporterExtensionFirst = 5;
  static constexpr SInt16 kImporterExtensionLast = 11;

  static constexpr SInt32 sBytesPerPixel = 4;

  // Reader and writer statuses besides 0, -43, -41 and -1.
  static constexpr SInt32 kErrNotDDS = 24325;
  static constexpr SInt32 kErrDDSNotDXT = 24326;
  static constexpr SInt32 kErrJPEGNotPowerOf2 = 24327;
  static constexpr SInt32 kErrNotPNG = 24328;
  static constexpr SInt32 kErrNotJPEG = 24329;

  TTexture();
  TTexture(const TTexture&) = delete;
  TTexture& operator=(const TTexture&) = delete;

  // ---- Virtual operations
  // The class name that begins every log line.
  virtual const char* ClassName() const;
  virtual ~TTexture();
  // An image buffer and both sides at least 1.
  virtual bool IsLoaded();
  // Frees the buffer and the importer, clears kTextureImageRead; file and size stay.
  virtual void UnLoad();
  // The empty state; frees nothing of a subclass (the constructors call it).
  virtual void Init();
  // Reads the file by its type; the reader's status (-1 for a type without reader).
  virtual SInt32 LoadInternal(bool async);
  // Whether the image read must be resampled, and to which size (height, width).
  virtual bool ImageNeedsScaling(VPoint& size);
  // After a PNG or importer read: rescaling, then alpha from black.
  virtual void PostprocessImageBuffer();

  // ---- Files and loading
  // Detects the file's format (a name without extension may be completed) and keeps the
  // file when it is supported; logs the file otherwise.
  void SetImageFile(LFile& file);
  // Loads the pixels unless the ones loaded match the requested detail and dimming.
  bool Load(bool async);
  bool Load(LFile& file, bool async);
  // (height, width): from the image when loaded, else from the file's header.
  bool GetDimensions(VPoint& size);
  void GetRect(VRect& rect) const;
  void GetRect(FRect& rect) const;
  void GetRect(QDRect& rect) const;
  // Releases the buffer and sets the size a RAW read expects.
  void SetDimensions(VPoint const& size);
  bool IsScalable() const { return fFileType != kTextureFileDDS; }
  // Resamples the buffer to (height, width): bilinear, or nearest for the small rendition.
  void ScaleDown(VPoint& size);
  // Copies square tile index (from 1) of a horizontal or vertical strip into tile.
  bool CreateTile(long index, TTexture* tile);
  // The colour at normalised coordinates (h across, v down, folded into 0..1).
  void Sample(FPoint& point, TOpenGLColour& colour);
  void GetColumnRowFromNormalizedTextureCoords(FPoint const& point, unsigned long& column, unsigned long& row) const;

  // Writes the buffer as PNG or RAW, chosen by the file's name.
  bool Save(LFile& file);
  // The format of a file by its name (or, without extension, by the files that exist
  // with one of the extensions); resolved receives the file found, importer an open
  // importer for kTextureFileQuickTime (the caller closes it).
  static UInt8 DetectFileType(LFile& file, LFile* resolved, GraphicsImporterRecord** importer);

  // ---- Readers and writers of fFile; statuses as above.
  SInt32 LoadPNG();
  SInt32 LoadJPG();
  SInt32 LoadRAW();
  SInt32 LoadQT();
  SInt32 SavePNG();
  SInt32 SaveRAW();

  // Whether the next read makes the small rendition (requested detail 0, loaded not 0).
  bool SmallRenditionRequested() const { return fRequestedDetail == 0 && fLoadedDetail != 0; }
  // The small rendition's scale factor for an image of these sides: 125 / (w + h) in 0.2..1.
  static double SmallRenditionFactor(SInt32 width, SInt32 height);

  // ---- Fields
  UInt32 fFlags = 0;
  UInt8 fFileType = kTextureFileNone;
  LFile fFile;
  SInt32 fHeight = 0;
  SInt32 fWidth = 0;
  UInt8 fChannels = 0;  // of the source image, as its reader reports it
  std::unique_ptr<UInt8[]> fImageBuffer;
  UInt32 fImageBufferSize = 0;
  float fScaleDivisor = 1.0f;  // JPEG images decode at 1 / trunc(fScaleDivisor)
  UInt8 fLoadedDetail = 2;
  UInt8 fRequestedDetail = 2;
  UInt8 fLoadedDimming = 0;
  UInt8 fRequestedDimming = 0;
  GraphicsImporterRecord* fImporter = nullptr;  // owned; closed when the texture unloads

 protected:
  // The size of an open file in bytes (64 bits), the file left at its start; -1 when it
  // cannot be told.
  static SInt64 FileLength(std::FILE* file);
  // Byte offsets of the channels within a pixel of this texture's layout.
  struct ChannelOffsets {
    int red, green, blue, alpha;
  };
  ChannelOffsets GetChannelOffsets() const;
  // Writes "<ClassName>::<method>(): " and the formatted message to the set-up log.
  void LogLine(const char* method, const char* format, ...) const __attribute__((format(printf, 3, 4)));
  // fFile's path for log lines; the fallback when it has none.
  std::string FilePathForLog(const char* fallback = "empty file path") const;
  // Frees the buffer and sets its size to 0.
  void FreeImageBuffer();
  // A buffer of exactly bytes: the present one when it has that size, else a new one
  // (nothing when bytes exceed 32 bits or memory runs out). Answers the buffer or null.
  UInt8* EnsureImageBuffer(UInt64 bytes);
  void CloseImporter();
  // The bytes of width x height pixels, or 0 when either side is below 1.
  static UInt64 PixelBytes(SInt64 width, SInt64 height);
};
