// The ambient-sound settings dialog (layout 1142) bound to a situation's background layer:
// the sound pop-up shows the chosen sound, picks names byte for byte, and a choice changes
// the layer's own set at once, without undo, and redraws the sky; Cancel puts the sound back.

#include "layers/background/TAmbientAudioPopup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/TDocumentSceneServices.h"
#include "document/TMultiUndoer.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "framework/LControl.h"
#include "framework/UReanimator.h"
#include "framework/URegistrar.h"
#include "layers/TLHList.h"
#include "layers/background/TAmbientAudioOptions.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TBackgroundOptionsDialog.h"
#include "render/LWindow.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/situation/OptionsInASituation.h"
#include "ui/controls/URegistrarUI.h"

namespace {

// Builds a situation whose background layer can find two short wave files, opens the options
// dialog on that layer's live sound options, and drives the pop-up and the buttons from code.
// Results are read straight from those options rather than from the dialog, and redraws are
// counted by a small scene service. Set-up runs in a fixed order: classes registered, sounds
// written, folders cached, handler added, and last the situation that needs them all. Tear-down
// closes the dialogs before it frees the situation they are bound to.
void WriteWave(const std::string& path) {
  // Puts the low byte first, as the RIFF format demands, whatever the byte order of the machine:
  // 8000 in four bytes becomes 40 1F 00 00 in hexadecimal.
  auto le = [](std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((v >> (8 * i)) & 0xFF));
  };
  std::ofstream out(path, std::ios::binary);
  // Two bytes a sample make 8000 bytes of data, half a second at 8000 mono samples a second. The
  // RIFF size leaves out its own first 8 bytes, hence 36 + 8000 = 8036.
  const std::uint32_t samples = 4000, data = samples * 2;
  out.write("RIFF", 4);
  le(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  le(out, 16, 4);
  le(out, 1, 2);
  le(out, 1, 2);
  le(out, 8000, 4);
  le(out, 16000, 4);
  le(out, 2, 2);
  le(out, 16, 2);
  out.write("data", 4);
  le(out, data, 4);
  for (std::uint32_t i = 0; i < samples; ++i) le(out, i % 200, 2);
}

// The one sky view of the test, and how often it was asked to redraw.
class OneScene : public TDocumentSceneServices {
 public:
  TSituation* GetSituationOfScene(TScene* scene) override { return scene == Scene() ? fSituation : nullptr; }
  TScene* GetSceneOfSituation(TSituation* situation) override { return situation == fSituation ? Scene() : nullptr; }
  void RefreshSceneFrame(TScene*) override { ++fRedraws; }
  static TScene* Scene() {
    // The address serves as an identity to compare. No TScene object lives behind it, so code that
    // used its members would fail.
    static int token;
    return reinterpret_cast<TScene*>(&token);
  }
  TSituation* fSituation = nullptr;
  int fRedraws = 0;
};

std::string FileName(const LFile& file) {
  std::string name;
  // A file without a path gives an empty name, which the tests read as no sound chosen.
  if (file.GetPathPtr() != nullptr) file.GetFileName(name);
  return name;
}

class AmbientSoundDialog : public OptionsInASituationTest {
 protected:
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    LWindow::sMakeSystemWindows = false;
    // SetUp runs before each test, but the classes are registered once for the whole process.
    static bool registered = false;
    if (!registered) {
      RegisterAllPPClasses();
      RegisterUIClasses();
      TBackgroundOptionsDialog::RegisterClass();
      TAmbientAudioPopup::RegisterClass();
      UReanimator::InstallWindowMaker();
      registered = true;
    }
    // The same sounds as the set's own tests: the shared menu is the run's first list.
    for (const char* name : {"Night.wav", "Wind.WAV"}) {
      // An ofstream creates no folders, so the path has to exist before WriteWave opens it and
      // replaces the empty file.
      fFolders.Write(fFolders.DataPath(std::string("Ambient Sounds/") + name), "");
      WriteWave(fFolders.DataPath(std::string("Ambient Sounds/") + name));
    }
    // The cached folders are dropped and read again after the sounds are written, so that lookups
    // use this test's folders.
    UOptions::ForgetFolders();
    UOptions::CacheFolders();
    // The handler must be there before the situation is made, because the background layer found
    // below comes from it.
    fRegistry->AddLayerHandler(new TBackgroundLH);
    fSituation = std::make_unique<TSituation>();
    fScenes.fSituation = fSituation.get();
    TDocumentSceneServices::Set(&fScenes);
    auto* layer = dynamic_cast<TBackgroundLayer*>(fSituation->FindLayer(kBackgroundOptionsID));
    ASSERT_NE(layer, nullptr);
    fAudio = layer->GetAmbientAudioOptions();
    fAudio->SetScene(OneScene::Scene());
  }
  void TearDown() override {
    // Walks a copy of the window list, since deleting a window may change the list itself.
    for (LWindow* window : std::vector<LWindow*>(LWindow::GetWindowList()))
      if (dynamic_cast<TBackgroundOptionsDialog*>(window) != nullptr) delete window;
    // The service is withdrawn first because fScenes still points at the situation freed on the
    // next line.
    TDocumentSceneServices::Set(nullptr);
    fSituation.reset();
    UOptions::ForgetFolders();
    LWindow::sMakeSystemWindows = true;
    OptionsInASituationTest::TearDown();
  }
  TBackgroundOptionsDialog* Open() {
    auto* dialog = dynamic_cast<TBackgroundOptionsDialog*>(LWindow::CreateLWindow(1142, nullptr));
    if (dialog != nullptr) dialog->Bind(fAudio);
    return dialog;
  }
  static TAmbientAudioPopup* Popup(LWindow* dialog) {
    return dynamic_cast<TAmbientAudioPopup*>(dialog->FindPaneByID(TAmbientAudioOptions::kSoundPopup));
  }
  static std::string Chosen(TAmbientAudioPopup* popup) {
    // A Str255 keeps its length in byte 0 and its text from byte 1, with no need for a closing
    // zero.
    Str255 text;
    popup->GetMenuItemText(SInt16(popup->GetCurrentMenuItem()), text);
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
  }
  static void Click(LWindow* window, PaneIDT id) {
    auto* button = dynamic_cast<LControl*>(window->FindPaneByID(id));
    // A failed assertion leaves Click but not the test that called it, which goes on to its own
    // checks.
    ASSERT_NE(button, nullptr) << id;
    button->SimulateHotSpotClick(1);
  }

  // Declared before the situation, so the dummy audio driver and the folders outlast it when the
  // members are destroyed in reverse order.
  testsupport::ScopedEnv fDriver{"SDL_AUDIODRIVER", "dummy"};
  testsupport::ScopedFolders fFolders{"ambient_dialog"};
  std::unique_ptr<TSituation> fSituation;
  OneScene fScenes;
  // Belongs to the layer and is not freed here; it is valid until TearDown resets fSituation.
  TAmbientAudioOptions* fAudio = nullptr;
};

TEST_F(AmbientSoundDialog, ThePopupShowsTheChosenSoundAndAChoiceChangesTheSetAtOnce) {
  // Set before the dialog opens, so that binding has a sound to show.
  fAudio->fSoundFile = LFile(fFolders.DataPath("Ambient Sounds/Wind.WAV"));
  TBackgroundOptionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  TAmbientAudioPopup* popup = Popup(dialog);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->CountMenuItems(), 2);
  EXPECT_TRUE(popup->IsEnabledSelf());
  EXPECT_EQ(Chosen(popup), "Wind");

  // Names match byte for byte only.
  popup->SetSelectedAmbientAudioName(LStr255("night"));
  EXPECT_EQ(Chosen(popup), "Wind");
  EXPECT_EQ(FileName(fAudio->fSoundFile), "Wind.WAV");

  // Both counts are taken just before the choice, so that what opening the dialog caused does not
  // blur the comparison. A missing undoer counts as 0 actions.
  const int redraws = fScenes.fRedraws;
  const SInt32 actions = fSituation->GetUndoer() != nullptr ? fSituation->GetUndoer()->GetCount() : 0;
  popup->SetSelectedAmbientAudioName(LStr255("Night"));
  EXPECT_EQ(Chosen(popup), "Night");
  EXPECT_EQ(FileName(fAudio->fSoundFile), "Night.wav") << "the layer's own set, at once";
  EXPECT_GT(fScenes.fRedraws, redraws);
  EXPECT_EQ(fSituation->GetUndoer() != nullptr ? fSituation->GetUndoer()->GetCount() : 0, actions) << "no undo";

  Click(dialog, msg_OK);
  EXPECT_EQ(FileName(fAudio->fSoundFile), "Night.wav");
}

TEST_F(AmbientSoundDialog, WithoutASoundThePopupsItemBecomesItAndCancelPutsItBack) {
  fAudio->fSoundFile = LFile();
  TBackgroundOptionsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  TAmbientAudioPopup* popup = Popup(dialog);
  ASSERT_NE(popup, nullptr);
  const std::string first = FileName(fAudio->fSoundFile);
  EXPECT_FALSE(first.empty()) << "the pop-up's item became the sound";
  // Which sound comes first is not assumed. rfind from position 0 tests the prefix: after
  // Night.wav it picks Wind, otherwise Night, so the choice differs from the first sound.
  popup->SetSelectedAmbientAudioName(LStr255(first.rfind("Night", 0) == 0 ? "Wind" : "Night"));
  EXPECT_NE(FileName(fAudio->fSoundFile), first);
  Click(dialog, msg_Cancel);
  // Cancel returns to the sound that stood after binding, not to the empty file set before the
  // dialog opened.
  EXPECT_EQ(FileName(fAudio->fSoundFile), first);
}

}  // namespace
