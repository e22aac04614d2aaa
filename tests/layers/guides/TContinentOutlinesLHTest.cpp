// The continent outlines' handler and face holder without a GL context: the face folder
// however the directory is written, the handler's keys, and faces that stay unloaded.

#include "layers/guides/TContinentOutlinesLH.h"

#include <gtest/gtest.h>

#include "foundation/valuelists/TValueList.h"
#include "layers/guides/TContinentOutlinesDI.h"

namespace {

TEST(TContinentOutlinesDI, TheFaceFolderHasOneSlashEachSideOfTheDirectory) {
  struct Case { const char* given; const char* root; };
  constexpr Case kCases[] = {
      {"Continent Outlines", "/Continent Outlines/C01"},  {"/Continent Outlines", "/Continent Outlines/C01"},
      {"Continent Outlines/", "/Continent Outlines/C01"}, {"/Continent Outlines/", "/Continent Outlines/C01"},
      {"a/b", "/a/b/C01"},
  };
  for (const auto& c : kCases) {
    TContinentOutlinesDI data;
    data.SetImageRootDirectory(c.given);
    EXPECT_EQ(data.GetImageRootDirectory(), c.root) << c.given;
  }
}

TEST(TContinentOutlinesLH, KeepsItsIdAndOrderWhenTheListGivesOnlyTheFolder) {
  TValueList list(1, 2);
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
  list.SetInt32(LStr255(TContinentOutlinesLH::kKeyStrings, 1), SInt32(2300), 0);
  list.SetInt32(LStr255(TContinentOutlinesLH::kKeyStrings, 2), SInt32(2400), 0);
  TContinentOutlinesLH handler(&list);
  EXPECT_EQ(handler.GetHandlerID(), 2300);
  EXPECT_EQ(handler.GetDrawingOrder(), 2400);
}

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
    EXPECT_NE(data.GetFace(f), nullptr) << f;
    EXPECT_FALSE(data.IsFaceLoaded(f)) << f;
  }
}

}  // namespace
