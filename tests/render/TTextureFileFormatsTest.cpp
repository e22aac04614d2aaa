// Image files read and written as textures: detection by name, the PNG, JPEG, RAW, DDS and
// graphics-importer readers, the PNG and RAW writers, and what each does with a file that
// is missing, damaged, truncated or lies about its size. Every file is written by the test.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "TextureTestFixture.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/VRect.h"
#include "platform/GraphicsImporter.h"
#include "platform/ImageJPEG.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLTexture.h"
#include "render/TTexture.h"

using namespace texturetest;

namespace {

// SetImageFile picks the reader, so it has to run before LoadInternal. A status of 0 means the
// load succeeded. Flags and the scale divisor are read during the load, so a test that needs them
// sets them on the texture before calling LoadStatus.
class TextureFiles : public TextureTest {
 protected:
  // A texture of the file, detected and loaded once; answers the load's status.
  SInt32 LoadStatus(TTexture& texture, const std::string& name) {
    LFile file(Path(name));
    texture.SetImageFile(file);
    return texture.LoadInternal(false);
  }
};

// The B, G, R, A bytes of a buffer pixel.
std::vector<int> PixelOf(const TTexture& texture, int x, int y) {
  // Rows follow each other without padding. In an image 5 wide, pixel (4, 2) starts at byte (2 * 5
  // + 4) * 4 = 56. The cast makes the product std::size_t before it can overflow 32 bits. Nothing
  // checks x, y or the buffer, so call this only after an asserted load. For a texture read
  // through a graphics importer the same four bytes come out as A, R, G, B.
  const UInt8* p = texture.fImageBuffer.get() + (std::size_t(y) * texture.fWidth + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Rewrites the width and height of a PNG file's header chunk, with its CRC.
void PatchPNGSize(const std::string& path, UInt32 width, UInt32 height) {
  // Works in place on a file that must already be a complete PNG.
  std::vector<UInt8> bytes = ReadBytes(path);
  // The signature takes 8 bytes and the whole IHDR chunk 25, so 33 bytes cover all the offsets
  // touched below. A failed ASSERT leaves this helper but not the calling test, which then goes on
  // with the file unchanged.
  ASSERT_GT(bytes.size(), 33u);
  auto put = [&](std::size_t at, UInt32 value) {
    // PNG integers are big-endian: 1000000 is 0x000F4240 and is stored as 00 0F 42 40.
    for (int i = 0; i < 4; ++i) bytes[at + i] = UInt8(value >> (24 - 8 * i));
  };
  // The 8-byte signature, 4-byte length and 4-byte type put the width at 16 and the height at 20.
  // Five bytes of format fields follow, so the CRC sits at 29.
  put(16, width);
  put(20, height);
  // This has to come after both sides are written. With a stale CRC the file would be refused for
  // its checksum, and the claimed size would go untested.
  put(29, UInt32(crc32(0, bytes.data() + 12, 17)));  // over "IHDR" and its 13 data bytes
  WriteBytes(path, bytes);
}

// A PNG of nothing but its signature, the header chunk of the given size (8-bit RGB), an
// image data chunk of a bare zlib header and the end chunk: 59 bytes whose header claims an
// image they cannot hold.
std::vector<UInt8> PNGHeaderOnly(UInt32 width, UInt32 height) {
  std::vector<UInt8> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  auto put = [&](UInt32 value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(UInt8(value >> (24 - 8 * i)));
  };
  // Appends one chunk as length, type, data and CRC. The length counts the data alone, so an empty
  // IEND still takes 12 bytes.
  auto chunk = [&](const char* type, const std::vector<UInt8>& data) {
    put(UInt32(data.size()));
    // The CRC covers the type and the data but not the length, so its start is noted after the
    // length is written.
    const std::size_t start = bytes.size();
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    put(UInt32(crc32(0, bytes.data() + start, uInt(bytes.size() - start))));
  };
  std::vector<UInt8> header;
  for (UInt32 side : {width, height}) {
    for (int i = 0; i < 4; ++i) header.push_back(UInt8(side >> (24 - 8 * i)));
  }
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
  // The total is 8 bytes of signature, 25 of IHDR, 14 of IDAT and 12 of IEND, which makes 59.
  chunk("IHDR", header);
  chunk("IDAT", {0x78, 0x9C});
  chunk("IEND", {});
  return bytes;
}

// ---------------------------------------------------------------------------------------
// Detection

TEST_F(TextureFiles, DetectsTheFormatByTheNameIgnoringCase) {
  struct Case {
    const char* name;
    UInt8 type;
  };
  // The last extension decides, so a PNG name followed by .gz matches nothing. Note that .jpg
  // selects the JPEG reader, while .jpeg belongs to the graphics importers, as a later test relies
  // on.
  const Case cases[] = {
      {"sky.PNG", TTexture::kTextureFilePNG},   {"sky.png", TTexture::kTextureFilePNG},
      {"map.dds", TTexture::kTextureFileDDS},   {"tile.Raw", TTexture::kTextureFileRAW},
      {"photo.jpg", TTexture::kTextureFileJPEG}, {"notes.txt", TTexture::kTextureFileNone},
      {"archive.png.gz", TTexture::kTextureFileNone},
  };
  for (const Case& c : cases) {
    LFile file(Path(c.name));  // none of these exists: the name alone decides
    EXPECT_EQ(TTexture::DetectFileType(file, nullptr, nullptr), c.type) << c.name;
  }
  // A file object with no path has no name to match, and detection must cope with that.
  LFile empty;
  EXPECT_EQ(TTexture::DetectFileType(empty, nullptr, nullptr), TTexture::kTextureFileNone);
}

TEST_F(TextureFiles, CompletesANameWithoutExtensionFromTheFileThatExists) {
  WritePNGFile(Path("milkyway.png"), Gradient(4, 4));
  // The name has no extension, so detection looks for an existing file with a supported one and
  // hands the completed file back through the second argument.
  LFile file(Path("milkyway"));
  LFile resolved;
  EXPECT_EQ(TTexture::DetectFileType(file, &resolved, nullptr), TTexture::kTextureFilePNG);
  std::string path;
  resolved.GetFileSystemPath(path);
  EXPECT_EQ(path, Path("milkyway.png"));

  LFile nothing(Path("nebula"));
  EXPECT_EQ(TTexture::DetectFileType(nothing, &resolved, nullptr), TTexture::kTextureFileNone);
}

TEST_F(TextureFiles, ImporterFormatsDependOnAnImporterReadingTheContent) {
  // A name of an importer format that does not exist: no data reference, still that type.
  LFile missing(Path("scan.tif"));
  EXPECT_EQ(TTexture::DetectFileType(missing, nullptr, nullptr), TTexture::kTextureFileQuickTime);

  // A file that no importer reads.
  WriteBytes(Path("drawing.gif"), std::vector<UInt8>{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0});
  // Once the file exists its content counts: these ten bytes carry a GIF signature and hardly
  // anything after it, so no importer opens and the type falls back to none despite the extension.
  LFile unreadable(Path("drawing.gif"));
  EXPECT_EQ(TTexture::DetectFileType(unreadable, nullptr, nullptr), TTexture::kTextureFileNone);

  // PNG and JPEG content is read whatever the name.
  WritePNGFile(Path("scan.tiff"), Gradient(3, 2));
  LFile readable(Path("scan.tiff"));
  // Passing a third argument asks for the opened importer as well. The caller then owns it and has
  // to release it with CloseComponent.
  GraphicsImporterRecord* importer = nullptr;
  EXPECT_EQ(TTexture::DetectFileType(readable, nullptr, &importer), TTexture::kTextureFileQuickTime);
  ASSERT_NE(importer, nullptr);
  SInt32 width = 0, height = 0;
  EXPECT_EQ(GraphicsImportGetNaturalBounds(importer, &width, &height), noErr);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  CloseComponent(importer);
}

TEST_F(TextureFiles, SettingAnUnsupportedFileLogsIt) {
  TTexture texture;
  LFile file(Path("readme.txt"));
  // The file is not on disk. The complaint is about its name, and the log line quotes the full
  // path.
  texture.SetImageFile(file);
  EXPECT_EQ(texture.fFileType, TTexture::kTextureFileNone);
  EXPECT_NE(rendertest::ReadLog().find("TTexture::SetImageFile(): Unable to match " + Path("readme.txt") +
                                       " with a supported image format."),
            std::string::npos)
      << rendertest::ReadLog();
}

// ---------------------------------------------------------------------------------------
// PNG

TEST_F(TextureFiles, PNGReadsAsBlueGreenRedAlpha) {
  WritePNGFile(Path("g.png"), Gradient(5, 3));
  TTexture texture;
  ASSERT_EQ(LoadStatus(texture, "g.png"), 0);
  ASSERT_TRUE(texture.IsLoaded());
  EXPECT_EQ(texture.fWidth, 5);
  EXPECT_EQ(texture.fHeight, 3);
  EXPECT_EQ(texture.fImageBufferSize, 5u * 3u * 4u);
  EXPECT_EQ(texture.fChannels, 4);
  // The two corners show the gradient's range: red and green go from 0 to 255, while blue stays at
  // 40 and alpha at 200. A swap of red and blue would therefore show at either corner.
  EXPECT_EQ(PixelOf(texture, 0, 0), (std::vector<int>{40, 0, 0, 200}));
  EXPECT_EQ(PixelOf(texture, 4, 2), (std::vector<int>{40, 255, 255, 200}));
  // This flag records that a read was attempted, not that it worked: refused files set it too.
  // IsLoaded() is what tells the two apart.
  EXPECT_NE(texture.fFlags & TTexture::kTextureImageRead, 0u);
}

TEST_F(TextureFiles, AnExistingBufferOfAnotherSizeIsNotReused) {
  WritePNGFile(Path("g.png"), Gradient(8, 8));
  TTexture texture;
  // 16 bytes hold 4 pixels, while the 8 x 8 image needs 256 bytes. A loader that kept this buffer
  // would write far past its end; the last pixel, checked below, starts at byte 252.
  texture.fImageBuffer.reset(new UInt8[16]);  // left over, far too small for the image
  texture.fImageBufferSize = 16;
  ASSERT_EQ(LoadStatus(texture, "g.png"), 0);
  EXPECT_EQ(texture.fImageBufferSize, 8u * 8u * 4u);
  EXPECT_EQ(PixelOf(texture, 7, 7), (std::vector<int>{40, 255, 255, 200}));
}

TEST_F(TextureFiles, PNGColourTypesExpandToFourBytes) {
  RGBAPixels pixels = Gradient(2, 1);
  // The red values 90 and 200 are the ones that come back as grey from the two grey files. Green
  // and blue differ from red, so a reader mixing up its channels would be noticed.
  pixels.Set(0, 0, 90, 0, 0, 30);
  pixels.Set(1, 0, 200, 1, 2, 255);
  WritePNGFile(Path("ga.png"), pixels, 4);   // grey with alpha
  WritePNGFile(Path("rgb.png"), pixels, 2);  // colour without transparency
  WritePNGFile(Path("grey.png"), pixels, 0);

  TTexture greyAlpha, rgb, grey;
  ASSERT_EQ(LoadStatus(greyAlpha, "ga.png"), 0);
  EXPECT_EQ(PixelOf(greyAlpha, 0, 0), (std::vector<int>{90, 90, 90, 30}));
  // fChannels gives the channels of the file, here grey and alpha, while the buffer still spends
  // four bytes on each pixel. Code that steps through the buffer must use 4 and not fChannels.
  EXPECT_EQ(greyAlpha.fChannels, 2);
  ASSERT_EQ(LoadStatus(rgb, "rgb.png"), 0);
  EXPECT_EQ(PixelOf(rgb, 1, 0), (std::vector<int>{2, 1, 200, 255}));
  ASSERT_EQ(LoadStatus(grey, "grey.png"), 0);
  EXPECT_EQ(PixelOf(grey, 1, 0), (std::vector<int>{200, 200, 200, 255}));
}

TEST_F(TextureFiles, PNGRowsFlipOnRequest) {
  WritePNGFile(Path("g.png"), Gradient(2, 4));
  TTexture texture;
  // The flip happens as the rows are read, so the flag must be set before the load.
  texture.fFlags |= TTexture::kTextureFlipRows;
  ASSERT_EQ(LoadStatus(texture, "g.png"), 0);
  EXPECT_EQ(PixelOf(texture, 0, 0)[1], 255);  // the file's last row (green 255) comes first
  EXPECT_EQ(PixelOf(texture, 0, 3)[1], 0);
}

TEST_F(TextureFiles, DamagedPNGFilesAreRefusedWithTheirReason) {
  WritePNGFile(Path("whole.png"), Gradient(64, 64));
  const std::vector<UInt8> whole = ReadBytes(Path("whole.png"));
  // Half of the file still includes the whole header, so the failure comes from the pixel data and
  // gives -1. The five bytes of the next file do not even fill the 8-byte signature, which gives
  // kErrNotPNG instead.
  WriteBytes(Path("cut.png"), std::vector<UInt8>(whole.begin(), whole.begin() + whole.size() / 2));
  WriteBytes(Path("short.png"), std::vector<UInt8>(whole.begin(), whole.begin() + 5));
  WriteBytes(Path("text.png"), std::vector<UInt8>{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'});
  WritePNGFile(Path("huge.png"), Gradient(8, 8));
  PatchPNGSize(Path("huge.png"), 1000000, 1000000);  // 4e12 bytes of pixels claimed
  WritePNGFile(Path("tall.png"), Gradient(8, 8));
  // 4096 x 4096 x 4 is 64 MB, an ordinary buffer size, so this case is refused for its missing
  // data and not for its allocation.
  PatchPNGSize(Path("tall.png"), 4096, 4096);  // far more rows than the data holds

  struct Case {
    const char* name;
    SInt32 status;
    const char* line;
  };
  // Each expected line is a prefix that the full path of the file must follow directly in the log.
  const Case cases[] = {
      {"cut.png", -1, "TTexture::LoadPNG(): Can't load PNG file: "},
      {"short.png", TTexture::kErrNotPNG, "TTexture::LoadPNG(): Not a valid PNG file: "},
      {"text.png", TTexture::kErrNotPNG, "TTexture::LoadPNG(): Not a valid PNG file: "},
      {"huge.png", -41, "TTexture::LoadPNG(): Unable to allocate image buffer: "},
      {"tall.png", -1, "TTexture::LoadPNG(): Can't load PNG file: "},
      {"absent.png", fnfErr, "TTexture::LoadPNG(): Failed to open the file: "},
  };
  for (const Case& c : cases) {
    // Emptying the log first keeps a line of an earlier case from satisfying this one.
    rendertest::ClearLog();
    TTexture texture;
    EXPECT_EQ(LoadStatus(texture, c.name), c.status) << c.name;
    // A refused load must leave the texture as if it had no image: no buffer, and a size of zero
    // to match it.
    EXPECT_EQ(texture.fImageBuffer, nullptr) << c.name;
    EXPECT_EQ(texture.fImageBufferSize, 0u) << c.name;
    EXPECT_FALSE(texture.IsLoaded()) << c.name;
    EXPECT_NE(texture.fFlags & TTexture::kTextureImageRead, 0u) << c.name;
    EXPECT_NE(rendertest::ReadLog().find(std::string(c.line) + Path(c.name)), std::string::npos)
        << c.name << "\n" << rendertest::ReadLog();
  }
}

TEST_F(TextureFiles, APNGHeaderClaimingMoreThanItsDataIsRefusedBeforeItsBuffer) {
  // 30000 x 30000 pixels (3.6e9 bytes, within 32 bits) claimed by 59 bytes: no buffer is
  // made for it, and the header alone still reads.
  WriteBytes(Path("claim.png"), PNGHeaderOnly(30000, 30000));
  rendertest::ClearLog();
  TTexture texture;
  EXPECT_EQ(LoadStatus(texture, "claim.png"), -1);
  EXPECT_EQ(texture.fImageBuffer, nullptr);
  EXPECT_EQ(texture.fImageBufferSize, 0u);
  EXPECT_NE(rendertest::ReadLog().find("TTexture::LoadPNG(): Can't load PNG file: " + Path("claim.png") +
                                       " (the file is too short for its image size)"),
            std::string::npos)
      << rendertest::ReadLog();

  TTexture header;
  // With this flag the load stops after the header, so the comparison with the file's length does
  // not apply and the claimed sides are reported as they stand.
  header.fFlags |= TTexture::kTextureHeaderOnly;
  EXPECT_EQ(LoadStatus(header, "claim.png"), 0);
  EXPECT_EQ(header.fWidth, 30000);
  EXPECT_EQ(header.fHeight, 30000);
}

TEST_F(TextureFiles, HeaderOnlyReadsGiveTheSizeWithoutPixels) {
  WritePNGFile(Path("g.png"), Gradient(7, 3));
  TTexture texture;
  LFile file(Path("g.png"));
  texture.SetImageFile(file);
  VPoint size;
  // GetDimensions does its own header read. Afterwards no buffer exists and fFlags is back at 0,
  // so neither the header-only flag nor the read flag stays behind to affect a later load.
  ASSERT_TRUE(texture.GetDimensions(size));
  EXPECT_EQ(size.v, 3);
  EXPECT_EQ(size.h, 7);
  EXPECT_EQ(texture.fImageBuffer, nullptr);
  EXPECT_EQ(texture.fFlags, 0u);
}

// ---------------------------------------------------------------------------------------
// JPEG

TEST_F(TextureFiles, JPEGDecodesAtTheScaleDivisor) {
  WriteJPEGFile(Path("big.jpg"), 1024, 512, 200, 100, 50);
  TTexture texture;
  // The divisor applies to both sides: 1024 / 2 = 512 and 512 / 2 = 256.
  texture.fScaleDivisor = 2.0f;
  ASSERT_EQ(LoadStatus(texture, "big.jpg"), 0) << rendertest::ReadLog();
  EXPECT_EQ(texture.fWidth, 512);
  EXPECT_EQ(texture.fHeight, 256);
  EXPECT_EQ(texture.fChannels, 3);
  const std::vector<int> pixel = PixelOf(texture, 100, 100);
  // The file was written as red 200, green 100, blue 50 and the buffer is in blue, green, red
  // order. JPEG is lossy, hence the tolerance of 3. Alpha does not exist in the file and is filled
  // in as exactly 255.
  EXPECT_NEAR(pixel[0], 50, 3);
  EXPECT_NEAR(pixel[1], 100, 3);
  EXPECT_NEAR(pixel[2], 200, 3);
  EXPECT_EQ(pixel[3], 255);

  // The header alone gives the full size.
  TTexture header;
  LFile file(Path("big.jpg"));
  header.SetImageFile(file);
  VPoint size;
  ASSERT_TRUE(header.GetDimensions(size));
  EXPECT_EQ(size.h, 1024);
  EXPECT_EQ(size.v, 512);
}

TEST_F(TextureFiles, JPEGSidesMustBePowersOfTwo) {
  // Neither 1000 nor 500 is a power of two. This reader refuses such a file, whereas the importer
  // reader scales one to the nearest power of two.
  WriteJPEGFile(Path("odd.jpg"), 1000, 500, 10, 20, 30);
  TTexture texture;
  EXPECT_EQ(LoadStatus(texture, "odd.jpg"), TTexture::kErrJPEGNotPowerOf2);
  EXPECT_EQ(texture.fImageBuffer, nullptr);
  EXPECT_NE(rendertest::ReadLog().find("TTexture::LoadJPG(): JPEG file does not have POT dimensions: "),
            std::string::npos);
}

TEST_F(TextureFiles, DamagedJPEGFilesAreRefusedWithoutEndingTheProgram) {
  WriteJPEGFile(Path("whole.jpg"), Gradient(256, 256), 90);
  const std::vector<UInt8> whole = ReadBytes(Path("whole.jpg"));
  // Half of the file keeps the frame header, so it opens as a JPEG and fails later as truncated.
  // The 40 bytes of the next file end before the headers do, so it does not count as a JPEG at
  // all.
  WriteBytes(Path("cut.jpg"), std::vector<UInt8>(whole.begin(), whole.begin() + whole.size() / 2));
  WriteBytes(Path("headless.jpg"), std::vector<UInt8>(whole.begin(), whole.begin() + 40));
  // libjpeg's stock error handler exits the process. Getting a status back from a stream like this
  // one is therefore part of what is tested.
  std::vector<UInt8> corrupt = whole;
  // Overwrite the start-of-frame marker and its length: the stream no longer parses.
  for (std::size_t i = 2; i + 1 < corrupt.size(); ++i) {
    if (corrupt[i] == 0xFF && corrupt[i + 1] == 0xC0) {
      corrupt[i + 1] = 0xCF;  // a frame type libjpeg does not decode
      break;
    }
  }
  WriteBytes(Path("corrupt.jpg"), corrupt);
  WriteBytes(Path("text.jpg"), std::vector<UInt8>{'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'});

  struct Case {
    const char* name;
    SInt32 status;
    const char* line;
  };
  const Case cases[] = {
      {"cut.jpg", -1, "TTexture::LoadJPG(): JPEG file is truncated: "},
      {"headless.jpg", TTexture::kErrNotJPEG, "TTexture::LoadJPG(): Not a valid JPEG file: "},
      {"corrupt.jpg", TTexture::kErrNotJPEG, "TTexture::LoadJPG(): Not a valid JPEG file: "},
      {"text.jpg", TTexture::kErrNotJPEG, "TTexture::LoadJPG(): Not a valid JPEG file: "},
      {"absent.jpg", fnfErr, "TTexture::LoadJPG(): Failed to open the file: "},
  };
  for (const Case& c : cases) {
    rendertest::ClearLog();
    TTexture texture;
    EXPECT_EQ(LoadStatus(texture, c.name), c.status) << c.name;
    EXPECT_EQ(texture.fImageBuffer, nullptr) << c.name;
    EXPECT_NE(texture.fFlags & TTexture::kTextureImageRead, 0u) << c.name;
    EXPECT_NE(rendertest::ReadLog().find(std::string(c.line) + Path(c.name)), std::string::npos)
        << c.name << "\n" << rendertest::ReadLog();
  }
}

// ---------------------------------------------------------------------------------------
// RAW

TEST_F(TextureFiles, RAWWriteThenReadReproducesTheBuffer) {
  WritePNGFile(Path("g.png"), Gradient(6, 5));
  TTexture original;
  ASSERT_EQ(LoadStatus(original, "g.png"), 0);
  LFile raw(Path("g.raw"));
  ASSERT_TRUE(original.Save(raw));
  // A RAW file is the bare buffer, 120 bytes here, with no header to record the width, height or
  // channel count.
  EXPECT_EQ(ReadBytes(Path("g.raw")).size(), 6u * 5u * 4u);

  TTexture copy;
  LFile file(Path("g.raw"));
  copy.SetImageFile(file);
  // The size has to be supplied before the load because the file does not hold it. VPoint takes
  // the vertical value first, so (5, 6) means 5 rows of 6 pixels.
  copy.SetDimensions(VPoint(5, 6));
  ASSERT_EQ(copy.LoadInternal(false), 0);
  // The sizes must match before memcmp runs, or it could read past the end of the smaller buffer.
  ASSERT_EQ(copy.fImageBufferSize, original.fImageBufferSize);
  EXPECT_EQ(std::memcmp(copy.fImageBuffer.get(), original.fImageBuffer.get(), copy.fImageBufferSize), 0);
  EXPECT_EQ(copy.fChannels, 4);
}

TEST_F(TextureFiles, RAWFilesMustHoldExactlyThePixelsOfTheirSize) {
  // 4 x 4 pixels need 64 bytes. One file is a single byte short at 63, the other a whole pixel too
  // long at 68, so both directions of mismatch are covered.
  WriteBytes(Path("short.raw"), std::vector<UInt8>(4 * 4 * 4 - 1, 7));
  WriteBytes(Path("long.raw"), std::vector<UInt8>(4 * 4 * 4 + 4, 7));
  WriteBytes(Path("empty.raw"), {});
  struct Case {
    const char* name;
    VPoint size;
    SInt32 status;
    const char* line;
  };
  // A size of 0 x 0 expects no bytes, so the 63-byte file fails the same comparison and needs no
  // rule of its own. An empty file is reported as one that could not be opened, with the same
  // status as an absent one.
  const Case cases[] = {
      {"short.raw", VPoint(4, 4), -1, "TTexture::LoadRAW(): File size 63 does not match 4 x 4 pixels: "},
      {"long.raw", VPoint(4, 4), -1, "TTexture::LoadRAW(): File size 68 does not match 4 x 4 pixels: "},
      {"short.raw", VPoint(0, 0), -1, "TTexture::LoadRAW(): File size 63 does not match 0 x 0 pixels: "},
      {"empty.raw", VPoint(4, 4), fnfErr, "TTexture::LoadRAW(): Failed to open the file: "},
      {"absent.raw", VPoint(4, 4), fnfErr, "TTexture::LoadRAW(): Failed to open the file: "},
  };
  for (const Case& c : cases) {
    rendertest::ClearLog();
    TTexture texture;
    LFile file(Path(c.name));
    texture.SetImageFile(file);
    texture.SetDimensions(c.size);
    EXPECT_EQ(texture.LoadInternal(false), c.status) << c.name;
    EXPECT_EQ(texture.fImageBuffer, nullptr) << c.name;
    EXPECT_FALSE(texture.IsLoaded()) << c.name;
    EXPECT_NE(rendertest::ReadLog().find(std::string(c.line) + Path(c.name)), std::string::npos)
        << c.name << "\n" << rendertest::ReadLog();
  }
}

// ---------------------------------------------------------------------------------------
// Saving

TEST_F(TextureFiles, PNGSaveThenLoadGivesTheSamePixels) {
  WritePNGFile(Path("g.png"), Gradient(9, 4));
  TTexture original;
  ASSERT_EQ(LoadStatus(original, "g.png"), 0);
  LFile out(Path("copy.png"));
  ASSERT_TRUE(original.Save(out));
  EXPECT_EQ(original.fFileType, TTexture::kTextureFilePNG);

  TTexture copy;
  ASSERT_EQ(LoadStatus(copy, "copy.png"), 0);
  ASSERT_EQ(copy.fImageBufferSize, original.fImageBufferSize);
  // PNG is lossless and the four channels are all stored, so the round trip must match byte for
  // byte, unlike a JPEG.
  EXPECT_EQ(std::memcmp(copy.fImageBuffer.get(), original.fImageBuffer.get(), copy.fImageBufferSize), 0);

  // With flipped rows the file's first row is the buffer's last.
  original.fFlags |= TTexture::kTextureFlipRows;
  LFile flipped(Path("flipped.png"));
  ASSERT_TRUE(original.Save(flipped));
  TTexture upsideDown;
  ASSERT_EQ(LoadStatus(upsideDown, "flipped.png"), 0);
  EXPECT_EQ(PixelOf(upsideDown, 0, 0), PixelOf(original, 0, 3));
}

TEST_F(TextureFiles, OnlyPNGAndRAWAreWritten) {
  WritePNGFile(Path("g.png"), Gradient(2, 2));
  TTexture texture;
  ASSERT_EQ(LoadStatus(texture, "g.png"), 0);

  // A .jpg name is recognised when reading, but there is no writer for it. Save must return false
  // and leave no file behind, just as it does for an unknown extension.
  LFile jpeg(Path("out.jpg"));
  EXPECT_FALSE(texture.Save(jpeg));
  EXPECT_FALSE(LFile(Path("out.jpg")).FileOrFolderExists());

  rendertest::ClearLog();
  LFile other(Path("out.xyz"));
  EXPECT_FALSE(texture.Save(other));
  EXPECT_FALSE(LFile(Path("out.xyz")).FileOrFolderExists());
  EXPECT_NE(rendertest::ReadLog().find("TTexture::Save(): Unable to match " + Path("out.xyz")), std::string::npos);

  // Nothing to write is a failure, not an empty file.
  TTexture empty;
  LFile raw(Path("empty.raw"));
  EXPECT_FALSE(empty.Save(raw));
  EXPECT_FALSE(LFile(Path("empty.raw")).FileOrFolderExists());
}

// ---------------------------------------------------------------------------------------
// Graphics importers

TEST_F(TextureFiles, ImporterImagesHoldARGBAtAPowerOfTwoSize) {
  RGBAPixels pixels{300, 200, std::vector<UInt8>(300 * 200 * 4)};
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 300; ++x) pixels.Set(x, y, 250, 120, 10);
  }
  // The image is stretched from 300 x 200 to 256 x 256. With a 2 x 2 block of black, the first
  // target pixel blends black with black; a single black pixel could mix with its coloured
  // neighbours and no longer count as black.
  pixels.Set(0, 0, 0, 0, 0);  // black, which becomes transparent
  pixels.Set(1, 0, 0, 0, 0);
  pixels.Set(0, 1, 0, 0, 0);
  pixels.Set(1, 1, 0, 0, 0);
  // Written as RGB, so the file has no alpha of its own and any transparency in the result comes
  // from the black pixels.
  WritePNGFile(Path("photo.jpeg"), pixels, 2);  // PNG content under an importer name

  TTexture texture;
  LFile file(Path("photo.jpeg"));
  texture.SetImageFile(file);
  ASSERT_EQ(texture.fFileType, TTexture::kTextureFileQuickTime);
  ASSERT_EQ(texture.LoadInternal(false), 0) << rendertest::ReadLog();
  // The distances decide: 300 is 44 from 256 and 212 from 512, while 200 is 56 from 256 and 72
  // from 128. One side shrinks and the other grows.
  EXPECT_EQ(texture.fWidth, 256);   // 300 is nearer 256 than 512
  EXPECT_EQ(texture.fHeight, 256);  // 200 is nearer 256 than 128
  EXPECT_EQ(texture.fChannels, 3);
  // The test did not set this flag; the loader does, to mark alpha that was derived from black.
  EXPECT_NE(texture.fFlags & TTexture::kTextureAlphaFromBlack, 0u);
  EXPECT_EQ(PixelOf(texture, 100, 100), (std::vector<int>{255, 250, 120, 10}));  // A, R, G, B
  EXPECT_EQ(PixelOf(texture, 0, 0)[0], 0);
  EXPECT_EQ(texture.fImporter, nullptr);  // used up by the full read

  FPoint at(0.5f, 0.5f);
  TOpenGLColour colour;
  texture.Sample(at, colour);
  // Sample has to allow for the ARGB order. Taken as B, G, R, A, the bytes 255, 250, 120, 10 would
  // give a red of 120 / 255 and a blue of 255 / 255.
  EXPECT_NEAR(colour.red, 250 / 255.0f, 1e-6);
  EXPECT_NEAR(colour.blue, 10 / 255.0f, 1e-6);
}

TEST_F(TextureFiles, ImportersRefuseSourceImagesTooLargeForTheirFilesBeforeDecoding) {
  // The importer decodes the whole source image before scaling it. A PNG header of
  // 458752 x 2809 (5.2e9 bytes of RGBA, beyond 32 bits) or 30000 x 30000 (no data to fill
  // it) and a JPEG frame of 32768 x 32768 are refused before their buffer is made.
  WriteBytes(Path("wide.png"), PNGHeaderOnly(458752, 2809));
  WriteBytes(Path("claim.png"), PNGHeaderOnly(30000, 30000));
  WriteJPEGFile(Path("frame.jpg"), 16, 16, 10, 20, 30);
  std::vector<UInt8> jpeg = ReadBytes(Path("frame.jpg"));
  bool patched = false;
  // The bound keeps i + 8, the last byte patched, inside the file.
  for (std::size_t i = 0; i + 9 < jpeg.size() && !patched; ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // SOF0: length, precision, height, width
      // Both sides become 0x8000, which is 32768. Four bytes for each pixel then make exactly 2 to
      // the power 32, a product that wraps to 0 in 32 bits.
      jpeg[i + 5] = 0x80, jpeg[i + 6] = 0x00, jpeg[i + 7] = 0x80, jpeg[i + 8] = 0x00;
      patched = true;
    }
  }
  // If no frame marker were found, the untouched 16 x 16 file would be drawn and the case would
  // prove nothing.
  ASSERT_TRUE(patched);
  WriteBytes(Path("frame.jpg"), jpeg);

  struct Case {
    const char* name;
    SInt32 width, height;
    OSStatus status;
  };
  // memFullErr stands for a source buffer beyond 32 bits, ioErr for one that would fit but that
  // the file has too little data to fill.
  const Case cases[] = {
      {"wide.png", 458752, 2809, memFullErr},
      {"claim.png", 30000, 30000, ioErr},
      {"frame.jpg", 32768, 32768, memFullErr},
  };
  for (const Case& c : cases) {
    ComponentInstance importer = nullptr;
    // Opening reads the headers alone, so it succeeds and the claimed sides are reported. The
    // refusal comes with the draw.
    ASSERT_EQ(GetGraphicsImporterForDataRef(Path(c.name), &importer), noErr) << c.name;
    SInt32 width = 0, height = 0;
    GraphicsImportGetNaturalBounds(importer, &width, &height);
    EXPECT_EQ(width, c.width) << c.name;
    EXPECT_EQ(height, c.height) << c.name;
    // The target is a modest 16384 bytes, so the refusal can only concern the source image.
    std::vector<UInt8> target(64 * 64 * 4);
    EXPECT_EQ(GraphicsImportDrawARGB(importer, target.data(), 64, 64, 64 * 4, target.size()), c.status) << c.name;
    CloseComponent(importer);
  }
}

// The 113 bytes of a JPEG found by fuzzing, rebuilt by hand: a quantisation table, a grey
// baseline frame claiming 12560 x 65296 pixels (3.3e9 bytes of RGBA, within 32 bits), a scan
// over libjpeg's standard Huffman tables (the file has none), 17 bytes of scan data and the
// end marker.
std::vector<UInt8> LyingJPEG() {
  // The segment length 0x43 is 67: two bytes for the length itself, one for the table number and
  // the 64 entries added next.
  std::vector<UInt8> bytes = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};
  bytes.insert(bytes.end(), 64, 0x01);
  // The frame gives its height first: 0xFF10 is 65296 and 0x3110 is 12560. A single component
  // makes it grey.
  bytes.insert(bytes.end(), {0xFF, 0xC0, 0x00, 0x0B, 8, 0xFF, 0x10, 0x31, 0x10, 1, 1, 0x11, 0});
  bytes.insert(bytes.end(), {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 63, 0});
  bytes.insert(bytes.end(), 17, 0x00);
  bytes.insert(bytes.end(), {0xFF, 0xD9});
  return bytes;
}

TEST_F(TextureFiles, AJPEGFrameFarLargerThanItsFileIsRefusedBeforeItsBuffer) {
  WriteBytes(Path("lying.jpg"), LyingJPEG());
  ASSERT_EQ(ReadBytes(Path("lying.jpg")).size(), 113u);
  JPEGDecoder decoder;
  ASSERT_EQ(decoder.Open(Path("lying.jpg")), JPEGDecoder::kOK) << decoder.ErrorText();
  // The frame claims 820117760 pixels in 113 bytes, over 7 million pixels a byte. A flat image
  // from libjpeg's encoder reaches 256.
  EXPECT_FALSE(decoder.FileCanHoldImage());  // what the importer and the texture ask first
  decoder.Close();

  ComponentInstance importer = nullptr;
  ASSERT_EQ(GetGraphicsImporterForDataRef(Path("lying.jpg"), &importer), noErr);
  SInt32 width = 0, height = 0;
  GraphicsImportGetNaturalBounds(importer, &width, &height);
  EXPECT_EQ(width, 12560);
  EXPECT_EQ(height, 65296);
  std::vector<UInt8> target(64 * 64 * 4);
  EXPECT_EQ(GraphicsImportDrawARGB(importer, target.data(), 64, 64, 64 * 4, target.size()), ioErr);
  CloseComponent(importer);

  TTexture texture;
  // Neither side is a power of two, yet the status is -1 and not kErrJPEGNotPowerOf2, so the
  // length check is reported ahead of the check on the sides.
  EXPECT_EQ(LoadStatus(texture, "lying.jpg"), -1);
  EXPECT_EQ(texture.fImageBuffer, nullptr);
  EXPECT_NE(rendertest::ReadLog().find("TTexture::LoadJPG(): Can't load JPEG file: " + Path("lying.jpg") +
                                       " (the file is too short for its image size)"),
            std::string::npos)
      << rendertest::ReadLog();
}

TEST_F(TextureFiles, AFlatJPEGSmallOnDiskStillDecodes) {
  // One grey level in optimised Huffman codes: 256 pixels a byte, the most libjpeg's encoder
  // reaches, and still within the bound.
  WriteFlatJPEGFile(Path("flat.jpg"), 4096, 4096, 90);
  WriteFlatJPEGFile(Path("flat.jpeg"), 2048, 2048, 90);
  EXPECT_LT(ReadBytes(Path("flat.jpg")).size(), 4096u * 4096u / 250u);
  EXPECT_LT(ReadBytes(Path("flat.jpeg")).size(), 2048u * 2048u / 250u);

  TTexture texture;
  ASSERT_EQ(LoadStatus(texture, "flat.jpg"), 0) << rendertest::ReadLog();
  EXPECT_EQ(texture.fWidth, 2048);  // the fixture's texture limit
  EXPECT_EQ(texture.fHeight, 2048);
  EXPECT_EQ(PixelOf(texture, 1000, 1500), (std::vector<int>{90, 90, 90, 255}));

  ComponentInstance importer = nullptr;
  ASSERT_EQ(GetGraphicsImporterForDataRef(Path("flat.jpeg"), &importer), noErr);
  std::vector<UInt8> target(16 * 16 * 4);
  EXPECT_EQ(GraphicsImportDrawARGB(importer, target.data(), 16, 16, 16 * 4, target.size()), noErr);
  // The importer writes A, R, G, B, so the opaque 255 comes first here and last in the texture
  // above.
  EXPECT_EQ((std::vector<int>{target[0], target[1], target[2], target[3]}), (std::vector<int>{255, 90, 90, 90}));
  CloseComponent(importer);
}

TEST_F(TextureFiles, JPEGDecodesAtTheLargestScaleWithinTheTextureLimit) {
  WriteFlatJPEGFile(Path("wide.jpg"), 4096, 2048, 128);
  struct Case {
    SInt32 limit;
    float divisor;
    SInt32 width, height;
  };
  // The larger reduction wins. For a limit of 1024 the width of 4096 must shrink by 4, so a
  // divisor of 2 changes nothing. For a limit of 2048 it must shrink by 2, so a divisor of 4
  // decides and gives 1024. A limit of 256 needs 16, which is the decoder's 8 followed by a
  // halving.
  const Case cases[] = {
      {8192, 1.0f, 4096, 2048},  // within the limit: full size
      {4096, 1.0f, 4096, 2048},
      {2048, 1.0f, 2048, 1024},  // the decoder's 1/2
      {1024, 1.0f, 1024, 512},   // 1/4
      {512, 1.0f, 512, 256},     // 1/8
      {256, 1.0f, 256, 128},     // beyond 1/8: decoded at 1/8, then halved
      {2048, 4.0f, 1024, 512},   // a divisor asking for less than the limit stands
      {1024, 2.0f, 1024, 512},   // one asking for more than the limit gives way to it
  };
  for (const Case& c : cases) {
    // The limit is a static shared by textures, so it has to be in place before the load of each
    // case.
    TOpenGLTexture::sMaxOpenGLTextureDimension = c.limit;
    rendertest::ClearLog();
    TTexture texture;
    texture.fScaleDivisor = c.divisor;
    ASSERT_EQ(LoadStatus(texture, "wide.jpg"), 0) << c.limit << " " << rendertest::ReadLog();
    EXPECT_EQ(texture.fWidth, c.width) << c.limit << " / " << c.divisor;
    EXPECT_EQ(texture.fHeight, c.height) << c.limit << " / " << c.divisor;
    EXPECT_EQ(texture.fImageBufferSize, UInt32(c.width) * UInt32(c.height) * 4) << c.limit << " / " << c.divisor;
    // The last pixel shows that the reduced image fills its buffer to the end.
    EXPECT_EQ(PixelOf(texture, c.width - 1, c.height - 1), (std::vector<int>{128, 128, 128, 255})) << c.limit;
  }
}

TEST_F(TextureFiles, AJPEGFrameLargerThanItsScanDataIsRefusedAsTruncated) {
  // The frame header of a 16 x 16 image rewritten to 256 x 256: the scan's data ends at the
  // end-of-image marker long before the image does. libjpeg would pad the rest with grey.
  WriteJPEGFile(Path("short.jpg"), 16, 16, 10, 20, 30);
  std::vector<UInt8> jpeg = ReadBytes(Path("short.jpg"));
  bool patched = false;
  for (std::size_t i = 0; i + 9 < jpeg.size() && !patched; ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {  // SOF0: length, precision, height, width
      // 0x0100 is 256 for both sides, a power of two, so the check on the sides does not get in
      // first.
      jpeg[i + 5] = 0x01, jpeg[i + 6] = 0x00, jpeg[i + 7] = 0x01, jpeg[i + 8] = 0x00;
      patched = true;
    }
  }
  ASSERT_TRUE(patched);
  WriteBytes(Path("short.jpg"), jpeg);
  rendertest::ClearLog();
  TTexture texture;
  EXPECT_EQ(LoadStatus(texture, "short.jpg"), -1);
  EXPECT_EQ(texture.fImageBuffer, nullptr);
  // This is a different message from the one for a file too short for its image size. The claim is
  // modest enough to pass that check, and the shortage comes to light while decoding.
  EXPECT_NE(rendertest::ReadLog().find("TTexture::LoadJPG(): JPEG file is truncated: " + Path("short.jpg")),
            std::string::npos)
      << rendertest::ReadLog();
}

TEST_F(TextureFiles, AnImporterFileCutShortIsRefused) {
  WritePNGFile(Path("whole.png"), Gradient(64, 64));
  const std::vector<UInt8> whole = ReadBytes(Path("whole.png"));
  // Two thirds of the file keeps the header, so detection finds an importer, and the missing rows
  // matter only when it draws.
  WriteBytes(Path("cut.tif"), std::vector<UInt8>(whole.begin(), whole.begin() + whole.size() * 2 / 3));
  TTexture texture;
  LFile file(Path("cut.tif"));
  texture.SetImageFile(file);
  ASSERT_EQ(texture.fFileType, TTexture::kTextureFileQuickTime);  // the header is whole
  EXPECT_NE(texture.LoadInternal(false), 0);
  EXPECT_EQ(texture.fImageBuffer, nullptr);
  // The header gave 64 x 64, but a failed draw must not leave those sides on a texture that has no
  // buffer.
  EXPECT_EQ(texture.fWidth, 0);
  EXPECT_EQ(texture.fHeight, 0);
  EXPECT_NE(rendertest::ReadLog().find("TTexture::LoadQT(): GraphicsImportDraw() failed: " + Path("cut.tif")),
            std::string::npos)
      << rendertest::ReadLog();
}

// ---------------------------------------------------------------------------------------
// DDS (read by TOpenGLTexture; no upload here)

class DDSFiles : public TextureTest {
 protected:
  // Calls the DDS reader directly instead of going through LoadInternal. The name alone settles
  // the type, so the check on fFileType holds even for a file that is absent.
  SInt32 Read(TOpenGLTexture& texture, const std::string& name) {
    LFile file(Path(name));
    texture.SetImageFile(file);
    EXPECT_EQ(texture.fFileType, TTexture::kTextureFileDDS);
    return texture.EstablishImageBuffer_DDS();
  }
};

TEST_F(DDSFiles, LevelSizesCountFourByFourBlocks) {
  // A level takes its blocks across times its blocks down times blockBytes, with partial blocks
  // rounded up. DXT1 uses 8 bytes a block and DXT5 uses 16, so the 2 x 1 image below still takes
  // one full block of 16.
  DDS_IMAGE_DATA dxt1;
  dxt1.width = 4;
  dxt1.height = 4;
  dxt1.blockBytes = 8;
  EXPECT_EQ(dxt1.LevelBytes(0), 8u);
  DDS_IMAGE_DATA dxt5;
  dxt5.width = 2;
  dxt5.height = 1;
  dxt5.blockBytes = 16;
  EXPECT_EQ(dxt5.LevelBytes(0), 16u);
  DDS_IMAGE_DATA wide;
  wide.width = 256;
  wide.height = 128;
  wide.blockBytes = 8;
  EXPECT_EQ(wide.LevelBytes(0), 64u * 32u * 8u);
  EXPECT_EQ(wide.LevelBytes(7), 8u);  // 2 x 1
  EXPECT_EQ(wide.LevelBytes(8), 8u);  // 1 x 0: one block
}

TEST_F(DDSFiles, AFullMipmapChainIsKept) {
  // 256 x 128 DXT1 with 9 levels (256 x 128 down to 1 x 0) of 4 x 4 blocks:
  // 64 x 32, 32 x 16, 16 x 8, 8 x 4, 4 x 2, 2 x 1, then three levels of one block.
  const std::size_t data = (2048 + 512 + 128 + 32 + 8 + 2 + 1 + 1 + 1) * 8;
  WriteDDSFile(Path("full.dds"), 256, 128, 9, "DXT1", data);
  TOpenGLTexture texture;
  ASSERT_EQ(Read(texture, "full.dds"), 0) << rendertest::ReadLog();
  ASSERT_NE(texture.fDDSImage, nullptr);
  EXPECT_EQ(texture.fDDSImage->mipmapCount, 9);
  EXPECT_EQ(texture.fDDSImage->blockBytes, 8u);
  EXPECT_EQ(texture.fImageBufferSize, data);
  EXPECT_NE(texture.fFlags & TTexture::kTextureHasMipmaps, 0u);
  EXPECT_NE(texture.fFlags & TTexture::kTextureLoadMipmaps, 0u);
  EXPECT_EQ(texture.fWidth, 256);
  EXPECT_EQ(texture.fHeight, 128);
}

TEST_F(DDSFiles, AnIncompleteChainReadsTheTopLevelOnly) {
  // A full chain for 256 x 128 has 9 levels and this header announces 5. The top level is 32768
  // bytes; the 4096 bytes after it are left unread, and mipmapCount is set to 1 so that it agrees
  // with the buffer.
  WriteDDSFile(Path("five.dds"), 256, 128, 5, "DXT5", 64 * 32 * 16 + 4096);
  TOpenGLTexture texture;
  ASSERT_EQ(Read(texture, "five.dds"), 0) << rendertest::ReadLog();
  EXPECT_EQ(texture.fDDSImage->mipmapCount, 1);
  EXPECT_EQ(texture.fImageBufferSize, 64u * 32u * 16u);
  EXPECT_EQ(texture.fFlags & TTexture::kTextureLoadMipmaps, 0u);
  EXPECT_EQ(texture.fFlags & TTexture::kTextureHasMipmaps, 0u);
}

TEST_F(DDSFiles, AHeaderOnlyReadGivesTheSize) {
  WriteDDSFile(Path("h.dds"), 64, 32, 0, "DXT1", 0);  // no data at all
  TOpenGLTexture texture;
  LFile file(Path("h.dds"));
  texture.SetImageFile(file);
  VPoint size;
  ASSERT_TRUE(texture.GetDimensions(size));
  EXPECT_EQ(size.h, 64);
  EXPECT_EQ(size.v, 32);
  EXPECT_EQ(texture.fDDSImage, nullptr);
  // Asking for the size does not count as reading the image, so the read flag stays clear, and the
  // missing data is no obstacle.
  EXPECT_EQ(texture.fFlags & TTexture::kTextureImageRead, 0u);
}

TEST_F(DDSFiles, DamagedOrLyingFilesAreRefusedBeforeAnythingIsAllocated) {
  // The 64 x 64 image has 16 x 16 blocks of 8 bytes, 2048 in all, and the file is one byte short
  // of that.
  WriteDDSFile(Path("cut.dds"), 64, 64, 0, "DXT1", 16 * 16 * 8 - 1);
  WriteDDSFile(Path("huge.dds"), 65536, 65536, 0, "DXT1", 64);  // claims 2 GB of blocks
  WriteDDSFile(Path("rgb.dds"), 64, 64, 0, "RGBA", 64 * 64 * 4);
  WriteDDSFile(Path("zero.dds"), 0, 64, 0, "DXT1", 64);
  // This width has the top bit set, so it is negative once taken as a signed 32-bit number.
  WriteDDSFile(Path("negative.dds"), 0x80000000u, 4, 0, "DXT1", 64);
  std::vector<UInt8> noLinear = DDSHeader(4, 4, 0, "DXT1", 0);
  // The 8 bytes added are the one block that a 4 x 4 DXT1 image needs. The data is complete, which
  // leaves the zero linear size in the header as the reason for refusal.
  noLinear.resize(noLinear.size() + 8);
  WriteBytes(Path("nolinear.dds"), noLinear);
  std::vector<UInt8> descriptor = DDSHeader(4, 4, 0, "DXT1");
  // The magic and the surface descriptor take 4 + 124 = 128 bytes, so a file of 100 passes the
  // magic and ends inside the descriptor.
  descriptor.resize(100);
  WriteBytes(Path("descriptor.dds"), descriptor);
  WriteBytes(Path("magic.dds"), std::vector<UInt8>(200, 'D'));
  WriteBytes(Path("tiny.dds"), std::vector<UInt8>{'D', 'D'});
  WriteBytes(Path("empty.dds"), {});

  struct Case {
    const char* name;
    SInt32 status;
    const char* line;  // null: no line
  };
  // An empty file gives fnfErr and a line, but an absent one gives -1 and nothing in the log. The
  // PNG, JPEG and RAW readers report an absent file with fnfErr and a line.
  const Case cases[] = {
      {"cut.dds", -1, "TOpenGLTexture::EstablishImageBuffer_DDS(): Unable to read all data from DDS file: "},
      {"huge.dds", -1, "TOpenGLTexture::EstablishImageBuffer_DDS(): Unable to read all data from DDS file: "},
      {"rgb.dds", TTexture::kErrDDSNotDXT,
       "TOpenGLTexture::EstablishImageBuffer_DDS(): File does not appear to be compressed using DXT1, DXT3, or DXT5: "},
      {"zero.dds", TTexture::kErrNotDDS,
       "TOpenGLTexture::EstablishImageBuffer_DDS(): Error reading DDS surface descriptor data: "},
      {"negative.dds", TTexture::kErrNotDDS,
       "TOpenGLTexture::EstablishImageBuffer_DDS(): Error reading DDS surface descriptor data: "},
      {"nolinear.dds", TTexture::kErrNotDDS, "TOpenGLTexture::EstablishImageBuffer_DDS(): Error reading DDS file: "},
      {"descriptor.dds", TTexture::kErrNotDDS,
       "TOpenGLTexture::EstablishImageBuffer_DDS(): Error reading DDS surface descriptor data: "},
      {"magic.dds", TTexture::kErrNotDDS,
       "TOpenGLTexture::EstablishImageBuffer_DDS(): File does not appear to be in DDS format: "},
      {"tiny.dds", TTexture::kErrNotDDS,
       "TOpenGLTexture::EstablishImageBuffer_DDS(): File does not appear to be in DDS format: "},
      {"empty.dds", fnfErr, "TOpenGLTexture::EstablishImageBuffer_DDS(): Failed to open the file: "},
      {"absent.dds", -1, nullptr},
  };
  for (const Case& c : cases) {
    rendertest::ClearLog();
    TOpenGLTexture texture;
    EXPECT_EQ(Read(texture, c.name), c.status) << c.name;
    EXPECT_EQ(texture.fDDSImage, nullptr) << c.name;
    // A refusal still marks the read as attempted, as it does for PNG and JPEG.
    EXPECT_NE(texture.fFlags & TTexture::kTextureImageRead, 0u) << c.name;
    if (c.line != nullptr) {
      EXPECT_NE(rendertest::ReadLog().find(std::string(c.line) + Path(c.name)), std::string::npos)
          << c.name << "\n" << rendertest::ReadLog();
    } else {
      // The whole log must be empty, which also covers anything SetImageFile might have written
      // for the absent file.
      EXPECT_EQ(rendertest::ReadLog(), "") << c.name;
    }
  }
}

}  // namespace
