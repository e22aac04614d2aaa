// The plug-in host with real bundles: the test plug-ins (tests/plugins/bundles) are copied
// into bundles of a scratch plug-ins folder, approved by a scripted answer, loaded with
// dlopen and negotiated with as the running program does.

#include "plugins/UPlugins.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TMessage.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TSelectionMessage.h"
#include "plugins/TExternalPlugin.h"
#include "plugins/TPlugin.h"
#include "plugins/TPluginBundles.h"
#include "plugins/TPluginLH.h"
#include "plugins/TPluginReferences.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TestPlugins.h"

namespace fs = std::filesystem;

namespace {

using testsupport::ScratchFolder;

// The executable line must match the file name that AddBundle gives its copy of the library.
const char* kInfo = "type: BNDL\ncreator: xPLG\nexecutable: plugin.so\n";

// AddBundle lays out the folder, and MakeHost then runs the whole search, approval and negotiation
// over it. The preferences belong to the fixture, so an approval lasts from one host to the next
// within a test but not into another test.
class PluginHost : public ::testing::Test {
 public:  // the cases of a table make their folders through it
  // A bundle of the scratch plug-ins folder holding one of the test plug-ins.
  std::string AddBundle(const std::string& name, const char* library, const std::string& info = kInfo) {
    const std::string folder = fFolder.MakeFolder("Plug-ins/" + name);
    // The host refuses folders that the group or others can write to. The modes are set outright,
    // because those of a new folder depend on the umask: with 0002 it would come out as 0775 and
    // be refused.
    chmod(PluginsFolder().c_str(), 0755);
    chmod(folder.c_str(), 0755);
    fFolder.Write("Plug-ins/" + name + "/Info.txt", info);
    fs::copy_file(library, folder + "/plugin.so", fs::copy_options::overwrite_existing);
    // The copy brings along the mode of the built library, which may be writable by the group, so
    // it is set after copying.
    chmod((folder + "/plugin.so").c_str(), 0755);
    return folder;
  }

  // The constructor does the loading, so the list of plug-ins is settled on return. The questions
  // are cleared first, and fAsked then holds those put for this host alone, even after the host is
  // gone.
  std::unique_ptr<UPlugins> MakeHost() {
    fAsked.clear();
    return std::make_unique<UPlugins>(
        &fPreferences, PluginsFolder(),
        [this](const TPluginBundle& bundle, bool changed) {
          fAsked.push_back(bundle.name + (changed ? " (changed)" : ""));
          // Read when the question is put, so a test can change fAnswer between two hosts.
          return fAnswer;
        },
        nullptr);
  }

  std::string PluginsFolder() const { return fFolder.PathTo("Plug-ins"); }

  // The operations a loaded test plug-in received, in order.
  static std::vector<int> LogOf(const TPlugin* plugin) {
    // The cast gives null for a plug-in that is not loaded from a bundle, and for a null pointer;
    // both have an empty log.
    const auto* external = dynamic_cast<const TExternalPlugin*>(plugin);
    return external != nullptr ? testsupport::TestPluginOperations(external->GetLibraryPath()) : std::vector<int>{};
  }

  static std::vector<std::string> Names(const UPlugins& host) {
    std::vector<std::string> names;
    for (const auto& plugin : host.GetPlugins())
      if (const auto* external = dynamic_cast<const TExternalPlugin*>(plugin.get())) names.push_back(external->GetName());
    return names;
  }

  ScratchFolder fFolder{"plugins"};
  TValueList fPreferences{false, 2};
  std::vector<std::string> fAsked;
  bool fAnswer = true;
};

TEST_F(PluginHost, NegotiationNumbersEveryPluginAndKeepsOnlyThoseThatSucceed) {
  // The leading letters fix the order of loading, and with it the numbers the plug-ins get.
  AddBundle("a recording", TEST_PLUGIN_RECORDING);
  AddBundle("b failing", TEST_PLUGIN_FAILING);
  AddBundle("c old telescope", TEST_PLUGIN_OLD_TELESCOPE);
  AddBundle("d telescope", TEST_PLUGIN_TELESCOPE);
  AddBundle("e second telescope", TEST_PLUGIN_SECOND_TELESCOPE);
  auto host = MakeHost();
  EXPECT_EQ(gPlugins, host.get());
  // The failing plug-in (ok cleared) and the second telescope are left out; their numbers
  // stay used.
  ASSERT_EQ(Names(*host), (std::vector<std::string>{"a recording", "c old telescope", "d telescope"}));
  // Numbers are dealt out in loading order, before it is known who stays: the failing plug-in has
  // used up 2, so the third bundle is 3 although it is second in the list. A position in the list
  // must not be used as a number.
  EXPECT_EQ(host->GetPlugins()[0]->GetNumber(), 1);
  EXPECT_EQ(host->GetPlugins()[1]->GetNumber(), 3);
  EXPECT_EQ(host->GetPlugins()[2]->GetNumber(), 4);
  // Version 2 does not take the telescope role; the first telescope of version 10 does and
  // keeps it when a second asks.
  EXPECT_EQ(TPlugin::sTelescopeController, host->GetPlugins()[2].get());
  // What the recording plug-in asked for.
  const TPlugin& recording = *host->GetPlugins()[0];
  EXPECT_TRUE(recording.IsIdling());
  EXPECT_TRUE(recording.GetHostFlag());
  EXPECT_FALSE(host->GetPlugins()[1]->IsIdling());
  EXPECT_EQ(LogOf(&recording), (std::vector<int>{kCVInitializeOp, kCVDrawTimeFunctionsOp, kCVDrawTimeFunctionsOp}))
      << "negotiated, then asked twice for draw-time functions";
  // Destroying the host must clear both globals, or they would point at freed objects.
  host.reset();
  EXPECT_EQ(gPlugins, nullptr);
  EXPECT_EQ(TPlugin::sTelescopeController, nullptr);
}

TEST_F(PluginHost, TheAboutAndSettingsCommandsReachTheirPlugin) {
  AddBundle("a recording", TEST_PLUGIN_RECORDING);
  AddBundle("b telescope", TEST_PLUGIN_TELESCOPE);
  auto host = MakeHost();
  ASSERT_EQ(host->GetPlugins().size(), 2u);
  Boolean enabled = false, usesMark = false;
  UInt16 mark = 0;
  Str255 name = {0};
  // A command is its base plus the number of the plug-in, not its position: base + 1 is the
  // recording plug-in and base + 2 the telescope.
  host->FindCommandStatus(UPlugins::kAboutCommandBase + 1, enabled, usesMark, mark, name);
  EXPECT_TRUE(enabled);
  // Put back to false so that the true left by the first call cannot pass for an answer to the
  // second.
  enabled = false;
  host->FindCommandStatus(UPlugins::kSettingsCommandBase + 3, enabled, usesMark, mark, name);
  EXPECT_FALSE(enabled) << "no plug-in 3";
  EXPECT_TRUE(host->ObeyCommand(UPlugins::kAboutCommandBase + 1, nullptr));
  EXPECT_TRUE(host->ObeyCommand(UPlugins::kSettingsCommandBase + 1, nullptr));
  EXPECT_FALSE(host->ObeyCommand(5902, nullptr)) << "a command no plug-in takes";
  // Unlike a command, a move of the cursor goes to both plug-ins, so it ends both logs, while
  // About and Settings appear in the first alone.
  host->NewCursorPosition(nullptr, nullptr, true);
  EXPECT_EQ(LogOf(host->GetPlugins()[0].get()),
            (std::vector<int>{kCVInitializeOp, kCVDrawTimeFunctionsOp, kCVDrawTimeFunctionsOp, kCVAboutOp, kCVSettingsOp,
                              kCVObjectUnderCursorOp}));
  EXPECT_EQ(LogOf(host->GetPlugins()[1].get()), (std::vector<int>{kCVInitializeOp, kCVDrawTimeFunctionsOp, kCVDrawTimeFunctionsOp, kCVObjectUnderCursorOp}));
}

TEST_F(PluginHost, ABundleIsLoadedOnlyOnceTheUserApprovedItsLibrary) {
  const std::string bundle = AddBundle("a recording", TEST_PLUGIN_RECORDING);
  fAnswer = false;
  // The host is a temporary and is gone at the end of the statement, so each check here starts
  // from a fresh load, with the preferences alone carried over.
  EXPECT_TRUE(MakeHost()->GetPlugins().empty());
  EXPECT_EQ(fAsked, std::vector<std::string>{"a recording"});
  fAnswer = true;
  EXPECT_EQ(MakeHost()->GetPlugins().size(), 1u);
  // The refusal before was not remembered: the question comes again, and without the mark of a
  // changed library.
  EXPECT_EQ(fAsked, std::vector<std::string>{"a recording"});
  // Approved: not asked again.
  EXPECT_EQ(MakeHost()->GetPlugins().size(), 1u);
  EXPECT_TRUE(fAsked.empty());
  // Another library in its place is asked about again; refused, it is not loaded.
  fs::copy_file(TEST_PLUGIN_TELESCOPE, bundle + "/plugin.so", fs::copy_options::overwrite_existing);
  fAnswer = false;
  EXPECT_TRUE(MakeHost()->GetPlugins().empty());
  // The approval belongs to the library's contents and not to the bundle's name, so new contents
  // under the old name bring the question back, marked as changed.
  EXPECT_EQ(fAsked, std::vector<std::string>{"a recording (changed)"});
  // Without preferences to keep the approval nothing is loaded.
  UPlugins bare(nullptr, PluginsFolder(), [](const TPluginBundle&, bool) { return true; }, nullptr);
  // The callback says yes, so the empty list comes from the missing preferences and not from a
  // refusal by the user.
  EXPECT_TRUE(bare.GetPlugins().empty());
}

TEST_F(PluginHost, BundlesOthersCanChangeOrThatLeadOutOfTheFolderAreRefused) {
  ScratchFolder outside("outside");
  struct Case {
    const char* what;
    // Spoils the folder in one respect. It is given the fixture as an argument, since a lambda in
    // a static-looking table has no fixture of its own.
    std::function<void(PluginHost&)> make;
  };
  const Case kCases[] = {
      {"a plug-ins folder the group can write to",
       [](PluginHost& t) {
         t.AddBundle("a", TEST_PLUGIN_RECORDING);
         // Has to follow AddBundle, which sets this folder to 0755. In 0775 the middle digit lets
         // the group write; in the next case's 0757 the last digit lets others write.
         chmod(t.PluginsFolder().c_str(), 0775);
       }},
      {"a bundle others can write to",
       [](PluginHost& t) { chmod(t.AddBundle("a", TEST_PLUGIN_RECORDING).c_str(), 0757); }},
      {"a library the group can write to",
       [](PluginHost& t) { chmod((t.AddBundle("a", TEST_PLUGIN_RECORDING) + "/plugin.so").c_str(), 0775); }},
      {"a link to a bundle outside the folder",
       [&outside](PluginHost& t) {
         // AddBundle would have made the plug-ins folder, but this case does not call it.
         fs::create_directories(t.PluginsFolder());
         const std::string away = outside.MakeFolder("away");
         outside.Write("away/Info.txt", kInfo);
         fs::copy_file(TEST_PLUGIN_RECORDING, away + "/plugin.so");
         fs::create_directory_symlink(away, t.PluginsFolder() + "/a");
       }},
      {"a library that is a link out of the folder",
       [&outside](PluginHost& t) {
         const std::string bundle = t.AddBundle("a", TEST_PLUGIN_RECORDING);
         // The copied library has to go first, because create_symlink fails when the name is
         // taken.
         fs::remove(bundle + "/plugin.so");
         fs::copy_file(TEST_PLUGIN_RECORDING, outside.PathTo("lib.so"), fs::copy_options::overwrite_existing);
         fs::create_symlink(outside.PathTo("lib.so"), bundle + "/plugin.so");
       }},
      {"an info file naming a path", [](PluginHost& t) {
         // The path leads back to the bundle's own good library, so what is refused is a path
         // where a plain file name belongs, not a file that cannot be found.
         t.AddBundle("a", TEST_PLUGIN_RECORDING, "type: BNDL\ncreator: xPLG\nexecutable: ../a/plugin.so\n");
       }},
      {"a missing info file", [](PluginHost& t) { fs::remove(t.AddBundle("a", TEST_PLUGIN_RECORDING) + "/Info.txt"); }},
      {"a malformed info file", [](PluginHost& t) { t.AddBundle("a", TEST_PLUGIN_RECORDING, "BNDL xPLG plugin.so\n"); }},
      {"another creator",
       [](PluginHost& t) { t.AddBundle("a", TEST_PLUGIN_RECORDING, "type: BNDL\ncreator: abcd\nexecutable: plugin.so\n"); }},
  };
  for (const Case& c : kCases) {
    // Each case starts from no folder at all, so a bundle left by the one before cannot affect it.
    // The user's answer stays yes throughout, which leaves the host's own checks as the reason for
    // an empty list.
    fs::remove_all(PluginsFolder());
    c.make(*this);
    EXPECT_TRUE(MakeHost()->GetPlugins().empty()) << c.what;
    chmod(PluginsFolder().c_str(), 0755);
  }
  // A link inside the folder is followed.
  fs::remove_all(PluginsFolder());
  AddBundle("a", TEST_PLUGIN_RECORDING);
  // The link and its target count as two bundles, hence two plug-ins from one library.
  fs::create_directory_symlink(PluginsFolder() + "/a", PluginsFolder() + "/b");
  EXPECT_EQ(MakeHost()->GetPlugins().size(), 2u);
  // No plug-ins folder: nothing, and nothing asked.
  fs::remove_all(PluginsFolder());
  EXPECT_TRUE(MakeHost()->GetPlugins().empty());
  EXPECT_TRUE(fAsked.empty());
}

TEST_F(PluginHost, ABundleWhoseLibraryDoesNotLoadKeepsItsNumberSoTheNextKeepsItsCommands) {
  struct Case {
    const char* what;
    const char* contents;  // the first bundle's "library"
  };
  const Case kCases[] = {{"text, not a library", "not a library"}, {"an empty file", ""}};
  for (const Case& c : kCases) {
    fs::remove_all(PluginsFolder());
    AddBundle("a", TEST_PLUGIN_RECORDING);
    // Written over the good copy, so the info file stays valid and the bundle gets as far as
    // loading; only there does it fail.
    fFolder.Write("Plug-ins/a/plugin.so", c.contents);
    AddBundle("b recording", TEST_PLUGIN_RECORDING);
    auto host = MakeHost();
    ASSERT_EQ(host->GetPlugins().size(), 2u) << c.what;
    // A library that does not load leaves an entry in the list that answers 0, whereas a plug-in
    // that fails its negotiation is taken out. In both cases the number stays used.
    TPlugin& dead = *host->GetPlugins()[0];
    EXPECT_EQ(dead.GetNumber(), 1) << c.what;
    EXPECT_EQ(dead.DoOperation(kCVAboutOp, nullptr), 0) << c.what << ": answers 0";
    EXPECT_EQ(host->GetPlugins()[1]->GetNumber(), 2) << c.what;
    Boolean enabled = false, usesMark = false;
    UInt16 mark = 0;
    Str255 name = {0};
    // The second bundle is number 2 with or without a working first one, so its About command
    // stays at base + 2.
    host->FindCommandStatus(UPlugins::kAboutCommandBase + 2, enabled, usesMark, mark, name);
    EXPECT_TRUE(enabled) << c.what << ": the second plug-in's About item keeps its command";
    EXPECT_TRUE(host->ObeyCommand(UPlugins::kAboutCommandBase + 2, nullptr)) << c.what;
    EXPECT_EQ(LogOf(host->GetPlugins()[1].get()).back(), kCVAboutOp) << c.what;
  }
}

TEST_F(PluginHost, AClickGoesRoundInListOrderUntilAPluginTakesIt) {
  AddBundle("a recording", TEST_PLUGIN_RECORDING);
  AddBundle("b telescope", TEST_PLUGIN_TELESCOPE);
  auto host = MakeHost();
  ASSERT_EQ(host->GetPlugins().size(), 2u);
  EventRecord click;
  click.what = mouseDown;
  // With no reply set, neither plug-in takes the click, so it passes through the whole list and
  // each logs it once.
  EXPECT_FALSE(host->OpSceneClick(click, nullptr)) << "nobody takes it";
  const auto* first = dynamic_cast<const TExternalPlugin*>(host->GetPlugins()[0].get());
  // The reply is set inside the test library, found by its path, and holds for the clicks that
  // follow. The first plug-in now takes the click and the round stops there.
  testsupport::SetTestPluginClickReply(first->GetLibraryPath(), kCVRequestConsumed);
  EXPECT_TRUE(host->OpSceneClick(click, nullptr));
  EXPECT_EQ(LogOf(host->GetPlugins()[0].get()), (std::vector<int>{kCVInitializeOp, kCVDrawTimeFunctionsOp, kCVDrawTimeFunctionsOp, kCVSceneClickOp,
                              kCVSceneClickOp}));
  EXPECT_EQ(LogOf(host->GetPlugins()[1].get()), (std::vector<int>{kCVInitializeOp, kCVDrawTimeFunctionsOp, kCVDrawTimeFunctionsOp, kCVSceneClickOp}))
      << "the second saw only the click nobody took";
}

TEST_F(PluginHost, AFindAsksEachPluginInTurnUntilOneFindsTheNextObject) {
  AddBundle("a telescope", TEST_PLUGIN_TELESCOPE);
  AddBundle("b recording", TEST_PLUGIN_RECORDING);
  auto host = MakeHost();
  ASSERT_EQ(host->GetPlugins().size(), 2u);
  host->FindFromStart();
  Str255 name = {0};
  const LStr255 vega("VEG");
  const LStr255 other("SIRIUS");
  // FindNext wants a Pascal string, whose first byte is its length. ConstTextPtr points at the
  // first character, so one byte back is the length.
  EXPECT_FALSE(host->FindNext(other.ConstTextPtr() - 1, name)) << "nobody finds it";
  ASSERT_TRUE(host->FindNext(vega.ConstTextPtr() - 1, name));
  // The answer is a Pascal string too: name[0] is the length, here 4, and the text starts at name
  // + 1. The search text VEG is only the beginning of the name found, and differs in case.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name + 1), name[0]), "Vega");
  EXPECT_FALSE(host->FindNext(vega.ConstTextPtr() - 1, name)) << "the recording plug-in finds one object a search";
  host->FindFromStart();
  EXPECT_TRUE(host->FindNext(vega.ConstTextPtr() - 1, name)) << "a new search starts again";
  const std::vector<int> log = LogOf(host->GetPlugins()[0].get());
  // The first three entries are the negotiation and the two draw-time questions. After them come
  // the start of the search, three finds (SIRIUS, VEG, VEG), the second start and one more find.
  // The telescope finds nothing itself but is asked each time.
  EXPECT_EQ(std::vector<int>(log.begin() + 3, log.end()),
            (std::vector<int>{kCVFindFromStartOp, kCVFindOp, kCVFindOp, kCVFindOp, kCVFindFromStartOp, kCVFindOp}))
      << "the first plug-in is asked every time, before the second";
}

TEST_F(PluginHost, APluginCallsTheProgramsFunctionsAndHearsOfEverySelectionMade) {
  // The test plug-ins call cv_GetTopDocumentRef: loading them with every symbol resolved
  // needs the program to export it.
  AddBundle("a recording", TEST_PLUGIN_RECORDING);
  auto host = MakeHost();
  ASSERT_EQ(host->GetPlugins().size(), 1u);
  const std::string library = dynamic_cast<const TExternalPlugin*>(host->GetPlugins()[0].get())->GetLibraryPath();
  EXPECT_EQ(testsupport::TestPluginValue(library, testsupport::kTopDocumentStatus), 1) << "not asked yet";
  // The plug-in calls cv_GetTopDocumentRef while it handles the new scene, so its stored status
  // goes from 1 to kCVNoErr.
  host->NewScene(nullptr);
  EXPECT_EQ(testsupport::TestPluginValue(library, testsupport::kTopDocumentStatus), kCVNoErr);
  EXPECT_EQ(testsupport::TestPluginValue(library, testsupport::kTopDocument), 0) << "no document is open";
  // Starts at a value that is not the expected one, so the 0 checked below must have been written
  // by the call.
  std::uint32_t reference = 7;
  EXPECT_EQ(cv_GetTopDocumentRef(nullptr), kCVErrNullArgument);
  EXPECT_EQ(cv_GetTopDocumentRef(&reference), kCVNoErr);
  EXPECT_EQ(reference, 0u);
  // A selection made in a situation (message 10600) reaches every plug-in as operation 11;
  // other messages do not.
  const TMessage plain(msg_SituationSelectionMade);
  // Carries the same message number as the plain one but is a TSelectionMessage. The log below has
  // a single entry for the two, so the number alone is not enough: the host also goes by the type
  // of the message.
  const TSelectionMessage made(msg_SituationSelectionMade, nullptr, nullptr);
  host->ListenToMessage(&plain);
  host->ListenToMessage(&made);
  const std::vector<int> log = LogOf(host->GetPlugins()[0].get());
  EXPECT_EQ(std::vector<int>(log.begin() + 3, log.end()),
            (std::vector<int>{kCVNewSceneOp, kCVNewSelectionOp, kCVNewSelectionOp}))
      << "a new scene, its (missing) selection, then the selection message";
}

// Values of x -> 1664525 x + 1013904223 (mod 2^32), Numerical Recipes' generator, worked
// out by hand from seed 0.
TEST(PluginLayerIdentifier, StepsOverIdentifiersAlreadyTaken) {
  // From seed 0 the product is 0, so the first identifier is the added constant itself. Without a
  // test for taken identifiers the first value is accepted.
  EXPECT_EQ(TPluginLH::ChooseHandlerID(0, nullptr), 1013904223u);
  // The refused value becomes the next x, so the search moves along the generator's sequence
  // instead of adding 1.
  EXPECT_EQ(TPluginLH::ChooseHandlerID(0, [](std::uint32_t id) { return id == 1013904223u; }), 1196435762u);
  // Two plug-ins within the same second: the second steps over the first one's identifier.
  std::vector<std::uint32_t> taken;
  // Holds the vector by reference, so each identifier pushed in the loop below counts as taken in
  // the next call. The seed stays 0 and each round steps one value further.
  auto isTaken = [&taken](std::uint32_t id) { return std::find(taken.begin(), taken.end(), id) != taken.end(); };
  for (int i = 0; i < 3; ++i) taken.push_back(TPluginLH::ChooseHandlerID(0, isTaken));
  EXPECT_EQ(taken, (std::vector<std::uint32_t>{1013904223u, 1196435762u, 3519870697u}));
}

// Published test vectors of FIPS 180-2, appendix B.
TEST(PluginBundleDigest, IsSha256) {
  EXPECT_EQ(plugin_bundles::Sha256("abc", 3), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes long: with the padding byte and the 8 bytes of length that makes 65, one more than a
  // block of 64, so this input needs a second block.
  const std::string two = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  EXPECT_EQ(plugin_bundles::Sha256(two.data(), two.size()),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(plugin_bundles::Sha256("", 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(PluginReferences, AStaleOrMistakenReferenceIsRefused) {
  TPluginReferences references;
  // Only the addresses of these two matter; the table hands the pointers back without looking at
  // what they point to.
  int scene = 0, selection = 0;
  const std::uint32_t s = references.Reference(&scene, TPluginReferences::kScene);
  const std::uint32_t o = references.Reference(&selection, TPluginReferences::kSelection);
  EXPECT_NE(s, 0u);
  EXPECT_NE(s, o);
  EXPECT_EQ(references.Reference(&scene, TPluginReferences::kScene), s) << "one reference an object";
  EXPECT_EQ(references.Resolve(s, TPluginReferences::kScene), &scene);
  // A reference is good for the kind it was made with, so a scene cannot be passed off as a
  // selection even though the number is known.
  EXPECT_EQ(references.Resolve(s, TPluginReferences::kSelection), nullptr) << "another kind";
  EXPECT_EQ(references.Resolve(0, TPluginReferences::kScene), nullptr);
  // 0 stands for no object in both directions: a null pointer gives 0, and 0 resolves to null.
  EXPECT_EQ(references.Reference(nullptr, TPluginReferences::kScene), 0u);
  references.Forget(&scene);
  EXPECT_EQ(references.Resolve(s, TPluginReferences::kScene), nullptr) << "stale";
  // An object at the old address gets a new reference; the old one stays refused.
  const std::uint32_t again = references.Reference(&scene, TPluginReferences::kScene);
  // Numbers are not tied to addresses: after Forget the same address gets a new one. Otherwise a
  // plug-in holding an old reference would reach whatever object later took that place in memory.
  EXPECT_NE(again, s);
  EXPECT_EQ(references.Resolve(s, TPluginReferences::kScene), nullptr);
}

}  // namespace

namespace {

// Built-in plug-ins that register a draw-time function: the function marks objects whose
// index is a multiple of its own number; the set-up function answers as told.
int gCalls[3];
// Draw-time functions are plain function pointers with no object to go with them, so the counts
// and answers live in globals, indexed by the template's number.
std::int32_t gSetupAnswer[3];
template <int N>
void MarkMultiples(PDrawTimeObject* object) {
  ++gCalls[N];
  // Sets the mark but does not clear it, so a mark from an earlier function outlasts a later one
  // that does not match. N + 2 makes the divisors 2, 3 and 4.
  if (object->index % (N + 2) == 0) object->mark = 1;
}
template <int N>
std::int32_t Setup(PDrawSetup* setup) {
  // Names are asked for whatever the answer returned, which lets the test below have a function
  // that wants names but stays idle.
  if (N == 2) setup->wantsNames = 1;
  return gSetupAnswer[N];
}

template <int N>
class DrawTimePlugin : public TPlugin {
 public:
  std::int32_t DoOperation(std::int32_t operation, void* record) override {
    if (operation == kCVDrawTimeFunctionsOp) {
      auto* registration = static_cast<PDrawTimeRegistration*>(record);
      registration->draw = &MarkMultiples<N>;
      registration->setup = &Setup<N>;
      // Only function 1 is flagged, so it is the one that still runs when a call is limited to
      // flagged functions.
      registration->flagged = N == 1;
    }
    return 0;
  }
};

// A plug-in that registers nothing.
class PlainPlugin : public TPlugin {
 public:
  std::int32_t DoOperation(std::int32_t, void*) override { return 0; }
};

TEST(PluginDrawTimeFunctions, OnlyThoseWhoseSetUpAnswersRunAndAMarkSticks) {
  // No preferences, no folder and nobody to ask: the plug-ins come from the list made here, and no
  // bundle is involved.
  UPlugins host(nullptr, "", nullptr, [](TValueList*) {
    UPlugins::PluginList list;
    list.push_back(std::make_unique<DrawTimePlugin<0>>());
    list.push_back(std::make_unique<PlainPlugin>());
    list.push_back(std::make_unique<DrawTimePlugin<1>>());
    list.push_back(std::make_unique<DrawTimePlugin<2>>());
    return list;
  });
  EXPECT_EQ(host.CountDrawTimeFunctions(), 3u) << "the host asked every plug-in as it was made";
  gSetupAnswer[0] = 1, gSetupAnswer[1] = 1, gSetupAnswer[2] = 0;
  // The set-up functions run here, once a frame, and read the answers at that moment, so the
  // answers must be in place before the call.
  host.SetupDrawTimeFunctions(nullptr);
  EXPECT_TRUE(host.HasActiveDrawTimeFunctions());
  EXPECT_FALSE(host.NamesWanted()) << "only the idle third one asks for names";
  std::fill(std::begin(gCalls), std::end(gCalls), 0);
  struct Case {
    std::int32_t index;
    bool onlyFlagged, marked;
  };
  // Function 0 marks multiples of 2, function 1 (flagged) multiples of 3.
  const Case kCases[] = {{1, false, false}, {2, false, true}, {3, false, true}, {6, false, true},
                         {2, true, false},  {3, true, true}};
  for (const Case& c : kCases) {
    PDrawTimeObject object;
    // A record needs this before it goes to the functions. It also clears the mark of the object
    // before, which would otherwise stick, as the functions do not reset it.
    host.InitializeDrawTimeObject(object);
    // The record is packed: its fields are copied out before a check takes them by reference.
    const auto z = object.z;
    const auto magnitude = object.magnitude;
    const auto name = object.name;
    EXPECT_EQ(z, 1.0);
    EXPECT_EQ(magnitude, 999);
    EXPECT_EQ(name, nullptr);
    object.index = c.index;
    // With index 2 and flagged functions only, function 0 would match but is passed over, and 2 is
    // not a multiple of 3, so there is no mark. Index 3 is marked by function 1 in either mode.
    EXPECT_EQ(host.DoDrawTimeFunctions(nullptr, &object, c.onlyFlagged), c.marked) << c.index << " " << c.onlyFlagged;
  }
  // Four of the six cases run all active functions; the two limited to flagged ones skip function
  // 0. Function 1 is called in all six, index 6 included, so a mark already set does not end the
  // round.
  EXPECT_EQ(gCalls[0], 4);
  EXPECT_EQ(gCalls[1], 6);
  EXPECT_EQ(gCalls[2], 0) << "its set-up answered 0: not called this frame";
  // A frame whose set-up functions all answer 0 has nothing to run.
  gSetupAnswer[0] = gSetupAnswer[1] = 0, gSetupAnswer[2] = 1;
  // The answers are taken afresh: function 2, idle in the last frame, is now the only active one,
  // and its wish for names counts.
  host.SetupDrawTimeFunctions(nullptr);
  EXPECT_TRUE(host.NamesWanted());
  PDrawTimeObject object;
  host.InitializeDrawTimeObject(object);
  const auto lent = object.name;
  EXPECT_NE(lent, nullptr) << "the name buffer is lent when a set-up asks for names";
  gSetupAnswer[2] = 0;
  host.SetupDrawTimeFunctions(nullptr);
  EXPECT_FALSE(host.HasActiveDrawTimeFunctions());
}

}  // namespace
