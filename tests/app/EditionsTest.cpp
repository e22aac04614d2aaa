/*
 * Checks what each edition's profile answers to the questions the rest of the program asks it. A
 * table holds one row per question and one column per edition letter, and a single loop puts the
 * questions to freshly made profiles. The later tests take answers that hang on outside state: the
 * application object behind gXApplication, the environment variable naming the edition, and value
 * lists read from a file or from memory. That state is global to the process, so a test that
 * changes it sets it first, asks, and then puts it back or clears it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Editions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/system/TApplicationBase.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "tests/support/Text.h"

// Every edition's answers to the profile's questions, as each edition gives them.
// Columns follow kEditionLetters: Amberline, Cobalt, Cobaltine, Tessary, Harborview,
// Beaconry, Lumenvault, Lumendais, Driftmark, Driftlet, Driftdais.

namespace {

// Must equal the number of letters in kEditionLetters, which the table test indexes with the same
// counter. When an edition is added, each row needs a further value: std::array fills a forgotten
// one with 0, which in a flag row reads as a plain "no".
constexpr int kEditions = 11;
using Answers = std::array<double, kEditions>;

// Letters, resource numbers, dates and flags share one row type because each answer is turned into
// a double: 'y' becomes 121 and true becomes 1. Integers of 32 bits and smaller fit a double
// exactly, so nothing is lost before the comparison.
struct Row {
  // Only printed when a comparison fails; it takes no part in the check.
  const char* checks;
  std::function<double(const TProduct&)> ask;
  // Position e belongs to the edition kEditionLetters[e], so values must stay in column order.
  Answers expected;
};

// Doubles rather than bools, so that flag rows fit the same array; a converted bool is exactly 1
// or 0.
constexpr double T = 1, F = 0;
// Julian dates count days from noon, so the halves fall on midnight. Both limits are exact in
// binary, and together they span 73,048,156 days, about 200,000 years.
constexpr double kFullMin = -34802846.5, kFullMax = 38245309.5;

// Folds a call with two output values and a result into the one number a row can hold. The scene
// number goes to the table, while the controller number and the result are checked here, once for
// each edition.
double SceneID(const TProduct& p) {
  // Starting from zero makes an output that was never written show up, since no edition expects
  // scene 0.
  SInt16 scene = 0, controller = 0;
  const bool separate = p.GetSceneAndControllerIDs(scene, controller);
  // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in a
  // function returning double.
  EXPECT_EQ(scene, controller);
  EXPECT_FALSE(separate);  // the controller is part of the sky window in every edition
  return scene;
}

// The rows are independent, so their order is free. To read one: in "window limit" the fourth
// value, 1, belongs to 'k', the fourth letter. Comparison is exact, without tolerance, so
// fractional values need all their digits. The smallest fields are radians: 0.0017453292519943294
// is 0.1 degree and 0.03490658503988659 is 2 degrees.
const Row kRows[] = {
    {"edition letter",
     [](const TProduct& p) { return double(p.GetProductChar()); },
     {'y', 'p', 'l', 'k', 'i', 'a', 's', 'm', 'd', 'g', 'o'}},
    {"version strings",
     [](const TProduct& p) { return p.GetVersionsStringID(); },
     {5011, 5012, 5016, 5010, 5017, 5023, 5014, 5025, 5013, 5018, 5024}},
    {"about box",
     [](const TProduct& p) { return p.GetAboutBoxID(); },
     {3011, 3012, 3015, 3010, 3016, 3018, 3014, 3038, 3013, 3013, 3019}},
    {"preferences dialog",
     [](const TProduct& p) { return p.GetPrefsDialogID(); },
     {4000, 4010, 4025, 4020, 4005, 4005, 4005, 4009, 4005, 4007, 4009}},
    {"location dialog",
     [](const TProduct& p) { return p.GetLocationDialogID(); },
     {2001, 2002, 2002, 2000, 2002, 2002, 2002, 2002, 2002, 2002, 2002}},
    {"sky window and its controller", SceneID, {1061, 1062, 1066, 1060, 1064, 1072, 1072, 1076, 1070, 1068, 1068}},
    {"earliest date",
     [](const TProduct& p) { return p.GetMinJulianDate(); },
     {0.0, kFullMin, kFullMin, 0.0, kFullMin, kFullMin, kFullMin, kFullMin, kFullMin, kFullMin, kFullMin}},
    {"latest date",
     [](const TProduct& p) { return p.GetMaxJulianDate(); },
     {5373484.5, kFullMax, kFullMax, 2816788.5, kFullMax, kFullMax, kFullMax, kFullMax, kFullMax, kFullMax, kFullMax}},
    {"highest elevation",
     [](const TProduct& p) { return p.GetMaxElevation(); },
     {1e30, 1e30, 1e30, 1e30, 1e30, 1e30, 1e30, 1e30, 1e30, 1e30, 1e30}},
    {"horizon settings",
     [](const TProduct& p) { return p.GetHorizonSettingsID(); },
     {1115, 1116, 1116, 1123, 1116, 1116, 1116, 1116, 1116, 1116, 1116}},
    {"location markers dialog",
     [](const TProduct& p) { return p.GetLocationMarkersDialogID(); },
     {937, 936, 936, 937, 937, 937, 937, 937, 936, 936, 936}},
    {"on-screen information settings",
     [](const TProduct& p) { return p.GetOnscreenInfoSettingsID(); },
     {1130, 1130, 1130, 1130, 1130, 1130, 1130, 1130, 1131, 1131, 1130}},
    {"events view",
     [](const TProduct& p) { return p.GetEventsViewID(); },
     {951, 951, 951, 957, 951, 951, 951, 951, 951, 951, 951}},
    {"star settings (base in every edition)",
     [](const TProduct& p) { return p.GetStarSettingsID(); },
     {1108, 1108, 1108, 1108, 1108, 1108, 1108, 1108, 1108, 1108, 1108}},
    {"window limit", [](const TProduct& p) { return p.GetMaxNumberOfWindows(); }, {10, 10, 10, 1, 1, 1, 1, 1, 1, 1, 1}},
    {"LCD digits offset", [](const TProduct& p) { return p.GetLCDDigitsTop(); }, {5, 5, 5, 5, 5, 5, 5, 5, 3, 3, 3}},
    {"LCD text offset", [](const TProduct& p) { return p.GetLCDTextTop(); }, {10, 10, 10, 10, 10, 10, 10, 10, 6, 6, 6}},
    {"smallest field with the flag",
     [](const TProduct& p) { return p.GetMinFOV(true); },
     {0.0017453292519943294, 0.0017453292519943294, 0.0017453292519943294, 0.03490658503988659, 0.0017453292519943294,
      0.0017453292519943294, 0.0017453292519943294, 0.0017453292519943294, 0.0017453292519943294, 0.0017453292519943294,
      0.0017453292519943294}},
    {"smallest field without the flag",
     [](const TProduct& p) { return p.GetMinFOV(false); },
     {1.454441043328608e-5, 1.454441043328608e-5, 1.454441043328608e-5, 0.03490658503988659, 1.454441043328608e-5,
      1.454441043328608e-5, 1.454441043328608e-5, 1.454441043328608e-5, 1.454441043328608e-5, 1.454441043328608e-5,
      1.454441043328608e-5}},
    {"movie player", [](const TProduct& p) { return p.GetMoviePlayerType(); }, {3, 3, 3, 3, 3, 1, 1, 1, 1, 1, 1}},
    {"knowledge level",
     [](const TProduct& p) { return p.GetAstronomyKnowledgeLevel(); },
     {10, 20, 20, 10, 20, 20, 20, 20, 20, 20, 20}},

    {"dome edition", [](const TProduct& p) { return p.GetIsADomeProduct(); }, {F, F, F, F, F, F, T, T, T, T, T}},
    {"render machine", [](const TProduct& p) { return p.GetIsLumenvault(); }, {F, F, F, F, F, F, T, T, F, F, F}},
    {"dome controller",
     [](const TProduct& p) { return p.GetIsADriftmarkProduct(); },
     {F, F, F, F, F, F, F, F, T, T, T}},
    {"smaller dome controller",
     [](const TProduct& p) { return p.GetIsADriftletProduct(); },
     {F, F, F, F, F, F, F, F, F, T, T}},
    {"Julian-day entry",
     [](const TProduct& p) { return p.AllowJulianDaySetting(); },
     {F, T, T, F, T, F, F, F, F, F, F}},
    {"delta-T entry", [](const TProduct& p) { return p.AllowDeltaTSetting(); }, {F, T, T, F, F, F, F, F, F, F, F}},
    {"custom databases", [](const TProduct& p) { return p.AllowCustomDatabases(); }, {F, T, T, T, T, T, T, T, T, T, T}},
    {"time synchronisation",
     [](const TProduct& p) { return p.AllowTimeSynching(); },
     {F, T, T, F, T, F, F, F, F, F, F}},
    {"printing the full sky",
     [](const TProduct& p) { return p.AllowPrintFullSky(); },
     {T, T, T, F, T, T, T, T, T, T, T}},
    {"selection list in the contextual menu",
     [](const TProduct& p) { return p.AllowSelectionListInContextPopup(); },
     {F, T, T, F, T, T, T, T, T, T, T}},
    {"selection check boxes",
     [](const TProduct& p) { return p.IncludeSelectionCheckboxes(); },
     {T, T, T, F, T, T, T, T, T, T, T}},
    {"angular separation",
     [](const TProduct& p) { return p.AllowAngularSeparation(); },
     {T, T, T, F, F, T, T, T, T, F, F}},
    {"advanced feature set",
     [](const TProduct& p) { return p.HasCobaltFeatures(); },
     {F, T, T, F, T, T, T, T, T, T, T}},
    {"QuickTime VR export",
     [](const TProduct& p) { return p.AllowCreateQuickTimeVRs(); },
     {F, T, T, F, F, F, F, F, T, F, F}},
    {"ephemeris generator",
     [](const TProduct& p) { return p.HasEphemerisGenerator(); },
     {F, T, T, F, F, F, F, F, F, F, F}},
    {"location markers", [](const TProduct& p) { return p.HasLocationMarkersUI(); }, {T, T, T, F, F, F, F, F, T, T, T}},
    {"distance spheres", [](const TProduct& p) { return p.HasDistanceSpheresUI(); }, {T, T, T, F, T, T, T, T, T, T, T}},
    {"calendar controls", [](const TProduct& p) { return p.AllowCalendarUI(); }, {T, T, T, T, T, T, T, T, T, F, F}},
    {"observing log entries", [](const TProduct& p) { return p.AllowLogEntries(); }, {F, T, T, F, F, F, F, F, F, F, F}},
    {"field-of-view indicators",
     [](const TProduct& p) { return p.AllowFOVIndicators(); },
     {T, T, T, F, T, T, T, T, T, F, T}},
    {"planet paths", [](const TProduct& p) { return p.AllowPlanetPaths(); }, {F, T, T, F, F, T, T, T, T, T, T}},
    {"planet orbits", [](const TProduct& p) { return p.AllowPlanetOrbits(); }, {T, T, T, F, T, T, T, T, T, T, T}},
    {"single planet labels",
     [](const TProduct& p) { return p.AllowIndividualPlanetLabels(); },
     {F, T, T, F, T, T, T, T, T, T, T}},
    {"all-sky image", [](const TProduct& p) { return p.AllowAllSkyImage(); }, {F, F, T, F, F, F, T, T, T, T, F}},
    {"continent outlines",
     [](const TProduct& p) { return p.AllowContinentOutlines(); },
     {F, F, F, F, F, F, T, F, T, T, T}},
    {"hour-angle drawing",
     [](const TProduct& p) { return p.AllowHourAngleDrawing(); },
     {F, T, T, F, F, F, T, T, T, T, T}},
    {"viewing from planets",
     [](const TProduct& p) { return p.AllowViewingFromPlanets(); },
     {T, T, T, F, T, T, T, T, T, T, T}},
    {"bookmarks (in no edition)",
     [](const TProduct& p) { return p.AllowBookmarks(); },
     {F, F, F, F, F, F, F, F, F, F, F}},
    {"fixed locations", [](const TProduct& p) { return p.AllowFixedLocations(); }, {T, T, T, F, T, T, T, T, T, T, T}},
    {"horizon toggling", [](const TProduct& p) { return p.HasHorizonToggling(); }, {F, T, T, F, T, T, T, T, T, T, T}},
    {"horizon editing", [](const TProduct& p) { return p.HasHorizonEditing(); }, {F, T, T, F, F, T, T, F, T, T, T}},
    {"maximum zoom-out", [](const TProduct& p) { return p.HasMaxZoomOut(); }, {F, T, T, F, T, T, T, F, T, T, F}},
    {"HR diagram", [](const TProduct& p) { return p.HasHRDiagram(); }, {F, T, T, F, T, T, T, F, T, T, T}},
    {"image editor", [](const TProduct& p) { return p.HasImageEditor(); }, {F, T, T, F, F, T, T, F, T, F, F}},
    {"conjunction searcher",
     [](const TProduct& p) { return p.HasConjunctionSearcher(); },
     {F, T, T, F, F, T, T, F, T, T, T}},
    {"application updates",
     [](const TProduct& p) { return p.WantsAutoApplicationUpdates(); },
     {T, T, T, T, T, T, F, T, F, T, T}},
    {"asking for the home location",
     [](const TProduct& p) { return p.AskForHomeLocationOnStartup(); },
     {T, T, T, T, T, T, F, F, T, T, T}},
    {"TCP control", [](const TProduct& p) { return p.UsesTCPControl(); }, {F, F, F, F, F, T, T, T, T, T, T}},
    {"specific frame rate",
     [](const TProduct& p) { return p.UsesSpecificFrameRate(); },
     {F, F, F, F, F, F, T, T, F, F, F}},
    {"themes", [](const TProduct& p) { return p.HasThemes(); }, {F, T, T, F, F, F, F, F, T, T, T}},
    {"space missions (base in every edition)",
     [](const TProduct& p) { return p.AllowSpaceMissions(); },
     {T, T, T, T, T, T, T, T, T, T, T}},
};


// Installs an application object for one test and puts the previous one back.
class ScopedApplication {
 public:
  // The initialiser reads the old pointer before the body overwrites it. In the other order the
  // object would save its own address, and the destructor would leave the global pointing at a
  // dead object.
  ScopedApplication() : fSaved(gXApplication) { gXApplication = &fApplication; }
  // A destructor's body runs before the members are destroyed, so the global has already left
  // fApplication when that goes. Nested scopes unwind correctly because the innermost ends first.
  ~ScopedApplication() { gXApplication = fSaved; }
  // Gives tests the installed object itself, so a field set through it is what a profile sees
  // through gXApplication.
  TApplicationBase& operator*() { return fApplication; }

 private:
  TApplicationBase fApplication;
  // Borrowed, never deleted here, and may be null when no application was installed.
  TApplicationBase* fSaved;
};

}  // namespace

TEST(Editions, EveryEditionAnswersItsOwnTable) {
  // Profiles may consult gXApplication while answering, so one stays installed for the whole loop.
  ScopedApplication application;
  for (int e = 0; e < kEditions; ++e) {
    const char letter = kEditionLetters[e];
    const auto profile = MakeEditionProfile(letter);
    // Fatal, because the next line dereferences the profile.
    ASSERT_NE(profile, nullptr) << letter;
    // Not fatal, so a single run lists all the answers that differ, each with its question and
    // letter.
    for (const Row& row : kRows) EXPECT_EQ(row.ask(*profile), row.expected[e]) << row.checks << ", edition " << letter;
  }
}

// An unknown letter gives null, not a default edition. Falling back to 'p' is the work of
// GetConfiguredEditionLetter, so callers passing an unchecked letter must test the result.
TEST(Editions, UnknownLetterMakesNoProfile) {
  EXPECT_EQ(MakeEditionProfile('x'), nullptr);
  EXPECT_EQ(MakeEditionProfile(0), nullptr);
}

TEST(Editions, DomeScreenAnswersFollowThePreferenceAtTheTimeOfTheCall) {
  ScopedApplication application;
  // Lumenvault, Driftmark and Driftlet follow the preference; their variants without a dome
  // screen never have one; a square scene follows the edition's own answer.
  struct Case {
    char letter;
    bool followsPreference;
    // Counts only together with followsPreference. For 'o' and 'a' it is true, yet the scene is
    // expected not to be square, because these editions never report a dome screen.
    bool squareFollows;
  };
  constexpr Case kCases[] = {{'s', true, true},  {'d', true, true},  {'g', true, true},  {'m', false, false},
                             {'o', false, true}, {'a', false, true}, {'p', false, false}};
  for (const Case& c : kCases) {
    // One profile answers under both settings, which shows that the preference is read at each
    // call and not kept from construction.
    const auto profile = MakeEditionProfile(c.letter);
    (*application).fSphericalScreen = 0;
    EXPECT_FALSE(profile->HasSphericalScreen()) << c.letter;
    EXPECT_FALSE(profile->GetIsSceneSquare()) << c.letter;
    (*application).fSphericalScreen = 1;
    EXPECT_EQ(profile->HasSphericalScreen(), c.followsPreference) << c.letter;
    // For 's' with the preference on this is true && true, so square; for 'o' it is false && true,
    // so not square.
    EXPECT_EQ(profile->GetIsSceneSquare(), c.followsPreference && c.squareFollows) << c.letter;
  }
}

// The expected numbers differ by one between the two groups: 56896 against 56895 with an
// application, 1 against 0 without. A missing application must give these small numbers and not a
// crash.
TEST(Editions, RemotePortIsTheRenderPortOnRenderMachinesAndBeaconry) {
  struct Case {
    char letter;
    SInt32 withApplication, withoutApplication;
  };
  constexpr Case kCases[] = {{'a', 56896, 1}, {'s', 56896, 1}, {'m', 56896, 1},
                             {'d', 56895, 0}, {'p', 56895, 0}, {'k', 56895, 0}};
  for (const Case& c : kCases) {
    const auto profile = MakeEditionProfile(c.letter);
    {
      // The inner braces end this object's life before the global is saved below, so what is saved
      // is the pointer from before the test.
      ScopedApplication application;
      EXPECT_EQ(profile->GetRemoteServerPortNumber(), c.withApplication) << c.letter;
    }
    TApplicationBase* const saved = gXApplication;
    gXApplication = nullptr;
    EXPECT_EQ(profile->GetRemoteServerPortNumber(), c.withoutApplication) << c.letter;
    // Put back by hand. The check above is not fatal, so a wrong port number still reaches this
    // line.
    gXApplication = saved;
  }
}

TEST(Editions, LiveTransmissionOnlyOnDomeControllers) {
  ScopedApplication application;
  (*application).fLiveRenderCommunication = 1;
  // Visits each element and uses the profile unchecked, so kEditionLetters must hold letters only:
  // a terminating zero would make MakeEditionProfile return null.
  for (char letter : kEditionLetters) {
    // The same three letters that answer T in the table's "dome controller" row.
    const bool controller = letter == 'd' || letter == 'g' || letter == 'o';
    EXPECT_EQ(MakeEditionProfile(letter)->TransmitLiveExecute(), controller) << letter;
  }
  (*application).fLiveRenderCommunication = 0;
  // Being a controller is not enough: with the application's flag off, 'd' does not transmit
  // either.
  EXPECT_FALSE(MakeEditionProfile('d')->TransmitLiveExecute());
}

TEST(Editions, MouseToolsAfterTheModifierKeys) {
  // Tool 5 becomes 0 in Harborview and stays in Driftmark; tool 2 passes everywhere.
  struct Case {
    char letter;
    SInt16 tool, result;
  };
  // Harborview ('i') turns tools 1, 5 and 11 into 0, while the dome controllers turn 6, 7 and 10
  // into 2. The 'p' and 's' cases show that 6 and 7 pass unchanged elsewhere.
  constexpr Case kCases[] = {
      {'i', 5, 0}, {'i', 1, 0},  {'i', 11, 0}, {'i', 2, 2},  {'i', 9, 9}, {'d', 5, 5}, {'d', 6, 2},
      {'d', 7, 2}, {'d', 10, 2}, {'g', 6, 2},  {'o', 10, 2}, {'d', 2, 2}, {'p', 6, 6}, {'s', 7, 7},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(MakeEditionProfile(c.letter)->FilterTools(c.tool), c.result) << c.letter << " tool " << c.tool;
  // Tool 2 is what the dome controllers substitute, so it must map to itself: 6 becomes 2, and
  // filtering again still gives 2.
  for (char letter : kEditionLetters) EXPECT_EQ(MakeEditionProfile(letter)->FilterTools(2), 2) << letter;
}

TEST(Editions, SKUStringOfTheCobaltDownload) {
  const auto cobalt = MakeEditionProfile('p');
  ASSERT_TRUE(cobalt->IsESD());
  LStr255 sku;
  cobalt->GetSKUString(sku, true);
  // Only the six-character prefix is fixed; what follows may vary. A shorter string makes substr
  // return what there is, so it fails the comparison without throwing.
  EXPECT_EQ(Text(sku).substr(0, 6), "p643e-");
}

TEST(Editions, EveryEditionHasItsOwnVersionStrings) {
  for (char letter : kEditionLetters) {
    const auto profile = MakeEditionProfile(letter);
    LStr255 name, folder, data, window;
    profile->GetProductName(name);
    profile->GetFolderName(folder);
    profile->GetDataFolderName(data);
    profile->MakeWindowName(LStr255("Sky"), window);
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test; anything else gives npos.
    EXPECT_EQ(Text(name).rfind("Corvantis ", 0), 0u) << letter;
    EXPECT_GT(folder.Length(), 0) << letter;
    EXPECT_EQ(Text(data), "data") << letter;
    // The product name comes first, as in "Corvantis Cobalt - Sky" for 'p'.
    EXPECT_EQ(Text(window), Text(name) + " - Sky") << letter;
  }
}

TEST(Editions, TheSettingChoosesTheEdition) {
  struct Case {
    const char* value;  // null: the variable is not set
    char letter;
    // Tells a deliberate default from a rejected value, as the letter alone is 'p' in both cases.
    bool recognised;
  };
  // Unset and empty both mean the default and count as recognised. "x" and "kk" also give 'p' but
  // are reported as unrecognised: the whole value must be one known letter, so "kk" is not read as
  // 'k'.
  constexpr Case kCases[] = {{nullptr, 'p', true}, {"", 'p', true},   {"k", 'k', true},
                             {"o", 'o', true},     {"x", 'p', false}, {"kk", 'p', false}};
  const char* old = std::getenv(kEditionVariable);
  // Copied at once, because changing the environment can invalidate the pointer getenv returned.
  // Afterwards the old pointer is only compared with null, never read.
  const std::string saved = old ? old : "";
  for (const Case& c : kCases) {
    if (c.value) {
      ::setenv(kEditionVariable, c.value, 1);
    } else {
      ::unsetenv(kEditionVariable);
    }
    // Begins as the opposite of what is expected, so a call that leaves it unwritten fails.
    bool recognised = !c.recognised;
    EXPECT_EQ(GetConfiguredEditionLetter(&recognised), c.letter) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(recognised, c.recognised) << (c.value ? c.value : "(unset)");
  }
  ::setenv(kEditionVariable, "k", 1);
  TProduct* installed = InstallConfiguredEdition();
  EXPECT_EQ(TProduct::GetProduct(false), installed);
  EXPECT_EQ(installed->GetProductChar(), 'k');
  // The "latest date" value in the 'k' column, which shows that the installed product is really
  // that edition and not merely labelled so.
  EXPECT_EQ(installed->GetMaxJulianDate(), 2816788.5);
  // Takes the product out again so that later tests do not find this edition installed.
  TProduct::SetProduct(nullptr);
  // The pointer, not the copied text, decides: an unset variable and an empty one both leave the
  // copy empty, but only the unset one must be removed.
  if (old) {
    ::setenv(kEditionVariable, saved.c_str(), 1);
  } else {
    ::unsetenv(kEditionVariable);
  }
}

TEST(Editions, VariationsFileNamesTheProductAndTheSKUVariation) {
  namespace fs = std::filesystem;
  const fs::path data = fs::path(::testing::TempDir()) / "EditionVariations";
  // The folder's name is fixed, so an interrupted run may have left a variations file that would
  // spoil the "no file" step below.
  fs::remove_all(data);
  fs::create_directories(data / "Variations");
  // A plain folder model of its own: one an earlier start left installed answers from the
  // program's cached folders, not from the data folder set here.
  TFolderModel::Set(new TFolderModel);
  // Has to follow the installation of the new model, since the location is stored in whichever
  // model is current.
  TFolderModel::Get().SetLocationFolder(TFolderModel::kDataLocation, LFile(data.string()));

  const auto cobalt = MakeEditionProfile('p');
  // The folder exists but is still empty, so the built-in name must survive the read.
  cobalt->ReadVariationsFromValueList();  // no file: nothing changes
  LStr255 text;
  cobalt->GetProductName(text);
  EXPECT_EQ(Text(text), "Corvantis Cobalt");

  TValueList variations(false, 2);
  variations.Set(10108, 148, LStr255("Corvantis Cobalt Classroom"), false);
  // The file is found by the edition's letter, here 'p', inside the data folder's Variations
  // folder.
  LFile file((data / "Variations" / "p.cvdata").string());
  variations.WriteToFile(file);
  // Writing the file does not alter a profile already made; the new name appears only after this
  // read.
  cobalt->ReadVariationsFromValueList();
  cobalt->GetProductName(text);
  EXPECT_EQ(Text(text), "Corvantis Cobalt Classroom");
  cobalt->GetSKUVariationString(text);
  EXPECT_EQ(text.Length(), 0);  // its key is missing
  LStr255 argument("@CV");
  // The placeholder gives the varied name, not the built-in one, so text built from it follows the
  // file.
  cobalt->ReplaceStandardArguments(argument);
  EXPECT_EQ(Text(argument), "Corvantis Cobalt Classroom");

  // Added to the same list, so the rewritten file carries both the name and the SKU variation.
  variations.Set(10108, 44, LStr255("school"), false);
  variations.WriteToFile(file);
  cobalt->ReadVariationsFromValueList();
  cobalt->GetSKUVariationString(text);
  EXPECT_EQ(Text(text), "school");

  // Another edition looks for its own letter's file.
  const auto tessary = MakeEditionProfile('k');
  tessary->ReadVariationsFromValueList();
  tessary->GetProductName(text);
  // Only the file for 'p' exists, so Tessary keeps its built-in name although both profiles use
  // the same data folder.
  EXPECT_EQ(Text(text), "Corvantis Tessary");

  TFolderModel::Set(nullptr);
  fs::remove_all(data);
}

TEST(Editions, StoredValueTravelsUnderItsPreferenceKey) {
  const auto cobalt = MakeEditionProfile('p');
  // A new profile starts at 1, so the 7 used below cannot be mistaken for the default.
  EXPECT_EQ(cobalt->GetStoredValue(), 1);
  TValueList list(false, 2);
  list.SetInt32(10108, 41, 7, false);
  cobalt->ReadFromValueList(list);
  EXPECT_EQ(cobalt->GetStoredValue(), 7);
  TValueList written(false, 2);
  cobalt->WriteToValueList(written);
  // Zero is neither the default nor the stored value, so the 7 must have come from the written
  // list.
  SInt32 value = 0;
  ASSERT_TRUE(written.GetInt32(10108, 41, value));
  EXPECT_EQ(value, 7);
  TValueList empty(false, 2);
  // A list without the key leaves the value alone: it stays 7 and does not fall back to 1.
  cobalt->ReadFromValueList(empty);
  EXPECT_EQ(cobalt->GetStoredValue(), 7);
}
