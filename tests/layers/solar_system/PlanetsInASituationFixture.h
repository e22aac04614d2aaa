#pragma once
// A fixture for the tests of the planets handler and layer inside situations: a data folder
// holding one planet file (the Sun with the Earth at 1 AU and its Moon, and Mars at
// 1.52 AU), the automatic planets handler in a registry installed as the application's.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "layers/TLHList.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScratchFolder.h"

class PlanetsInASituation : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  testsupport::ScratchFolder fScratch{"planet-handler"};
  // The option manager writes the user's appearance file: into the scratch folder, never the
  // real configuration.
  testsupport::ScopedEnv fConfig{"XDG_CONFIG_HOME", fScratch.MakeFolder("config")};
  std::string fOldData;
  bool fHadData = false;
  std::unique_ptr<TLHList> fRegistry;
};
