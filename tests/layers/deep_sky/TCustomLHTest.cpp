// Custom catalogue files at start-up: the registry makes one handler per file, with the
// identity, menu commands and option sets of its header, and a data interface that holds
// the header's tables (repaired where the header leaves them empty). The files are outside
// input: a short or lying file is refused with its reason noted, and the next file is read.

#include "layers/deep_sky/custom/TCustomLH.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/files/BigEndianBytes.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "layers/CustomHeader.h"
#include "layers/TLHList.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomObject.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "tests/layers/deep_sky/DeepSkyFixture.h"
#include "tests/support/Text.h"

using deep_sky_test::DataFolder;
using deep_sky_test::Keyword;
using deep_sky_test::Line;
using deep_sky_test::SmallCatalogue;

namespace {

void PutDouble(unsigned char* at, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  PutBigEndianU32(at, static_cast<UInt32>(bits >> 32));
  PutBigEndianU32(at + 4, static_cast<UInt32>(bits));
}

SInt32 LayerIDOf(std::vector<unsigned char> const& bytes) { return GetBigEndianS32(bytes.data() + 106); }

}  // namespace

TEST(TCustomLH, TheRegistryMakesAHandlerForACustomCatalogueFromItsHeader) {
  DataFolder data;
  const std::string path = data.Convert(SmallCatalogue());
  const SInt32 id = LayerIDOf(data.Bytes(path));
  TLHList& registry = data.Load();

  EXPECT_TRUE(registry.GetFileProblems().empty());
  auto* handler = dynamic_cast<TCustomLH*>(registry.FindLayerHandler(id));
  ASSERT_NE(handler, nullptr);
  LStr255 name;
  handler->GetLayerName(name);
  EXPECT_EQ(Text(name), "Deep Sky Test");
  EXPECT_EQ(handler->GetDrawingOrder(), 7500);
  EXPECT_EQ(handler->GetLayerCommand(), kFirstCustomMenuCommand);
  EXPECT_EQ(handler->GetSettingsCommand(), kFirstCustomMenuCommand + 1);
  EXPECT_EQ(handler->GetLabelCommand(), kFirstCustomMenuCommand + 2);
  EXPECT_EQ(TLayerHandler::sLastCustomMenuCommand, kFirstCustomMenuCommand + 3);
  // Its name holds "Deep Sky": it is the built-in deep-sky catalogue's handler.
  EXPECT_EQ(TCustomLH::sNGCLayerHandler, handler);

  TLayerOptions *scrap = nullptr, *defaults = nullptr;
  handler->GetSettings(&scrap, &defaults);
  auto* options = dynamic_cast<TCustomOptions*>(scrap);
  ASSERT_NE(options, nullptr);
  ASSERT_NE(dynamic_cast<TCustomOptions*>(defaults), nullptr);
  EXPECT_EQ(options->GetOptionsID(), id);

  TCustomDI* di = handler->GetDataInterface();
  ASSERT_NE(di, nullptr);
  EXPECT_EQ(di->GetHandlerID(), id);
  EXPECT_EQ(di->GetOptionGroup(), 4500);
  EXPECT_EQ(di->GetDefaultMagnitude(), 1400);
  EXPECT_NEAR(di->GetDefaultSize(), 2 * kArcminute, 1e-12);
  LStr255 text;
  di->GetCataloguePrefix(1, text);
  EXPECT_EQ(Text(text), "IC");
  di->GetFieldName(1, text);
  EXPECT_EQ(Text(text), "URL");
  EXPECT_EQ(di->GetWebAddressField(), 1);
  EXPECT_EQ(di->GetLastNamedField(), 4);
  // A known type takes the program's own name and code; an unknown one keeps its text.
  EXPECT_EQ(di->GetTypeCode(0), TSelection::String2ObjectType(LStr255("Galaxy")));
  EXPECT_NE(di->GetTypeCode(0), kAnyObjectType);
  di->GetTypeName(1, text);
  EXPECT_EQ(Text(text), "Blob");
  EXPECT_EQ(di->GetTypeCode(1), kAnyObjectType);
  for (long outside : {-1L, 50L, 255L}) {
    di->GetTypeName(outside, text);
    EXPECT_EQ(text.Length(), 0) << outside;
    EXPECT_EQ(di->GetTypeCode(outside), kAnyObjectType) << outside;
    EXPECT_EQ(di->GetTypeDescription(outside), nullptr) << outside;
  }
  for (long outside : {-1L, 8L}) {
    di->GetCataloguePrefix(outside, text);
    EXPECT_EQ(text.Length(), 0) << outside;
  }
}

// The converter refuses sizes below 0.1 arcminute; a file may still hold one.
TEST(TCustomLH, TheDefaultSizeAndNameStandInWhereTheHeaderLeavesThemOut) {
  struct Case {
    double size;      // arcminutes, as stored
    double expected;  // arcminutes
  };
  const Case cases[] = {{0.0, 1.0}, {0.05, 1.0}, {0.1, 0.1}, {3.0, 3.0}};
  for (Case const& c : cases) {
    DataFolder data;
    const std::string path = data.Convert(Keyword("Name", {"Mine"}) + Line({"1", "1", "5", "0", "10", "10"}), "my list.cvdata");
    std::vector<unsigned char> bytes = data.Bytes(path);
    PutDouble(bytes.data() + 2810, c.size * kArcminute);
    data.Write(path, bytes);
    data.Load();
    TCustomLH* handler = data.FirstCustomHandler();
    ASSERT_NE(handler, nullptr) << c.size;
    TCustomDI* di = handler->GetDataInterface();
    EXPECT_NEAR(di->GetDefaultSize() / kArcminute, c.expected, 1e-6) << c.size;
    EXPECT_EQ(di->GetWebAddressField(), -1);
    // No database name: string list 10264 item 1 with the file's name for its "*".
    LStr255 name;
    di->GetDatabaseName(name);
    EXPECT_EQ(Text(name), "my list Catalogue");
    EXPECT_EQ(TCustomLH::sNGCLayerHandler, nullptr);
  }
}

// Every refusal leaves the registry without the file's handler, notes the file, and the
// next file of the folder is read.
TEST(TCustomLH, ShortOrLyingFilesAreRefusedAndTheNextFileIsRead) {
  struct Case {
    const char* what;
    void (*damage)(std::vector<unsigned char>&);
  };
  const Case cases[] = {
      {"cut inside its header", [](std::vector<unsigned char>& b) { b.resize(3000); }},
      {"cut inside its auxiliary block", [](std::vector<unsigned char>& b) { b.resize(b.size() - 10); }},
      {"an auxiliary block past the end",
       [](std::vector<unsigned char>& b) { PutBigEndianS32(b.data() + 2806, static_cast<SInt32>(b.size())); }},
      {"a negative auxiliary size", [](std::vector<unsigned char>& b) { PutBigEndianS32(b.data() + 2802, -5); }},
      {"an auxiliary block inside the header", [](std::vector<unsigned char>& b) { PutBigEndianS32(b.data() + 2806, 100); }},
      {"a meta index past the end",
       [](std::vector<unsigned char>& b) { PutBigEndianS32(b.data() + 96, static_cast<SInt32>(b.size()) - 4); }},
  };
  for (Case const& c : cases) {
    DataFolder data;
    const std::string bad = data.Convert(SmallCatalogue("First"), "a bad.cvdata");
    std::vector<unsigned char> bytes = data.Bytes(bad);
    const SInt32 badID = LayerIDOf(bytes);
    c.damage(bytes);
    data.Write(bad, bytes);
    const std::string good = data.Convert(SmallCatalogue("Second"), "b good.cvdata");
    testing::internal::CaptureStderr();
    TLHList& registry = data.Load();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Catalogue file refused: "), std::string::npos) << c.what;

    EXPECT_EQ(registry.FindLayerHandler(badID), nullptr) << c.what;
    ASSERT_EQ(registry.GetFileProblems().size(), 1u) << c.what;
    EXPECT_EQ(registry.GetFileProblems().front().rfind("a bad.cvdata:", 0), 0u) << c.what;
    EXPECT_NE(registry.FindLayerHandler(LayerIDOf(data.Bytes(good))), nullptr) << c.what;
    // The refused file took no menu commands.
    EXPECT_EQ(TLayerHandler::sLastCustomMenuCommand, kFirstCustomMenuCommand + 3) << c.what;
  }
}

// An edition without custom databases loads only the files whose header marks them to be
// loaded always (byte 104); the others are closed, and no menu commands are taken.
TEST(TCustomLH, AnEditionWithoutCustomDatabasesLoadsOnlyTheFilesMarkedAlwaysLoaded) {
  for (UInt8 flag : {UInt8(0), UInt8(1)}) {
    DataFolder data;
    data.AllowCustomDatabases(false);
    const std::string path = data.Convert(SmallCatalogue(), "a.cvdata");
    std::vector<unsigned char> bytes = data.Bytes(path);
    bytes[104] = flag;
    data.Write(path, bytes);
    TLHList& registry = data.Load();
    EXPECT_EQ(registry.FindLayerHandler(LayerIDOf(bytes)) != nullptr, flag != 0) << int(flag);
    EXPECT_EQ(TLayerHandler::sLastCustomMenuCommand, kFirstCustomMenuCommand + (flag != 0 ? 3 : 0)) << int(flag);
  }
}

TEST(TCustomLH, ASecondFileUnderTheSameIdentifierIsRefused) {
  DataFolder data;
  const std::string first = data.Convert(SmallCatalogue("First"), "a.cvdata");
  std::vector<unsigned char> copy = data.Bytes(first);
  data.Write(data.Path("b.cvdata"), copy);
  testing::internal::CaptureStderr();
  TLHList& registry = data.Load();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(registry.FindLayerHandler(LayerIDOf(copy)), nullptr);
  // Whichever the folder lists first is kept; the other is passed over without an alert,
  // its reason logged.
  EXPECT_TRUE(DataFolder::sAlerts.empty());
  EXPECT_TRUE(registry.GetFileProblems().empty());
  EXPECT_NE(log.find("is another layer's"), std::string::npos) << log;
  EXPECT_EQ(registry.GetLayerHandlers().size(), 1u);
}

// An object's text is read only where its locator and the record it points at lie inside
// the auxiliary block.
TEST(TCustomLH, ObjectTextsAreReadOnlyWithinTheAuxiliaryBlock) {
  DataFolder data;
  const std::string path = data.Convert(SmallCatalogue());
  std::vector<unsigned char> bytes = data.Bytes(path);
  const SInt32 auxSize = GetBigEndianS32(bytes.data() + 2802);
  const SInt32 auxOffset = GetBigEndianS32(bytes.data() + 2806);
  // The block's records (a 10-byte head whose last word is the text's length, then the
  // text): the last one's head.
  long last = -1;
  for (long at = 0; at + 10 <= auxSize; at += 10 + GetBigEndianU16(bytes.data() + auxOffset + at + 8)) last = at;
  ASSERT_GT(last, 0);
  // The last record claims more text than the block holds.
  PutBigEndianU16(bytes.data() + auxOffset + last + 8, 200);
  data.Write(path, bytes);
  data.Load();
  TCustomDI* di = data.FirstCustomHandler()->GetDataInterface();

  struct Case {
    SInt32 locator;
    bool readable;
  };
  const Case cases[] = {{0, true}, {TCustomObject::kNoText, false}, {-1, false}, {auxSize, false},
                        {auxSize - 4, false}, {static_cast<SInt32>(last), false}, {0x7FFFFFFF, false}};
  for (Case const& c : cases) {
    TCustomObject object;
    object.SetTextOffset(c.locator);
    LStr255 text;
    EXPECT_EQ(di->GetObjectText(object, text), c.readable) << c.locator;
    if (!c.readable) {
      EXPECT_EQ(text.Length(), 0) << c.locator;
    }
  }
}
