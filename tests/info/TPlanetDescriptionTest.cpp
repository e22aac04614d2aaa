// A moon, comet, asteroid or satellite without a description file of its own shows in the
// info panel its name followed by the generic text of its kind; a body with neither shows
// no description.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "info/TInfoPanel.h"
#include "selection/TSelection.h"
#include "tests/info/InfoSkyFixture.h"

namespace infotest {
namespace {

using PlanetDescription = InfoSky;

TEST_F(PlanetDescription, AMoonShowsItsNameAndTheTextOfItsPlanetsMoons) {
  const struct {
    const char* body;
    const char* opening;  // how the text of its kind begins
  } kMoons[] = {
      {"Io", "Io is a moon of Jupiter."},
      {"Titan", "Titan is a moon of Saturn."},
      {"Miranda", "Miranda is a moon of Uranus."},
      {"Triton", "Triton is a moon of Neptune."},
  };
  for (const auto& moon : kMoons) {
    std::unique_ptr<TSelection> object(Find(moon.body));
    ASSERT_NE(object, nullptr) << moon.body;
    EXPECT_TRUE(object->HasTextDescription(nullptr)) << moon.body;
    fInfo->ShowInfo(object.get(), false);
    std::string shown;
    for (const Row& row : Rows())
      if (row.kind == "description") shown = row.title;
    EXPECT_EQ(shown.rfind(moon.opening, 0), 0U) << moon.body << ": " << shown;
  }
}

TEST_F(PlanetDescription, APlanetWithoutAFileShowsNoDescription) {
  std::unique_ptr<TSelection> mars(Find("Mars"));
  ASSERT_NE(mars, nullptr);
  EXPECT_FALSE(mars->HasTextDescription(nullptr));
  fInfo->ShowInfo(mars.get(), false);
  for (const Row& row : Rows()) EXPECT_NE(row.kind, "description");
}

}  // namespace
}  // namespace infotest
