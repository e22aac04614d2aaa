// The drawn file panels answered through the event queue: a typed name and Return choose a
// file, a folder's name goes into it, Escape cancels, names that are not allowed keep the
// panel up; a save sheet ends its navigation dialog; the document questions' answers.

#include "ui/alerts/TDrawnFilePanels.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertsTestFixture.h"
#include "foundation/system/LTimerTask.h"

namespace fs = std::filesystem;
using namespace uitest;

namespace {

class FilePanels : public AlertsFixture {
 protected:
  void SetUp() override {
    AlertsFixture::SetUp();
    fFiles = fFolder / "files";
    fs::create_directories(fFiles / "Sub");
    std::ofstream(fFiles / "sky.txt") << "x";
    std::ofstream(fFiles / "Sub" / "photo.PNG") << "x";
  }

  // Each step runs once the panel is up: text typed into the name field, then a key.
  void Answer(std::vector<std::pair<std::string, SDL_Keycode>> steps) {
    gOnShown = [steps](LWindow*) {
      for (const auto& [text, key] : steps) {
        if (!text.empty()) PushText(text.c_str());
        PushKey(key, key == SDLK_RETURN ? SDL_SCANCODE_RETURN : SDL_SCANCODE_ESCAPE);
      }
    };
  }

  TFilePanelServices::PanelRequest Request(TFilePanelServices::EPanelKind kind) {
    TFilePanelServices::PanelRequest r;
    r.kind = kind;
    r.startFolder = fFiles.string();
    return r;
  }

  fs::path fFiles;
  TDrawnFilePanels fPanels;
};

}  // namespace

TEST_F(FilePanels, EachKindChoosesWhatItMayAndStaysUpOtherwise) {
  using P = TFilePanelServices;
  struct Case {
    P::EPanelKind kind;
    std::vector<std::pair<std::string, SDL_Keycode>> steps;
    bool confirmed;
    std::string chosen;  // relative to the files folder
  };
  const Case cases[] = {
      {P::kOpenFilePanel, {{"sky.txt", SDLK_RETURN}}, true, "sky.txt"},
      {P::kOpenFilePanel, {{"missing.txt", SDLK_RETURN}, {"", SDLK_ESCAPE}}, false, ""},
      {P::kOpenFilePanel, {{"../x", SDLK_RETURN}, {"", SDLK_ESCAPE}}, false, ""},  // a path, not a name
      {P::kChooseFolderPanel, {{"Sub", SDLK_RETURN}}, true, "Sub"},
      {P::kChooseFolderPanel, {{"", SDLK_RETURN}}, true, ""},
      {P::kSaveFilePanel, {{"new.txt", SDLK_RETURN}}, true, "new.txt"},
      {P::kSaveFilePanel, {{"", SDLK_RETURN}, {"", SDLK_ESCAPE}}, false, ""},
  };
  for (const Case& c : cases) {
    Answer(c.steps);
    const P::PanelAnswer answer = fPanels.RunModalPanel(Request(c.kind));
    EXPECT_EQ(answer.status, noErr);
    EXPECT_EQ(answer.confirmed, c.confirmed) << c.steps.front().first;
    if (c.confirmed) {
      ASSERT_EQ(answer.chosen.size(), 1u);
      EXPECT_EQ(fs::path(answer.chosen[0]), c.chosen.empty() ? fFiles : fFiles / c.chosen);
    }
  }
  // A media panel takes only the allowed endings, whatever their case.
  auto media = Request(P::kOpenMediaPanel);
  media.startFolder = (fFiles / "Sub").string();
  media.extensions = {".png"};
  Answer({{"photo.PNG", SDLK_RETURN}});
  EXPECT_TRUE(fPanels.RunModalPanel(media).confirmed);
  media.extensions = {".jpg"};
  Answer({{"photo.PNG", SDLK_RETURN}, {"", SDLK_ESCAPE}});
  EXPECT_FALSE(fPanels.RunModalPanel(media).confirmed);
}

TEST_F(FilePanels, PeriodicalsStandStillWhileAPanelIsUp) {
  SInt32 whileUp = 0;
  gOnShown = [&](LWindow*) {
    whileUp = LTimerTask::GetSuspendCount();
    PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  };
  fPanels.RunModalPanel(Request(TFilePanelServices::kOpenFilePanel));
  EXPECT_EQ(whileUp, 1);
  EXPECT_EQ(LTimerTask::GetSuspendCount(), 0);
}

TEST_F(FilePanels, TheDocumentQuestionsAnswerSaveDontSaveAndCancel) {
  struct Case {
    std::function<void(LWindow*)> press;
    NavUserAction answer;
  };
  const Case cases[] = {
      {[](LWindow*) { PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN); }, kNavUserActionSaveChanges},
      {[](LWindow* d) { PushClickOn(d, 902); }, kNavUserActionDontSaveChanges},
      {[](LWindow*) { PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE); }, kNavUserActionCancel},
  };
  for (const Case& c : cases) {
    std::string first;
    gOnShown = [&](LWindow* d) {
      first = Text(d->FindPaneByID(900));
      c.press(d);
    };
    NavUserAction answer = kNavUserActionNone;
    EXPECT_EQ(fPanels.AskSaveChanges("Sky", "Corvantis", false, answer), noErr);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(first, "Save");
  }
  gOnShown = [](LWindow*) { PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN); };
  NavUserAction answer = kNavUserActionNone;
  EXPECT_EQ(fPanels.AskConfirmRevert("Sky", answer), noErr);
  EXPECT_EQ(answer, kNavUserActionDiscardChanges);
}
