// A new document of the running program while the all-sky image is on: its image layers are
// kept off when the image hides them, and left as their own settings say otherwise.

#include <gtest/gtest.h>

#include "ApplicationTest.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "layers/TLHList.h"
#include "layers/TLayer.h"
#include "layers/allsky/TAllSkyImageLH.h"
#include "layers/allsky/TAllSkyImageOptions.h"
#include "layers/images/TImageLH.h"

namespace {

class AllSkyImageDocument : public ApplicationTest {
 protected:
  AllSkyImageDocument() : ApplicationTest("allsky_document") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (IsSkipped()) return;
    if (!fFolders->TakeBuiltDataFile("Messier.cvdata")) GTEST_SKIP() << "no Messier list: build corvantis_data";
    fApp->Initialize();
    TLHList* registry = TLHList::GetApplicationRegistry();
    ASSERT_NE(registry, nullptr);
    // The hardware check may keep the image's own handler out of an off-screen start; the
    // handler is the same either way.
    if (TAllSkyImageLH::sSingleInstance == nullptr) registry->AddLayerHandler(new TAllSkyImageLH(nullptr));
    fHandler = TAllSkyImageLH::sSingleInstance;
    ASSERT_NE(fHandler, nullptr);
    TLayerOptions* scrap = nullptr;
    TLayerOptions* defaults = nullptr;
    fHandler->GetSettings(&scrap, &defaults);
    fDefaults = dynamic_cast<TAllSkyImageOptions*>(defaults);
    ASSERT_NE(fDefaults, nullptr);
  }

  // Whether the Messier layer of a new document is switched on.
  bool MessierOnInANewDocument() {
    auto* document = new TCorvantisDoc(fApp.get());
    TLayer* layer = document->GetSituation()->FindLayer(TImageLH::kMessierLayerID);
    auto* options = layer != nullptr ? dynamic_cast<TOptions*>(layer->GetOptions()) : nullptr;
    EXPECT_NE(options, nullptr);
    const bool on = options != nullptr && options->GetShouldDrawLayer();
    document->Close();
    return on;
  }

  TAllSkyImageLH* fHandler = nullptr;
  TAllSkyImageOptions* fDefaults = nullptr;
};

TEST_F(AllSkyImageDocument, ANewDocumentKeepsItsImageLayersOffWhileTheImageHidesThem) {
  fDefaults->SetLayerOnImmediate(false);
  ASSERT_TRUE(MessierOnInANewDocument()) << "the Messier pictures are on by default";

  fDefaults->SetLayerOnImmediate(true);
  fDefaults->fHideImageLayers = 1;
  EXPECT_FALSE(MessierOnInANewDocument());

  fDefaults->fHideImageLayers = 0;
  EXPECT_TRUE(MessierOnInANewDocument());
}

}  // namespace
