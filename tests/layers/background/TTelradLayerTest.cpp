// The indicator handler and its layers inside situations: the equipment indicators built
// from the user's lists in their order and shown by key across windows, restarts and
// renamings; the messages that keep the lists current; the lists' value-list forms; the
// option set that keeps the layer on; and the indicator file in a scratch preferences
// folder: kept across restarts, refused when malformed without losing the user's file,
// names that carry the value list's own tags, and saves that fail.

#include "foundation/strings/LStringBytes.h"
#include "layers/background/TTelradLayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLHList.h"
#include "layers/background/TCCDIndicator.h"
#include "layers/background/TCircleIndicator.h"
#include "layers/background/TEyepieceIndicator.h"
#include "layers/background/TFinderscopeIndicator.h"
#include "layers/background/TBinocularsIndicator.h"
#include "layers/background/TRectangleIndicator.h"
#include "layers/background/TTelradIndicator.h"
#include "layers/background/TTelradLH.h"
#include "layers/background/TTelradOptions.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/Text.h"
#include "tests/support/equipment/DefaultEquipment.h"
#include "tests/support/situation/OptionsInASituation.h"

namespace fs = std::filesystem;

namespace {

using testsupport::DefaultEquipment;


// Passes null as the second argument, as these tests have nothing to supply there, and returns a
// std::string so that expectations compare by content.
std::string Name(const TIndicatorBase* indicator) {
  LStr255 name;
  indicator->GetName(name, nullptr);
  return Text(name);
}

// Keeps codes in the order they arrive, never the message pointers, so a test can compare the
// whole sequence after the messages themselves are gone.
class Recorder : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override { fMessages.push_back(message->GetMessage()); }
  std::vector<SInt32> fMessages;
};

// Plays program runs inside one test: StartHandler begins a run, NewLayer opens a window in it and
// StopHandler ends it. The indicator file in the scratch folder is what carries state from one run
// to the next, while within a run it passes from window to window through the handler.
class IndicatorLayers : public OptionsInASituationTest {
 protected:
  void SetUp() override {
    OptionsInASituationTest::SetUp();
    fFolders = std::make_unique<testsupport::ScopedFolders>("indicators");
    // Folders remembered from an earlier test have to go before the scratch folder is looked up,
    // and the directory has to exist by the time CachePrefsFolder runs.
    UOptions::ForgetFolders();
    std::filesystem::create_directories(fFolders->DataPath(""));
    ASSERT_TRUE(UOptions::CachePrefsFolder());
  }
  void TearDown() override {
    // Windows close first, while the registry and its handler still exist, because a closing layer
    // may hand its keys to the handler. The scratch folder stays until after the base teardown, so
    // a handler deleted by then has saved there; the cached folders are forgotten last, so none
    // points at the removed directory.
    fSituations.clear();
    OptionsInASituationTest::TearDown();
    fFolders.reset();
    UOptions::ForgetFolders();
  }
  // A new handler as at start-up (reading the indicator file), registered.
  TTelradLH* StartHandler() {
    // Allocated without a smart pointer because the registry takes it over. The returned pointer
    // is good only until the registry is replaced, so no test may delete it or use it after
    // StopHandler.
    auto* handler = new TTelradLH;
    fRegistry->AddLayerHandler(handler);
    return handler;
  }
  // The program's end: the registry deletes the handler, which saves the file.
  void StopHandler(TTelradLH* handler) {
    (void)handler;
    // Closing the windows comes first: a drawn layer gives its shown keys to the handler as it
    // goes, and they must arrive before the handler saves.
    fSituations.clear();
    // The application pointer is cleared before the old registry is destroyed by the assignment
    // below, so nothing reaches a half-destroyed registry through it. The new registry is set only
    // once it is complete.
    TLHList::SetApplicationRegistry(nullptr);
    fRegistry = std::make_unique<TLHList>();
    TLHList::SetApplicationRegistry(fRegistry.get());
  }
  // The situation in fSituations keeps the layer alive, so the pointer dangles once that vector is
  // cleared. The result is null if the situation has no such layer or it has another type.
  TTelradLayer* NewLayer() {
    fSituations.push_back(std::make_unique<TSituation>());
    return dynamic_cast<TTelradLayer*>(fSituations.back()->FindLayer(kTelradLayerID));
  }
  // A window that has drawn: the layer remembers the scene (only its address is kept).
  static void MarkDrawn(TTelradLayer* layer) { layer->SetContext(reinterpret_cast<TScene*>(&sSceneStandIn), 0); }
  // Asks UOptions for the location instead of building the path by hand, so the tests damage and
  // inspect the file in the preferences folder that SetUp cached.
  static std::string IndicatorFilePath() {
    LFile file;
    UOptions::LocatePreferenceFile(LStr255(5000, 5), file, false);
    std::string path;
    file.GetFileSystemPath(path);
    return path;
  }

  std::unique_ptr<testsupport::ScopedFolders> fFolders;
  // The open windows. Destroying an element is how a test closes a window, which is what triggers
  // the handing over of keys.
  std::vector<std::unique_ptr<TSituation>> fSituations;
  // Only a non-null address to pass as a scene. It is an int, so nothing may read through it as a
  // TScene.
  static inline int sSceneStandIn = 0;
};

TEST_F(IndicatorLayers, EquipmentIndicatorsFollowTheListsInTheirOrder) {
  // The argument is the number of eyepieces. Each of the two telescopes then gets that many
  // indicators plus one for the camera, and the equipment lasts as long as this object.
  DefaultEquipment equipment(3);
  DefaultEquipment::AddFinder("Telrad", 1, 4.0);
  DefaultEquipment::AddBinoculars();
  StartHandler();
  TTelradLayer* layer = NewLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetDrawingOrder(), 40000);
  const auto& indicators = layer->GetEquipmentIndicators();
  // 2 telescopes x (3 eyepieces + 1 camera), then the finder, then the binoculars.
  const std::vector<std::string> expected = {"C1400Ocular 0", "C1400Ocular 1", "C1400Ocular 2", "C1400EOS 450D",
                                             "80EDFOcular 0", "80EDFOcular 1", "80EDFOcular 2", "80EDFEOS 450D",
                                             "Telrad",        "Celestron 15x70 SkyMaster"};
  // Has to be an ASSERT, since the loop and the fixed indexes 3, 8 and 9 below would otherwise
  // read past the end of a shorter list.
  ASSERT_EQ(indicators.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    auto* equipmentIndicator = dynamic_cast<TEquipmentIndicator*>(indicators[i]);
    ASSERT_NE(equipmentIndicator, nullptr);
    // A key is the telescope's name followed directly by the accessory's, with no separator; a
    // finder or binoculars use their name alone. With four entries per telescope, index 5 is 1 x 4
    // + 1, the second telescope with Ocular 1.
    EXPECT_EQ(Text(equipmentIndicator->GetEquipmentKey()), expected[i]) << i;
    EXPECT_FALSE(indicators[i]->IsShown()) << "nothing shown before any key was kept";
  }
  EXPECT_NE(dynamic_cast<TCCDIndicator*>(indicators[3]), nullptr);
  EXPECT_NE(dynamic_cast<TFinderscopeIndicator*>(indicators[8]), nullptr);
  EXPECT_NE(dynamic_cast<TBinocularsIndicator*>(indicators[9]), nullptr);
}

TEST_F(IndicatorLayers, AShownEquipmentIndicatorIsShownInTheNextWindowAndAfterARestart) {
  DefaultEquipment equipment(3);
  TTelradLH* handler = StartHandler();
  TTelradLayer* first = NewLayer();
  first->GetEquipmentIndicators()[1]->SetShown(true);  // C1400 with Ocular 1
  // Without this the closing layer would hand nothing over and the next window would show nothing.
  MarkDrawn(first);
  fSituations.clear();  // the window closes
  TTelradLayer* next = NewLayer();
  EXPECT_TRUE(next->GetEquipmentIndicators()[1]->IsShown());
  EXPECT_FALSE(next->GetEquipmentIndicators()[5]->IsShown()) << "80EDF with Ocular 1 is another key";
  // Marked as drawn so that this window also reports its state when StopHandler closes it, just
  // before the file is saved.
  MarkDrawn(next);
  StopHandler(handler);

  StartHandler();
  TTelradLayer* afterRestart = NewLayer();
  EXPECT_TRUE(afterRestart->GetEquipmentIndicators()[1]->IsShown());
  // Renaming the eyepiece, even only its letter case, loses the state.
  TEyepiece::sEyepieces[1]->SetName(LStr255("ocular 1"));
  // Sent straight to the layer, which rebuilds its indicators from the lists. The new key is
  // "C1400ocular 1", and the kept "C1400Ocular 1" no longer matches because keys are compared with
  // regard to case.
  afterRestart->ListenToMessage(std::make_unique<TMessage>(msg_EquipmentListsChanged).get());
  EXPECT_FALSE(afterRestart->GetEquipmentIndicators()[1]->IsShown());
}

TEST_F(IndicatorLayers, AWindowThatNeverDrewLeavesTheKeysAlone) {
  DefaultEquipment equipment(1);
  TTelradLH* handler = StartHandler();
  handler->SetEquipmentIndicatorsKeys({"C1400Ocular 0"});
  TTelradLayer* layer = NewLayer();
  EXPECT_TRUE(layer->GetEquipmentIndicators()[0]->IsShown());
  // Hiding the only shown indicator makes the two outcomes differ: a handover would empty the
  // handler's list, while no handover leaves the one key in it.
  layer->GetEquipmentIndicators()[0]->SetShown(false);
  fSituations.clear();  // never drawn: hands nothing over
  EXPECT_EQ(handler->GetEquipmentIndicatorsKeys(), std::vector<std::string>{"C1400Ocular 0"});
}

TEST_F(IndicatorLayers, AWindowOutlivingItsHandlerHandsItsKeysToNobody) {
  DefaultEquipment equipment(1);
  StartHandler();
  TTelradLayer* layer = NewLayer();
  layer->GetEquipmentIndicators()[0]->SetShown(true);
  MarkDrawn(layer);
  // Moving the vector leaves fSituations empty and keeps the window alive in a local, so the
  // registry can be replaced underneath it.
  auto keep = std::move(fSituations);  // the window stays open while the program's handler goes
  TLHList::SetApplicationRegistry(nullptr);
  fRegistry = std::make_unique<TLHList>();
  TLHList::SetApplicationRegistry(fRegistry.get());
  TTelradLH* next = StartHandler();
  // A marker value no equipment produces. If the old window wrote into the new handler,
  // "C1400Ocular 0" would replace it.
  next->SetEquipmentIndicatorsKeys({"kept"});
  keep.clear();
  EXPECT_EQ(next->GetEquipmentIndicatorsKeys(), std::vector<std::string>{"kept"});
}

TEST_F(IndicatorLayers, AWindowOutlivingTheEquipmentStillHandsOverItsShownKeys) {
  TTelradLH* handler = StartHandler();
  TTelradLayer* layer = nullptr;
  {
    DefaultEquipment equipment(1);
    layer = NewLayer();
    // With one eyepiece there are two entries per telescope, so index 3 is 1 x 2 + 1: the second
    // telescope's camera.
    layer->GetEquipmentIndicators()[3]->SetShown(true);  // 80EDF with the camera
    MarkDrawn(layer);
  }  // the instruments go first, the window after them
  // The telescopes and the camera no longer exist here, so the layer has to hand over keys it
  // holds itself and must not ask the instruments for their names.
  fSituations.clear();
  EXPECT_EQ(handler->GetEquipmentIndicatorsKeys(), std::vector<std::string>{"80EDFEOS 450D"});
}

TEST_F(IndicatorLayers, MessagesRebuildAndPassOnToThePanel) {
  DefaultEquipment equipment(1);
  TTelradLH* handler = StartHandler();
  TTelradLayer* layer = NewLayer();
  Recorder panel;
  layer->AddListener(&panel);
  ASSERT_EQ(layer->GetEquipmentIndicators().size(), 4u);
  DefaultEquipment::AddBinoculars();
  // Goes through the handler to show that the layer listens to it. The layer rebuilds first, from
  // 4 to 5 indicators, and tells its own listeners with a different code,
  // msg_IndicatorListsChanged.
  handler->BroadcastMessage(TMessage(msg_EquipmentListsChanged));
  EXPECT_EQ(layer->GetEquipmentIndicators().size(), 5u);
  handler->BroadcastMessage(TMessage(msg_IndicatorSettingsChanged));
  // Compares the full sequence, so a doubled or a missing announcement fails too. The settings
  // message is passed on under its own code.
  EXPECT_EQ(panel.fMessages, (std::vector<SInt32>{msg_IndicatorListsChanged, msg_IndicatorSettingsChanged}));
  // The recorder is a local, while the layer lives on in fSituations until TearDown.
  layer->RemoveListener(&panel);
}

TEST_F(IndicatorLayers, UserIndicatorListsTravelAsValueLists) {
  TTelradLH* handler = StartHandler();
  TTelradLayer* layer = NewLayer();
  TValueList empty(1, 2);
  layer->WriteUserIndicators(&empty);
  // Starts at -1 so that a count of 0 can only come from the value list.
  SInt32 count = -1;
  EXPECT_TRUE(empty.GetInt32(LStr255(kIndicatorKeyStrings, kIndicatorCountKey), count));
  EXPECT_EQ(count, 0) << "an empty list writes its count";
  TValueList nothing(1, 2);
  layer->WriteAllIndicators(&nothing);
  EXPECT_EQ(nothing.GetNumberOfEntries(), 0) << "both lists empty: nothing at all";

  auto* circle = new TCircleIndicator(kRadiansPerDegree);
  circle->SetIndicatorName(LStr255("Chart circle"));
  layer->GetUserIndicators().push_back(circle);
  auto* shared = new TTelradIndicator;
  shared->SetIndicatorName(LStr255("Shared Telrad"));
  handler->GetAllChartsIndicators().push_back(shared);
  TValueList all(1, 2);
  layer->WriteAllIndicators(&all);
  TTelradLayer* other = NewLayer();
  // Both lists arrive in the reader's own user list, so an indicator that was shared becomes an
  // ordinary one of that chart.
  other->ReadUserIndicators(&all);
  ASSERT_EQ(other->GetUserIndicators().size(), 2u);
  EXPECT_EQ(Name(other->GetUserIndicators()[0]), "Chart circle") << "the chart's first, then the shared";
  EXPECT_EQ(Name(other->GetUserIndicators()[1]), "Shared Telrad");

  // Replaces instead of appending: the target had two indicators and ends with one. Only the
  // chart's own list is copied, so the shared Telrad does not come along.
  layer->CopyUserIndicatorsTo(other);
  ASSERT_EQ(other->GetUserIndicators().size(), 1u);
  EXPECT_NE(other->GetUserIndicators()[0], circle) << "a clone";
  EXPECT_EQ(Name(other->GetUserIndicators()[0]), "Chart circle");
}

TEST_F(IndicatorLayers, TheOptionSetKeepsTheLayerOn) {
  StartHandler();
  TTelradLayer* layer = NewLayer();
  TTelradOptions off;
  off.SetLayerOnImmediate(false);
  // The source set is switched off, yet the copy must leave the layer on.
  layer->GetTelradOptions()->CopySettings(fSituations.back().get(), off);
  EXPECT_TRUE(layer->GetTelradOptions()->GetLayerOn());
  TTelradOptions factory;
  factory.UseFactoryDefaults();
  EXPECT_TRUE(factory.GetLayerOn());
  EXPECT_EQ(factory.GetLabelColour().red, 30583);
  // Both start as false, so a true value for enabled proves that the call set it.
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  factory.FindCommandStatus(nullptr, kTelradCommand, enabled, usesMark, mark, nullptr);
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(factory.ObeyCommand(nullptr, kTelradCommand));
}

// ---- the indicator file

TEST_F(IndicatorLayers, SharedIndicatorsSurviveARestartInTheirOrder) {
  TTelradLH* handler = StartHandler();
  EXPECT_TRUE(fs::exists(IndicatorFilePath())) << "made empty at the first start";
  // Line ends, quotes and tags are what the file's own syntax is made of. Written unescaped, they
  // would end an entry early or start a false one.
  const char* names[] = {"First\r\"quoted\"", "<Entry name=\"x\" value=\"y\">", "Third\n</RawEntry>"};  // E5
  handler->GetAllChartsIndicators().push_back(new TTelradIndicator);
  handler->GetAllChartsIndicators().push_back(new TCircleIndicator(2.0 * kRadiansPerDegree));
  handler->GetAllChartsIndicators().push_back(new TRectangleIndicator(0.02, 0.01));
  // The list hands out a base type without the name setter. The cast holds because the three
  // entries pushed above are all user indicators.
  for (int i = 0; i < 3; ++i)
    static_cast<TUserIndicator*>(handler->GetAllChartsIndicators()[size_t(i)])->SetIndicatorName(LStr255(names[i]));
  handler->SetEquipmentIndicatorsKeys({"C1400Ocular 0", ""});
  StopHandler(handler);

  TTelradLH* restarted = StartHandler();
  const auto& read = restarted->GetAllChartsIndicators();
  ASSERT_EQ(read.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Name(read[size_t(i)]), names[i]) << i;
  EXPECT_NE(dynamic_cast<TTelradIndicator*>(read[0]), nullptr);
  EXPECT_NE(dynamic_cast<TRectangleIndicator*>(read[2]), nullptr);
  EXPECT_TRUE(restarted->IsEquipmentKeyShown(LStr255("C1400Ocular 0")));
  EXPECT_FALSE(restarted->IsEquipmentKeyShown(LStr255("c1400ocular 0")));
}

TEST_F(IndicatorLayers, AMalformedFileIsRefusedAndKeptAsideNotOverwritten) {
  const std::string path = IndicatorFilePath();
  // A valid start, then an entry without a value (say, a file cut off by a crash).
  const std::string damaged =
      "<CorvantisValueList>\r<Entry name=\"IndicatorCount\" value=\"1\">\r<Entry name=\"Indicator1_Name\">\r";
  // Written before any handler exists, because the handler reads the file while it is being
  // constructed; that is also why stderr is captured around StartHandler alone.
  fFolders->Write(path, damaged);
  testing::internal::CaptureStderr();
  TTelradLH* handler = StartHandler();
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("not a readable value list"), std::string::npos) << log;
  EXPECT_TRUE(handler->GetAllChartsIndicators().empty());
  StopHandler(handler);  // saves a fresh file
  // Opened as binary so the carriage returns compare byte for byte. If no such file was made, the
  // stream yields an empty string and the comparison below fails.
  std::ifstream aside(path + " (unreadable)", std::ios::binary);
  std::stringstream bytes;
  bytes << aside.rdbuf();
  EXPECT_EQ(bytes.str(), damaged) << "the user's file is kept whole";
}

TEST_F(IndicatorLayers, CountsInTheFileBeyondItsEntriesNeitherHoldTheStartNorMakeAnything) {
  // A damaged count of the largest or a negative value: the start reads what the file holds,
  // in its usual time (an unbounded count would hold it for minutes).
  for (const SInt32 count : {SInt32(2147483647), SInt32(-7)}) {
    TValueList list(1, 2);
    // The same bad number goes into both counts, since indicators and equipment keys are each read
    // by a count of their own. Entries are numbered from 1, and exactly one of each kind really
    // exists.
    list.SetInt32(LStr255(kIndicatorKeyStrings, kIndicatorCountKey), count, 0);
    list.SetInt32(LStr255(kIndicatorKeyStrings, kEquipmentKeyCountKey), count, 0);
    TCircleIndicator circle(kRadiansPerDegree);
    circle.SetIndicatorName(LStr255("Kept"));
    circle.WriteToValueList(&list, 1);
    list.Set(LStr255("ShownEquipment1"), LStr255("C1400Ocular 0"), 0);
    list.WriteToFile(LFile(IndicatorFilePath(), LFile::kCreateFile));
    TTelradLH* handler = StartHandler();
    // The largest count yields the one indicator the file holds. With -7 nothing is read, although
    // entry 1 is there.
    EXPECT_EQ(handler->GetAllChartsIndicators().size(), count > 0 ? 1u : 0u) << count;
    EXPECT_EQ(handler->IsEquipmentKeyShown(LStr255("C1400Ocular 0")), count > 0) << count;
    // Ends the run so the next round starts a new handler. What it saves here is replaced by the
    // next round's list before that handler reads it.
    StopHandler(handler);
  }
}

TEST_F(IndicatorLayers, ASelectionThatCannotBeMadeIsSkipped) {
  TValueList list(1, 2);
  // Three are promised: number 1 has no entries, number 2 names an unknown class and only number 3
  // can be made. Reading must therefore go on past a gap and cannot stop at the first failure.
  list.SetInt32(LStr255(kIndicatorKeyStrings, kIndicatorCountKey), 3, 0);
  TCircleIndicator circle(kRadiansPerDegree);
  circle.SetIndicatorName(LStr255("Kept"));
  circle.WriteToValueList(&list, 3);
  LStr255 key;
  TSelection::CreateLabel(kSelectionKeyStrings, kSelectionClassField, key, 2);
  list.Set(key, LStr255("Zzzz"), 0);  // a class nobody registered; number 1 is missing
  list.WriteToFile(LFile(IndicatorFilePath(), LFile::kCreateFile));
  TTelradLH* handler = StartHandler();
  ASSERT_EQ(handler->GetAllChartsIndicators().size(), 1u);
  // The survivor moves up to index 0, so positions in the list need not match the numbers in the
  // file.
  EXPECT_EQ(Name(handler->GetAllChartsIndicators()[0]), "Kept");
}

TEST_F(IndicatorLayers, ASaveThatFailsSaysSoAndLeavesTheOldFile) {
  TTelradLH* handler = StartHandler();
  const std::string path = IndicatorFilePath();
  fs::remove(path);
  // The folder has something inside, so it cannot be cleared away by a plain remove, and a save
  // that deleted it would be noticed below.
  fs::create_directories(fs::path(path) / "in the way");  // the file's name is taken by a folder
  testing::internal::CaptureStderr();
  EXPECT_FALSE(handler->WriteAllChartsIndicators());
  EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be saved"), std::string::npos);
  EXPECT_TRUE(fs::exists(fs::path(path) / "in the way"));
  fs::remove_all(path);
  // Once the path is free the same handler saves again, so a failed attempt leaves it able to
  // work.
  EXPECT_TRUE(handler->WriteAllChartsIndicators());
}

}  // namespace
