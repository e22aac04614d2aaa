// The background's rows in the options tree of a situation with the real background handler:
// daylight, local light pollution and the town glows (one row per town, rebuilt when the
// handler announces a change), and the ambient-sound row while the audio folder holds a
// playable sound. A row's switch is one undoable change of the situation; a town's switch is
// not undone.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/background/TAmbientAudioOptions.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TDistantLightPollutionSource.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/options/OptionsTreeFixture.h"
#include "options/TAmbientAudioItem.h"
#include "options/TDLPSourceItem.h"
#include "options/TDistantLightPollutionGroup.h"
#include "options/TOptionItem.h"
#include "options/TOptionsPanel.h"
#include "options/TGroupItem.h"

namespace optionstree {
namespace {

using List = std::vector<std::string>;

// A RIFF WAVE file of 16-bit mono samples at 8000 Hz.
void WriteWave(const std::string& path) {
  // Writes the low byte first, as RIFF requires on any host: 8000 is 0x1F40 and goes out in four
  // bytes as 40 1F 00 00.
  auto le = [](std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((v >> (8 * i)) & 0xFF));
  };
  std::ofstream out(path, std::ios::binary);
  // 4000 samples of two bytes make 8000 bytes of data, half a second of sound.
  const std::uint32_t samples = 4000, data = samples * 2;
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk and
  // 8 for the data header make 36, and with the samples 8036.
  le(out, 36 + data, 4);
  out.write("WAVEfmt ", 8);
  // The format chunk in its fixed order: length 16, PCM, one channel, the sample rate, 8000 * 2 =
  // 16000 bytes a second, 2 bytes a frame, 16 bits a sample. The rate, the byte rate and the frame
  // size must agree with each other and with the samples below.
  le(out, 16, 4);
  le(out, 1, 2);
  le(out, 1, 2);
  le(out, 8000, 4);
  le(out, 16000, 4);
  le(out, 2, 2);
  le(out, 16, 2);
  out.write("data", 4);
  le(out, data, 4);
  // A quiet sawtooth from 0 to 199 that repeats every 200 samples, or 40 times a second.
  for (std::uint32_t i = 0; i < samples; ++i) le(out, i % 200, 2);
}

// Adds the real background handler, with one town already in its list, before any tree is built.
// The town belongs to the handler and not to a situation, which is why its switch behaves
// differently from the other rows.
class BackgroundOptionRows : public OptionsTree {
 protected:
  void SetUp() override {
    OptionsTree::SetUp();
    fHandler = new TBackgroundLH;
    fRegistry->AddLayerHandler(fHandler);
    fHandler->GetDistantSources().push_back(
        std::make_unique<TDistantLightPollutionSource>(LStr255("Alderby"), true, 1.0, 0.5));
  }
  void TearDown() override {
    // The folder cache is shared by the whole process. Without this, the audio folder cached by
    // the ambient-sound test would still be known to the tests after it.
    UOptions::ForgetFolders();
    OptionsTree::TearDown();
  }
  // The unchecked cast relies on this ID belonging to the background handler that SetUp registers.
  TBackgroundOptions* Background() const { return static_cast<TBackgroundOptions*>(OptionsOf(kBackgroundOptionsID)); }
  TDataBrowserItem* BackgroundGroup() const { return fPanel->FindGroup(TOptionsPanel::kBackgroundGroup); }

  TBackgroundLH* fHandler = nullptr;  // the registry's
};

TEST_F(BackgroundOptionRows, TheBackgroundGroupHoldsDaylightLightPollutionAndTheTownGlows) {
  MakeTree();
  // The names are searched one by one, not compared as a whole list, so the order of the rows is
  // left open here.
  const List names = Names(BackgroundGroup());
  for (const char* name : {"Daylight", "Local Light Pollution", "Town Glows"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  EXPECT_EQ(std::find(names.begin(), names.end(), "Ambient Sound"), names.end()) << "no audio folder, no row";
  EXPECT_FALSE(Find("Daylight")->HasSettings());
  EXPECT_TRUE(Find("Local Light Pollution")->HasSettings());

  auto* glows = dynamic_cast<TDistantLightPollutionGroup*>(Find("Town Glows"));
  ASSERT_NE(glows, nullptr);
  glows->SetContainerOpen(true);
  EXPECT_EQ(Names(glows), (List{"Alderby"}));
  // A town added and announced by the handler appears in the open group.
  fHandler->GetDistantSources().push_back(
      std::make_unique<TDistantLightPollutionSource>(LStr255("Brackenford"), false, 2.0, 0.3));
  // Pushing into the list tells nobody, so the change has to be announced before the open group
  // can show the new town.
  fHandler->BroadcastSourcesChanged();
  EXPECT_EQ(Names(glows), (List{"Alderby", "Brackenford"}));
  fHandler->RemoveDistantSource(fHandler->GetDistantSources().front().get());
  fHandler->BroadcastSourcesChanged();
  EXPECT_EQ(Names(glows), (List{"Brackenford"}));
}

// Factory settings (and preferences read) replace the handler's list with the tree open: the
// town rows go with the towns, and the rows built again show the list as it is now.
TEST_F(BackgroundOptionRows, ReplacingTheTownListRebuildsTheOpenTownRows) {
  MakeTree();
  auto* glows = dynamic_cast<TDistantLightPollutionGroup*>(Find("Town Glows"));
  ASSERT_NE(glows, nullptr);
  glows->SetContainerOpen(true);
  ASSERT_EQ(Names(glows), (List{"Alderby"}));
  // The test broadcasts nothing here: the reset itself has to make the open group drop its rows
  // and build new ones.
  fRegistry->FactoryDefaultPrefs();
  // The expected names come from the same string list resource, items 2 and 3, so they aren't
  // spelled out here.
  EXPECT_EQ(Names(glows), (List{ToStdString(LStr255(10272, 2)), ToStdString(LStr255(10272, 3))}))
      << "the factory towns";
  EXPECT_EQ(Find("Alderby"), nullptr);

  TValueList prefs(static_cast<unsigned char>(0), 1L);
  TDistantLightPollutionSource::List towns;
  towns.push_back(std::make_unique<TDistantLightPollutionSource>(LStr255("Brackenford"), true, 2.0, 0.3));
  // The list goes through the preference format: WriteList stores the towns in the value list, and
  // reading it back makes the handler build towns of its own.
  TDistantLightPollutionSource::WriteList(&prefs, towns);
  fRegistry->ReadPrefsFromValueList(&prefs);
  EXPECT_EQ(Names(glows), (List{"Brackenford"}));
  auto* town = dynamic_cast<TDLPSourceItem*>(Find("Brackenford"));
  ASSERT_NE(town, nullptr);
  // The row must point at the handler's own town, not at the one still held by the local list.
  EXPECT_EQ(town->GetSource(), fHandler->GetDistantSources().front().get());
  // A click on the row after another reset reaches no deleted town.
  fRegistry->FactoryDefaultPrefs();
  // From the reset on, the pointer kept in town must not be used, so the row is looked for by
  // name.
  EXPECT_EQ(Find("Brackenford"), nullptr);
}

TEST_F(BackgroundOptionRows, EachSwitchRowIsOneUndoableChangeOfTheSituation) {
  MakeTree();
  TBackgroundOptions* options = Background();
  ASSERT_NE(options, nullptr);
  struct Case {
    const char* row;
    // Points at the setting inside the options, so each step is checked on the set itself and not
    // just through the row.
    const TFadingBoolean* setting;
    const char* undoOn;
    const char* undoOff;
  };
  // Daylight names its undo after the direction of the change, while both light pollution rows use
  // one text for either direction.
  const Case kCases[] = {
      {"Daylight", &options->fDaylight, "Undo Show Daylight", "Undo Hide Daylight"},
      {"Local Light Pollution", &options->fLocalLightPollution, "Undo Light Pollution", "Undo Light Pollution"},
      {"Town Glows", &options->fDistantLightPollution, "Undo Light Pollution", "Undo Light Pollution"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.row);
    TOptionItem* row = Find(c.row);
    ASSERT_NE(row, nullptr);
    // The switch is turned away from whatever it was, so the case holds for either default. If
    // daylight starts on, it is switched off and the undo text is the one for hiding.
    const bool was = c.setting->GetBoolean();
    row->SetCheckboxValue(TOptionItem::kNameColumn, !was);
    EXPECT_EQ(c.setting->GetBoolean(), !was);
    EXPECT_EQ(row->GetOptionOn(), !was);
    EXPECT_EQ(UndoItem(), was ? c.undoOff : c.undoOn);
    ASSERT_TRUE(Undo());
    // Going back also leaves the options as they were for the next row in the table.
    EXPECT_EQ(c.setting->GetBoolean(), was);
  }
}

TEST_F(BackgroundOptionRows, ATownsRowSwitchesItsTownWithoutUndo) {
  MakeTree();
  auto* glows = dynamic_cast<TDistantLightPollutionGroup*>(Find("Town Glows"));
  ASSERT_NE(glows, nullptr);
  glows->SetContainerOpen(true);
  auto* town = dynamic_cast<TDLPSourceItem*>(Find("Alderby"));
  ASSERT_NE(town, nullptr);
  EXPECT_TRUE(town->HasSettings());
  // The parent's state comes from the setting of the whole group, not from the town's own switch.
  EXPECT_EQ(town->ParentIsOn(), Background()->fDistantLightPollution.GetBoolean());
  // The undo text is kept and compared afterwards, so the check holds whether or not something was
  // undoable before.
  const std::string undoBefore = UndoItem();
  town->SetCheckboxValue(TOptionItem::kNameColumn, false);
  EXPECT_FALSE(fHandler->GetDistantSources().front()->fSwitch.GetBoolean());
  EXPECT_EQ(UndoItem(), undoBefore) << "no undo";
}

TEST_F(BackgroundOptionRows, TheAmbientSoundRowSwitchesTheSetAsOneChangeTakingTheFirstSound) {
  // The dummy driver lets SDL play without a sound device. It has to be chosen before the row is
  // switched on.
  testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  testsupport::ScopedFolders folders("ambient_rows");
  // An output stream creates no folders, so the file is first written empty through the folders
  // helper, and WriteWave then replaces it with real samples.
  folders.Write(folders.DataPath("Ambient Sounds/Night.wav"), "");
  WriteWave(folders.DataPath("Ambient Sounds/Night.wav"));
  // The cache is dropped and read again once the file is in place, and before MakeTree, because
  // the row is added only when a playable sound is found during the build.
  UOptions::ForgetFolders();
  UOptions::CacheFolders();
  MakeTree();
  auto* row = dynamic_cast<TAmbientAudioItem*>(Find("Ambient Sound"));
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->HasSettings());
  auto* layer = dynamic_cast<TBackgroundLayer*>(fSituation->FindLayer(kBackgroundOptionsID));
  ASSERT_NE(layer, nullptr);
  TAmbientAudioOptions* audio = layer->GetAmbientAudioOptions();
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->GetSoundOn());
  // No sound has been chosen by the test, so switching on must also pick a file. Night.wav is the
  // one it put in the folder.
  row->SetCheckboxValue(TOptionItem::kNameColumn, true);
  EXPECT_TRUE(audio->GetSoundOn());
  std::string name;
  audio->fSoundFile.GetFileName(name);
  EXPECT_EQ(name, "Night.wav");
  EXPECT_EQ(UndoItem(), "Undo Ambient Sound");
  ASSERT_TRUE(Undo());
  // One undo is enough, although the switch changed both the state and the chosen file.
  EXPECT_FALSE(audio->GetSoundOn());
}

}  // namespace
}  // namespace optionstree
