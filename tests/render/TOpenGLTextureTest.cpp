// OpenGL textures: their size rule, flags and GPU bytes, and, off-screen, the upload of PNG,
// importer and DDS images, loading on demand, the average colour, and quads drawn and
// read back pixel by pixel.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "RenderTestFixture.h"
#include "TextureTestFixture.h"
#include "foundation/files/LFile.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/geometry/TSphereWindowMapper.h"
#include "foundation/geometry/VRect.h"
#include "render/TOpenGLColour.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOpenGLTexture.h"
#include "render/TOstrelGDI.h"

using namespace texturetest;

namespace {

// ---------------------------------------------------------------------------------------
// Without a context

using OpenGLTextureRules = TextureTest;

// ImageNeedsScaling works in place: it rewrites the size it is given and returns whether it
// changed it, so each case checks both the result and the flag. The two 3000 x 1000 cases differ
// only in the rectangle flag. Without it each side goes to its own nearest power of two, which
// alters the proportions. With it the longer side is capped and the other follows, 1000 * 2048 /
// 3000 = 682.67, cut to 682.
TEST_F(OpenGLTextureRules, SidesBecomeNearestPowersOfTwoWithinTheMaximum) {
  struct Case {
    SInt32 width, height;
    bool rectangle;
    SInt32 wantWidth, wantHeight;
    bool scaled;
  };
  const Case cases[] = {
      {600, 300, false, 512, 256, true},     // 512 is nearer 600 than 1024
      {3000, 1000, false, 2048, 1024, true}, // 3000 capped at the maximum
      {3000, 1000, true, 2048, 682, true},   // rectangle: proportions kept
      {256, 128, false, 256, 128, false},
      {384, 384, false, 256, 256, true},     // a tie goes to the smaller power
  };
  for (const Case& c : cases) {
    TOpenGLTexture texture;
    if (c.rectangle) texture.fFlags |= TTexture::kTextureRectangle;
    // VPoint takes the vertical value first, so the height goes before the width.
    VPoint size(c.height, c.width);
    EXPECT_EQ(texture.ImageNeedsScaling(size), c.scaled) << c.width << " x " << c.height;
    EXPECT_EQ(size.h, c.wantWidth) << c.width << " x " << c.height;
    EXPECT_EQ(size.v, c.wantHeight) << c.width << " x " << c.height;
  }
  // The small rendition of 1000 x 1000: factor 125 / 2000 clamped to 0.2 gives 200, whose
  // nearest power of two is 256.
  TOpenGLTexture small;
  // Detail 0 asks for the small rendition. Of the neighbours of 200, 256 is 56 away and 128 is 72
  // away, hence 256.
  small.fRequestedDetail = 0;
  VPoint size(1000, 1000);
  ASSERT_TRUE(small.ImageNeedsScaling(size));
  EXPECT_EQ(size.h, 256);
  EXPECT_EQ(size.v, 256);
  // Importer images come at their final size.
  TOpenGLTexture imported;
  // As an ordinary file, 600 x 300 would become 512 x 256, as in the first case above. The
  // importer file type alone must keep the size from being changed.
  imported.fFileType = TTexture::kTextureFileQuickTime;
  VPoint odd(300, 600);
  EXPECT_FALSE(imported.ImageNeedsScaling(odd));
}

// The flags a new texture starts with depend on the static compression preference, and the setters
// must refuse combinations that cannot work. A refused call returns false and leaves the flags as
// they were.
TEST_F(OpenGLTextureRules, DefaultsAndFlags) {
  TOpenGLTexture texture;
  EXPECT_EQ(texture.fFlags, UInt32(TTexture::kTextureLoadMipmaps | TTexture::kTextureCollectable));
  EXPECT_EQ(texture.fPixelFormat, UInt32(GL_BGRA));
  // The wrap mode is taken from the bound drawer, with GL_CLAMP when none is bound, so the
  // expected value depends on whether this test runs with a drawer.
  EXPECT_EQ(texture.fWrapMode, gGDI.GetOpenGLDrawer() != nullptr ? SInt32(gGDI.GetOpenGLDrawer()->GetTextureWrap())
                                                                  : SInt32(GL_CLAMP));
  EXPECT_STREQ(texture.ClassName(), "TOpenGLTexture");

  // The preference is read while a texture is constructed. It is static, so it is switched back
  // straight after the one construction that needs it, before it can affect another texture.
  TOpenGLTexture::sCompressedTexturesPreference = true;
  TOpenGLTexture compressed;
  TOpenGLTexture::sCompressedTexturesPreference = false;
  EXPECT_EQ(compressed.fFlags, UInt32(TTexture::kTextureCompressed | TTexture::kTextureCollectable));
  // A compressed texture refuses generated mipmaps, and the refusal must not set the flag either.
  EXPECT_FALSE(compressed.SetLoadMipmaps(true));
  EXPECT_EQ(compressed.fFlags & TTexture::kTextureLoadMipmaps, 0u);

  EXPECT_TRUE(texture.SetLoadMipmaps(true));
  TOpenGLDrawer* bound = gGDI.GetOpenGLDrawer();
  // gGDI is global, so the drawer is taken away for the one call and then put back. The failed
  // switch to a rectangle texture must neither set the rectangle flag nor drop the mipmap flag set
  // just before.
  gGDI.SetOpenGLDrawer(nullptr);
  EXPECT_FALSE(texture.SetRectangleTexture(true));  // no drawer bound
  gGDI.SetOpenGLDrawer(bound);
  EXPECT_NE(texture.fFlags & TTexture::kTextureLoadMipmaps, 0u);
  EXPECT_EQ(texture.fFlags & TTexture::kTextureRectangle, 0u);
}

TEST_F(OpenGLTextureRules, GPUBytesCountEveryMipmapLevel) {
  // Uncompressed textures are counted at 4 bytes a pixel. Without mipmaps only the full-size level
  // counts.
  EXPECT_DOUBLE_EQ(TOpenGLTexture::CountGPUBytes(256, 256, false), 256.0 * 256 * 4);
  // 4^8 + 4^7 + ... + 1 pixels.
  EXPECT_DOUBLE_EQ(TOpenGLTexture::CountGPUBytes(256, 256, true), 87381.0 * 4);
  // The width keeps halving after the height reached 1.
  EXPECT_DOUBLE_EQ(TOpenGLTexture::CountGPUBytes(256, 64, true),
                   (16384.0 + 4096 + 1024 + 256 + 64 + 16 + 4 + 2 + 1) * 4);
}

// ---------------------------------------------------------------------------------------
// Off-screen

constexpr int kSize = 64;

// Gives each test a 64 x 64 off-screen pane of its own, cleared to opaque black, so a pixel no
// test has drawn on reads as 0. The pane owns the drawer, and fDrawer only borrows it and is valid
// as long as fPane is.
class OpenGLTextureDrawing : public TextureTest {
 protected:
  void SetUp() override {
    TextureTest::SetUp();
    fPane = rendertest::OpenDrawingPane(kSize, kSize);
    ASSERT_NE(fPane, nullptr);
    fDrawer = fPane->drawer.get();
    // The textures find their drawer through gGDI, so the pane's drawer has to be the bound one
    // before a test loads anything.
    ASSERT_EQ(gGDI.GetOpenGLDrawer(), fDrawer);
    // A fixed limit keeps the expected sizes independent of the renderer's own maximum.
    TOpenGLTexture::sMaxOpenGLTextureDimension = 2048;
    fDrawer->StateSet(TOpenGLDrawer::kDefault);
    fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  }
  void TearDown() override {
    // The pane goes before the base fixture is torn down, the reverse of the order in SetUp.
    fPane.reset();
    TextureTest::TearDown();
  }

  // An 8 x 8 image of four coloured quadrants: red, green / blue, white.
  void WriteQuadrants(const std::string& name, int colourType = 6) {
    // The buffer always holds 4 bytes a pixel. colourType is the PNG colour type of the file
    // written from it: 6 is RGBA, 2 is RGB without alpha.
    RGBAPixels pixels{8, 8, std::vector<UInt8>(8 * 8 * 4)};
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        if (y < 4) {
          x < 4 ? pixels.Set(x, y, 255, 0, 0) : pixels.Set(x, y, 0, 255, 0);
        } else {
          x < 4 ? pixels.Set(x, y, 0, 0, 255) : pixels.Set(x, y, 255, 255, 255);
        }
      }
    }
    WritePNGFile(Path(name), pixels, colourType);
  }

  // fQuad is 48 pixels wide, so each of the 8 image pixels covers 6 pane pixels and the quadrants
  // meet at 32. The first four probes lie well inside one quadrant, where blending between
  // neighbouring texels cannot change the colour. The last two lie outside the quad and must still
  // be the black of the clear. An image drawn upside down or mirrored would swap the colours.
  void ExpectQuadrants(const rendertest::Pixels& pixels, const char* what) {
    struct Probe {
      int x, y, r, g, b;
    };
    const Probe probes[] = {{12, 12, 255, 0, 0}, {52, 12, 0, 255, 0}, {12, 52, 0, 0, 255}, {52, 52, 255, 255, 255},
                            {2, 2, 0, 0, 0},     {61, 61, 0, 0, 0}};
    for (const Probe& p : probes) {
      const rendertest::RGBA got = pixels.At(p.x, p.y);
      EXPECT_NEAR(got.r, p.r, 2) << what << " at " << p.x << ", " << p.y;
      EXPECT_NEAR(got.g, p.g, 2) << what << " at " << p.x << ", " << p.y;
      EXPECT_NEAR(got.b, p.b, 2) << what << " at " << p.x << ", " << p.y;
    }
  }

  std::unique_ptr<rendertest::DrawingPane> fPane;
  TOpenGLDrawer* fDrawer = nullptr;
  const FRect fQuad{8.0f, 8.0f, 56.0f, 56.0f};
};

// Follows one texture through its whole life: SetImageFile only sets the file, the first
// GetTextureID loads and uploads it, and UnLoad gives it up until an explicit Load.
TEST_F(OpenGLTextureDrawing, APNGIsUploadedOnDemandAndDrawnTheRightWayUp) {
  WriteQuadrants("quadrants.png");
  TOpenGLTexture texture;
  LFile file(Path("quadrants.png"));
  texture.SetImageFile(file);
  const UInt32 name = texture.GetTextureID();  // collectable: loads on demand
  ASSERT_NE(name, 0u) << rendertest::ReadLog();
  EXPECT_TRUE(texture.IsLoaded());
  EXPECT_EQ(texture.fImageBuffer, nullptr);  // released after the upload
  EXPECT_NE(texture.fFlags & TTexture::kTextureHasMipmaps, 0u);
  // For 8 x 8 the levels hold 64 + 16 + 4 + 1 = 85 pixels, so 340 bytes.
  EXPECT_DOUBLE_EQ(texture.fGPUBytes, TOpenGLTexture::CountGPUBytes(8, 8, true));
  EXPECT_GT(texture.fLastUsed, 0.0);
  EXPECT_TRUE(TOpenGLTexture::sGarbageCollector.IsListed(&texture));
  // A second request returns the same name, so asking for the ID of a loaded texture does not
  // upload it again.
  EXPECT_EQ(texture.GetTextureID(), name);

  texture.Draw(fDrawer, fQuad, TOpenGLDrawer::kOpaque, 1.0, 1.0, nullptr);
  rendertest::Pixels pixels(kSize, kSize);
  ExpectQuadrants(pixels, "png");
  pixels.SavePNG("textured-quad");  // kept with CORVANTIS_KEEP_TEST_OUTPUT=1

  // Unloaded, it is no longer loaded on demand; its owner loads it again.
  texture.UnLoad();
  EXPECT_FALSE(TOpenGLTexture::sGarbageCollector.IsListed(&texture));
  EXPECT_EQ(texture.GetTextureID(), 0u);
  // This Load names no file; it uses the one given to SetImageFile earlier.
  ASSERT_TRUE(texture.Load(false));
  EXPECT_NE(texture.GetTextureID(), 0u);
}

// The collector's total is shared by all textures, so the test compares it with the value before.
// Loading adds the texture's size, unloading takes it off, and a second load must bring the
// difference back to one size, not two.
TEST_F(OpenGLTextureDrawing, LoadUnloadAndLoadAgainCountsTheMemoryOnce) {
  WriteQuadrants("quadrants.png");
  TTextureGarbageCollector& collector = TOpenGLTexture::sGarbageCollector;
  const double budget = collector.GetBudgetMB();
  collector.SetBudgetMB(1e6);  // no collection to recompute the total
  const double before = collector.GetTotalMB();
  const double sizeMB = TOpenGLTexture::CountGPUBytes(8, 8, true) / 1048576.0;
  {
    TOpenGLTexture texture;
    LFile file(Path("quadrants.png"));
    ASSERT_TRUE(texture.Load(file, false));
    EXPECT_DOUBLE_EQ(collector.GetTotalMB() - before, sizeMB);
    texture.UnLoad();
    EXPECT_NEAR(collector.GetTotalMB() - before, 0.0, 1e-12);
    ASSERT_TRUE(texture.Load(false));
    EXPECT_DOUBLE_EQ(collector.GetTotalMB() - before, sizeMB);
  }
  // The collector is static, so the budget is restored for the tests that follow.
  collector.SetBudgetMB(budget);
}

TEST_F(OpenGLTextureDrawing, ImporterImagesInARGBDrawInTheirColours) {
  // The content is a PNG, but the .tif name sends it to the importer instead of the PNG loader.
  // The file type checked below confirms that route before anything is drawn.
  WriteQuadrants("quadrants.tif", 2);  // RGB PNG content read through an importer
  TOpenGLTexture texture;
  LFile file(Path("quadrants.tif"));
  texture.SetImageFile(file);
  ASSERT_EQ(texture.fFileType, TTexture::kTextureFileQuickTime);
  texture.Draw(fDrawer, fQuad, TOpenGLDrawer::kOpaque, 1.0, 1.0, nullptr);  // loads first
  ASSERT_TRUE(texture.IsLoaded()) << rendertest::ReadLog();
  ExpectQuadrants(rendertest::Pixels(kSize, kSize), "importer");
}

TEST_F(OpenGLTextureDrawing, RectangleTexturesAreDrawnWhole) {
  if (!TOpenGLDrawer::sRectangularTexturesAvailable) GTEST_SKIP() << "no rectangle textures on this renderer";
  WriteQuadrants("quadrants.png");
  TOpenGLTexture texture;
  ASSERT_TRUE(texture.SetRectangleTexture(true));
  // Rectangle textures cannot have mipmaps, so choosing one also clears the mipmap flag.
  EXPECT_EQ(texture.fFlags & TTexture::kTextureLoadMipmaps, 0u);
  LFile file(Path("quadrants.png"));
  ASSERT_TRUE(texture.Load(file, false));
  texture.Draw(fDrawer, fQuad, TOpenGLDrawer::kOpaque, 1.0, 1.0, nullptr);
  TOpenGLDrawer::StateSetTexturingOff();
  // Rectangle textures are addressed in texels, not from 0 to 1. Coordinates left at 0 to 1 would
  // stretch a single texel over the quad, and the probes would not find four colours.
  ExpectQuadrants(rendertest::Pixels(kSize, kSize), "rectangle");
}

TEST_F(OpenGLTextureDrawing, SoftwareMipmapsAreLogged) {
  WriteQuadrants("quadrants.png");
  const UInt32 saved = TOpenGLDrawer::sSGISMipMappingExtension;
  // With the extension marked as absent, the load has to build the smaller levels in software. The
  // saved value is put back before the first assertion, so a failed load cannot leave it at 0 for
  // other tests.
  TOpenGLDrawer::sSGISMipMappingExtension = 0;
  TOpenGLTexture texture;
  LFile file(Path("quadrants.png"));
  const bool loaded = texture.Load(file, false);
  TOpenGLDrawer::sSGISMipMappingExtension = saved;
  ASSERT_TRUE(loaded);
  const std::string log = rendertest::ReadLog();
  EXPECT_NE(log.find("TOpenGLTexture::SendImageBufferToGPU(): Generating mipmaps via software for textureID=" +
                     std::to_string(texture.fTextureID) + "."),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("TOpenGLTexture::SendImageBufferToGPU(): Software mipmap generation succeeded."),
            std::string::npos)
      << log;
  texture.Draw(fDrawer, fQuad, TOpenGLDrawer::kOpaque, 1.0, 1.0, nullptr);
  ExpectQuadrants(rendertest::Pixels(kSize, kSize), "software mipmaps");
}

TEST_F(OpenGLTextureDrawing, OpacityAndBrightnessScaleTheColour) {
  WriteQuadrants("quadrants.png");
  TOpenGLTexture texture;
  LFile file(Path("quadrants.png"));
  ASSERT_TRUE(texture.Load(file, false));
  rendertest::GLCallRecorder recorder;
  texture.Draw(fDrawer, fQuad, TOpenGLDrawer::kOpaque, 0.5, 0.5, nullptr);
  const rendertest::GLCall* colour = nullptr;
  // The loop keeps the last glColor4f recorded, the one in force after the draw.
  for (const rendertest::GLCall& call : recorder.Calls()) {
    if (call.name == "glColor4f") colour = &call;
  }
  ASSERT_NE(colour, nullptr);
  // The opacity scales the colour as well as the alpha: 0.5 brightness * 0.5 opacity = 0.25 for
  // each component, with 0.5 as alpha.
  EXPECT_EQ(colour->arguments, (std::vector<double>{0.25, 0.25, 0.25, 0.5}));
  EXPECT_EQ(recorder.Count("glBegin"), 1u);
  EXPECT_EQ(recorder.Count("glVertex2f"), 4u);

  TOpenGLColour tint(1.0f, 0.5f, 0.0f, 1.0f);
  fDrawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
  texture.Draw(fDrawer, fQuad, TOpenGLDrawer::kOpaque, 1.0, 1.0, &tint);
  rendertest::Pixels pixels(kSize, kSize);
  // The tint multiplies the texel: 255 * 0.5 = 127.5 for green, and 255 * 0 = 0 for blue.
  EXPECT_NEAR(pixels.At(52, 52).g, 128, 2);  // white quadrant times the tint
  EXPECT_NEAR(pixels.At(52, 52).b, 0, 2);
}

TEST_F(OpenGLTextureDrawing, AnUnreadableImageDrawsNothing) {
  // Forty bytes of 1 do not begin with the PNG signature, so the load that Draw starts must fail,
  // log the reason and leave no texture name behind. The centre of the pane then keeps its cleared
  // colour.
  WriteBytes(Path("broken.png"), std::vector<UInt8>(40, 1));
  TOpenGLTexture texture;
  LFile file(Path("broken.png"));
  texture.SetImageFile(file);
  texture.Draw(fDrawer, fQuad, TOpenGLDrawer::kOpaque, 1.0, 1.0, nullptr);
  EXPECT_EQ(texture.fTextureID, 0u);
  EXPECT_EQ(texture.GetTextureID(), 0u);
  rendertest::Pixels pixels(kSize, kSize);
  EXPECT_EQ(pixels.At(32, 32).r, 0);
  EXPECT_EQ(pixels.At(32, 32).g, 0);
  EXPECT_NE(rendertest::ReadLog().find("TOpenGLTexture::LoadPNG(): Not a valid PNG file: "), std::string::npos);
}

TEST_F(OpenGLTextureDrawing, AverageColourCountsOnlyPixelsThatAreNotBlack) {
  RGBAPixels black{4, 4, std::vector<UInt8>(64, 0)};
  // Starts at 3 and steps by 4 to touch only the alpha bytes, so the pixels are opaque black, not
  // transparent.
  for (int i = 3; i < 64; i += 4) black.rgba[i] = 255;
  WritePNGFile(Path("black.png"), black);
  RGBAPixels half = black;
  // Row 0 becomes red and row 1 blue, while rows 2 and 3 stay black. Only 8 of the 16 pixels
  // count, so red is 4 * 255 / 8 = 127.5, or 0.5 of full. Counting the black ones would give 0.25.
  for (int x = 0; x < 4; ++x) {
    half.Set(x, 0, 255, 0, 0);
    half.Set(x, 1, 0, 0, 255);
  }
  WritePNGFile(Path("half.png"), half);

  TOpenGLTexture dark;
  // The flag has to be set before Load, because the pixels are counted during the load:
  // fAverageCount is already filled in when Load returns.
  dark.fFlags |= TTexture::kTextureAverageColour;
  TOpenGLColour colour(0.1f, 0.2f, 0.3f, 0.4f);
  dark.GetAverageColor(colour);  // not uploaded: unchanged
  EXPECT_FLOAT_EQ(colour.red, 0.1f);
  LFile darkFile(Path("black.png"));
  ASSERT_TRUE(dark.Load(darkFile, false));
  dark.GetAverageColor(colour);
  // With no pixel to count there is nothing to divide by, and the average is given as opaque
  // white.
  EXPECT_FLOAT_EQ(colour.red, 1.0f);
  EXPECT_FLOAT_EQ(colour.green, 1.0f);
  EXPECT_FLOAT_EQ(colour.alpha, 1.0f);

  TOpenGLTexture split;
  split.fFlags |= TTexture::kTextureAverageColour;
  LFile splitFile(Path("half.png"));
  ASSERT_TRUE(split.Load(splitFile, false));
  EXPECT_EQ(split.fAverageCount, 8u);
  split.GetAverageColor(colour);
  EXPECT_FLOAT_EQ(colour.red, 0.5f);
  EXPECT_FLOAT_EQ(colour.green, 0.0f);
  EXPECT_FLOAT_EQ(colour.blue, 0.5f);
}

TEST_F(OpenGLTextureDrawing, DimmingDarkensTheColoursButNotTheAlpha) {
  WriteQuadrants("quadrants.png");
  TOpenGLTexture texture;
  texture.fRequestedDimming = 100;
  LFile file(Path("quadrants.png"));
  ASSERT_TRUE(texture.Load(file, false));
  EXPECT_EQ(texture.fLoadedDimming, 100);
  texture.Draw(fDrawer, fQuad, TOpenGLDrawer::kOpaque, 1.0, 1.0, nullptr);
  rendertest::Pixels pixels(kSize, kSize);
  // Dimming by 100 takes a full component from 255 to 155. A component that is already 0 must stay
  // there and not wrap round to 156.
  EXPECT_NEAR(pixels.At(12, 12).r, 155, 2);
  EXPECT_NEAR(pixels.At(52, 52).g, 155, 2);
  EXPECT_NEAR(pixels.At(12, 12).g, 0, 2);
}

TEST_F(OpenGLTextureDrawing, ADXT1FileUploadsItsCompressedLevels) {
  if (!TOpenGLDrawer::sS3TCAvailable) GTEST_SKIP() << "no S3TC compressed textures on this renderer";
  // 16 x 16 pure red, 5 levels: 16 + 4 + 1 + 1 + 1 blocks of 8 bytes.
  WriteDDSFile(Path("red.dds"), 16, 16, 5, "DXT1", (16 + 4 + 1 + 1 + 1) * 8, 0xF800);
  TOpenGLTexture texture;
  LFile file(Path("red.dds"));
  ASSERT_TRUE(texture.Load(file, false)) << rendertest::ReadLog();
  EXPECT_EQ(texture.fDDSImage, nullptr);  // released after the upload
  EXPECT_NE(texture.fFlags & TTexture::kTextureHasMipmaps, 0u);
  // The count is the compressed size, 23 * 8 = 184 bytes, not the 1364 bytes that 16 x 16 with
  // mipmaps would take at 4 bytes a pixel.
  EXPECT_DOUBLE_EQ(texture.fGPUBytes, (16 + 4 + 1 + 1 + 1) * 8.0);
  EXPECT_TRUE(TOpenGLTexture::sGarbageCollector.IsListed(&texture));
  texture.Draw(fDrawer, fQuad, TOpenGLDrawer::kOpaque, 1.0, 1.0, nullptr);
  rendertest::Pixels pixels(kSize, kSize);
  EXPECT_NEAR(pixels.At(32, 32).r, 255, 2);
  EXPECT_NEAR(pixels.At(32, 32).g, 0, 2);
}

// Detach passes ownership of the GL name to the caller. The object forgets the name, leaves the
// collector's list and stops being collectable, so neither its destructor nor a collection can
// delete the texture. The inner scope destroys the object before the name is checked, and the test
// then deletes the texture itself.
TEST_F(OpenGLTextureDrawing, DetachHandsTheTextureOver) {
  WriteQuadrants("quadrants.png");
  GLuint detached = 0;
  {
    TOpenGLTexture texture;
    LFile file(Path("quadrants.png"));
    ASSERT_TRUE(texture.Load(file, false));
    detached = texture.Detach();
    EXPECT_EQ(texture.fTextureID, 0u);
    EXPECT_FALSE(TOpenGLTexture::sGarbageCollector.IsListed(&texture));
    EXPECT_EQ(texture.fFlags & TTexture::kTextureCollectable, 0u);
  }
  ASSERT_NE(detached, 0u);
  EXPECT_EQ(glIsTexture(detached), GL_TRUE);  // outlives the object
  glDeleteTextures(1, &detached);
}

// A gnomonic view from the centre of the sphere straight along +x of the local frame: +z
// up and, the frame being right-handed, +y to the left; centred on the 64 x 64 pane.
class GnomonicMapper : public TSphereWindowMapper {
 public:
  explicit GnomonicMapper(double pixelsPerRadian) : fPixelsPerRadian(pixelsPerRadian) {}
  // Dividing by d.x projects onto the plane x = 1, so the length of d does not matter. At 100
  // pixels a radian, a direction with y / x = 0.1 lands at h = 22, left of the centre. Directions
  // at or behind the viewer's side plane return false, and their out value is not to be used.
  bool MapCoordSphere2Window(CoordinateSystemEnum, TCartesian const& d, FPoint& out) override {
    out.h = float(32.0 - fPixelsPerRadian * d.y / d.x);
    out.v = float(32.0 - fPixelsPerRadian * d.z / d.x);
    return d.x > 0.0;
  }
  double fPixelsPerRadian;
};

TEST_F(OpenGLTextureDrawing, AKeystonedGridHasAboutThirteenPixelsACell) {
  GnomonicMapper mapper(100.0);
  const FRect unused;
  rendertest::GLCallRecorder recorder;
  // 26 pixels across (3 columns) by 13 down (2 rows).
  TOpenGLTexture::KeystoneThrough(mapper, 100.0, RGBColor{0, 0, 0}, TCartesian(1, 0, 0), 0.26, 0.13, 0.0, unused,
                                  false, false);
  // Each row of cells is one strip. Three columns have four edges, and each edge gives an upper
  // and a lower vertex, so a strip has 8 vertices and the two rows 16.
  EXPECT_EQ(recorder.Count("glBegin"), 2u);
  EXPECT_EQ(recorder.Count("glVertex2f"), 2u * 2u * 4u);
  std::vector<std::vector<double>> coordinates;
  for (const rendertest::GLCall& call : recorder.Calls()) {
    if (call.name == "glTexCoord2f") coordinates.push_back(call.arguments);
  }
  ASSERT_EQ(coordinates.size(), 16u);
  // The coordinates alternate between the upper and lower edge of a row while moving across: 0 and
  // 1 are the left edge of the first row, 7 ends that row at its lower right, and 15 is the far
  // corner of the image. They span 0 to 1 although the rectangle passed is empty, because the flag
  // after it is false.
  EXPECT_EQ(coordinates[0], (std::vector<double>{0.0, 0.0}));
  EXPECT_EQ(coordinates[1], (std::vector<double>{0.0, 0.5}));
  EXPECT_NEAR(coordinates[2][0], 1.0 / 3.0, 1e-6);
  EXPECT_EQ(coordinates[7], (std::vector<double>{1.0, 0.5}));
  EXPECT_EQ(coordinates[15], (std::vector<double>{1.0, 1.0}));

  // With the outline: one line strip round the patch, 3 + 2 + 4 + 2 points.
  recorder.Clear();
  TOpenGLTexture::KeystoneThrough(mapper, 100.0, RGBColor{65535, 0, 0}, TCartesian(1, 0, 0), 0.26, 0.13, 0.0, unused,
                                  false, true);
  // The two strips are drawn as before, plus the outline. A 3 x 2 grid has 10 cell edges round it,
  // and a closed line strip repeats its first point, hence 11 points.
  EXPECT_EQ(recorder.Count("glBegin"), 3u);
  EXPECT_EQ(recorder.Count("glVertex2f"), 16u + 11u);
  EXPECT_EQ(recorder.Count("glLineWidth"), 1u);
}

TEST_F(OpenGLTextureDrawing, AKeystonedTextureCoversItsPatchOfSky) {
  WriteQuadrants("quadrants.png");
  TOpenGLTexture texture;
  LFile file(Path("quadrants.png"));
  ASSERT_TRUE(texture.Load(file, false));
  GnomonicMapper mapper(100.0);
  // KeystoneThrough is static and takes no texture, so the drawing state, the bound texture and
  // the colour must all be set before the call. White leaves the texels' colours unscaled.
  fDrawer->StateSet(TOpenGLDrawer::kOpaque);
  TOpenGLDrawer::StateSetTexturingOn(texture.GetTextureID(), false);
  glColor4f(1, 1, 1, 1);
  const FRect whole(0.0f, 0.0f, 1.0f, 1.0f);
  TOpenGLTexture::KeystoneThrough(mapper, 100.0, RGBColor{0, 0, 0}, TCartesian(1, 0, 0), 0.4, 0.4, 0.0, whole, true,
                                  false);
  rendertest::Pixels pixels(kSize, kSize);
  pixels.SavePNG("keystone");
  // 0.4 rad at 100 pixels a radian: about 40 pixels square round the middle of the pane.
  EXPECT_EQ(pixels.At(3, 3).r + pixels.At(3, 3).g + pixels.At(3, 3).b, 0);
  // Seen from inside the sphere the image is the right way round.
  struct Probe {
    int x, y, r, g, b;
  };
  // The probes lie 10 pixels from the centre each way, about the middle of each quadrant. Since +y
  // is to the left and +z up, red at (22, 22) is the part of the patch at positive y and z.
  const Probe probes[] = {{22, 22, 255, 0, 0}, {42, 22, 0, 255, 0}, {22, 42, 0, 0, 255}, {42, 42, 255, 255, 255}};
  for (const Probe& p : probes) {
    const rendertest::RGBA got = pixels.At(p.x, p.y);
    EXPECT_NEAR(got.r, p.r, 2) << p.x << ", " << p.y;
    EXPECT_NEAR(got.g, p.g, 2) << p.x << ", " << p.y;
    EXPECT_NEAR(got.b, p.b, 2) << p.x << ", " << p.y;
  }
}

}  // namespace
