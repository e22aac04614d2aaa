// The drawn file panels answered through the event queue: a typed name or path and Return
// choose a file, a folder's name goes into it, Escape cancels, names that are not allowed keep the
// panel up; saving over a file asks first; a click on a listed entry chooses it and a double
// click opens it; a save sheet ends its navigation dialog; the document questions' answers.

#include "ui/alerts/TDrawnFilePanels.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AlertsTestFixture.h"
#include "foundation/system/LTimerTask.h"
#include "platform/EventLoop.h"
#include "render/UDesktop.h"
#include "tests/support/ScopedEnv.h"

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

  // Once the panel is back on top (the question over it answered), presses Escape there.
  struct EscapeWhenBack {
    LWindow* panel = nullptr;
    bool armed = false;
  };
  static void EscapeOnceBack(EventLoopTimerRef timer, void* data) {
    auto* state = static_cast<EscapeWhenBack*>(data);
    if (!state->armed || state->panel == nullptr || UDesktop::FetchTopModal() != state->panel) return;
    PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    RemoveEventLoopTimer(timer);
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
      {P::kOpenFilePanel, {{"../x", SDLK_RETURN}, {"", SDLK_ESCAPE}}, false, ""},  // no such file
      // A typed path: from the root, from the folder shown, or into a folder and then a name.
      {P::kOpenFilePanel, {{(fFiles / "Sub" / "photo.PNG").string(), SDLK_RETURN}}, true, "Sub/photo.PNG"},
      {P::kOpenFilePanel, {{"Sub/../sky.txt", SDLK_RETURN}}, true, "sky.txt"},
      {P::kOpenFilePanel, {{(fFiles / "Sub").string() + "/", SDLK_RETURN}, {"photo.PNG", SDLK_RETURN}}, true,
       "Sub/photo.PNG"},
      {P::kChooseFolderPanel, {{(fFiles / "Sub").string(), SDLK_RETURN}}, true, "Sub"},
      {P::kSaveFilePanel, {{"Sub/new.txt", SDLK_RETURN}}, true, "Sub/new.txt"},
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
  // A full path typed in a panel that starts elsewhere, and one from the home folder.
  media.startFolder = fFiles.string();
  media.extensions = {".png"};
  Answer({{(fFiles / "Sub" / "photo.PNG").string(), SDLK_RETURN}});
  P::PanelAnswer typed = fPanels.RunModalPanel(media);
  ASSERT_TRUE(typed.confirmed);
  EXPECT_EQ(fs::path(typed.chosen.at(0)), fFiles / "Sub" / "photo.PNG");
  {
    testsupport::ScopedEnv home("HOME", fFiles.string());
    Answer({{"~/Sub/photo.PNG", SDLK_RETURN}});
    typed = fPanels.RunModalPanel(media);
    ASSERT_TRUE(typed.confirmed);
    EXPECT_EQ(fs::path(typed.chosen.at(0)), fFiles / "Sub" / "photo.PNG");
  }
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

TEST_F(FilePanels, SavingOverAFileAsksAndReplacesOnlyWhenTheUserAgrees) {
  // Replace: the panel answers the existing file.
  std::vector<std::string> questions;
  int shown = 0;
  gOnShown = [&](LWindow* d) {
    if (++shown == 1) {
      PushText("sky.txt");
      PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    } else {
      questions.push_back(Text(d->FindPaneByID('Titl')));
      EXPECT_EQ(Text(d->FindPaneByID(900)), "Replace");
      PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    }
  };
  TFilePanelServices::PanelAnswer answer = fPanels.RunModalPanel(Request(TFilePanelServices::kSaveFilePanel));
  ASSERT_TRUE(answer.confirmed);
  EXPECT_EQ(fs::path(answer.chosen.at(0)), fFiles / "sky.txt");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("sky.txt"), std::string::npos);
  EXPECT_NE(questions[0].find("replace it?"), std::string::npos);

  // Cancel: the panel stays up, and then cancels itself; nothing is chosen.
  EscapeWhenBack back;
  const EventLoopTimerRef timer = InstallEventLoopTimer(GetMainEventLoop(), 0.0, 0.01, &EscapeOnceBack, &back);
  shown = 0;
  gOnShown = [&](LWindow* d) {
    if (++shown == 1) {
      back.panel = d;
      PushText("sky.txt");
      PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
    } else {
      back.armed = true;
      PushKey(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    }
  };
  answer = fPanels.RunModalPanel(Request(TFilePanelServices::kSaveFilePanel));
  RemoveEventLoopTimer(timer);
  EXPECT_EQ(shown, 2) << "the question was asked";
  EXPECT_FALSE(answer.confirmed);

  // A new name asks nothing.
  shown = 0;
  gOnShown = [&](LWindow*) {
    ++shown;
    PushText("fresh.txt");
    PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
  };
  answer = fPanels.RunModalPanel(Request(TFilePanelServices::kSaveFilePanel));
  EXPECT_TRUE(answer.confirmed);
  EXPECT_EQ(shown, 1);
}

TEST_F(FilePanels, AClickChoosesAListedEntryAndADoubleClickOpensIt) {
  // The listing is sorted: "Sub/" in the first row, "sky.txt" in the second. One click puts
  // the name into the field and the panel waits; Return then takes it.
  auto request = Request(TFilePanelServices::kOpenFilePanel);
  gOnShown = [&](LWindow* d) {
    EXPECT_EQ(Text(d->FindPaneByID(1000)), "Sub/");
    EXPECT_EQ(Text(d->FindPaneByID(1001)), "sky.txt");
    PushClickOn(d, 1001);
    PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
  };
  TFilePanelServices::PanelAnswer answer = fPanels.RunModalPanel(request);
  ASSERT_TRUE(answer.confirmed);
  EXPECT_EQ(fs::path(answer.chosen.at(0)), fFiles / "sky.txt");

  // A double click opens the file at once.
  gOnShown = [&](LWindow* d) {
    PushClickOn(d, 1001, 1);
    PushClickOn(d, 1001, 2);
  };
  answer = fPanels.RunModalPanel(request);
  ASSERT_TRUE(answer.confirmed);
  EXPECT_EQ(fs::path(answer.chosen.at(0)), fFiles / "sky.txt");

  // A double click on a folder goes into it, where the file is double-clicked in its turn.
  auto media = Request(TFilePanelServices::kOpenMediaPanel);
  media.extensions = {".png"};
  gOnShown = [&](LWindow* d) {
    PushClickOn(d, 1000, 1);
    PushClickOn(d, 1000, 2);
    PushClickOn(d, 1000, 1);
    PushClickOn(d, 1000, 2);
  };
  answer = fPanels.RunModalPanel(media);
  ASSERT_TRUE(answer.confirmed);
  EXPECT_EQ(fs::path(answer.chosen.at(0)), fFiles / "Sub" / "photo.PNG");
}

TEST_F(FilePanels, ASavePathThroughAFolderThatIsNotThereIsSaidAndThePanelStaysUp) {
  struct Case {
    std::string typed;
    std::string folder;  // the folder the message names
  };
  const Case cases[] = {{"Nowhere/new.txt", "Nowhere"}, {"sky.txt/new.txt", "sky.txt"}, {"Later/", "Later"}};
  for (const Case& c : cases) {
    std::vector<std::string> said;
    EscapeWhenBack back;
    const EventLoopTimerRef timer = InstallEventLoopTimer(GetMainEventLoop(), 0.0, 0.01, &EscapeOnceBack, &back);
    int shown = 0;
    gOnShown = [&](LWindow* d) {
      if (++shown == 1) {
        back.panel = d;
        PushText(c.typed.c_str());
        PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
      } else {
        said.push_back(Text(d->FindPaneByID('Titl')));
        back.armed = true;
        PushKey(SDLK_RETURN, SDL_SCANCODE_RETURN);
      }
    };
    const TFilePanelServices::PanelAnswer answer = fPanels.RunModalPanel(Request(TFilePanelServices::kSaveFilePanel));
    RemoveEventLoopTimer(timer);
    EXPECT_FALSE(answer.confirmed) << c.typed;
    ASSERT_EQ(said.size(), 1u) << c.typed;
    EXPECT_NE(said[0].find(c.folder), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("be found"), std::string::npos) << said[0];
  }
  EXPECT_FALSE(fs::exists(fFiles / "Later")) << "nothing was saved under the name";
}

TEST_F(FilePanels, TypingReplacesTheProposedNameAndKeepsItsEnding) {
  const std::pair<std::string, std::string> cases[] = {{"Untitled 1.sky", "Sub/Orion.sky"}, {"Untitled", "Sub/Orion"}};
  for (const auto& [proposed, saved] : cases) {
    auto request = Request(TFilePanelServices::kSaveFilePanel);
    request.defaultName = proposed;
    Answer({{"Sub/Orion", SDLK_RETURN}});
    const TFilePanelServices::PanelAnswer answer = fPanels.RunModalPanel(request);
    ASSERT_TRUE(answer.confirmed) << proposed;
    EXPECT_EQ(fs::path(answer.chosen.at(0)), fFiles / saved);
  }
}
