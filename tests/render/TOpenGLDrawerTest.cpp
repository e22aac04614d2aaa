// The drawer's OpenGL set-up: attribute texts, renderer and screen choice, the thresholds
// of the set-up, the shared contexts, the capability flags, the log and the failure path.

#include "render/TOpenGLDrawer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "platform/Folders.h"
#include "platform/LException.h"
#include "platform/Resources.h"
#include "render/TOpenGLPreferences.h"
#include "render/TOpenGLTexture.h"
#include "render/TOpenGLTextureBuilder.h"
#include "render/TOstrelGDI.h"
#include "tests/support/ScratchFolder.h"

using namespace rendertest;

namespace {

// Installed through TProduct::SetProduct to see the larger texture sizes a dome product gets: four
// times the ordinary ones in the cases below.
class DomeProduct : public TProduct {
 public:
  bool GetIsADomeProduct() const override { return true; }
};

// Texture memory is set equal to video memory. CheckRenderer reports no renderer ID, so tests give
// each renderer a different depthModes value and recognise the chosen one by it.
GLRendererInfo Renderer(SInt32 videoMemory, bool accelerated = true, SInt32 depthModes = 1, SInt32 id = 1) {
  GLRendererInfo info;
  info.videoMemory = videoMemory;
  info.textureMemory = videoMemory;
  info.accelerated = accelerated;
  info.depthModes = depthModes;
  info.rendererID = id;
  return info;
}

// The order is top, left, bottom, right, as in Rect: a screen 1024 wide and 768 high at the origin
// is Screen(0, 0, 768, 1024).
GDevice Screen(SInt16 top, SInt16 left, SInt16 bottom, SInt16 right, bool active = true) {
  GDevice device;
  device.gdRect = Rect{top, left, bottom, right};
  device.isActive = active;
  return device;
}

// The attribute list up to its terminator.
std::vector<SInt32> Attributes() {
  // sAttribs is static and holds the list of the latest set-up, so call this before another drawer
  // is set up.
  std::vector<SInt32> words;
  // The bound is tested before the element is read, so a list without a terminator ends at the
  // capacity.
  for (int i = 0; i < TOpenGLDrawer::kMaxAttribs && TOpenGLDrawer::sAttribs[i] != AGL_NONE; ++i) {
    words.push_back(TOpenGLDrawer::sAttribs[i]);
  }
  return words;
}

// Searches the values as well as the keywords: the 1 after AGL_STENCIL_SIZE is compared like any
// other word.
bool Has(const std::vector<SInt32>& words, SInt32 word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// Every test leaves the program-wide settings as it found them.
class DrawerSetUp : public testing::Test {
 protected:
  void TearDown() override {
    SetGLRenderers({});
    SetScreenDevices({});
    gOpenGLPreferences = TOpenGLPreferences{};
    TProduct::SetProduct(nullptr);
    // The casts come before the shifts because 2 << 30 does not fit in a 32-bit int.
    SetMemorySizes(UInt64(1) << 30, UInt64(2) << 30);
    // A four-character code, so the two trailing spaces belong to it.
    Hooks().answer = 'ok  ';
    Hooks().internet = false;
    Hooks().openedAddresses.clear();
  }
};

}  // namespace

TEST(MakeAttrib, ParsesKeywordsNumbersAndStopsAtNone) {
  struct Case {
    const char* text;
    std::vector<SInt32> expected;
  };
  // The cases show that commas, spaces and equals signs all separate words, that case is ignored,
  // that an unknown word such as sparkle is dropped without disturbing its neighbours, and that
  // none ends the list early.
  const Case cases[] = {
      {"rgba, doublebuffer, accelerated, no_recovery, stencil_size=1",
       {AGL_RGBA, AGL_DOUBLEBUFFER, AGL_ACCELERATED, AGL_NO_RECOVERY, AGL_STENCIL_SIZE, 1}},
      {"RGBA,DoubleBuffer ACCELERATED", {AGL_RGBA, AGL_DOUBLEBUFFER, AGL_ACCELERATED}},
      {"rgba, sparkle, depth_size=24", {AGL_RGBA, AGL_DEPTH_SIZE, 24}},
      {"rgba, none, doublebuffer, stencil_size=8", {AGL_RGBA}},
      {"renderer_id=131072, pixel_size 32", {AGL_RENDERER_ID, 131072, AGL_PIXEL_SIZE, 32}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // MakeAttrib takes a writable char pointer, so the literal is copied into a buffer first.
    char text[128];
    std::strcpy(text, c.text);
    int words[TOpenGLDrawer::kMaxAttribs];
    // Filled with a value that is not AGL_NONE, so a terminator found at words[count] must have
    // been written by the call.
    std::fill(std::begin(words), std::end(words), -7);
    long count = -1;
    TOpenGLDrawer::MakeAttrib(text, words, count);
    // Fatal, because the next line uses count as a range into words. The count leaves out the
    // terminator: an empty text gives 0, with AGL_NONE in words[0].
    ASSERT_EQ(count, long(c.expected.size())) << c.text;
    EXPECT_EQ(std::vector<SInt32>(words, words + count), c.expected) << c.text;
    EXPECT_EQ(words[count], AGL_NONE) << c.text;
  }
}

TEST(MakeAttrib, NeverWritesBeyondTheListCapacity) {
  std::string text;
  // Each round asks for three words (rgba, stencil_size and 1), so the text asks for 600 in all.
  for (int i = 0; i < 200; ++i) text += "rgba, stencil_size=1, ";
  // Eight extra words behind the capacity act as a guard; they must still hold -7 after the call.
  int words[TOpenGLDrawer::kMaxAttribs + 8];
  std::fill(std::begin(words), std::end(words), -7);
  long count = 0;
  TOpenGLDrawer::MakeAttrib(text.data(), words, count);
  // Strictly less, since one place has to remain for the terminator.
  EXPECT_LT(count, TOpenGLDrawer::kMaxAttribs);
  EXPECT_EQ(words[count], AGL_NONE);
  for (int i = TOpenGLDrawer::kMaxAttribs; i < TOpenGLDrawer::kMaxAttribs + 8; ++i) EXPECT_EQ(words[i], -7);
}

TEST_F(DrawerSetUp, CheckRendererTakesTheAcceleratedRendererWithTheMostVideoMemory) {
  SetScreenDevices({});
  GDHandle screen = GetMainDevice();
  struct Case {
    const char* what;
    std::vector<GLRendererInfo> renderers;
    unsigned char acceleratedOnly;
    SInt32 required;
    bool found;
    SInt32 video, depthModes;
  };
  // Among renderers with equal memory the later one wins. Acceleration outranks memory: 16,000,000
  // accelerated bytes beat 900,000,000 in software, even when software is allowed.
  const Case cases[] = {
      {"most memory", {Renderer(8000000, true, 1), Renderer(64000000, true, 2), Renderer(32000000, true, 3)}, 1, 0,
       true, 64000000, 2},
      {"later among equals", {Renderer(64000000, true, 1), Renderer(64000000, true, 2)}, 1, 0, true, 64000000, 2},
      {"software passed over when any is accelerated",
       {Renderer(900000000, false, 1), Renderer(16000000, true, 2)}, 0, 0, true, 16000000, 2},
      {"software when none is accelerated", {Renderer(16000000, false, 5)}, 0, 0, true, 16000000, 5},
      {"software refused when only accelerated ones will do", {Renderer(16000000, false, 5)}, 1, 123, false, 123, -1},
      {"not enough memory", {Renderer(16000000, true, 5)}, 1, 20000000, false, 20000000, -1},
  };
  for (const Case& c : cases) {
    SetGLRenderers(c.renderers);
    // The video argument works both ways: it brings in the least memory acceptable and takes back
    // that of the renderer found. On failure neither it nor depthModes is written, which is why
    // those cases expect 123 or 20,000,000 and -1 back.
    SInt32 video = c.required, texture = 0, depthModes = -1;
    EXPECT_EQ(TOpenGLDrawer::CheckRenderer(screen, &video, &texture, &depthModes, c.acceleratedOnly), c.found) << c.what;
    EXPECT_EQ(video, c.video) << c.what;
    EXPECT_EQ(depthModes, c.depthModes) << c.what;
  }
  SInt32 video = 0, texture = 0, depth = 0;
  EXPECT_FALSE(TOpenGLDrawer::CheckRenderer(nullptr, &video, &texture, &depth, 1)) << "no screen";
}

TEST_F(DrawerSetUp, FindGDHandleFromRectPicksTheScreenShowingMost) {
  // Three screens side by side, each 1024 wide, with their edges at 1024 and 2048. The third is
  // inactive.
  SetScreenDevices({Screen(0, 0, 768, 1024), Screen(0, 1024, 768, 2048), Screen(0, 2048, 768, 3072, false)});
  GDHandle first = GetDeviceList();
  GDHandle second = GetNextDevice(first);
  struct Case {
    const char* what;
    Rect rect;
    short touched;
    GDHandle screen;
  };
  // Worked through: 900 to 1300 puts 124 columns on the first screen and 276 on the second. 924 to
  // 1124 puts 100 on each, and the first keeps the tie. 2000 to 2500 puts 48 on the second and 452
  // on the inactive third, which is neither chosen nor counted.
  const Case cases[] = {
      {"inside the first", {100, 100, 300, 400}, 1, first},
      {"more on the second", {100, 900, 300, 1300}, 2, second},
      {"equal shares: the first", {100, 924, 300, 1124}, 2, first},
      {"an inactive screen is passed over", {100, 2000, 300, 2500}, 1, second},
      {"a line has a height of one", {100, 100, 100, 400}, 1, first},
      {"off every screen", {1000, 100, 1200, 400}, 0, nullptr},
  };
  for (const Case& c : cases) {
    // A bogus non-null handle, so that the rectangle off every screen passes only if the function
    // writes null itself. It is compared but never dereferenced.
    GDHandle screen = reinterpret_cast<GDHandle>(0x1);
    EXPECT_EQ(TOpenGLDrawer::FindGDHandleFromRect(&c.rect, &screen), c.touched) << c.what;
    EXPECT_EQ(screen, c.screen) << c.what;
  }
  const Rect r{0, 0, 10, 10};
  // The rectangle does lie on the first screen; the count is 0 because there is nowhere to put the
  // answer.
  EXPECT_EQ(TOpenGLDrawer::FindGDHandleFromRect(&r, nullptr), 0);
}

// A pane first shown below the screen's edge (the foot of a long list) is set up all the same,
// on the main screen, where it ended the program as if OpenGL were missing.
TEST_F(DrawerSetUp, APaneBeyondEveryScreenSetsUpOnTheMainScreen) {
  SetScreenDevices({Screen(0, 0, 768, 1024)});
  SetGLRenderers({Renderer(64000000)});
  TOpenGLDrawer drawer;
  // The sides are top, left, bottom, right: the pane starts at 1500 on a screen that ends at 768,
  // so no screen contains any of it.
  ASSERT_NO_THROW(drawer.SetupAGL(VRect(1500, 10, 1760, 262)));
  EXPECT_NE(drawer.GetContext(), nullptr);
}

TEST_F(DrawerSetUp, VideoMemoryDecidesSetUpStencilAndTextureSize) {
  struct Case {
    const char* what;
    SInt32 video;
    SInt16 mainWidth, mainHeight;
    UInt64 physical;
    bool dome;
    bool stencil;
    UInt32 textureSize;
  };
  // Two separate rules meet here. A stencil needs 13,000,000 bytes on a main screen of up to
  // 1,000,000 pixels; at 1001 by 1000 that is too little, while 20,000,000 is enough. Full texture
  // size, 512 or 2048 for a dome, needs both 20,000,000 bytes of video memory and 256,000,000 of
  // physical memory; one byte less of either halves it.
  const Case cases[] = {
      {"12,999,999 bytes: no stencil", 12999999, 1000, 1000, 1u << 30, false, false, 256},
      {"13,000,000 bytes on a 1,000,000-pixel screen", 13000000, 1000, 1000, 1u << 30, false, true, 256},
      {"13,000,000 bytes on a larger screen", 13000000, 1001, 1000, 1u << 30, false, false, 256},
      {"20,000,000 bytes on a larger screen", 20000000, 1001, 1000, 1u << 30, false, true, 512},
      {"19,999,999 bytes: half size", 19999999, 1000, 1000, 1u << 30, false, true, 256},
      {"19,999,999 bytes, dome", 19999999, 1000, 1000, 1u << 30, true, true, 1024},
      {"20,000,000 bytes, 256,000,000 of memory", 20000000, 1000, 1000, 256000000, false, true, 512},
      {"20,000,000 bytes, 256,000,000 of memory, dome", 20000000, 1000, 1000, 256000000, true, true, 2048},
      {"20,000,000 bytes, 255,999,999 of memory", 20000000, 1000, 1000, 255999999, false, true, 256},
      {"20,000,000 bytes, 255,999,999 of memory, dome", 20000000, 1000, 1000, 255999999, true, true, 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Screen takes the bottom before the right, hence height before width.
    SetScreenDevices({Screen(0, 0, c.mainHeight, c.mainWidth)});
    SetGLRenderers({Renderer(c.video)});
    SetMemorySizes(c.physical, c.physical);
    // Must come before SetupAGL, which picks the texture size according to the product. TearDown
    // removes the last one.
    TProduct::SetProduct(c.dome ? new DomeProduct : nullptr);
    TOpenGLDrawer drawer;
    ASSERT_NO_THROW(drawer.SetupAGL(VRect(10, 10, 110, 210)));
    const std::vector<SInt32> words = Attributes();
    EXPECT_TRUE(Has(words, AGL_RGBA) && Has(words, AGL_DOUBLEBUFFER) && Has(words, AGL_ACCELERATED) &&
                Has(words, AGL_NO_RECOVERY));
    EXPECT_EQ(Has(words, AGL_STENCIL_SIZE), c.stencil);
    EXPECT_EQ(TOpenGLDrawer::sStencilBuffer, c.stencil);
    EXPECT_EQ(TOpenGLTextureBuilder::sMaxTextureSize, c.textureSize);
    ASSERT_NE(drawer.GetContext(), nullptr);
    // From the sides given above: 210 - 10 wide and 110 - 10 high.
    EXPECT_EQ(drawer.GetContext()->GetWidth(), 200);
    EXPECT_EQ(drawer.GetContext()->GetHeight(), 100);
    EXPECT_TRUE(drawer.GetContext()->IsCurrent());
  }
}

TEST_F(DrawerSetUp, TooLittleVideoMemoryIsAnAssertionFailure) {
  // One byte under the minimum; 5,000,000 further down is the first amount that passes.
  SetGLRenderers({Renderer(4999999)});
  TOpenGLDrawer drawer;
  try {
    drawer.SetupAGL(VRect(0, 0, 100, 100));
    ADD_FAILURE() << "4,999,999 bytes of video memory passed";
  } catch (const LException& e) {
    EXPECT_EQ(e.GetErrorCode(), err_AssertFailed);
  }
  // A refused set-up must not leave the drawer holding a context.
  EXPECT_EQ(drawer.GetContext(), nullptr);

  SetGLRenderers({Renderer(5000000)});
  TOpenGLDrawer enough;
  EXPECT_NO_THROW(enough.SetupAGL(VRect(0, 0, 100, 100)));

  // Ample memory, so being unaccelerated is the sole reason for the refusal.
  SetGLRenderers({Renderer(64000000, false)});
  TOpenGLDrawer software;
  EXPECT_THROW(software.SetupAGL(VRect(0, 0, 100, 100)), LException) << "only accelerated renderers will do";
}

TEST_F(DrawerSetUp, MultisamplingAsksForTwiceTheLevelAndFallsBackWithoutIt) {
  struct Case {
    bool on;
    SInt32 level;
    SInt32 maxSamples;
    int askedSamples;   // 0: no multisampling words
    bool sampleBuffer;  // what the pixel format got
  };
  // The samples asked for are twice the level: level 2 gives 4 and level 1 gives 2. Levels 0 and 4
  // add no multisampling words even with the preference on. In the last case the renderer offers
  // no samples, and the list read afterwards is that of the second attempt, without these words.
  const Case cases[] = {
      {true, 2, 16, 4, true}, {true, 1, 16, 2, true}, {true, 0, 16, 0, false},
      {true, 4, 16, 0, false}, {false, 2, 16, 0, false},
      {true, 2, 0, 0, false},  // refused: retried without, and set up all the same
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "on " << c.on << ", level " << c.level << ", max " << c.maxSamples);
    GLRendererInfo renderer = Renderer(64000000);
    renderer.maxSamples = c.maxSamples;
    SetGLRenderers({renderer});
    gOpenGLPreferences.fMultisampling = c.on;
    gOpenGLPreferences.fMultisamplingLevel = c.level;
    TOpenGLDrawer drawer;
    ASSERT_NO_THROW(drawer.SetupAGL(VRect(0, 0, 64, 64)));
    const std::vector<SInt32> words = Attributes();
    const auto at = std::find(words.begin(), words.end(), AGL_SAMPLES_ARB);
    if (c.askedSamples == 0) {
      EXPECT_EQ(at, words.end());
      EXPECT_FALSE(Has(words, AGL_SAMPLE_BUFFERS_ARB));
    } else {
      ASSERT_NE(at, words.end());
      // The four words stand together as AGL_SAMPLE_BUFFERS_ARB, 1, AGL_SAMPLES_ARB, count, so the
      // neighbours of the word found can be checked by position.
      EXPECT_EQ(*(at + 1), c.askedSamples);
      EXPECT_EQ(*(at - 2), AGL_SAMPLE_BUFFERS_ARB);
      EXPECT_EQ(*(at - 1), 1);
    }
    EXPECT_EQ(TOpenGLDrawer::sMultisampleBuffer, c.sampleBuffer);
  }
}

TEST_F(DrawerSetUp, InitGLLogsEachStepAndReadsTheImplementation) {
  // The step check at the end expects the log to hold the lines of this InitGL alone, so earlier
  // ones must go first.
  ClearLog();
  TestPane pane;
  pane.frame = Rect{0, 0, 120, 160};
  TOpenGLDrawer drawer;
  pane.drawer = &drawer;
  // The wrap mode before the set-up; InitGL replaces it with GL_CLAMP_TO_EDGE, as checked further
  // down.
  EXPECT_EQ(drawer.GetTextureWrap(), unsigned(GL_CLAMP));
  drawer.InitGL(pane.AsPane());
  ASSERT_TRUE(drawer.OpenGLAvailable());
  EXPECT_TRUE(TOpenGLDrawer::OpenGLAvailableOnMachine());
  EXPECT_EQ(drawer.GetState(), TOpenGLDrawer::kDefault);
  EXPECT_FALSE(drawer.IsDrawing()) << "the set-up stops the drawing it started";
  // No drawer was active beforehand, so none may be left active. The next test covers the opposite
  // case.
  EXPECT_EQ(gGDI.GetOpenGLDrawer(), nullptr);
  EXPECT_EQ(drawer.GetTextureWrap(), unsigned(GL_CLAMP_TO_EDGE));

  // Figures of this implementation, read the same way here.
  GLint maxTexture = 0;
  // These queries need a current context, so they rely on the set-up leaving the drawer's own
  // context current after it stops drawing.
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
  EXPECT_EQ(TOpenGLDrawer::sMaxTextureDimension, maxTexture);
  EXPECT_EQ(TOpenGLTexture::sMaxOpenGLTextureDimension, maxTexture);
  EXPECT_GT(TOpenGLDrawer::sMaxViewportDimensions[0], 0);
  GLfloat range[2] = {0, 0};
  glGetFloatv(GL_LINE_WIDTH_RANGE, range);
  EXPECT_EQ(drawer.GetMinLineWidth(), range[0]);
  const GLImplementationInfo info = GetGLImplementationInfo();
  EXPECT_EQ(TOpenGLDrawer::sRectangularTexturesAvailable, info.HasExtension("GL_ARB_texture_rectangle"));
  EXPECT_EQ(TOpenGLDrawer::sPointSprites, info.HasExtension("GL_ARB_point_sprite"));
  EXPECT_EQ(TOpenGLDrawer::sS3TCAvailable, info.HasExtension("GL_EXT_texture_compression_s3tc"));
  // Either extension is enough for the flag.
  EXPECT_EQ(TOpenGLDrawer::sImagingSubsetInstalled,
            info.HasExtension("GL_ARB_imaging") || info.HasExtension("GL_EXT_blend_color"));
  EXPECT_EQ(TOpenGLDrawer::sSGISMipMappingExtension != 0, info.HasExtension("GL_SGIS_generate_mipmap"));
  EXPECT_EQ(TOpenGLDrawer::sDestinationAlphaBits, 8);

  const std::string log = ReadLog();
  // Each text is searched for from the end of the previous match, so order counts but gaps are
  // allowed. That leaves room for what varies between machines, such as the vendor's name after
  // GL_VENDOR. Lines joined in one entry must follow each other directly.
  const char* steps[] = {
      "Initializing OpenGL...\n",
      "Calling fPane->CalcPortFrameRect().\n",
      "Calling fPane->PortToGlobalPoint().\nCalling fPane->PortToGlobalPoint().\n",
      "Calling activeContext = gGDI.GetOpenGLDrawer().\nactiveContext == NULL.\nCalling this->StartDrawing(NULL).\n",
      "Calling glGetString(GL_EXTENSIONS).\nCalling gluGetString(GLU_EXTENSIONS).\n",
      "--------------------------------------------\nGL_VENDOR: ",
      "GL_RENDERER: ",
      "GL_VERSION: ",
      "GL_EXTENSIONS: ",
      "GLU_EXTENSIONS: ",
      "\n--------------------------------------------\n",
      "Has S3TC texture compression: ",
      "Calling glHint(GL_LINE_SMOOTH_HINT, GL_NICEST).\n",
      "Calling glGetFloatv(GL_LINE_WIDTH_RANGE, lineWidthRange).\n"
      "Calling glGetFloatv(GL_LINE_WIDTH_GRANULARITY, &granularity).\n"
      "Calling this->StopDrawing().\nCalling this->StateOn(kDefault).\nfOpenGLAvailable: Yes\n",
  };
  std::size_t at = 0;
  for (const char* step : steps) {
    const std::size_t found = log.find(step, at);
    ASSERT_NE(found, std::string::npos) << "missing or out of order: " << step << "\nlog:\n" << log;
    // Moves past the whole match, so one passage of the log cannot satisfy two steps.
    at = found + std::strlen(step);
  }
  EXPECT_EQ(at, log.size()) << "the last line ends the log";

  // A second InitGL does nothing at all.
  drawer.InitGL(pane.AsPane());
  EXPECT_EQ(ReadLog(), log);
}

TEST_F(DrawerSetUp, InitGLLeavesAnActiveDrawerActive) {
  // Opened before the log is cleared, because setting up this pane writes log lines too, and these
  // could include the one that must be absent below.
  auto active = OpenDrawingPane(32, 32);
  ASSERT_NE(active, nullptr);
  ClearLog();
  TestPane pane;
  pane.frame = Rect{0, 0, 16, 16};
  TOpenGLDrawer drawer;
  pane.drawer = &drawer;
  drawer.InitGL(pane.AsPane());
  ASSERT_TRUE(drawer.OpenGLAvailable());
  // InitGL has to run its own drawing steps and still hand back the drawer it found active.
  EXPECT_EQ(gGDI.GetOpenGLDrawer(), active->drawer.get());
  // That line is written when no drawer was active, so its absence shows the other branch was
  // taken.
  EXPECT_EQ(ReadLog().find("activeContext == NULL."), std::string::npos);
}

TEST_F(DrawerSetUp, EveryDrawerSharesTheRootContextAndRemovesOnlyItsOwn) {
  auto first = OpenDrawingPane(16, 16);  // makes sure the root exists
  ASSERT_NE(first, nullptr);
  // The root stays at the front of the list; new contexts join behind it.
  GLContext* root = TOpenGLDrawer::sContextList.front();
  // Other contexts may be alive already, so the checks below compare with this size and not with
  // fixed numbers.
  const std::size_t before = TOpenGLDrawer::sContextList.size();

  auto a = OpenDrawingPane(16, 16);
  auto b = OpenDrawingPane(16, 16);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(TOpenGLDrawer::sContextList.size(), before + 2);
  EXPECT_EQ(TOpenGLDrawer::sContextList.front(), root);

  // A texture made in one view is there in the other.
  ASSERT_TRUE(a->drawer->GetContext()->MakeCurrent());
  GLuint texture = 0;
  glGenTextures(1, &texture);
  // Binding is what creates the texture: glIsTexture says no for a name that has only been
  // generated.
  glBindTexture(GL_TEXTURE_2D, texture);
  const UInt8 texel[4] = {1, 2, 3, 4};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
  // Changes to a shared object are sure to be seen from another context only once the commands
  // that made them have completed.
  glFinish();
  ASSERT_TRUE(b->drawer->GetContext()->MakeCurrent());
  EXPECT_TRUE(glIsTexture(texture));
  glDeleteTextures(1, &texture);

  GLContext* bContext = b->drawer->GetContext();
  // Destroying the pane destroys its drawer, which must take exactly one context off the list: not
  // b's, and not the root the others share.
  a.reset();
  ASSERT_EQ(TOpenGLDrawer::sContextList.size(), before + 1);
  EXPECT_NE(std::find(TOpenGLDrawer::sContextList.begin(), TOpenGLDrawer::sContextList.end(), bContext),
            TOpenGLDrawer::sContextList.end());
  EXPECT_EQ(TOpenGLDrawer::sContextList.front(), root);
}

TEST_F(DrawerSetUp, FailedSetUpLogsAlertsAndEndsTheProgram) {
  ClearLog();
  SetGLRenderers({Renderer(4999999)});
  // The hooks count alerts across tests, so the difference is what matters.
  const int alertsBefore = Hooks().alerts;
  TestPane pane;
  pane.frame = Rect{0, 0, 50, 50};
  TOpenGLDrawer drawer;
  // Under the test hooks, ending the program arrives as a ProgramEnded exception carrying the exit
  // status, so the state left behind can still be examined.
  try {
    drawer.InitGL(pane.AsPane());
    ADD_FAILURE() << "the set-up returned";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.status, 1);
  }
  EXPECT_FALSE(drawer.OpenGLAvailable());
  // The failure is recorded for the machine as well as for this drawer; a successful InitGL sets
  // both to true.
  EXPECT_FALSE(TOpenGLDrawer::OpenGLAvailableOnMachine());
  EXPECT_EQ(Hooks().alerts, alertsBefore + 1);
  EXPECT_EQ(Hooks().alertKind, 0);
  EXPECT_EQ(Hooks().alertList, 10150);
  EXPECT_EQ(Hooks().alertButton1, 32766);
  EXPECT_EQ(Hooks().alertButton2, 18);
  EXPECT_EQ(Hooks().alertButton3, 32767);
  // The alert's texts and its second button's title are the resources' own.
  for (SInt16 item : {SInt16(18), SInt16(19), SInt16(20)})
    EXPECT_GT(LStr255(SInt16(10150), item).Length(), 0) << "string list 10150 item " << item;
  EXPECT_TRUE(Hooks().openedAddresses.empty()) << "the OK button opens nothing";
  EXPECT_NE(ReadLog().find("Initializing OpenGL...\n"), std::string::npos);
  EXPECT_NE(ReadLog().find("OpenGL initialization failed.\n"), std::string::npos);
}

TEST_F(DrawerSetUp, HelpButtonOpensTheHelpPageWhenOnline) {
  // A resources folder whose list 10031 holds the help address as item 17.
  const testsupport::ScratchFolder folder("render-resources");
  // The list holds one item per line, so sixteen empty lines put the address at item 17.
  folder.Write("strings/10031.txt", std::string(16, '\n') + "https://example.org/opengl\n");
  SetResourcesFolder(folder.String());
  SetGLRenderers({Renderer(1000)});
  // This answer stands for the help button; 'ok  ' is the one that opens nothing.
  Hooks().answer = 'not!';
  for (bool online : {false, true}) {
    Hooks().internet = online;
    Hooks().openedAddresses.clear();
    TestPane pane;
    pane.frame = Rect{0, 0, 50, 50};
    TOpenGLDrawer drawer;
    // The program ends whether or not a help page could be opened.
    EXPECT_THROW(drawer.InitGL(pane.AsPane()), ProgramEnded);
    if (online) {
      // The address in the list has no query part, so the suffix shows that it went through the
      // filling step before being opened.
      EXPECT_EQ(Hooks().openedAddresses, std::vector<std::string>{"https://example.org/opengl?filled"});
    } else {
      EXPECT_TRUE(Hooks().openedAddresses.empty());
    }
  }
  // TearDown does not deal with the resources folder, so it is set back here.
  SetResourcesFolder("");
}

// The real alert (on standard error) and the real exit.
void InitWithoutEnoughVideoMemory() {
  RemoveTestFolder();  // this process ends without tearing down
  // Without hooks the drawer shows its own alert and really exits. That is acceptable because this
  // function runs in the death test's child process.
  TOpenGLDrawer::SetHooks(nullptr);
  SetGLRenderers({Renderer(1000)});
  TestPane pane;
  pane.frame = Rect{0, 0, 50, 50};
  TOpenGLDrawer drawer;
  drawer.InitGL(pane.AsPane());
}

TEST(DrawerSetUpDeathTest, WithoutOpenGLTheProgramEndsWithStatusOne) {
  // In this style GoogleTest starts the test program afresh for the child instead of merely
  // forking it, so threads already running in the parent, such as a GL driver's, cannot upset it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The last argument is matched against the child's standard error, so the alert's text has to
  // mention OpenGL.
  EXPECT_EXIT(InitWithoutEnoughVideoMemory(), testing::ExitedWithCode(1), "OpenGL");
}

TEST(OpenGLInitLog, LivesInTheStateFolderAndIsWrittenLineByLine) {
  // The path is a static shared with the other tests; it is saved here and put back at the end.
  const std::string saved = TOpenGLDrawer::sOpenGLInitLogPath;
  const char* state = std::getenv("XDG_STATE_HOME");
  ASSERT_NE(state, nullptr);
  // With the stored path emptied, GetOpenGLInitLogPath has to work it out again.
  TOpenGLDrawer::sOpenGLInitLogPath.clear();
  const std::string path = TOpenGLDrawer::GetOpenGLInitLogPath();
  EXPECT_EQ(path, std::string(state) + "/corvantis/OpenGLInit.log");
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << "created when missing";
  const std::string amongPreferences = std::string(std::getenv("XDG_CONFIG_HOME")) + "/corvantis/OpenGLInit.log";
  EXPECT_NE(stat(amongPreferences.c_str(), &st), 0) << "not among the preferences";

  TOpenGLDrawer::EmptyOpenGLInitLog();
  TOpenGLDrawer::WriteToOpenGLInitLog("GL_VENDOR: %s", "Somebody");
  TOpenGLDrawer::WriteToOpenGLInitLog("fOpenGLAvailable: %s", "Yes");
  EXPECT_EQ(TOpenGLDrawer::sDebugFile, nullptr) << "closed after every line";
  std::ifstream in(path);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The callers pass no line ends; each write adds its own.
  EXPECT_EQ(text, "GL_VENDOR: Somebody\nfOpenGLAvailable: Yes\n");
  TOpenGLDrawer::EmptyOpenGLInitLog();
  std::ifstream emptied(path);
  EXPECT_EQ(emptied.peek(), std::ifstream::traits_type::eof());

  // A log that cannot be opened is skipped without a word.
  TOpenGLDrawer::sOpenGLInitLogPath = std::string(state) + "/no/such/folder/OpenGLInit.log";
  // The folder does not exist, so opening the file fails. The call must return normally and leave
  // no file pointer behind.
  TOpenGLDrawer::WriteToOpenGLInitLog("dropped");
  EXPECT_EQ(TOpenGLDrawer::sDebugFile, nullptr);
  TOpenGLDrawer::sOpenGLInitLogPath = saved;
}

TEST(OpenGLInitLog, StopsGrowingAtItsBoundAfterSayingItWasCut) {
  const std::string saved = TOpenGLDrawer::sOpenGLInitLogPath;
  const std::string folder = GetStateFolderPath();
  ASSERT_FALSE(folder.empty());
  // A file of its own, so that filling it does not touch the real log.
  TOpenGLDrawer::sOpenGLInitLogPath = folder + "/bounded-OpenGLInit.log";
  TOpenGLDrawer::EmptyOpenGLInitLog();
  // With the four-digit number, a space and the line end, a line comes to 1,005 bytes. The 1,500
  // lines written would take 1,507,500 bytes, well over the bound of 1,048,576, which has room for
  // at most 1,043 of them.
  const std::string extensions(999, 'x');  // a long GL_EXTENSIONS line, say
  for (int i = 0; i < 1500; ++i) TOpenGLDrawer::WriteToOpenGLInitLog("%04d %s", i, extensions.c_str());
  std::ifstream in(TOpenGLDrawer::sOpenGLInitLogPath);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const auto size = std::filesystem::file_size(TOpenGLDrawer::sOpenGLInitLogPath);
  EXPECT_LE(size, 1024u * 1024u);
  EXPECT_GT(size, 1000u * 1024u) << "filled up to the bound";
  // Guards the subtraction below, which would wrap round with fewer than two lines.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "0000 " + extensions);
  char number[16];
  // Numbering starts at 0 and the last line is the notice of the cut. If 1,040 lines were kept
  // there would be 1,041 in all, and the last one kept, at index 1039, would begin with 1039.
  std::snprintf(number, sizeof(number), "%04zu ", lines.size() - 2);
  EXPECT_EQ(lines[lines.size() - 2], number + extensions) << "the lines kept are the first ones, whole";
  EXPECT_NE(lines.back().find("The log was cut here"), std::string::npos) << lines.back();

  // Emptied at the next start, it takes lines again.
  TOpenGLDrawer::EmptyOpenGLInitLog();
  TOpenGLDrawer::WriteToOpenGLInitLog("Initializing OpenGL...");
  // The text has 22 characters and the line end makes 23, so neither the old lines nor the notice
  // survive the emptying.
  EXPECT_EQ(std::filesystem::file_size(TOpenGLDrawer::sOpenGLInitLogPath), 23u);
  std::filesystem::remove(TOpenGLDrawer::sOpenGLInitLogPath);
  TOpenGLDrawer::sOpenGLInitLogPath = saved;
}

namespace {

// Its flag is what lets SetSwapInterval through to the context.
class LumenvaultProduct : public TProduct {
 public:
  bool GetIsLumenvault() const override { return true; }
};

}  // namespace

TEST_F(DrawerSetUp, SwapIntervalIsForLumenvaultEditionsAndZeroOrOne) {
  auto pane = OpenDrawingPane(8, 8);
  ASSERT_NE(pane, nullptr);
  GLContext* context = pane->drawer->GetContext();
  EXPECT_EQ(context->GetSwapInterval(), 1) << "the set-up asks for one";
  pane->drawer->SetSwapInterval(0);
  EXPECT_EQ(context->GetSwapInterval(), 1) << "other editions leave it";
  // Installed after the pane was opened and effective at once: the edition is looked up at each
  // SetSwapInterval call, not remembered from the set-up.
  TProduct::SetProduct(new LumenvaultProduct);
  // Pairs of the value asked for and the interval that results: anything above 0 becomes 1, and
  // negative values become 0. The interval is still 1 when the loop starts, so the first pair, 0,
  // already shows a change.
  const int cases[][2] = {{0, 0}, {5, 1}, {1, 1}, {-3, 0}, {99, 1}};
  for (const auto& c : cases) {
    pane->drawer->SetSwapInterval(c[0]);
    EXPECT_EQ(context->GetSwapInterval(), c[1]) << c[0];
  }
}
