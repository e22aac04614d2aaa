// The layer-handler registry: registration by identifier and drawing order, the layer
// lists it makes, the requests it passes on, the built-in handlers in their order and the
// start-up.

#include "layers/TLHList.h"

#include <gtest/gtest.h>

#include "LayersTestFixture.h"
#include "foundation/geometry/QDRect.h"
#include "foundation/geometry/VRect.h"
#include "foundation/strings/LString.h"
#include "layers/TLayerHandlerFactories.h"

namespace {

using LHListTest = LayersTest;

// A made-up address that the tests only hand on and compare, so nothing that runs here may
// dereference it.
TSituation* const kSituation = reinterpret_cast<TSituation*>(0x1000);

// The handlers in a walk of the registry, by identifier.
std::vector<SInt32> WalkIDs(TLHList& registry) {
  std::vector<SInt32> ids;
  // The position of a walk is kept in the registry itself, so it has to be reset before the loop,
  // which ends at the first null.
  registry.StartIterating();
  while (TLayerHandler* handler = registry.GetNextLayerHandler()) ids.push_back(handler->GetHandlerID());
  return ids;
}

TEST_F(LHListTest, WalksInDrawingOrderWithTiesInRegistrationOrder) {
  TLHList registry;
  // The handlers are added out of order, so the expected sequence can only come from the registry
  // placing each one by its drawing order.
  registry.AddLayerHandler(new TestHandler(10000, 10000));
  registry.AddLayerHandler(new TestHandler(5500, 5500));  // galactic
  // A null handler is ignored: the walk below still meets five handlers and does not end early at
  // an empty entry.
  registry.AddLayerHandler(nullptr);
  registry.AddLayerHandler(new TestHandler(1000, 1000));
  registry.AddLayerHandler(new TestHandler(5600, 5500));  // extragalactic, same order
  // Its place follows from the order 40000, which puts it after the handler with order 10000.
  registry.AddLayerHandler(new TestHandler(59000, 40000));
  EXPECT_EQ(WalkIDs(registry), (std::vector<SInt32>{1000, 5500, 5600, 10000, 59000}));
  // Once a walk has ended, further calls keep giving null and do not begin again from the first
  // handler.
  EXPECT_EQ(registry.GetNextLayerHandler(), nullptr);
}

TEST_F(LHListTest, FindsHandlersByIdentifier) {
  TLHList registry;
  auto* stars = new TestHandler(9000, 9000);
  registry.AddLayerHandler(stars);
  registry.AddLayerHandler(new TestHandler(1000, 1000));
  EXPECT_EQ(registry.FindLayerHandler(9000), stars);
  // The lookup takes exact matches only; it does not fall back to the nearest registered
  // identifier.
  EXPECT_EQ(registry.FindLayerHandler(8999), nullptr);
  EXPECT_EQ(registry.FindLayerHandler(9001), nullptr);
  EXPECT_EQ(registry.FindLayerHandler(0), nullptr);
}

TEST_F(LHListTest, ASecondHandlerUnderAnIdentifierIsFoundWhileBothMakeLayers) {
  CallLog log;
  TLHList registry;
  auto* first = new TestHandler(777, 7600, &log);
  auto* second = new TestHandler(777, 7601, &log);
  registry.AddLayerHandler(first);
  registry.AddLayerHandler(second);
  // With two handlers under 777 the later registration answers the lookup, but the earlier one
  // stays in the registry and still makes its layer.
  EXPECT_EQ(registry.FindLayerHandler(777), second);

  std::vector<TLayer*> layers;
  registry.CreateLayerList(kSituation, layers);
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_EQ(layers[0]->GetHandler(), first);
  EXPECT_EQ(layers[1]->GetHandler(), second);
  // The layers belong to whoever asked for the list, so the test deletes them; the registry
  // deletes only its handlers.
  for (TLayer* layer : layers) delete layer;
}

TEST_F(LHListTest, DeletesEveryHandlerOnce) {
  bool firstDeleted = false;
  bool secondDeleted = false;
  // Declared ahead of the block because the handlers write to the log and the flags while the
  // registry is being destroyed.
  CallLog log;
  {
    TLHList registry;
    auto* first = new TestHandler(1, 1, &log);
    auto* second = new TestHandler(1, 2, &log);
    first->fDeleted = &firstDeleted;
    second->fDeleted = &secondDeleted;
    registry.AddLayerHandler(first);
    registry.AddLayerHandler(second);
    // The registry owns its handlers. The same pointer registered twice must still be deleted
    // once, or its destructor would run on freed memory.
    registry.AddLayerHandler(first);  // registered twice
  }
  EXPECT_TRUE(firstDeleted);
  EXPECT_TRUE(secondDeleted);
  // Both handlers carry the identifier 1, so the right count is two: one line for each object, and
  // none for the repeated registration.
  EXPECT_EQ(std::count(log.begin(), log.end(), "delete 1"), 2) << "one delete for each of the two handlers";
}

TEST_F(LHListTest, LayerListsFollowTheDrawingOrderAndSkipHandlersWithoutLayers) {
  CallLog log;
  TLHList registry;
  registry.AddLayerHandler(new TestHandler(10000, 10000, &log));
  registry.AddLayerHandler(new TestHandler(5500, 5500, &log));
  // The last argument makes this handler give no layer, so five handlers yield four layers and the
  // list holds no null in its place.
  registry.AddLayerHandler(new TestHandler(4000, 4000, &log, false));  // no layer here
  registry.AddLayerHandler(new TestHandler(5600, 5500, &log));
  registry.AddLayerHandler(new TestHandler(1000, 1000, &log));

  std::vector<TLayer*> layers;
  registry.CreateLayerList(kSituation, layers);
  ASSERT_EQ(layers.size(), 4u);
  // The scene's two passes over the list.
  log.clear();
  for (TLayer* layer : layers) layer->CalculateLayer(nullptr, QDRect(), 0);
  for (TLayer* layer : layers) layer->DrawLayer(nullptr, VRect(), 0);
  // The whole calculating pass comes before the first drawing, and both passes keep the tie: 5500
  // precedes 5600 because it was registered first.
  EXPECT_EQ(log, (CallLog{"calculate 1000", "calculate 5500", "calculate 5600", "calculate 10000", "draw 1000",
                          "draw 5500", "draw 5600", "draw 10000"}));
  for (TLayer* layer : layers) {
    EXPECT_EQ(layer->GetSituation(), kSituation);
    delete layer;
  }
}

TEST_F(LHListTest, PassesRequestsToEveryHandlerInDrawingOrder) {
  CallLog log;
  TLHList registry;
  registry.AddLayerHandler(new TestHandler(30, 30, &log));
  registry.AddLayerHandler(new TestHandler(10, 10, &log));
  // Shares the drawing order 10 with the handler before it and was registered later, so it comes
  // second in each request.
  registry.AddLayerHandler(new TestHandler(20, 10, &log));
  registry.FactoryDefaultPrefs();
  registry.ReadPrefsFromValueList(nullptr);
  registry.WritePrefsToValueList(nullptr);
  registry.Scrap2Default();
  // Each request reaches all three handlers before the next request starts, and the sequence 10,
  // 20, 30 is that of the walk, not of the registration.
  EXPECT_EQ(log, (CallLog{"factory prefs 10", "factory prefs 20", "factory prefs 30", "read prefs 10", "read prefs 20",
                          "read prefs 30", "write prefs 10", "write prefs 20", "write prefs 30",
                          "scrap to default 10", "scrap to default 20", "scrap to default 30"}));
}

// Factories that log the order in which the built-in handlers are made.
CallLog* gMadeLog = nullptr;
// Identifier and order are template arguments so that each instance is a plain function that fits
// a factory slot. It cannot carry state, hence the log behind a global pointer, which must be set
// before a factory runs.
template <SInt32 id, SInt32 order>
TLayerHandler* Make() {
  gMadeLog->push_back(std::to_string(id));
  return new TestHandler(id, order);
}

// The sequence of these assignments has no effect on the sequence in which the handlers are made;
// each one only fills the slot named by its index.
void FillAutomaticFactories() {
  auto& table = TLayerHandlerFactories::Get().fAutomatic;
  table[TLayerHandlerFactories::kBackgroundLH] = &Make<1000, 1000>;
  table[TLayerHandlerFactories::kNoPersonsLandLH] = &Make<55000, 55000>;
  table[TLayerHandlerFactories::kInfoLH] = &Make<60000, 60000>;
  table[TLayerHandlerFactories::kTelradLH] = &Make<59000, 40000>;
  table[TLayerHandlerFactories::kLocalLH] = &Make<3000, 3000>;
  table[TLayerHandlerFactories::kEquatorialLH] = &Make<5000, 5000>;
  table[TLayerHandlerFactories::kGalacticLH] = &Make<5500, 5500>;
  table[TLayerHandlerFactories::kExtragalacticLH] = &Make<5600, 5500>;
  table[TLayerHandlerFactories::kEclipticLH] = &Make<7000, 7000>;
  table[TLayerHandlerFactories::kConstellationLH] = &Make<6000, 6000>;
  // This slot needs a handler that is also a planet data interface, which Make does not produce,
  // so the lambda logs the identifier itself.
  table[TLayerHandlerFactories::kPlanetLH] = [] {
    gMadeLog->push_back("10000");
    return static_cast<TLayerHandler*>(new TestPlanetHandler());
  };
}

TEST_F(LHListTest, BuiltInHandlersAreMadeInTheirOrderWithTheFieldOfViewIndicatorsByEdition) {
  for (bool indicators : {false, true}) {
    CallLog made;
    gMadeLog = &made;
    FillAutomaticFactories();
    // Static, because the lambda below has no captures and can reach only variables with static
    // storage. It survives from one pass to the next and is therefore cleared each time.
    static std::string folderAsked;
    folderAsked.clear();
    TLayerHandlerFactories::Get().fFileChunkedStarFolder = [](TLHList&, const LStr255& name) { folderAsked = Text(name); };
    fServices->fFOVIndicators = indicators;

    TLHList registry;
    registry.CreateAutomaticLayerHandlers();
    // This is the order of making, not of drawing: 55000 and 60000 are made before 3000, although
    // they draw later.
    CallLog expected{"1000", "55000", "60000", "3000", "5000", "5500", "5600", "7000", "6000", "10000"};
    // Position 3 lies between 60000 and 3000, so the indicators are made fourth when the edition
    // has them.
    if (indicators) expected.insert(expected.begin() + 3, "59000");
    EXPECT_EQ(made, expected);
    EXPECT_NE(registry.GetPlanetDataInterface(), nullptr);
    // The planet data interface is the handler registered under 10000 seen through its second base
    // class, not a separate object.
    EXPECT_EQ(registry.GetPlanetDataInterface(), dynamic_cast<TPlanetDataInterface*>(registry.FindLayerHandler(10000)));
    EXPECT_EQ(folderAsked, Text(LStr255(kStarFolderStrings, 10)));
    EXPECT_EQ(registry.FindLayerHandler(59000) != nullptr, indicators);
    // The log is local to this pass, so the global pointer is cleared before the log goes away.
    gMadeLog = nullptr;
  }
}

TEST_F(LHListTest, EmptyFactorySlotsMakeNothing) {
  TLHList registry;
  // An empty slot is skipped without being called and registers nothing, so no planet data
  // interface is found either.
  registry.CreateAutomaticLayerHandlers();
  EXPECT_TRUE(registry.GetLayerHandlers().empty());
  EXPECT_EQ(registry.GetPlanetDataInterface(), nullptr);
}

TEST_F(LHListTest, StartUpReadsThePlanetDataAndThePreferencesTwice) {
  CallLog log;
  static CallLog* sLog;
  // Set on each run because the lambdas without captures can reach the local log only through this
  // static pointer.
  sLog = &log;
  TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kBackgroundLH] = [] {
    return static_cast<TLayerHandler*>(new TestHandler(1000, 1000, sLog));
  };
  TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH] = [] {
    return static_cast<TLayerHandler*>(new TestPlanetHandler(sLog));
  };
  AddDataFile("Planets.ssd", {2, 1, 0, 0});

  TLHList registry;
  registry.Initialize(nullptr, nullptr);
  // The factory settings come first, then a first reading of the preferences, then the planets,
  // then the preferences again. A change that moves the planet data before the first reading, or
  // drops the second, fails here.
  EXPECT_EQ(log, (CallLog{"planet file", "factory prefs 1000", "read prefs 1000", "read planets", "read prefs 1000"}));
  EXPECT_EQ(fServices->fStatusTexts.size(), 2u);
  EXPECT_TRUE(sAlerts.empty());
}

TEST_F(LHListTest, StartUpEndsTheProgramWithoutReadablePlanetData) {
  struct Case {
    const char* what;
    std::vector<UInt8> planetFile;  // empty: no file
  };
  // The case without a file has to come first, since the loop never removes a file that an earlier
  // pass added.
  const Case cases[] = {{"no planet data file", {}}, {"only a planet file that cannot be read", {2, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sAlerts.clear();
    TLayerHandlerFactories::Get().fAutomatic[TLayerHandlerFactories::kPlanetLH] = [] {
      return static_cast<TLayerHandler*>(new TestPlanetHandler());
    };
    if (!c.planetFile.empty()) AddDataFile("Planets.ssd", c.planetFile);
    TLHList registry;
    // The end of the program arrives here as an exception carrying the exit status. A normal
    // return from Initialize is therefore the failure.
    try {
      registry.Initialize(nullptr, nullptr);
      ADD_FAILURE() << "the start-up went on";
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.status, 1);
    }
    // Both cases give the same single alert. The check stops the test here because the lines below
    // index the first entry.
    ASSERT_EQ(sAlerts.size(), 1u);
    EXPECT_EQ(sAlerts[0].kind, 0);
    EXPECT_EQ(sAlerts[0].message, Text(LStr255(kStartupAlertStrings, 1)));
    EXPECT_EQ(sAlerts[0].button, 25);
  }
}

}  // namespace
