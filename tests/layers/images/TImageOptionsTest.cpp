// The image layer's option set: its factory settings, its stream records of every version
// (older ones read as the Messier layer's set), the value list's presence key, and the
// Messier file command without the Messier handler.

#include "layers/images/TImageOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/images/TImageLH.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedFilePanels.h"

namespace image_options {

bool Same(const RGBColor& a, const RGBColor& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

TEST(TImageOptions, FactorySettings) {
  TImageOptions options(TImageLH::kMessierLayerID);
  options.UseFactoryDefaults();
  EXPECT_EQ(options.GetClassID(), kImageOptionsClassID);
  EXPECT_EQ(options.GetOptionsID(), TImageLH::kMessierLayerID);
  EXPECT_EQ(options.fLabelCount, 14);
  EXPECT_EQ(options.fOpacity, 0xE666);
  EXPECT_TRUE(options.fCatalogNames && options.fCommonNames && options.fShowImages);
  EXPECT_FALSE(options.fSymbols || options.fOutline || options.fFill);
  EXPECT_TRUE(Same(options.fOutlineColour, RGBColor{30583, 30583, 30583}));
  EXPECT_TRUE(Same(options.fFillColour, RGBColor{13107, 0, 0}));
  EXPECT_FALSE(options.GetLabelsAppearOnToUser());
}

// Writes one set in the format of each version and reads it back in the same version. Fields that
// a version does not carry show up as values other than the written ones: version 4 returns the
// outline as true although false was written, and version 20 returns ID 7500 and 14 labels instead
// of 7601 and 30.
TEST(TImageOptions, StreamRecordsOfEveryVersion) {
  struct Case {
    long version;
    bool outline, fill, coloursRead;
    SInt32 id;
    SInt32 labelCount;
  } const cases[] = {
      {4, true, true, false, 7500, 14},  {5, false, true, false, 7500, 14}, {6, false, false, true, 7500, 14},
      {20, false, false, true, 7500, 14}, {21, false, false, true, 7601, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    TImageOptions written(7601);
    written.UseFactoryDefaults();
    // Both flags are written as false, so a true after reading can only mean that the record did
    // not supply the flag.
    written.fOutline = written.fFill = false;
    written.fOutlineColour = RGBColor{1, 2, 3};
    written.fFillColour = RGBColor{4, 5, 6};
    written.fLabelCount = 30;
    written.fOpacity = 1234;
    LHandleStream stream;
    written.WriteSelf(&stream, c.version);
    stream.SetMarker(0, streamFrom_Start);
    // The class ID leads the record and has to be taken off first, since ReadOptionsFromStream
    // starts behind it.
    EXPECT_EQ(stream.ReadUInt32(), kImageOptionsClassID);
    TImageOptions read(7601);
    // 99 is neither the written 30 nor the expected 14, so a count left untouched by the reading
    // would be noticed.
    read.fLabelCount = 99;
    read.ReadOptionsFromStream(&stream, c.version);
    // The reader must use up exactly what the writer wrote. A field too many or too few would
    // shift whatever follows the record in a longer stream.
    EXPECT_EQ(stream.GetMarker(), stream.GetLength());
    EXPECT_EQ(read.fOutline, c.outline);
    EXPECT_EQ(read.fFill, c.fill);
    EXPECT_EQ(read.fOpacity, 1234);
    EXPECT_EQ(Same(read.fOutlineColour, RGBColor{1, 2, 3}), c.coloursRead);
    EXPECT_EQ(Same(read.fFillColour, RGBColor{4, 5, 6}), c.coloursRead);
    // Before version 6 the fill colour ends as the factory one, not as zeros or the written 4, 5,
    // 6.
    if (!c.coloursRead) {
      EXPECT_TRUE(Same(read.fFillColour, RGBColor{13107, 0, 0}));
    }
    EXPECT_EQ(read.GetOptionsID(), c.id);
    EXPECT_EQ(read.fLabelCount, c.labelCount);
  }
}

// The full list goes first to show that reading works at all: 777 and the symbols flag replace the
// factory values. The second list must then change nothing.
TEST(TImageOptions, AListWithoutThePresenceKeyLeavesTheSetAsItIs) {
  TImageOptions source(7601);
  source.UseFactoryDefaults();
  source.fOpacity = 777;
  source.fSymbols = true;
  TValueList full(static_cast<unsigned char>(1), 2L);
  source.WriteToValueList(&full);
  TImageOptions read(7601);
  read.UseFactoryDefaults();
  read.ReadFromValueList(&full);
  EXPECT_EQ(read.fOpacity, 777);
  EXPECT_TRUE(read.fSymbols);

  TValueList partial(static_cast<unsigned char>(1), 2L);
  LStr255 key;
  // This is the list's sole entry, so the presence key is absent and the 777 from the first
  // reading has to survive.
  partial.SetInt32(read.CreateLabel(TImageOptions::kKeyStrings, 6, key), 5, false);
  read.ReadFromValueList(&partial);
  EXPECT_EQ(read.fOpacity, 777);
}

TEST(TImageOptions, TheMessierFileCommandWritesNothingWithoutTheMessierLayer) {
  testsupport::ScratchFolder data("imageoptions");
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(data.String()));
  TLHList registry;
  // The registry is a local object, so the global pointer to it has to be cleared again before the
  // test returns.
  TLHList::SetApplicationRegistry(&registry);
  TValueList list(static_cast<unsigned char>(1), 2L);
  list.Set(TImageLH::kDescriptionKeys, 1, std::string("Image"), true);
  list.Set(TImageLH::kDescriptionKeys, 5, std::string("Other"), true);
  // 7601 is also the ID the options below are made with, which gives that set a handler while the
  // registry still holds none for the Messier layer.
  list.SetInt32(TImageLH::kDescriptionKeys, 2, 7601, true);
  registry.AddLayerHandler(new TImageLH(&list, LFile(data.PathTo("Other.txt"))));
  ScriptedFilePanels panels;
  // With a path waiting in the panel, a missing file cannot be put down to a cancelled save.
  panels.QueueChoice(data.PathTo("Written"));
  TImageOptions options(7601);
  // The command counts as obeyed even though no file results. The orphan set below returns false
  // instead, so the two outcomes stay distinguishable.
  EXPECT_TRUE(options.ObeyCommand(nullptr, TImageOptions::kWriteMessierCommand));
  EXPECT_FALSE(std::filesystem::exists(data.PathTo("Written")));
  // The set of a layer that has no handler does nothing.
  TImageOptions orphan(9999);
  EXPECT_FALSE(orphan.ObeyCommand(nullptr, TImageOptions::kWriteMessierCommand));
  TLHList::SetApplicationRegistry(nullptr);
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile());
}

}  // namespace image_options
