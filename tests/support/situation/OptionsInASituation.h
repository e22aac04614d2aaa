#pragma once
// A fixture for the tests of an option set inside a situation: the fade switch on, the
// agents' clock at a time the test moves, a layer-handler registry installed as the
// application's (the test adds its handlers before making a situation), and the option
// manager taken down afterwards.

#include <gtest/gtest.h>

#include <memory>

#include "layers/TLHList.h"

class OptionsInASituationTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Moves the agents' clock by seconds.
  static void Advance(double seconds) { sSeconds += seconds; }

  std::unique_ptr<TLHList> fRegistry;
  static double sSeconds;  // the agents' clock, 1000 s at the start of each test
};
