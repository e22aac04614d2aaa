// What the editing of a custom layer's options rests on: the catalogue's named types (those
// whose names differ from their index), which decide between a single row and a group of rows
// and fill the dialog's eight type boxes; the dialog chosen by the images folder; the
// description cut for the dialog's caption; the sub-group types handed out once per set; and
// the markers command, which belongs to the built-in deep-sky catalogue only.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/strings/LString.h"
#include "layers/TLHList.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "tests/layers/deep_sky/DeepSkyFixture.h"

using namespace deep_sky_test;

namespace {

// A catalogue whose types 0 to named-1 have names, under the name given.
std::string CatalogueWithNamedTypes(int named, const std::string& name) {
  std::string text = Keyword("Name", {name}) + Keyword("Records", {"2"}) + Keyword("MagnitudeLimit", {"14"}) +
                     Keyword("DrawingOrder", {"7500"}) + Keyword("DefaultSize", {"2"}) +
                     Keyword("FieldPrefix", {"1", "NGC"});
  for (int i = 0; i < named; ++i) text += Keyword("TypeName", {std::to_string(i), "Kind " + std::to_string(i)});
  return text + Line({"224", "1", "3.44", "0", "10.684708", "41.268750", "NGC 224"});
}

// The set of a catalogue whose images folder is there or not, as the test says.
class Options : public TCustomOptions {
 public:
  explicit Options(SInt32 layer) : TCustomOptions(layer, kCustomOptionsGroup) {}
  bool HandlerHasImagesFolder() const override { return fImagesFolder; }
  bool fImagesFolder = false;
};

struct Catalogue {
  DataFolder folder;
  TCustomLH* handler = nullptr;
  std::unique_ptr<Options> options;

  Catalogue(int named, const std::string& name = "Sample Catalogue") {
    folder.Convert(CatalogueWithNamedTypes(named, name), name + ".cvdata");
    folder.Load();
    handler = folder.FirstCustomHandler();
    if (handler != nullptr) options = std::make_unique<Options>(handler->GetHandlerID());
  }
};

TEST(TCustomOptionsEditing, TwoNamedTypesMakeAGroupOfRowsOneDoesNot) {
  struct Case {
    int named;
    bool group;
  };
  for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{10, true}}) {
    Catalogue catalogue(c.named);
    ASSERT_NE(catalogue.handler, nullptr) << c.named;
    EXPECT_EQ(catalogue.options->NamedTypes().size(), size_t(c.named));
    EXPECT_EQ(catalogue.options->HasCustomItems(), c.group) << c.named;
  }
  // Without its handler a set has no named types.
  TCustomOptions orphan(4321, kCustomOptionsGroup);
  EXPECT_TRUE(orphan.NamedTypes().empty());
  EXPECT_FALSE(orphan.HasCustomItems());
  EXPECT_EQ(orphan.GetSettingsDialogID(), TCustomOptions::kSettingsWithoutImagesID);
}

TEST(TCustomOptionsEditing, TheImagesFolderChoosesTheDialog) {
  Catalogue catalogue(2);
  ASSERT_NE(catalogue.handler, nullptr);
  EXPECT_EQ(catalogue.options->GetSettingsDialogID(), TCustomOptions::kSettingsWithoutImagesID);
  catalogue.options->fImagesFolder = true;
  EXPECT_EQ(catalogue.options->GetSettingsDialogID(), TCustomOptions::kSettingsWithImagesID);
}

TEST(TCustomOptionsEditing, TheSubGroupTypeIsHandedOutOncePerSet) {
  TCustomOptions a(4001, kCustomOptionsGroup), b(4002, kCustomOptionsGroup);
  EXPECT_EQ(a.GetSubGroupType(), -1);
  const SInt32 first = a.AssignSubGroupType();
  EXPECT_GE(first, TCustomOptions::kFirstSubGroupType);
  EXPECT_EQ(a.AssignSubGroupType(), first);
  EXPECT_EQ(b.AssignSubGroupType(), first + 1);
}

TEST(TCustomOptionsEditing, TheCaptionCutsALongDescriptionAfterItsLastFullStop) {
  auto caption = [](const std::string& text) {
    LStr255 out;
    TCustomOptions::ShortenDescription(reinterpret_cast<const unsigned char*>(text.data()), UInt32(text.size()), out);
    return std::string(reinterpret_cast<const char*>(out.ConstTextPtr()), out.Length());
  };
  std::string longText(300, 'a');
  longText[200] = '.';
  EXPECT_EQ(caption(longText), longText.substr(0, 201));
  // A full stop at index 235 itself keeps the text whole, as far as a caption holds.
  std::string stopAt235(300, 'b');
  stopAt235[100] = '.';
  stopAt235[235] = '.';
  EXPECT_EQ(caption(stopAt235), stopAt235.substr(0, 255));
  // No full stop before 235: whole, as far as a caption holds.
  EXPECT_EQ(caption(std::string(300, 'c')), std::string(255, 'c'));
  // A full stop at index 0 is a place to cut too.
  std::string first(240, 'd');
  first[0] = '.';
  EXPECT_EQ(caption(first), ".");
  EXPECT_EQ(caption("Short. Text."), "Short. Text.");
}

TEST(TCustomOptionsEditing, TheMarkersCommandFallsThroughOutsideTheBuiltInCatalogue) {
  Catalogue catalogue(2);
  ASSERT_NE(catalogue.handler, nullptr);
  ASSERT_NE(TCustomLH::sNGCLayerHandler, catalogue.handler) << "the sample is not the deep-sky catalogue";
  Boolean enabled = true, usesMark = true;
  UInt16 mark = 18;
  Str255 name = {0};
  catalogue.options->FindCommandStatus(nullptr, TCustomOptions::kMarkersCommand, enabled, usesMark, mark, name);
  EXPECT_FALSE(usesMark && mark == 18 && enabled) << "the label options do not know the command";
  const bool markers = catalogue.options->GetMarkers().GetBoolean();
  EXPECT_FALSE(catalogue.options->ObeyCommand(nullptr, TCustomOptions::kMarkersCommand));
  EXPECT_EQ(catalogue.options->GetMarkers().GetBoolean(), markers);
}

TEST(TCustomOptionsEditing, TheBuiltInCataloguesMarkersCommandIsMarkedByItsSwitch) {
  Catalogue catalogue(2, "Deep Sky Sample");
  ASSERT_EQ(TCustomLH::sNGCLayerHandler, catalogue.handler);
  Options& options = *catalogue.options;
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  // Without an images folder the mark is the layer's switch.
  options.SetLayerOnImmediate(true);
  options.FindCommandStatus(nullptr, TCustomOptions::kMarkersCommand, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(usesMark);
  EXPECT_EQ(mark, 18);
  // With one, the markers switch.
  options.fImagesFolder = true;
  options.GetMarkers().SetBooleanImmediate(false);
  options.FindCommandStatus(nullptr, TCustomOptions::kMarkersCommand, enabled, usesMark, mark, name);
  EXPECT_EQ(mark, 0);
  options.GetMarkers().SetBooleanImmediate(true);
  options.FindCommandStatus(nullptr, TCustomOptions::kMarkersCommand, enabled, usesMark, mark, name);
  EXPECT_EQ(mark, 18);
}

}  // namespace
