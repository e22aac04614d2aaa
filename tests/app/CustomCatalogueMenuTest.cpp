// A user's own catalogue, converted from the Debug menu: the text file chosen in the open
// panel becomes a catalogue file where the save panel says, a note says it is read at the
// next start, and the next start makes a layer of it under the catalogue's own name.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ApplicationTest.h"
#include "app/EditionMenuBars.h"
#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "layers/TLHList.h"
#include "layers/TLayerHandler.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScriptedFilePanels.h"
#include "tests/support/ui/MenuChoice.h"

namespace {

constexpr CommandT kConvertCustomCatalogue = 4508;

std::string Text(const LStr255& s) { return std::string(reinterpret_cast<const char*>(&s[1]), s[0]); }

std::vector<std::string>& AlertTexts() {
  static std::vector<std::string> texts;
  return texts;
}

SInt32 RecordAndAnswerOK(SInt16, SInt16, const LStr255& message, const LStr255& explanation, SInt16, SInt16, SInt16,
                         LWindow*) {
  AlertTexts().push_back(Text(message) + " | " + Text(explanation));
  return UAskUser::kStandardButtonAnswer;
}

class CustomCatalogueMenu : public ApplicationTest {
 protected:
  CustomCatalogueMenu() : ApplicationTest("custom-catalogue-menu") {}
  void TearDown() override {
    UAskUser::SetAskUserProc(nullptr);
    ApplicationTest::TearDown();
  }

  // Ends the program as its end does and starts it again in the same folders.
  void Restart() {
    TLHList* registry = fApp->GetLayerHandlerList();
    fApp.reset();
    gXApplication = nullptr;
    TLHList::SetApplicationRegistry(nullptr);
    delete registry;
    TLayerHandler::sLastCustomMenuCommand = kFirstCustomMenuCommand;
    fApp = std::make_unique<TXApplication>();
    gXApplication = fApp.get();
    fApp->Initialize();
  }

  static TLayerHandler* HandlerNamed(TLHList* registry, const std::string& name) {
    for (TLayerHandler* handler : registry->GetLayerHandlers()) {
      LStr255 layerName;
      handler->GetLayerName(layerName);
      if (Text(layerName) == name) return handler;
    }
    return nullptr;
  }
};

TEST_F(CustomCatalogueMenu, AConvertedCatalogueIsALayerAtTheNextStart) {
  if (!StartedUp()) return;
  testsupport::ScopedEnv developer(kDeveloperMenuVariable, "1");
  const std::string source = fFolders->Root().PathTo("comets I saw.txt");
  fFolders->Write(source,
                  "#\tName\tComets I Saw\n#\tDrawingOrder\t8100\n"
                  "1\t1\t5\t0\t10\t-20\tfirst\n2\t1\t6\t0\t20\t10\tsecond\n3\t1\t7.5\t0\t200\t60\tthird\n");
  const std::string written = fFolders->DataPath("Comets I Saw.cvdata");
  ASSERT_NE(StartAsTheProgramDoes(), nullptr);
  EXPECT_EQ(HandlerNamed(fApp->GetLayerHandlerList(), "Comets I Saw"), nullptr);

  ScriptedFilePanels panels;
  panels.QueueChoice(source);
  panels.QueueChoice(written);
  AlertTexts().clear();
  UAskUser::SetAskUserProc(&RecordAndAnswerOK);
  ASSERT_TRUE(testsupport::ChooseMenuItem(kConvertCustomCatalogue)) << "Debug ▸ Convert Custom Catalogue…";
  UAskUser::SetAskUserProc(nullptr);

  ASSERT_TRUE(std::filesystem::exists(written));
  ASSERT_EQ(AlertTexts().size(), 1u);
  EXPECT_EQ(AlertTexts()[0],
            "The catalogue has been converted. | The file of the catalogue has been written: it is read the next "
            "time the program starts.");
  ASSERT_EQ(panels.fPanels.size(), 2u) << "an open panel, then a save panel";
  EXPECT_EQ(panels.fPanels[1].request.kind, TFilePanelServices::kSaveFilePanel);
  EXPECT_EQ(panels.fPanels[1].request.defaultName, "Comets I Saw.cvdata") << "the save panel proposes the catalogue's name";

  Restart();
  TLayerHandler* handler = HandlerNamed(fApp->GetLayerHandlerList(), "Comets I Saw");
  ASSERT_NE(handler, nullptr) << "the next start reads the converted catalogue";
  EXPECT_EQ(handler->GetDrawingOrder(), 8100);
  // Three menu commands of the run-time range (the user's own images, listed earlier, may
  // have taken the first three).
  EXPECT_GE(handler->GetLayerCommand(), kFirstCustomMenuCommand);
  EXPECT_LT(handler->GetLayerCommand(), 5400);
  EXPECT_EQ(handler->GetSettingsCommand(), handler->GetLayerCommand() + 1);
}

}  // namespace
