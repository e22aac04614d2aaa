// A run that stopped while installing a shader program leaves its record unfinished in the
// shader state file; the next start, with shaders on, asks whether to try them again or to
// turn them off. Each button does what its title says, and the question names the product.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ApplicationTest.h"
#include "app/TPreferences.h"
#include "framework/LControl.h"
#include "render/TGLSLProgram.h"

namespace {

// What the question showed, and the title of the button to press.
struct Question {
  int shown = 0;
  std::string title;
  std::string explanation;
  std::string buttons[2];
  std::string press;
};
Question gQuestion;

std::string Descriptor(LWindow* dialog, PaneIDT id) {
  LPane* pane = dialog->FindPaneByID(id);
  if (pane == nullptr) return {};
  Str255 text = {0};
  pane->GetDescriptor(text);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void AnswerByTitle(LWindow* dialog) {
  ++gQuestion.shown;
  gQuestion.title = Descriptor(dialog, 'Titl');
  gQuestion.explanation = Descriptor(dialog, 'Expl');
  for (int i = 0; i < 2; ++i) {
    const PaneIDT id = i == 0 ? 900 : 901;
    gQuestion.buttons[i] = Descriptor(dialog, id);
    if (gQuestion.buttons[i] == gQuestion.press)
      if (auto* button = dynamic_cast<LControl*>(dialog->FindPaneByID(id))) button->SimulateHotSpotClick(1);
  }
}

class ShaderQuestionStartUp : public ApplicationTest {
 protected:
  ShaderQuestionStartUp() : ApplicationTest("shader-question") {}

  void SetUp() override {
    ApplicationTest::SetUp();
    if (!StartedUp()) return;
    // The user has shaders on.
    LFile preferencesFile;
    ASSERT_EQ(UOptions::LocatePreferenceFile(LStr255(kPreferenceFileNames, kMainPreferencesFileItem), preferencesFile,
                                             true),
              noErr);
    std::unique_ptr<TValueList> preferences(TValueList::File2ValueList(preferencesFile, true));
    ASSERT_NE(preferences, nullptr);
    preferences->fAllowNewEntries = true;
    preferences->SetBoolean(10108, 156, 1, 0);
    preferences->WriteToFile(preferencesFile);
    // What a run that stopped inside the driver's installation of "Sky" leaves behind.
    LFile state;
    ASSERT_TRUE(TGLSLProgram::LocateShaderStateFile(state));
    TValueList record(1, 2);
    record.SetBoolean(LStr255("Sky_Startup"), 1, 0);
    record.SetBoolean(LStr255("Sky_Shutdown"), 0, 0);
    std::string path;
    state.GetFileSystemPath(path);
    LFile created(path, LFile::kCreateFile);
    record.WriteToFile(created);
    ASSERT_TRUE(TGLSLProgram::ScanForShadersNotShutdown());
    gQuestion = Question();
    UModalDialogs::SetShownProc(&AnswerByTitle);
  }
  void TearDown() override {
    UModalDialogs::SetShownProc(nullptr);
    ApplicationTest::TearDown();
  }

  // Starts the program, pressing the question's button of that title.
  void StartAnswering(const char* press) {
    gQuestion.press = press;
    fApp->Initialize();
    ASSERT_EQ(gQuestion.shown, 1) << "one question at start";
    EXPECT_EQ(gQuestion.buttons[0], "Try Again") << "the default button tries again";
    EXPECT_EQ(gQuestion.buttons[1], "Turn Off");
    EXPECT_FALSE(gQuestion.title.empty());
    EXPECT_EQ(gQuestion.explanation.find('@'), std::string::npos) << gQuestion.explanation;
    EXPECT_NE(gQuestion.explanation.find("Corvantis"), std::string::npos) << gQuestion.explanation;
  }
};

TEST_F(ShaderQuestionStartUp, TryAgainKeepsShadersAndMarksEveryProgramFinished) {
  if (!StartedUp()) return;
  StartAnswering("Try Again");
  EXPECT_TRUE(fApp->GetPreferences().useShaders);
  EXPECT_FALSE(TGLSLProgram::ScanForShadersNotShutdown());
}

TEST_F(ShaderQuestionStartUp, TurnOffSwitchesShadersOff) {
  if (!StartedUp()) return;
  StartAnswering("Turn Off");
  EXPECT_FALSE(fApp->GetPreferences().useShaders);
}

}  // namespace
