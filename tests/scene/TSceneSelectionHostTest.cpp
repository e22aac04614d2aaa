// The sky view's host of the selections: an object named in a value list is looked for in
// the situation's layers in their order (those that hold no selections and those of
// another kind of object are passed over), "Yes" after the name locks the view on it, a
// stored selection's layer is switched through its option set, and a scene's own value
// list carries the selection's web-link fields.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SceneTestFixture.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayer.h"
#include "scene/TScene.h"
#include "scene/TSceneSelectionHost.h"
#include "scene/TSceneSelectionServices.h"
#include "selection/TSelection.h"
#include "selection/TSelectionHost.h"
#include "selection/TSelectionNameSource.h"
#include "tests/support/selection/NamedSelection.h"
#include "tests/support/Text.h"

using testsupport::NamedSelection;

namespace scenetest {
namespace {


// An object of a kind, telling which layer made it.
class KindSelection : public NamedSelection {
 public:
  // Counts the new object in sAlive; the destructor takes it off again, so the count is the number
  // of KindSelection objects now living.
  KindSelection(std::string name, ObjectType kind, std::string from)
      : NamedSelection(std::move(name)), fKind(kind), fFrom(std::move(from)) {
    ++sAlive;
  }
  // Goes through the copy constructor, so a clone keeps its kind and the tag of the layer that
  // made it, and is counted like any other object.
  TSelection* Clone() const override { return new KindSelection(*this); }
  ObjectType GetObjectTypeID() const override { return fKind; }
  ObjectType fKind;
  std::string fFrom;
  // Static, so it outlives each test; SetUp sets it back to zero before the lookups begin.
  static int sAlive;
  // Written out because a generated copy constructor would not raise sAlive, while the destructor
  // would still lower it: one cloned and deleted object would leave the count at -1.
  KindSelection(const KindSelection& other) : NamedSelection(other), fKind(other.fKind), fFrom(other.fFrom) {
    ++sAlive;
  }
  ~KindSelection() override { --sAlive; }
};
int KindSelection::sAlive = 0;

class RecordingOptions : public TOptions {
 public:
  RecordingOptions() : TOptions(0) {}
  // Only notes the call, in order and with its situation, so a test can compare the whole sequence
  // of switches; nothing is turned on or off.
  void SetLayerOnViaValueList(TSituation* situation, bool on) override { fSwitches.push_back({situation, on}); }
  std::vector<std::pair<TSituation*, bool>> fSwitches;
};

// A layer that knows a few objects by name (letter case ignored) and answers each in its
// own kind, whatever kind is asked for: the host sorts the kinds out.
class NamingLayer : public TLayer, public TSelectionNameSource {
 public:
  NamingLayer(TSituation* situation, TLayerHandler* handler, std::string tag, bool supports,
              std::map<std::string, ObjectType> known)
      : TLayer(situation, handler), fTag(std::move(tag)), fSupports(supports), fKnown(std::move(known)) {
    // Put in the inherited option set, from where the switching test gets it back through
    // GetOptions() and reads its record.
    fOptions = new RecordingOptions;
  }
  void DrawLayer(TScene*, const VRect&, unsigned char) override {}
  bool SupportsSelections() override { return fSupports; }
  // Compares upper-case copies of both names, so "vEGA" and "Vega" both become "VEGA" and match,
  // while "Vega\r" keeps its carriage return and does not. The wanted kind is an unnamed parameter
  // and has no influence. Each hit is a new object that the caller must delete; a miss gives null.
  TSelection* FindSelectionByName(const LStr255& name, ObjectType) override {
    // Raised before the search, so that unsuccessful questions count too, and zero means that the
    // layer was not asked at all.
    ++fAsked;
    LStr255 upper(name);
    upper.ToUppercaseFasterANSIonly();
    for (const auto& [known, kind] : fKnown) {
      LStr255 candidate(known.c_str());
      candidate.ToUppercaseFasterANSIonly();
      if (Text(candidate) == Text(upper)) {
        // Takes the name as the map spells it, not as it was asked for: "vEGA" gives an object
        // named "Vega".
        return new KindSelection(known, kind, fTag);
      }
    }
    return nullptr;
  }
  std::string fTag;
  bool fSupports;
  std::map<std::string, ObjectType> fKnown;
  int fAsked = 0;
};

class NamingHandler : public TLayerHandler {
 public:
  NamingHandler(SInt32 id, SInt32 order, std::string tag, bool supports, std::map<std::string, ObjectType> known)
      : TLayerHandler(id, order), fTag(std::move(tag)), fSupports(supports), fKnown(std::move(known)) {}
  TLayer* CreateNewLayer(TSituation* situation) override {
    // The layer gets copies of the tag and the map, so the handler keeps its own and can make a
    // layer for another situation.
    return new NamingLayer(situation, this, fTag, fSupports, fKnown);
  }
  std::string fTag;
  bool fSupports;
  std::map<std::string, ObjectType> fKnown;
};

class SceneSelectionHost : public SceneTest {
 protected:
  // The handlers are registered before the situation is made, because its layers are gathered by
  // tag further down. The scene is made active before the host is installed, so the locking tests
  // have a view to lock.
  void SetUp() override {
    SceneTest::SetUp();
    NamedSelection::Register();
    // In drawing order: a layer that holds no selections, then two that both know Vega.
    fRegistry->AddLayerHandler(new NamingHandler(7301, 2000, "silent", false, {{"Vega", 'Sxxx'}}));
    fRegistry->AddLayerHandler(
        new NamingHandler(7302, 3000, "stars", true, {{"Vega", 'Sxxx'}, {"Andromeda", 'Sxxx'}}));
    fRegistry->AddLayerHandler(
        new NamingHandler(7303, 3100, "deep sky", true, {{"Vega", 'Gxxx'}, {"Andromeda", 'Gxxx'}}));
    fSituation = NewSituation();
    fScene = NewScene(fSituation);
    TScene::SwitchActiveScene(fScene);
    // As the program installs it at start.
    TSceneSelectionServices::Install();
    // The cast passes over layers of other classes. The map only borrows the pointers; the layers
    // stay with the situation.
    for (TLayer* layer : fSituation->GetLayers())
      if (auto* naming = dynamic_cast<NamingLayer*>(layer)) fLayers[naming->fTag] = naming;
    KindSelection::sAlive = 0;
  }
  // The two hosts and the class registration are global to the program, so they are cleared here,
  // before the base fixture takes down the rest; otherwise they would carry over into the next
  // test.
  void TearDown() override {
    TSelectionHost::Set(nullptr);
    TSceneSelections::Set(nullptr);
    TSelection::RegisterClass(NamedSelection::kClassID, nullptr);
    SceneTest::TearDown();
  }

  // Returns the tag of the layer that answered, or "none" if nothing was found. The found object
  // is deleted on return, so a lookup leaves nothing behind in sAlive.
  std::string FoundIn(const char* name, ObjectType type) {
    std::unique_ptr<TSelection> found(TSelection::CreateSelectionFromName(LStr255(name), fSituation, type));
    auto* kind = dynamic_cast<KindSelection*>(found.get());
    return kind != nullptr ? kind->fFrom : std::string("none");
  }

  TSituation* fSituation = nullptr;
  TScene* fScene = nullptr;
  std::map<std::string, NamingLayer*> fLayers;
};

TEST_F(SceneSelectionHost, TheFirstLayerThatHoldsSelectionsAndKnowsTheNameInTheWantedKindAnswers) {
  ASSERT_EQ(fLayers.size(), 3u);
  struct Case {
    const char* name;
    ObjectType type;
    const char* from;
  };
  // With 'Gxxx' for Andromeda the star layer answers first with an 'Sxxx' object, which is
  // rejected, and the deep sky layer's answer is taken. With 'Pxxx' both layers answer and both
  // answers are rejected. kAnyObjectType accepts the first answer, so Vega comes from "stars"
  // although "deep sky" knows it as well.
  const Case cases[] = {
      {"Vega", kAnyObjectType, "stars"},  // the silent layer comes first but holds no selections
      {"vEGA", kAnyObjectType, "stars"},
      {"Andromeda", 'Gxxx', "deep sky"},  // the star layer's answer is of another kind
      {"Andromeda", 'Sxxx', "stars"},
      {"Andromeda", 'Pxxx', "none"},
      {"Sirius", kAnyObjectType, "none"},
      {"Vega\r", kAnyObjectType, "none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FoundIn(c.name, c.type), c.from);
  }
  EXPECT_EQ(fLayers["silent"]->fAsked, 0);
  EXPECT_EQ(KindSelection::sAlive, 0) << "answers of another kind are deleted";
  // Without a situation there are no layers to ask, so even a known name gives null.
  EXPECT_EQ(TSelection::CreateSelectionFromName(LStr255("Vega"), nullptr, kAnyObjectType), nullptr);
}

// The entries are read in the order 1, 3, 2: the two that must leave the view unlocked come before
// the one that locks it, since a lock set earlier would make their checks fail.
TEST_F(SceneSelectionHost, ANamedEntryWithYesLocksTheViewOnTheObjectAndWithoutItOnlyFindsIt) {
  TValueList list(true, 2);
  LStr255 key;
  list.Set(TSelection::NamedKey(key, 1), std::string("Andromeda"), 0);
  list.Set(TSelection::NamedKey(key, 2), std::string("Andromeda;Yes"), 0);
  list.Set(TSelection::NamedKey(key, 3), std::string("Nowhere;Yes"), 0);

  std::unique_ptr<TSelection> plain(TSelection::CreateSelectionsByName(&list, 1, fSituation));
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(fScene->IsLocked());

  std::unique_ptr<TSelection> unknown(TSelection::CreateSelectionsByName(&list, 3, fSituation));
  EXPECT_EQ(unknown, nullptr);
  EXPECT_FALSE(fScene->IsLocked());

  std::unique_ptr<TSelection> locking(TSelection::CreateSelectionsByName(&list, 2, fSituation));
  ASSERT_NE(locking, nullptr);
  ASSERT_TRUE(fScene->IsLocked());
  // Equal in content but different in address: together the two checks show a copy, which is why
  // the caller may delete its own object below.
  EXPECT_TRUE(fScene->GetLockedSelection()->AreEqual(locking.get()));
  EXPECT_NE(fScene->GetLockedSelection(), locking.get()) << "the view keeps its own copy";
  locking.reset();
  EXPECT_TRUE(fScene->IsLocked()) << "the caller's selection goes, the lock stays";
}

// The layer is found by the ID stored in the selection, not by its name. The switches must arrive
// as on, then off, each with this situation.
TEST_F(SceneSelectionHost, AStoredSelectionsLayerIsSwitchedThroughItsOptionSet) {
  NamedSelection object("Vega");
  NamingLayer* stars = fLayers["stars"];
  object.SetLayerID(stars->GetLayerID());
  EXPECT_TRUE(object.TurnLayerOnViaValueList(fSituation, true));
  EXPECT_TRUE(object.TurnLayerOnViaValueList(fSituation, false));
  auto* options = dynamic_cast<RecordingOptions*>(stars->GetOptions());
  ASSERT_NE(options, nullptr);
  const std::vector<std::pair<TSituation*, bool>> expected{{fSituation, true}, {fSituation, false}};
  EXPECT_EQ(options->fSwitches, expected);

  // None of the handlers registered here has this ID, so there is no option set to switch and the
  // call reports false.
  object.SetLayerID(123456);
  EXPECT_FALSE(object.TurnLayerOnViaValueList(fSituation, true));
}

TEST_F(SceneSelectionHost, TheScenesValueListCarriesTheLockedObjectsWebLinkFields) {
  NamedSelection vega("Vega Lyrae");
  // A clone is handed over because the scene holds on to what it locks, while vega lives on the
  // stack and is written again below.
  fScene->SetLocked(vega.Clone(), kZoomStateKeep, false, false);
  TValueList list(true, 2);
  LStr255 key;
  // The template has to be in the list before the scene writes, as the link is built from it: @2
  // gives way to the name, whose space becomes %20.
  list.Set(TSelection::CreateLabel(kSelectionKeyStrings, kWebLinkTemplateField, key, 0),
           LStr255("http://example.org/?name=@2"), 0);
  fScene->WriteToValueList(&list);
  LStr255 link;
  ASSERT_TRUE(list.Get(TSelection::CreateLabel(kSelectionKeyStrings, kWebLinkField, key, 0), link));
  EXPECT_EQ(Text(link), "http://example.org/?name=Vega%20Lyrae");

  // The same selection written outside a scene's list carries none.
  TValueList alone(true, 2);
  alone.Set(TSelection::CreateLabel(kSelectionKeyStrings, kWebLinkTemplateField, key, 0),
           LStr255("http://example.org/?name=@2"), 0);
  vega.WriteToValueList(&alone, 0);
  EXPECT_FALSE(alone.Get(TSelection::CreateLabel(kSelectionKeyStrings, kWebLinkField, key, 0), link));
}

// Three entries are announced but "Nowhere" is not found, so two objects are selected; removing
// Vega leaves one.
TEST_F(SceneSelectionHost, ADomesChangeListSelectsAndDeselectsTheObjectsItNames) {
  auto* dome = new TestEdition;  // owned by the profile's slot
  dome->fDome = true;
  TProduct::SetProduct(dome);
  // The value under this key tells how many numbered entries follow: 3 in the first list, 1 in the
  // removing one.
  const LStr255 countKey(kChangeKeys, 22);
  TValueList list(true, 2);
  LStr255 key;
  list.SetInt32(countKey, 3, 0);
  list.Set(TSelection::NamedKey(key, 1), std::string("Vega"), 0);
  list.Set(TSelection::NamedKey(key, 2), std::string("Nowhere"), 0);
  list.Set(TSelection::NamedKey(key, 3), std::string("andromeda;Yes"), 0);
  fSituation->ReadFromValueList(&list, false);
  EXPECT_EQ(fSituation->GetNumberOfSelections(), 2);
  // Asks with a new object that was never selected itself, so the answer rests on equality and not
  // on the pointer.
  EXPECT_TRUE(fSituation->IsSelected(std::make_unique<KindSelection>("Vega", 'Sxxx', "stars").get()));
  ASSERT_TRUE(fScene->IsLocked()) << "the entry with Yes locks as well";

  TValueList removing(true, 2);
  removing.SetInt32(countKey, 1, 0);
  removing.SetBoolean(kChangeKeys, kRemoveSelectionsKey, true, 0);
  removing.Set(TSelection::NamedKey(key, 1), std::string("Vega"), 0);
  fSituation->ReadFromValueList(&removing, false);
  EXPECT_EQ(fSituation->GetNumberOfSelections(), 1);

  // Other editions do not read the named entries.
  TProduct::SetProduct(new TestEdition);
  // Vega is no longer selected at this point, so reading the first list again would bring the
  // count back to 2 if its entries were heeded.
  fSituation->ReadFromValueList(&list, false);
  EXPECT_EQ(fSituation->GetNumberOfSelections(), 1);
}

}  // namespace
}  // namespace scenetest
