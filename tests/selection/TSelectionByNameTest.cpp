// Objects named in value lists (the named entries of scripts and dome messages), a stored
// selection's layer switched on, the web-link fields a scene's value list carries, and the
// translation of names and kinds. The program above the selections answers through a
// recording host here.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LHandleStream.h"
#include "foundation/geometry/TPolar.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"
#include "selection/TSelection.h"
#include "selection/TSelectionHost.h"
#include "selection/TSelectionNameSource.h"
#include "selection/TSpotSelection.h"
#include "selection/TZoomSelection.h"
#include "tests/support/selection/NamedSelection.h"
#include "tests/support/Text.h"

using testsupport::NamedSelection;

namespace {


// A situation is only passed through: any address stands for one.
TSituation* const kSituation = reinterpret_cast<TSituation*>(0x1000);
// The fake scene is compared by address in GetSkyInfoLink and never dereferenced here, so it needs
// only to be non-null and to differ from kSituation.
TScene* const kScene = reinterpret_cast<TScene*>(0x2000);

// Knows the objects of its list by their exact names; records what it was asked.
class RecordingHost : public TSelectionHost {
 public:
  // The name and kind are recorded before the search, so a lookup that finds nothing still leaves
  // a trace and the tests can tell "asked and not found" from "never asked". A match returns a new
  // object that the caller must delete; the tests hold it in a unique_ptr.
  TSelection* FindSelectionFromName(const LStr255& name, TSituation* situation, ObjectType type) override {
    fAskedNames.push_back(Text(name));
    fAskedTypes.push_back(type);
    EXPECT_EQ(situation, kSituation);
    for (const std::string& known : fKnown)
      if (known == Text(name)) return new NamedSelection(known);
    return nullptr;
  }
  // Accepts every lock. A selection that is not a NamedSelection is recorded as "?", so locking on
  // the wrong object shows up as a wrong name instead of passing unnoticed.
  bool LockNamedSelection(TSituation*, TSelection* selection) override {
    auto* named = dynamic_cast<NamedSelection*>(selection);
    fLocked.push_back(named != nullptr ? named->Name() : "?");
    return true;
  }
  // The request is recorded whether or not the layer exists; the answer is true only for the one
  // layer in fExistingLayer.
  bool TurnLayerOnViaValueList(TSituation*, SInt32 layerID, bool on) override {
    fLayerSwitches.push_back({layerID, on});
    return layerID == fExistingLayer;
  }
  // A null result says that no scene is being written. The caller's situation is replaced only
  // when there is a scene, so otherwise it keeps the value it came in with.
  TScene* GetValueListWritingScene(TSituation*& situation) override {
    if (fWritingScene) situation = kSituation;
    return fWritingScene ? kScene : nullptr;
  }
  bool GetSkyInfoLink(const TSelection&, TScene* scene, LStr255& link, LStr255& args) override {
    EXPECT_EQ(scene, kScene);
    link = LStr255(fLink.c_str());
    args = LStr255(fArgs.c_str());
    return true;
  }

  // Besides a plain name, these hold a comma, a line break and tag characters, which have a
  // meaning in the entry's own syntax or in the list's text form. A lookup succeeds only if such a
  // name arrives unchanged.
  std::vector<std::string> fKnown{"Mars", "M, 31", "Mars\r\nJupiter", "<Entry name=\"x\">"};
  std::vector<std::string> fAskedNames;
  std::vector<ObjectType> fAskedTypes;
  std::vector<std::string> fLocked;
  std::vector<std::pair<SInt32, bool>> fLayerSwitches;
  SInt32 fExistingLayer = 1018;
  bool fWritingScene = false;
  // The space is deliberate: inside a finished web link it has to appear as %20.
  std::string fLink = "http://sky.example/info?o=1 2";
  std::string fArgs = "ra=1.5&dec=-2";
};

class SelectionByName : public ::testing::Test {
 protected:
  // The registered host is a member of the fixture, so TearDown must clear the pointer before the
  // fixture is destroyed.
  void SetUp() override { TSelectionHost::Set(&fHost); }
  void TearDown() override { TSelectionHost::Set(nullptr); }

  // Stores one named entry under the key CreateSelectionsByName will look up. The value has the
  // form name, semicolon, then comma-separated fields, as in "Mars;Yes,Animated".
  static void SetNamed(TValueList& list, long number, const std::string& value) {
    LStr255 key;
    list.Set(TSelection::NamedKey(key, number), value, 0);
  }

  RecordingHost fHost;
};

// The prefix is built from the same string resources as the key itself, so the test pins the order
// of the parts, not their wording. Zero and negative numbers are written in plain decimal: -12
// ends the key in "_-12".
TEST_F(SelectionByName, TheNamedKeyIsPrefixItem57UnderscoreAndTheNumber) {
  LStr255 key;
  const std::string prefix = Text(LStr255(kSelectionKeyStrings, kSelectionNumberPrefix)) +
                             Text(LStr255(kSelectionKeyStrings, kNamedSelectionKey)) + "_";
  EXPECT_EQ(Text(TSelection::NamedKey(key, 3)), prefix + "3");
  EXPECT_EQ(Text(TSelection::NamedKey(key, 0)), prefix + "0");
  EXPECT_EQ(Text(TSelection::NamedKey(key, -12)), prefix + "-12");
  // Distinct from every numbered field of the same number.
  LStr255 field;
  // The three labels use number 3 as well, so a difference can come only from the rest of the key.
  // If one were equal, a named entry would overwrite a numbered field in the same list.
  for (SInt16 item : {kSelectionClassField, kSelectionNameField, kSelectionLayerField})
    EXPECT_NE(Text(TSelection::CreateLabel(kSelectionKeyStrings, item, field, 3)), prefix + "3");
}

// Each row is one stored value and what must come of it. "Mars;Yes,Animated" is cut at the
// semicolon into the name "Mars" and the fields "Yes,Animated"; the first field is "Yes", so the
// host is asked for Mars and then told to lock on it. "Mars;No,Yes" has "No" first, so the later
// "Yes" has no effect.
TEST_F(SelectionByName, TheNameBeforeTheSemicolonIsFoundAndYesLocksOnIt) {
  struct Case {
    const char* value;
    const char* name;  // what the layers are asked for
    bool found;
    bool locks;
  };
  const Case cases[] = {
      {"Mars", "Mars", true, false},
      {"Mars;Yes", "Mars", true, true},
      {"Mars;Yes,Animated", "Mars", true, true},
      {"Mars;No", "Mars", true, false},
      {"Mars;", "Mars", true, false},
      {"Mars;yes", "Mars", true, false},   // the word is compared byte for byte
      {"Mars;Ye", "Mars", true, false},    // shorter than the three characters
      {"Mars;No,Yes", "Mars", true, false},  // only the field right after the name counts
      {"M, 31;Yes", "M, 31", true, true},  // a name may hold commas
      {"Mars;Yes;Yes", "Mars", true, true},
      {"Venus;Yes", "Venus", false, false},  // nobody knows it: nothing to lock
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    fHost.fAskedNames.clear();
    fHost.fLocked.clear();
    // A fresh list for each row keeps an earlier value under number 4 from standing in for the
    // current one.
    TValueList list(true, 2);
    SetNamed(list, 4, c.value);
    std::unique_ptr<TSelection> found(TSelection::CreateSelectionsByName(&list, 4, kSituation));
    // The size is asserted, not just expected, because the next line reads element 0. Exactly one
    // question also means that a failed lookup is not repeated.
    ASSERT_EQ(fHost.fAskedNames.size(), 1u);
    EXPECT_EQ(fHost.fAskedNames[0], c.name);
    EXPECT_EQ(fHost.fAskedTypes.back(), kAnyObjectType);
    EXPECT_EQ(found != nullptr, c.found);
    EXPECT_EQ(fHost.fLocked.size(), c.locks ? 1u : 0u);
    if (c.locks) {
      EXPECT_EQ(fHost.fLocked[0], c.name);
    }
  }
}

// Entry 1 is complete and would be found with a situation, so the first call fails for the missing
// situation alone. The other calls each lack one thing too, and the empty records at the end show
// that the host was never reached.
TEST_F(SelectionByName, NothingIsAskedWithoutASituationAnEntryOrAName) {
  TValueList list(true, 2);
  SetNamed(list, 1, "Mars;Yes");
  SetNamed(list, 2, ";Yes");
  EXPECT_EQ(TSelection::CreateSelectionsByName(&list, 1, nullptr), nullptr);
  EXPECT_EQ(TSelection::CreateSelectionsByName(&list, 7, kSituation), nullptr);   // no such entry
  EXPECT_EQ(TSelection::CreateSelectionsByName(&list, 2, kSituation), nullptr);   // an empty name
  EXPECT_EQ(TSelection::CreateSelectionsByName(nullptr, 1, kSituation), nullptr);
  EXPECT_EQ(TSelection::CreateSelectionFromName(LStr255(), kSituation, kAnyObjectType), nullptr);
  EXPECT_TRUE(fHost.fAskedNames.empty());
  EXPECT_TRUE(fHost.fLocked.empty());

  // Without a host the program answers none.
  TSelectionHost::Set(nullptr);
  // The same entry and situation would succeed with fHost registered, so the null result comes
  // from the missing host.
  EXPECT_EQ(TSelection::CreateSelectionsByName(&list, 1, kSituation), nullptr);
}

// The names travel through the list's text form and back before the lookup. A line break or a tag
// in the value could otherwise be taken for the list's own structure, cutting the name short or
// losing the ";Yes" after it.
TEST_F(SelectionByName, NamesWithLineBreaksOrTheListsTagsReachTheLayersWholeThroughTheTextForm) {
  const std::string names[] = {"Mars\r\nJupiter", "<Entry name=\"x\">"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    fHost.fAskedNames.clear();
    fHost.fLocked.clear();
    TValueList written(true, 2);
    SetNamed(written, 1, name + ";Yes");
    LHandleStream text;
    written.WriteSelf(text, 32767, 0);
    // Writing leaves the stream's marker behind the text, so it has to go back to the start before
    // the list is read from the same stream.
    text.SetMarker(0, streamFrom_Start);
    TValueList read(&text, true, nullptr, true);
    std::unique_ptr<TSelection> found(TSelection::CreateSelectionsByName(&read, 1, kSituation));
    ASSERT_EQ(fHost.fAskedNames.size(), 1u);
    EXPECT_EQ(fHost.fAskedNames[0], name);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(fHost.fLocked, std::vector<std::string>{name});
  }
}

// The selection passes its own layer number and the wanted state to the host and returns the
// host's answer. Only two switches are expected for three calls: the null situation is refused
// before the host is asked.
TEST_F(SelectionByName, TheLayerOfTheSelectionIsSwitchedThroughTheHost) {
  TZoomSelection zoom(10.0, 5.0);
  zoom.SetLayerID(1018);
  EXPECT_TRUE(zoom.TurnLayerOnViaValueList(kSituation, true));
  zoom.SetLayerID(4242);
  EXPECT_FALSE(zoom.TurnLayerOnViaValueList(kSituation, false)) << "a layer the situation lacks";
  EXPECT_FALSE(zoom.TurnLayerOnViaValueList(nullptr, true));
  const std::vector<std::pair<SInt32, bool>> expected{{1018, true}, {4242, false}};
  EXPECT_EQ(fHost.fLayerSwitches, expected);
}

class SelectionWebLink : public SelectionByName {
 protected:
  // Reads one numbered field as text. A missing entry and an empty one both give "", so a test
  // that must tell them apart passes present, which is set on every call.
  static std::string Field(const TValueList& list, SInt16 field, long number, bool* present = nullptr) {
    LStr255 key;
    LStr255 value;
    const bool has = list.Get(TSelection::CreateLabel(kSelectionKeyStrings, field, key, number), value);
    if (present != nullptr) *present = has;
    return Text(value);
  }
  // The template sits in the list before the selection is written; WriteToValueList finds it under
  // the same number and builds the link from it.
  static void SetTemplate(TValueList& list, long number, const char* linkTemplate) {
    LStr255 key;
    list.Set(TSelection::CreateLabel(kSelectionKeyStrings, kWebLinkTemplateField, key, number), LStr255(linkTemplate),
             0);
  }
};

// In the template @1 stands for the sky-information link and @2 for the object's name. The first
// writing happens with fWritingScene false and must leave both fields absent; the second uses the
// same list, so the scene is the only thing that changed.
TEST_F(SelectionWebLink, OnlyAScenesValueListCarriesTheLinkAndTheArguments) {
  NamedSelection mars("Mars");
  TValueList list(true, 2);
  SetTemplate(list, 0, "http://example.org/see?o=@2&l=@1");
  mars.WriteToValueList(&list, 0);
  bool present = true;
  Field(list, kWebLinkField, 0, &present);
  EXPECT_FALSE(present) << "no scene is being written";
  Field(list, kSkyInfoArgsField, 0, &present);
  EXPECT_FALSE(present);

  fHost.fWritingScene = true;
  mars.WriteToValueList(&list, 0);
  // The name goes in for @2 and the host's link for @1. In that link just the space is escaped, "1
  // 2" becoming "1%202"; its colon, slashes, question mark and equals sign stay as they are.
  EXPECT_EQ(Field(list, kWebLinkField, 0), "http://example.org/see?o=Mars&l=http://sky.example/info?o=1%202");
  EXPECT_EQ(Field(list, kSkyInfoArgsField, 0), "ra=1.5&dec=-2");
  // The template stays for the next writing.
  EXPECT_EQ(Field(list, kWebLinkTemplateField, 0), "http://example.org/see?o=@2&l=@1");
}

// The link depends on a template under the same number, while the arguments are written for any
// scene that supplies them.
TEST_F(SelectionWebLink, WithoutATemplateOnlyTheArgumentsAreWrittenAndANameCannotBreakTheLink) {
  fHost.fWritingScene = true;
  NamedSelection plain("Mars");
  TValueList bare(true, 2);
  plain.WriteToValueList(&bare, 2);
  bool present = true;
  Field(bare, kWebLinkField, 2, &present);
  EXPECT_FALSE(present);
  EXPECT_EQ(Field(bare, kSkyInfoArgsField, 2), "ra=1.5&dec=-2");

  // A name with the link's own separators, a percent sign and a line break stays one
  // component of the link; a template without placeholders is written as it is.
  NamedSelection odd("A&B=C 50%\r\n?");
  TValueList list(true, 2);
  SetTemplate(list, 1, "http://example.org/?n=@2");
  SetTemplate(list, 3, "http://example.org/fixed");
  odd.WriteToValueList(&list, 1);
  odd.WriteToValueList(&list, 3);
  // Inside a name the separators are escaped too, unlike in the host's link: & gives %26, = gives
  // %3D, the space %20, % gives %25, the line break %0D%0A and ? gives %3F. Left bare, the & would
  // start a second argument.
  EXPECT_EQ(Field(list, kWebLinkField, 1), "http://example.org/?n=A%26B%3DC%2050%25%0D%0A%3F");
  EXPECT_EQ(Field(list, kWebLinkField, 3), "http://example.org/fixed");

  // Without the sky-information page the placeholder of the link is left empty.
  TSelectionHost::Set(nullptr);
  // The qualified call skips the recording override and takes the base class's own answer, while
  // the scene still comes from RecordingHost.
  struct SceneOnly : RecordingHost {
    bool GetSkyInfoLink(const TSelection& s, TScene* scene, LStr255& link, LStr255& args) override {
      return TSelectionHost::GetSkyInfoLink(s, scene, link, args);
    }
  } sceneOnly;
  sceneOnly.fWritingScene = true;
  TSelectionHost::Set(&sceneOnly);
  SetTemplate(list, 5, "see @1 now");
  plain.WriteToValueList(&list, 5);
  // @1 is replaced by nothing, so the two spaces around it remain side by side.
  EXPECT_EQ(Field(list, kWebLinkField, 5), "see  now");
  Field(list, kSkyInfoArgsField, 5, &present);
  EXPECT_FALSE(present) << "an empty argument string is no entry";
  // sceneOnly is a local object and goes away at the end of the test, before TearDown runs, so the
  // registered pointer must not be left on it.
  TSelectionHost::Set(&fHost);
}

// Keys are made from a dictionary name and the English text, so the same word could have different
// translations as a name and as a kind. A missing key leaves the English text in place.
TEST(SelectionNameTranslation, NamesDesignationsAndKindsAreTranslatedWhenTheDictionaryKnowsThem) {
  TLanguageTranslator translator(LStr255("NoSuchDictionaryForTests"));
  LStr255 key;
  TLanguageTranslator::MakeKey(LStr255(kSelectionKeyStrings, kNameDictionary), LStr255("Mars"), key);
  translator.Set(key, LStr255("Marte"), 0);
  TLanguageTranslator::MakeKey(LStr255(kSelectionKeyStrings, kNameDictionary), LStr255("Zeta Puppis"), key);
  translator.Set(key, LStr255("Naos"), 0);
  LStr255 kindName;
  // The kind's name is fetched before the translator is installed, because the key must hold the
  // untranslated word.
  TSelection::ObjectType2String('Zxxx', kindName);
  TLanguageTranslator::MakeKey(LStr255(kSelectionKeyStrings, kObjectTypeDictionary), kindName, key);
  translator.Set(key, LStr255("Posizione"), 0);
  // The entries were put in by hand, so the translator is marked as loaded without a dictionary
  // having been read.
  translator.fLoaded = true;

  // Its catalogue name differs from its name, so "Marte" and "Naos" show which of the two was
  // translated.
  struct Designated : NamedSelection {
    using NamedSelection::NamedSelection;
    void GetCatalogName(LStr255& out) const override { out = LStr255("Zeta Puppis"); }
  };
  Designated mars("Mars");
  NamedSelection venus("Venus");
  TSpotSelection spot(TPolar(0.0, 0.0, 1.0), kJ2000Coordinates);
  LStr255 out;

  // Without the program's translator nothing changes.
  mars.GetUserFormattedName(out, nullptr, false);
  EXPECT_EQ(Text(out), "Mars");

  // The global now points to a local object and must be null again before the test returns. The
  // checks below are EXPECTs, which carry on after a failure, so the reset at the end is still
  // reached.
  gUniversalTranslator = &translator;
  mars.GetUserFormattedName(out, nullptr, false);
  EXPECT_EQ(Text(out), "Marte");
  mars.GetCatalogNameForDisplay(out);
  EXPECT_EQ(Text(out), "Naos");
  mars.GetName(out, nullptr);
  EXPECT_EQ(Text(out), "Mars") << "the stored name stays the English one";
  venus.GetUserFormattedName(out, nullptr, false);
  EXPECT_EQ(Text(out), "Venus") << "a name the dictionary lacks";
  venus.GetCatalogNameForDisplay(out);
  // Without a catalogue name the result is empty; the ordinary name does not take its place.
  EXPECT_EQ(Text(out), "");
  spot.GetObjectType(out);
  EXPECT_EQ(Text(out), "Posizione");
  gUniversalTranslator = nullptr;
}

}  // namespace

// A name of the longest length a string holds is looked at to its end (the loop's counter
// once wrapped round at 255 and never ended).
struct NameSourceRules : TSelectionNameSource {
  using TSelectionNameSource::IsSearchableName;
};

TEST(SelectionNameSource, TheLongestNamesAreLookedAtToTheirEnd) {
  const std::string longest(255, 'a');
  EXPECT_TRUE(NameSourceRules::IsSearchableName(LStr255(longest.c_str())));
  std::string bad = longest;
  // Only the 255th character is unfit, so the name is rejected only if the check really gets to
  // the last one.
  bad.back() = '\x01';
  EXPECT_FALSE(NameSourceRules::IsSearchableName(LStr255(bad.c_str())));
}
