// A copy of the current sets into a situation's planets layer reaches what shows the small
// bodies' sets: each set that takes the copy says so (13000). (The fixture has no horizon,
// whose set is copied the same way.)

#include <gtest/gtest.h>

#include "PlanetsInASituationFixture.h"
#include "document/TOptions.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "layers/solar_system/TAsteroidOptions.h"
#include "layers/solar_system/TCometOptions.h"
#include "layers/solar_system/TPlanetLayer.h"
#include "layers/solar_system/TSatelliteOptions.h"
#include "layers/solar_system/TSpaceMissionOptions.h"

namespace {

class ChangeCounter : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    if (message != nullptr && message->GetMessage() == msg_OptionsChanged) ++fChanges;
  }
  int fChanges = 0;
};

TEST_F(PlanetsInASituation, EverySetOfTheLayerAnnouncesACopyFromTheScrap) {
  gOptions = new UOptions(fRegistry.get());
  TSituation situation;
  auto* layer = dynamic_cast<TPlanetLayer*>(situation.GetPlanetLayer());
  ASSERT_NE(layer, nullptr);
  struct Case {
    const char* name;
    TOptions* set;
  };
  const Case cases[] = {{"comets", layer->GetCometOptions()},
                        {"asteroids", layer->GetAsteroidOptions()},
                        {"satellites", layer->GetSatelliteOptions()},
                        {"space missions", layer->GetSpaceMissionOptions()}};
  std::vector<ChangeCounter> counters(std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_NE(cases[i].set, nullptr) << cases[i].name;
    cases[i].set->AddListener(&counters[i]);
  }
  gOptions->Scrap2Situation(&situation, true);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_GT(counters[i].fChanges, 0) << cases[i].name;
    cases[i].set->RemoveListener(&counters[i]);
  }
}

}  // namespace
