// The continent outlines' handler and face holder without a GL context: the face folder
// however the directory is written, the handler's keys, and faces that stay unloaded.

#include "layers/guides/TContinentOutlinesLH.h"

#include <gtest/gtest.h>

#include "foundation/valuelists/TValueList.h"
#include "layers/guides/TContinentOutlinesDI.h"

namespace {

TEST(TContinentOutlinesDI, TheFaceFolderHasOneSlashEachSideOfTheDirectory) {
  struct Case { const char* given; const char* root; };
  // Slashes at either end of the given directory make no difference, while one inside it stays:
  // "a/b" becomes "/a/b/C01". The root begins with a slash and ends in "C01" without one.
  constexpr Case kCases[] = {
      {"Continent Outlines", "/Continent Outlines/C01"},  {"/Continent Outlines", "/Continent Outlines/C01"},
      {"Continent Outlines/", "/Continent Outlines/C01"}, {"/Continent Outlines/", "/Continent Outlines/C01"},
      {"a/b", "/a/b/C01"},
  };
  for (const auto& c : kCases) {
    // A new object for each case, so a root set by an earlier case cannot make a later one pass.
    TContinentOutlinesDI data;
    data.SetImageRootDirectory(c.given);
    EXPECT_EQ(data.GetImageRootDirectory(), c.root) << c.given;
  }
}

TEST(TContinentOutlinesLH, KeepsItsIdAndOrderWhenTheListGivesOnlyTheFolder) {
  TValueList list(1, 2);
  // Only items 4 and 5 of the key strings are given. Items 1 and 2, the id and the drawing order,
  // are left out, so both stay at 2200.
  list.Set(LStr255(TContinentOutlinesLH::kKeyStrings, 4), std::string("Continent Outlines"), 0);
  list.Set(LStr255(TContinentOutlinesLH::kKeyStrings, 5), std::string("png"), 0);
  TContinentOutlinesLH handler(&list);
  EXPECT_EQ(handler.GetHandlerID(), 2200);
  EXPECT_EQ(handler.GetDrawingOrder(), 2200);
  EXPECT_EQ(handler.GetData()->GetImageRootDirectory(), "/Continent Outlines/C01");
  EXPECT_EQ(TContinentOutlinesLH::sSingleInstance, &handler);
  // No GL: no program, and never asked whether a null one is usable.
  EXPECT_EQ(handler.GetProgram(), nullptr);
}

TEST(TContinentOutlinesLH, TheListsIdOrderAndNameReplaceTheDefaults) {
  TValueList list(1, 2);
  // The two numbers differ from each other and from 2200, so swapped keys or an ignored entry
  // would show.
  list.SetInt32(LStr255(TContinentOutlinesLH::kKeyStrings, 1), SInt32(2300), 0);
  list.SetInt32(LStr255(TContinentOutlinesLH::kKeyStrings, 2), SInt32(2400), 0);
  TContinentOutlinesLH handler(&list);
  EXPECT_EQ(handler.GetHandlerID(), 2300);
  EXPECT_EQ(handler.GetDrawingOrder(), 2400);
}

// The inner braces end the handler's life before the check. A null list is accepted by the
// constructor.
TEST(TContinentOutlinesLH, TheSingletonIsClearedWithTheHandler) {
  { TContinentOutlinesLH handler(nullptr); }
  EXPECT_EQ(TContinentOutlinesLH::sSingleInstance, nullptr);
}

}  // namespace

namespace {

TEST(TContinentOutlinesDI, MissingFacesAreCreatedButLeftUnloaded) {
  TContinentOutlinesDI data;
  data.SetImageExtension("png");
  data.InitializeFromFolder("/nonexistent/Continent Outlines/C01");
  for (int f = 0; f < 6; ++f) {
    // A face object exists even when its folder does not, so a non-null face does not mean there
    // is an image; IsFaceLoaded tells the two apart.
    EXPECT_NE(data.GetFace(f), nullptr) << f;
    EXPECT_FALSE(data.IsFaceLoaded(f)) << f;
  }
}

}  // namespace

#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/files/LFile.h"
#include "platform/Folders.h"
#include "render/TGLSLObject.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The hardware's answers, as the GLSL query would have left them, put back afterwards.
class HardwareAnswers {
 public:
  // The initializers copy the shared statics before the body overwrites them, so the destructor
  // has the earlier values to put back.
  HardwareAnswers(bool glsl, SInt32 textureUnits)
      : fQueried(TGLSLObject::sGLSLSupportQueried),
        fSupported(TGLSLObject::sGLSLSupported),
        fInitialized(TGLSLObject::sGLSLInitialized),
        fUnits(TGLSLObject::sMaxTextureImageUnits) {
    TGLSLObject::sGLSLSupportQueried = true;
    TGLSLObject::sGLSLSupported = glsl;
    TGLSLObject::sGLSLInitialized = glsl;
    TGLSLObject::sMaxTextureImageUnits = textureUnits;
  }
  // Runs also when a failed assertion leaves the test early, so later tests do not inherit the
  // made-up answers.
  ~HardwareAnswers() {
    TGLSLObject::sGLSLSupportQueried = fQueried;
    TGLSLObject::sGLSLSupported = fSupported;
    TGLSLObject::sGLSLInitialized = fInitialized;
    TGLSLObject::sMaxTextureImageUnits = fUnits;
  }

 private:
  bool fQueried, fSupported, fInitialized;
  SInt32 fUnits;
};

TEST(TContinentOutlinesLH, NoHandlerIsMadeWithoutGLSL) {
  // Sixteen units are more than the six needed, so the lack of GLSL alone is what refuses the
  // handler.
  HardwareAnswers answers(false, 16);
  TValueList list(1, 2);
  EXPECT_EQ(TContinentOutlinesLH::CreateFromLayerFile(&list, LFile()), nullptr);
  EXPECT_EQ(TContinentOutlinesLH::sSingleInstance, nullptr);
}

TEST(TContinentOutlinesLH, FewerThanSixTextureUnitsLeaveNoProgramAndSaySoInTheShaderLog) {
  testsupport::ScratchFolder scratch("outlines-log");
  // Set before the state folder is asked for, so that the log is written under the scratch folder.
  testsupport::ScopedEnv state("XDG_STATE_HOME", scratch.String());
  std::filesystem::create_directories(GetStateFolderPath());
  // GLSL is present and the units are one short of six, which leaves the unit count as the reason
  // for the missing program.
  HardwareAnswers answers(true, 5);
  TContinentOutlinesLH handler(nullptr);
  handler.InitShaders();
  EXPECT_EQ(handler.GetProgram(), nullptr);
  // If the log cannot be opened the string stays empty and the search below fails.
  std::ifstream in(TGLSLObject::GetLogPath());
  const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(log.find("TContinentOutlinesLH::InitShaders(): GL_MAX_TEXTURE_IMAGE_UNITS_ARB must be at least 6 to support "
                     "continent outlines."),
            std::string::npos)
      << log;
}

}  // namespace
