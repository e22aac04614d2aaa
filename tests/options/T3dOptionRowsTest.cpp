// The 3D galaxy layer's rows in the options tree: its own row in the deep-space group opens
// onto the catalogue cube's row above the images row; each switches its setting as an
// undoable change of the situation and is dimmed while the layer's row is off.

#include <gtest/gtest.h>

#include "OptionsTreeFixture.h"
#include "document/TSituation.h"
#include "layers/universe3d/handler/T3dLayerHandler.h"
#include "layers/universe3d/options/T3dOptions.h"
#include "options/T3dOptionItems.h"
#include "options/TGroupItem.h"
#include "options/TOptionsPanel.h"

using namespace optionstree;

namespace {

class T3dOptionRows : public OptionsTree {
 protected:
  void SetUp() override {
    OptionsTree::SetUp();
    fRegistry->AddLayerHandler(new T3dLayerHandler(nullptr));
    MakeTree();
    fOptions = static_cast<T3dOptions*>(OptionsOf(T3dLayerHandler::k3dLayerID));
    fDeepSpace = fPanel->FindGroup(TOptionsPanel::kDeepSpaceGroup);
  }
  template <typename T>
  T* Row(TDataBrowserItem* parent) const {
    for (UInt32 i = 1; parent != nullptr && i <= parent->GetNumberOfChildren(); ++i)
      if (auto* row = dynamic_cast<T*>(parent->GetChild(i))) return row;
    return nullptr;
  }
  T3dOptions* fOptions = nullptr;
  TGroupItem* fDeepSpace = nullptr;
};

TEST_F(T3dOptionRows, TheLayersRowOpensOntoTheCubeAndImagesRowsWhichSwitchTheirSettings) {
  ASSERT_NE(fOptions, nullptr);
  ASSERT_NE(fDeepSpace, nullptr);
  fDeepSpace->SetContainerOpen(true);
  auto* layer = Row<TTullyGroup>(fDeepSpace);
  ASSERT_NE(layer, nullptr);
  EXPECT_TRUE(layer->IsContainer());
  EXPECT_TRUE(layer->HasSettings());
  layer->SetContainerOpen(true);
  ASSERT_EQ(layer->GetNumberOfChildren(), 2u);
  auto* box = dynamic_cast<TBoxAroundDatasetItem*>(layer->GetChild(1));
  auto* images = dynamic_cast<TShowImagesItem*>(layer->GetChild(2));
  ASSERT_NE(box, nullptr);
  ASSERT_NE(images, nullptr);
  LStr255 name;
  box->GetOptionName(name);
  EXPECT_EQ(Text(name), "Catalogue Cube");
  EXPECT_FALSE(box->HasSettings());
  EXPECT_FALSE(box->HasLabel());

  fOptions->SetLayerOnImmediate(false);
  EXPECT_FALSE(box->ParentIsOn());
  fOptions->SetLayerOnImmediate(true);
  EXPECT_TRUE(images->ParentIsOn());

  struct Case {
    T3dSwitchItem* row;
    TFadingBoolean* setting;
  };
  for (const Case c : {Case{box, &fOptions->fBoxAroundDataset}, Case{images, &fOptions->fShowImages}}) {
    fSituation->SetModified(false);
    const bool was = c.setting->GetBoolean();
    c.row->SetCheckboxValue(TOptionItem::kNameColumn, !was);
    EXPECT_EQ(c.setting->GetBoolean(), !was);
    EXPECT_EQ(c.row->GetOptionOn(), !was);
    EXPECT_TRUE(fSituation->IsModified());
  }
}

}  // namespace
