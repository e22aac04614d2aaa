/*
 * Installs the clock and handler registry before each test, and removes them with the option
 * manager afterwards.
 */
#include "tests/support/situation/OptionsInASituation.h"

#include "document/TAgent.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/system/TApplicationBase.h"

double OptionsInASituationTest::sSeconds = 1000.0;

void OptionsInASituationTest::SetUp() {
  gXApplication->fFadeSwitch = 1;
  sSeconds = 1000.0;
  // Reads sSeconds at each call, so after Advance(5) the agents see 1005.
  TAgent::SetClock([] { return sSeconds; });
  fRegistry = std::make_unique<TLHList>();
  TLHList::SetApplicationRegistry(fRegistry.get());
  TSituation::SetupToolboxStatics();
}

void OptionsInASituationTest::TearDown() {
  delete gOptions;
  gOptions = nullptr;
  // Uninstalled before it is destroyed, so no dangling pointer stays behind.
  TLHList::SetApplicationRegistry(nullptr);
  fRegistry.reset();
  TAgent::SetClock(nullptr);
}
