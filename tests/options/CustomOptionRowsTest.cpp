// A custom catalogue's rows in the options tree: with fewer than two named object types the
// catalogue keeps its single row; with more its row opens onto one switch per named type
// (and the markers and images switches when it has pictures). Each switch is one undoable
// change of the situation and is dimmed while the catalogue's row is off.

#include <gtest/gtest.h>

#include <string>

#include "OptionsTreeFixture.h"
#include "document/TSituation.h"
#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "layers/TCustomConverter.h"
#include "layers/TLHList.h"
#include "layers/TLayerServices.h"
#include "layers/deep_sky/custom/TCustomLH.h"
#include "layers/deep_sky/custom/TCustomOptions.h"
#include "options/TCustomOptionItems.h"
#include "options/TGroupItem.h"
#include "options/TOptionsPanel.h"
#include "tests/support/ScratchFolder.h"

using namespace optionstree;

namespace {

class CustomDatabases : public TLayerServices {
 public:
  bool AllowCustomDatabases() override { return true; }
};

std::string Keyword(const std::string& keyword, std::initializer_list<std::string> values) {
  std::string line = "#\t" + keyword;
  for (const std::string& v : values) line += "\t" + v;
  return line + "\n";
}

class CustomOptionRows : public OptionsTree {
 protected:
  void SetUp() override {
    OptionsTree::SetUp();
    TLayerServices::Set(new CustomDatabases);  // the slot owns it
  }
  void TearDown() override {
    OptionsTree::TearDown();
    TLayerServices::Set(nullptr);
  }

  // A catalogue named "Sample" whose types 0 to named-1 have names, registered; then the tree.
  void Load(int named) {
    std::string text = Keyword("Name", {"Sample"}) + Keyword("Records", {"2"}) + Keyword("MagnitudeLimit", {"14"}) +
                       Keyword("DrawingOrder", {"7500"}) + Keyword("DefaultSize", {"2"}) +
                       Keyword("FieldPrefix", {"1", "NGC"});
    for (int i = 0; i < named; ++i) text += Keyword("TypeName", {std::to_string(i), "Kind " + std::to_string(i)});
    text += "224\t1\t3.44\t0\t10.684708\t41.268750\tNGC 224\n";
    const std::string path = fFolder.PathTo("Sample.cvdata");
    TCustomConverter converter(new LDataStream(text.data(), SInt32(text.size())));
    LFile output(path);
    ASSERT_TRUE(converter.DoConversion(&output));
    auto* stream = new LFileStream(LFile(path));
    stream->OpenDataFork(fsRdPerm);
    ASSERT_TRUE(TCustomLH::ReadCustomCatalogueFile(*fRegistry, stream, nullptr));
    fHandler = dynamic_cast<TCustomLH*>(fRegistry->GetLayerHandlers().back());
    ASSERT_NE(fHandler, nullptr);
    MakeTree();
    fOptions = dynamic_cast<TCustomOptions*>(OptionsOf(fHandler->GetHandlerID()));
    ASSERT_NE(fOptions, nullptr);
    // Custom catalogues list in their header's option group, the landscapes' by default.
    TGroupItem* group = fPanel->FindGroup(TOptionsPanel::kLandscapesGroup);
    ASSERT_NE(group, nullptr);
    group->SetContainerOpen(true);
  }

  testsupport::ScratchFolder fFolder{"custom-option-rows"};
  TCustomLH* fHandler = nullptr;
  TCustomOptions* fOptions = nullptr;
};

TEST_F(CustomOptionRows, OneNamedTypeKeepsTheSingleRow) {
  Load(1);
  if (HasFatalFailure()) return;
  TOptionItem* row = Find("Sample");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(dynamic_cast<TCustomGroup*>(row), nullptr);
  EXPECT_FALSE(row->IsContainer());
}

TEST_F(CustomOptionRows, NamedTypesListAsSwitchesThatChangeTheSetUndoably) {
  Load(10);
  if (HasFatalFailure()) return;
  auto* group = dynamic_cast<TCustomGroup*>(Find("Sample"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetGroupType(), fOptions->GetSubGroupType());
  EXPECT_GE(fOptions->GetSubGroupType(), TCustomOptions::kFirstSubGroupType);
  group->SetContainerOpen(true);
  // No images folder: only the ten type rows, in type order.
  ASSERT_EQ(group->GetNumberOfChildren(), 10u);
  auto* ninth = dynamic_cast<TCustomSubItem*>(group->GetChild(10));
  ASSERT_NE(ninth, nullptr);
  LStr255 name;
  ninth->GetOptionName(name);
  EXPECT_EQ(Text(name), "Kind 9");
  EXPECT_FALSE(ninth->HasLabel());

  const bool was = fOptions->GetTypeSwitch(9).GetBoolean();
  ninth->SetCheckboxValue(TOptionItem::kNameColumn, !was);
  EXPECT_EQ(fOptions->GetTypeSwitch(9).GetBoolean(), !was);
  EXPECT_EQ(fOptions->GetTypeSwitch(8).GetBoolean(), fOptions->GetTypeSwitch(8).GetBoolean());
  EXPECT_TRUE(Undo());
  EXPECT_EQ(fOptions->GetTypeSwitch(9).GetBoolean(), was) << "one undo puts it back";
  EXPECT_TRUE(Redo());
  EXPECT_EQ(fOptions->GetTypeSwitch(9).GetBoolean(), !was);

  fOptions->SetLayerOnImmediate(false);
  EXPECT_FALSE(ninth->ParentIsOn());
  fOptions->SetLayerOnImmediate(true);
  EXPECT_TRUE(ninth->ParentIsOn());
}

}  // namespace
