// Walks over a family of descriptions.

#include <gtest/gtest.h>

#include "BodiesTestFixture.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/valuelists/TLanguageTranslator.h"
#include "foundation/valuelists/TValueList.h"

namespace {

struct BuiltIns : ::testing::Test {
  // Every test gets a newly built family, so flags, names and expansions changed by one test do
  // not reach the next.
  void SetUp() override { bodies = MakeBuiltInBodies(); }
  void TearDown() override { DeleteBuiltInBodies(bodies); }
  TStaticPlanet* Sun() { return bodies.front(); }
  TStaticPlanet* Body(PlanetID id) { return FindBody(bodies, id); }
  std::vector<TStaticPlanet*> bodies;
};

TEST_F(BuiltIns, FindByNameAndTypeComparesBytesAndType) {
  LStr255 mars("Mars");
  // Set to the other comparison on purpose: the search switches the caller's own string to
  // comparing bytes, and the string keeps that setting afterwards.
  mars.SetCompareFunc(&LString::CompareIgnoringCase);
  EXPECT_EQ(Sun()->FindByNameAndType(mars, kPlanetType), Body(6));
  EXPECT_EQ(mars.GetCompareFunc(), &LString::CompareBytes);
  EXPECT_EQ(Sun()->FindByNameAndType(mars, kMoonType), nullptr);
  // kAnyPlanetType matches every type, so only the name decides.
  EXPECT_EQ(Sun()->FindByNameAndType(mars, kAnyPlanetType), Body(6));
  LStr255 lower("mars");
  EXPECT_EQ(Sun()->FindByNameAndType(lower, kAnyPlanetType), nullptr);
  LStr255 pluto("Pluto");
  EXPECT_EQ(Sun()->FindByNameAndType(pluto, kDwarfPlanetType), Body(37));
}

TEST_F(BuiltIns, FindByNameEnglishIgnoresCaseAndMatchesBeginnings) {
  // With false, the text may be just the beginning of a name, so "mar" finds Mars; with true, the
  // whole name has to match.
  EXPECT_EQ(Sun()->FindByNameEnglish(LStr255("mar"), false), Body(6));
  EXPECT_EQ(Sun()->FindByNameEnglish(LStr255("mar"), true), nullptr);
  EXPECT_EQ(Sun()->FindByNameEnglish(LStr255("EUROPA"), true), Body(11));
  // The rule works in one direction only: a text longer than the name does not match, although it
  // begins with "Pluto".
  EXPECT_EQ(Sun()->FindByNameEnglish(LStr255("Plutonium"), false), nullptr);
  // The body asked is itself the first candidate, ahead of its moons.
  EXPECT_EQ(Body(17)->FindByNameEnglish(LStr255(""), false), Body(17));
  // Only the family below the body it is asked of.
  EXPECT_EQ(Body(17)->FindByNameEnglish(LStr255("Io"), true), nullptr);
}

TEST_F(BuiltIns, SavingBookkeeping) {
  EXPECT_FALSE(Sun()->IsDirty());
  Body(10)->fNeedsSaving = true;  // Io
  Body(38)->fMarkedForDeletion = true;  // Charon
  // Charon carries both marks and has to appear in both lists, so being marked for deletion does
  // not take a body off the saving list.
  Body(38)->fNeedsSaving = true;
  Body(5)->fMarkedForDeletion = true;  // the Moon
  EXPECT_TRUE(Sun()->IsDirty());
  // Jupiter is dirty only through its moon Io, while Saturn, in another branch, stays clean.
  EXPECT_TRUE(Body(9)->IsDirty());
  EXPECT_FALSE(Body(17)->IsDirty());

  // The deletion list starts with an entry to show that the walk appends and does not clear what
  // the caller passes in.
  std::vector<TStaticPlanet*> toDelete{Body(2)}, toSave;
  Sun()->GetListsOfPlanetsForDeletingAndSaving(&toDelete, &toSave);
  EXPECT_EQ(toDelete, (std::vector<TStaticPlanet*>{Body(2), Body(5), Body(38)}));  // appended, in pre-order
  EXPECT_EQ(toSave, (std::vector<TStaticPlanet*>{Body(10), Body(38)}));
  std::vector<TStaticPlanet*> onlySaved;
  // Either kind can be left out by passing null; the bodies marked for deletion are then skipped.
  Sun()->GetListsOfPlanetsForDeletingAndSaving(nullptr, &onlySaved);
  EXPECT_EQ(onlySaved.size(), 2u);
}

TEST_F(BuiltIns, ExpansionsGoThroughTheValueListForBodiesWithChildren) {
  TValueList list("Preferences");
  Body(6)->fExpanded = true;
  Body(9)->fExpanded = false;
  Sun()->WriteExpansionsToValueList(&list);
  LStr255 value;
  // A key is item 27 of string list 10107 followed by the body's name, so Mars is stored under
  // "Expanded_Mars".
  EXPECT_TRUE(list.Get(LStr255(10107, 27) + LStr255("Mars"), value));
  EXPECT_EQ(value, LStr255("Yes"));
  EXPECT_TRUE(list.Get(LStr255(10107, 27) + LStr255("Jupiter"), value));
  EXPECT_EQ(value, LStr255("No"));
  EXPECT_FALSE(list.Get(LStr255(10107, 27) + LStr255("Venus"), value));  // no children
  EXPECT_FALSE(list.Get(LStr255(10107, 27) + LStr255("Phobos"), value));

  // The flags are turned round from what was written, so the values checked below can only come
  // from the list.
  Body(6)->fExpanded = false;
  Body(9)->fExpanded = true;
  Body(17)->fExpanded = true;
  // Without its entry Saturn must keep the true set just above, whatever was written for it
  // earlier.
  list.DeleteEntry(LStr255(10107, 27) + LStr255("Saturn"));  // not in the list: stays as it is
  Sun()->ReadExpansionsFromValueList(&list);
  EXPECT_TRUE(Body(6)->fExpanded);
  EXPECT_FALSE(Body(9)->fExpanded);
  EXPECT_TRUE(Body(17)->fExpanded);
}

TEST(TStaticPlanetQueries, SmallBodiesGetTheirDefaultColoursButNotTheBodyAskedOf) {
  TStaticPlanet top(1, 0);
  // The top body gets a type that does have a default colour, so keeping its own colour proves
  // that it is left out.
  top.fPlanetType = kSatelliteType;
  top.fColour = {1, 2, 3};
  const std::pair<PlanetType, RGBColor> kinds[] = {{kSatelliteType, {0xF000, 0xF500, 0xFF00}},
                                                   {kCometType, {0x9666, 0x9888, 0xE777}},
                                                   {kAsteroidType, {0x9666, 0xD888, 0x8777}},
                                                   {kSpaceMissionType, {0xCCCC, 0xCCCC, 0xCCCC}},
                                                   {kMoonType, {7, 8, 9}}};
  std::vector<TStaticPlanet*> children;
  for (auto [type, colour] : kinds) {
    auto* child = new TStaticPlanet(100 + type, 1);
    child->fPlanetType = type;
    // All children start with the same colour. The moon still has it at the end, since its type
    // has no default colour here.
    child->fColour = {7, 8, 9};
    child->SetParent(&top);
    children.push_back(child);
  }
  top.SetPlanetColours();
  EXPECT_EQ(top.fColour, (RGBColor{1, 2, 3}));
  for (std::size_t k = 0; k < children.size(); ++k) EXPECT_EQ(children[k]->fColour, kinds[k].second) << k;
}

struct KindRecorder : TPlanetServices {
  void TurnKindOn(OSType kind) override { kinds.push_back(kind); }
  std::vector<OSType> kinds;
};

TEST_F(BuiltIns, AvailableKindsIncludeHiddenBodies) {
  KindRecorder services;
  TPlanetServices::Install(&services);
  // Body 42 is Eris, hidden here so that the count of five dwarf planets further down shows that
  // hidden bodies are included.
  Body(42)->fHidden = true;
  Body(4)->AddAvailableTypes();  // the Earth and the Moon
  EXPECT_EQ(services.kinds, (std::vector<OSType>{'sPxx', 'sMxx'}));
  services.kinds.clear();
  Body(1)->AddAvailableTypes();
  // One call per body, with repeated kinds not merged: 41 bodies give 41 calls.
  EXPECT_EQ(services.kinds.size(), 41u);
  EXPECT_EQ(std::count(services.kinds.begin(), services.kinds.end(), OSType('sDxx')), 5);  // Eris included
  TPlanetServices::Install(nullptr);
}

TEST_F(BuiltIns, NamesAreTranslatedOrCollected) {
  TLanguageTranslator translator(LStr255("NoSuchTranslationFile"));
  // While recording, the translator collects names as keys and translates nothing, which is why
  // the Earth has no translated name afterwards.
  translator.fRecording = true;
  Body(4)->TranslateName(&translator);  // the Earth (a planet) and the Moon
  LStr255 collected;
  EXPECT_TRUE(translator.Get(LStr255("Earth_Earth"), collected));
  EXPECT_TRUE(translator.Get(LStr255("Moon_Moon"), collected));
  Body(41)->TranslateName(&translator);  // Ceres is a dwarf planet: not collected
  EXPECT_FALSE(translator.Get(LStr255("Ceres_Ceres"), collected));
  EXPECT_EQ(Body(4)->fTranslatedName, nullptr);

  TLanguageTranslator french(LStr255("NoSuchTranslationFile"));
  // Set by hand because there is no file to load; the one translation is added directly below.
  french.fLoaded = true;
  french.AddTranslation(LStr255("Earth"), LStr255("Earth"), LStr255("Terre"));
  MessageRecorder recorder;
  Body(4)->AddListener(&recorder);
  Body(5)->AddListener(&recorder);
  Body(4)->TranslateName(&french);
  LStr255 name;
  Body(4)->GetTranslatedName(name);
  EXPECT_EQ(name, LStr255("Terre"));
  // The recorder listens to both bodies, so a single message means that only the body whose name
  // changed sent one.
  EXPECT_EQ(recorder.fMessages, std::vector<SInt32>{10304});  // the Moon has no translation
  // Nothing of this is to be written to a translation file.
  translator.fChanged = false;
  french.fChanged = false;
}

TEST(TStaticPlanetQueries, CreateLabelNumbersValueListKeys) {
  LStr255 label;
  // List 10107: item 27 is the expansion prefix; item 0 does not exist (empty).
  EXPECT_EQ(TStaticPlanet::CreateLabel(10107, 27, 0, label, 12, 0), LStr255("Expanded_12"));
  // Built as "Expanded_" and 3, then the second item "Expanded_", then "_4". In the call before,
  // the second item is 0, so both it and its number are left out.
  EXPECT_EQ(TStaticPlanet::CreateLabel(10107, 27, 27, label, 3, 4), LStr255("Expanded_3Expanded__4"));
  // A negative first number is written with its sign and is not taken to mean that there is no
  // number.
  EXPECT_EQ(TStaticPlanet::CreateLabel(10107, 27, 0, label, -1, 0), LStr255("Expanded_-1"));
}

}  // namespace
