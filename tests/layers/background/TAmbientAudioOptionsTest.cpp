// The ambient sound: the option set's value-list and stream forms, the list of sounds of the
// audio folder (only files the player decodes), the menu command through a situation, and the
// background layer playing the chosen file while its situation is in front. Sound goes to
// SDL's dummy audio driver.

#include "layers/background/TAmbientAudioOptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/background/TBackgroundLH.h"
#include "layers/background/TBackgroundLayer.h"
#include "layers/background/TBackgroundOptions.h"
#include "layers/background/TAmbientSoundMedia.h"
#include "location/TLocationServices.h"
#include "platform/AudioPlayer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/situation/OptionsInASituation.h"

namespace {

// Has to be the folder name the option set looks for inside the data folder, or the lists in these
// tests would come out empty.
constexpr const char* kAudioFolder = "Ambient Sounds";

// A RIFF WAVE file of 16-bit mono samples at 8000 Hz: a quiet ramp.
void WriteWave(const std::string& path, int samples) {
  // Writes the lowest byte first whatever the machine's own byte order, as RIFF requires: 8000,
  // which is 0x1F40, goes out as 40 1F 00 00.
  auto le32 = [](std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xFF));
  };
  auto le16 = [](std::ofstream& out, std::uint16_t v) {
    out.put(char(v & 0xFF));
    out.put(char(v >> 8));
  };
  std::ofstream out(path, std::ios::binary);
  // Each sample takes two bytes, so 4000 samples make 8000 bytes of data and play for half a
  // second.
  const std::uint32_t data = std::uint32_t(samples) * 2;
  out.write("RIFF", 4);
  // The RIFF size counts everything after this field: 4 bytes for "WAVE", 8 + 16 for the format
  // chunk and 8 for the data chunk's header make 36, plus the samples.
  le32(out, 36 + data);
  out.write("WAVEfmt ", 8);
  // The length of the format chunk's body, which is the six fields that follow: 2 + 2 + 4 + 4 + 2
  // + 2 bytes.
  le32(out, 16);
  le16(out, 1);  // PCM
  le16(out, 1);  // mono
  le32(out, 8000);
  // Bytes per second, 8000 samples of 2 bytes. The next two fields, 2 bytes per sample frame and
  // 16 bits per sample, must agree with it.
  le32(out, 16000);
  le16(out, 2);
  le16(out, 16);
  out.write("data", 4);
  le32(out, data);
  for (int i = 0; i < samples; ++i) le16(out, std::uint16_t(i % 200));
}

// A file that was never set has no path and gives an empty string, so tests can compare paths
// without checking for null.
std::string PathOf(const LFile& file) { return file.GetPathPtr() != nullptr ? *file.GetPathPtr() : std::string(); }

// Lets the option set build the label itself, so the tests look under the same key that its
// reading and writing use.
LStr255 Key(const TOptions& options, SInt16 item) {
  LStr255 key;
  options.CreateLabel(kBackgroundKeyStrings, item, key);
  return key;
}

// A data folder whose audio folder holds the named files; ".wav" names hold a real sound
// unless they start with "bad", which hold text.
class AudioFolder {
 public:
  // The placeholder is written even when makeFolder is false, so that case has a data folder
  // without an audio folder in it.
  explicit AudioFolder(const std::vector<std::string>& names, bool makeFolder = true) : fFolders("ambient_audio") {
    fFolders.Write(fFolders.DataPath("placeholder.txt"), "x");
    if (makeFolder) {
      for (const std::string& name : names) {
        const std::string path = Path(name);
        // rfind with position 0 matches only at the start of the name. A file without .wav or .WAV
        // in its name also gets text, so "Song.mp3" is no real sound here.
        if (name.rfind("bad", 0) == 0 || (name.find(".wav") == std::string::npos && name.find(".WAV") == std::string::npos))
          fFolders.Write(path, "not a sound");
        else {
          // The empty file is written first because WriteWave's plain ofstream cannot create a
          // missing folder.
          fFolders.Write(path, "");
          WriteWave(path, 4000);
        }
      }
    }
    // Drops folders remembered from earlier and looks them up again. This comes last, once the
    // temporary folder and its files are in place.
    UOptions::ForgetFolders();
    UOptions::CacheFolders();
  }
  // The body runs before fFolders is destroyed, so the remembered folders are forgotten while the
  // temporary ones still exist.
  ~AudioFolder() { UOptions::ForgetFolders(); }
  std::string Path(const std::string& name) const { return fFolders.DataPath(std::string(kAudioFolder) + "/" + name); }

 private:
  testsupport::ScopedFolders fFolders;
};

// Gives the file names in the list's own order. A list that has not been built yet counts as
// empty.
std::vector<std::string> Names(const TAmbientAudioOptions& options) {
  std::vector<std::string> names;
  if (options.GetSoundList() == nullptr) return names;
  for (const LFile& file : *options.GetSoundList()) {
    std::string name;
    file.GetFileName(name);
    names.push_back(name);
  }
  return names;
}

TEST(TAmbientAudioOptions, AValueListWithOnlyTheSwitchKeepsTheFile) {
  TAmbientAudioOptions options;
  EXPECT_EQ(options.GetClassID(), kAmbientAudioOptionsClassID);
  EXPECT_EQ(options.GetOptionsID(), kBackgroundOptionsID);
  EXPECT_FALSE(options.GetSoundOn());
  // The value list below holds no file key, so this path must survive the reading.
  options.fSoundFile = LFile("/sounds/Night.wav");

  TValueList list(static_cast<unsigned char>(1), 1);
  LStr255 key = Key(options, TAmbientAudioOptions::kSoundSwitchKey);
  list.SetBoolean(key, true, kSwitchMark);
  options.ReadFromValueList(&list);
  EXPECT_TRUE(options.GetSoundOn());
  EXPECT_EQ(options.GetLayerOnFadeLevel(), 1.0) << "switched at once";
  EXPECT_EQ(PathOf(options.fSoundFile), "/sounds/Night.wav");
}

TEST(TAmbientAudioOptions, TheFileKeyIsWrittenOnlyWhenAFileIsChosen) {
  TAmbientAudioOptions options;
  options.SetLayerOnImmediate(true);
  TValueList without(static_cast<unsigned char>(1), 1);
  options.WriteToValueList(&without);
  // Starts out false, so the true expected below can only have come from the list.
  unsigned char on = false;
  EXPECT_TRUE(without.GetBoolean(Key(options, TAmbientAudioOptions::kSoundSwitchKey), on));
  EXPECT_TRUE(on);
  LFile file;
  EXPECT_FALSE(without.GetLFile(Key(options, TAmbientAudioOptions::kSoundFileKey), file));

  options.fSoundFile = LFile("/sounds/Wind.wav");
  TValueList with(static_cast<unsigned char>(1), 1);
  options.WriteToValueList(&with);
  TAmbientAudioOptions copy;
  copy.ReadFromValueList(&with);
  EXPECT_TRUE(copy.GetSoundOn());
  EXPECT_EQ(PathOf(copy.fSoundFile), "/sounds/Wind.wav");
}

TEST(TAmbientAudioOptions, TheStreamFormRoundTrips) {
  TAmbientAudioOptions options;
  options.SetLayerOnImmediate(true);
  options.fSoundFile = LFile("/sounds/Crickets.wav");
  TFastHandleStream stream(1000);
  options.WriteSelf(&stream, 21);
  stream.SetMarker(0, streamFrom_Start);
  // Takes the class ID off the stream first, because the constructor expects to start behind it.
  // The constructor and ReadOptionsFromStream then read the rest, in that order.
  ASSERT_EQ(static_cast<OSType>(stream.ReadInt32()), kAmbientAudioOptionsClassID);
  TAmbientAudioOptions read(&stream);
  read.ReadOptionsFromStream(&stream, 21);
  EXPECT_TRUE(read.GetSoundOn());
  EXPECT_EQ(PathOf(read.fSoundFile), "/sounds/Crickets.wav");
  EXPECT_EQ(stream.GetMarker(), stream.GetLength()) << "nothing left unread";

  // The set now holds a switched-on sound and a file, so this shows that the factory set clears
  // both.
  read.UseFactoryDefaults();
  EXPECT_FALSE(read.GetSoundOn());
  EXPECT_TRUE(PathOf(read.fSoundFile).empty());
}

TEST(TAmbientAudioOptions, TheListHoldsOnlySoundsThePlayerDecodes) {
  // Set before anything can open the audio output, so the test needs no sound hardware. The object
  // is declared before the folder and so outlives it.
  testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  // "bad.wav" has the right extension but holds text, so only trying to decode it can rule it out.
  // "Wind.WAV" shows that the extension's case does not matter.
  AudioFolder folder({"Night.wav", "bad.wav", "Notes.txt", "NoExtension", "Wind.WAV"});
  TAmbientAudioOptions options;
  // Besides telling whether there is a row, this call builds the sound list that the checks below
  // read.
  EXPECT_TRUE(options.AddListItems(nullptr, kBackgroundContainer)) << "a row: the folder has sounds";
  std::vector<std::string> names = Names(options);
  // The order in which a folder lists its files is not fixed, so the names are sorted before they
  // are compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Night.wav", "Wind.WAV"}));
  // A new list gives a set without a file its first sound.
  ASSERT_FALSE(PathOf(options.fSoundFile).empty());
  // The default is the first entry as the list has it, which need not be the first by alphabet.
  EXPECT_EQ(PathOf(options.fSoundFile), PathOf(options.GetSoundList()->front()));
  // Names are looked up byte for byte.
  EXPECT_NE(options.FindSoundByName(LStr255("Night")), nullptr);
  // Names are given without their extension: "Night" finds Night.wav, while the lower-case
  // spelling finds nothing.
  EXPECT_EQ(options.FindSoundByName(LStr255("night")), nullptr);
  // Other containers get no row.
  TAmbientAudioOptions other;
  EXPECT_FALSE(other.AddListItems(nullptr, 2000));
}

TEST(TAmbientAudioOptions, AChosenFileIsKeptWhenTheListIsFirstBuilt) {
  testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioFolder folder({"Night.wav"});
  TAmbientAudioOptions options;
  // This path lies outside the audio folder and so is not in the list, but building the list must
  // not replace it with Night.wav.
  options.fSoundFile = LFile("/elsewhere/Own.wav");
  EXPECT_TRUE(options.AddListItems(nullptr, kBackgroundContainer));
  EXPECT_EQ(PathOf(options.fSoundFile), "/elsewhere/Own.wav");
}

TEST(TAmbientAudioOptions, NoFolderOrNoPlayableSoundGivesNoRow) {
  testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  {
    // Each case has its own block, so the first folder is gone and forgotten before the second one
    // is set up.
    AudioFolder folder({}, false);
    TAmbientAudioOptions options;
    EXPECT_FALSE(options.AddListItems(nullptr, kBackgroundContainer));
    EXPECT_TRUE(PathOf(options.fSoundFile).empty()) << "no default file";
  }
  {
    AudioFolder folder({"bad.wav", "Song.mp3", "Readme.txt"});
    TAmbientAudioOptions options;
    EXPECT_FALSE(options.AddListItems(nullptr, kBackgroundContainer));
  }
}

// ---------------------------------------------------------------- the player

// A front sky window showing one situation.
class FrontScene : public TLocationScene {
 public:
  // The only answer here that varies. The other methods return empty values just to satisfy the
  // interface.
  TSituation* GetSituation() override { return fSituation; }
  TLocationProjector* GetProjector() override { return nullptr; }
  double GetFrameToFrameTime() override { return 0.0; }
  void GetQDExtent(QDRect& out) override { out = QDRect(); }
  double GetExtentHeight() override { return 0.0; }
  // Not owned. Null stands for a front window that does not show the test's situation.
  TSituation* fSituation = nullptr;
};

// There are two ways for a situation not to be in front: fFront false means no active scene at
// all, and a scene with another or no situation means a different window is in front.
class FrontServices : public TLocationServices {
 public:
  TLocationScene* GetActiveScene() override { return fFront ? &fScene : nullptr; }
  FrontScene fScene;
  bool fFront = false;
};

class AmbientAudioInASituation : public OptionsInASituationTest {
 protected:
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    // The base class has to provide the registry first, and the handler must be in it before a
    // test creates its TSituation, which gets its background layer from there.
    fRegistry->AddLayerHandler(new TBackgroundLH);
    fServices = new FrontServices;
    TLocationServices::Set(fServices);  // owned by the services' registry
  }
  void TearDown() override {
    TLocationServices::Set(nullptr);
    OptionsInASituationTest::TearDown();
  }
  FrontServices* fServices = nullptr;
  // As a member with an initializer it takes effect before SetUp and lasts until after TearDown,
  // so it covers every use of the player in a test.
  testsupport::ScopedEnv fDriver{"SDL_AUDIODRIVER", "dummy"};
};

// Walks one layer through off, loaded but silent, playing, paused and unloaded. CheckAmbientAudio
// does all the work by comparing the options and the front scene with the player's state, so it is
// called again after every change.
TEST_F(AmbientAudioInASituation, TheFrontWindowsChosenFilePlaysLoopingAndPausesBehind) {
  AudioFolder folder({"First.wav"});
  TSituation situation;
  auto* layer = dynamic_cast<TBackgroundLayer*>(situation.GetBackgroundLayer());
  ASSERT_NE(layer, nullptr);
  TAmbientAudioOptions* options = layer->GetAmbientAudioOptions();
  ASSERT_NE(options, nullptr);
  // First.wav is what the set would pick by default, so a separate file shows that the choice is
  // respected.
  WriteWave(folder.Path("Chosen.wav"), 800);  // a tenth of a second: it must loop
  options->fSoundFile = LFile(folder.Path("Chosen.wav"));
  // The scene already shows the situation, but with fFront still false there is no active scene
  // yet.
  fServices->fScene.fSituation = &situation;

  // Off: nothing loads.
  layer->CheckAmbientAudio(&situation);
  EXPECT_FALSE(layer->GetSceneMedia()->IsMediaLoaded());

  options->SetLayerOnImmediate(true);
  layer->CheckAmbientAudio(&situation);  // not in front: loaded, silent
  EXPECT_TRUE(layer->GetSceneMedia()->IsMediaLoaded());
  EXPECT_EQ(layer->GetSceneMedia()->GetMediaPath(), folder.Path("Chosen.wav")) << "the chosen file, not the first";
  EXPECT_FALSE(layer->IsAmbientAudioPlaying());

  fServices->fFront = true;
  layer->CheckAmbientAudio(&situation);
  EXPECT_TRUE(layer->IsAmbientAudioPlaying());
  // The output runs on its own thread; looping carries it past the sound's end.
  AudioPlayer& player = layer->GetSceneMedia()->GetPlayer();
  // Waits in steps of 10 ms for at most 60 seconds, so a slow machine does not fail the test.
  // Normally it ends early, since two rounds of the sound take about a fifth of a second.
  for (int i = 0; i < 6000 && player.GetBytesPlayed() <= 2 * player.GetSoundBytes(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GT(player.GetBytesPlayed(), 2 * player.GetSoundBytes()) << "looped";
  EXPECT_TRUE(player.IsPlaying());

  // Another window in front pauses it.
  fServices->fScene.fSituation = nullptr;
  layer->CheckAmbientAudio(&situation);
  EXPECT_FALSE(layer->IsAmbientAudioPlaying());
  EXPECT_FALSE(player.IsPlaying());
  // Pausing keeps the file loaded. Only switching the sound off, as below, unloads it.
  EXPECT_TRUE(layer->GetSceneMedia()->IsMediaLoaded());

  // Switched off: unloaded.
  options->SetLayerOnImmediate(false);
  layer->CheckAmbientAudio(&situation);
  EXPECT_FALSE(layer->GetSceneMedia()->IsMediaLoaded());
}

TEST_F(AmbientAudioInASituation, AFileThatCannotBeLoadedSwitchesTheSoundOff) {
  AudioFolder folder({"bad.wav"});
  TSituation situation;
  auto* layer = dynamic_cast<TBackgroundLayer*>(situation.GetBackgroundLayer());
  ASSERT_NE(layer, nullptr);
  TAmbientAudioOptions* options = layer->GetAmbientAudioOptions();
  // Sets the file directly, because the sound list would have left out a file that does not
  // decode.
  options->fSoundFile = LFile(folder.Path("bad.wav"));
  options->SetLayerOnImmediate(true);
  fServices->fFront = true;
  fServices->fScene.fSituation = &situation;
  layer->CheckAmbientAudio(&situation);
  // A failed load shows in the option itself: the layer turns the set's switch off.
  EXPECT_FALSE(options->GetSoundOn());
  EXPECT_FALSE(layer->GetSceneMedia()->IsMediaLoaded());
  EXPECT_FALSE(layer->IsAmbientAudioPlaying());
}

TEST_F(AmbientAudioInASituation, SwitchedOnWithoutAFileTheFirstSoundOfTheFolderPlays) {
  AudioFolder folder({"Only.wav"});
  TSituation situation;
  auto* layer = dynamic_cast<TBackgroundLayer*>(situation.GetBackgroundLayer());
  ASSERT_NE(layer, nullptr);
  // No file is chosen and no list has been built, so the check below has to find the folder's
  // first sound and store it in the set.
  layer->GetAmbientAudioOptions()->SetLayerOnImmediate(true);
  fServices->fFront = true;
  fServices->fScene.fSituation = &situation;
  layer->CheckAmbientAudio(&situation);
  EXPECT_EQ(PathOf(layer->GetAmbientAudioOptions()->fSoundFile), folder.Path("Only.wav"));
  EXPECT_TRUE(layer->IsAmbientAudioPlaying());
}

TEST_F(AmbientAudioInASituation, TheMenuCommandSwitchesTheSoundUndoably) {
  TSituation situation;
  auto* layer = dynamic_cast<TBackgroundLayer*>(situation.GetBackgroundLayer());
  ASSERT_NE(layer, nullptr);
  // The starting values are the opposite of what is expected, so a FindCommandStatus that left
  // enabled or mark untouched would fail.
  Boolean enabled = false, usesMark = true;
  UInt16 mark = 1;
  layer->FindCommandStatus(TAmbientAudioOptions::kAmbientAudioCommand, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(mark, 0);
  // The return value only says that the command was handled. The change itself is checked on the
  // set, and then through the menu's check mark.
  EXPECT_TRUE(layer->ObeyCommand(TAmbientAudioOptions::kAmbientAudioCommand));
  EXPECT_TRUE(layer->GetAmbientAudioOptions()->GetSoundOn());
  layer->FindCommandStatus(TAmbientAudioOptions::kAmbientAudioCommand, enabled, usesMark, mark, nullptr);
  EXPECT_EQ(mark, kCheckMark);
  // Without a situation the set is unchanged, and the command still counts as handled.
  TAmbientAudioOptions loose;
  EXPECT_TRUE(loose.ObeyCommand(nullptr, TAmbientAudioOptions::kAmbientAudioCommand));
  EXPECT_FALSE(loose.GetSoundOn());
}

}  // namespace
