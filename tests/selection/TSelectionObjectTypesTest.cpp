// The vocabulary of object kinds: codes to names and back in any letter case, the aliases,
// the generic answer for what is not in it, and the kind menu with its commands.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "platform/Resources.h"
#include "selection/TSelection.h"
#include "selection/TTypeMenuItem.h"
#include "tests/support/Text.h"

namespace {


// Pins the mapping between object kind codes and their names, the wildcard matching of codes, and
// the kind menu that offers the same codes as commands. NameOf and CodeOf wrap the two directions
// of the conversion in std::string so that a test can go there and back, and Lower supplies the
// other letter case. Expected generic names and aliases are read from the string lists by number,
// so the tests follow the resources. The menu items are reached through static calls, so a kind
// that one test turns on stays on for what runs after it.
std::string NameOf(ObjectType code) {
  LStr255 name;
  TSelection::ObjectType2String(code, name);
  return Text(name);
}

ObjectType CodeOf(const std::string& name) { return TSelection::String2ObjectType(LStr255(name.c_str())); }

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

TEST(ObjectTypes, EveryMenuKindRoundTripsThroughItsNameInAnyCase) {
  std::set<std::string> names;
  for (const TTypeMenuItem* item : TTypeMenuItem::GetMenuItems()) {
    // The generic kind is also the answer for codes and names outside the vocabulary, so it is
    // left out of the round trip.
    if (item->GetKind() == kAnyObjectType) continue;
    const std::string name = NameOf(item->GetKind());
    ASSERT_FALSE(name.empty()) << std::hex << item->GetKind();
    // Names are compared in lower case because the lookup ignores case: two kinds whose names
    // differ only in case could not both be found again.
    EXPECT_TRUE(names.insert(Lower(name)).second) << "two kinds named " << name;
    EXPECT_EQ(CodeOf(name), item->GetKind()) << name;
    EXPECT_EQ(CodeOf(Lower(name)), item->GetKind()) << Lower(name);
    EXPECT_EQ(Text(item->GetName()), name);
  }
}

TEST(ObjectTypes, CodesDifferingOnlyInCaseHaveTheirOwnNames) {
  EXPECT_NE(NameOf('GSSa'), NameOf('GSSA'));
  EXPECT_EQ(CodeOf(NameOf('GSSa')), ObjectType('GSSa'));
  EXPECT_EQ(CodeOf(NameOf('GSSA')), ObjectType('GSSA'));
  EXPECT_NE(NameOf('sxxx'), NameOf('Sxxx'));
}

TEST(ObjectTypes, AliasesAreReadButNeverWritten) {
  const ObjectType aliased[] = {'Xxxx', 'SxEV', 'Gxxx', 'Sxxx'};
  // Items of a string list count from 1 and the array from 0, hence i - 1: alias 1 must read as
  // the first code.
  for (SInt16 i = 1; i <= 4; ++i) {
    const std::string alias = Text(LStr255(10201, i));
    ASSERT_FALSE(alias.empty());
    EXPECT_EQ(CodeOf(alias), aliased[i - 1]) << alias;
    EXPECT_NE(NameOf(aliased[i - 1]), alias);
  }
}

TEST(ObjectTypes, WhatIsNotInTheVocabularyIsAnyKind) {
  const std::string generic = Text(LStr255(10200, 77));
  ASSERT_FALSE(generic.empty());
  EXPECT_EQ(NameOf('Qxxx'), generic);
  EXPECT_EQ(NameOf('xxxx'), generic);
  EXPECT_EQ(CodeOf("No such kind"), kAnyObjectType);
  EXPECT_EQ(CodeOf(""), kAnyObjectType);
  EXPECT_EQ(NameOf('Zxxx'), Text(LStr255(10200, 79))) << "the bare position is named";
  LStr255 code;
  TSelection::ObjectType2CodeString('GEe+', code);
  EXPECT_EQ(Text(code), "GEe+");
}

TEST(ObjectTypes, WildcardsStandForTheRestOfTheCode) {
  struct Case {
    ObjectType pattern, code;
    bool matches;
  };
  // A small x in the pattern matches whatever stands there, while other letters must agree
  // exactly, case included. 'GSxx' takes 'GSSa' but stops at the B of 'GBab', and 'SM2x' fails on
  // 2 against 3.
  const Case cases[] = {{'Gxxx', 'GSSa', true},  {'GSxx', 'GSSa', true}, {'GSxx', 'GBab', false},
                        {'Nxxx', 'Gxxx', false}, {'SxxV', 'SxxV', true}, {'SM2x', 'SM3x', false},
                        {'sxxx', 'Sxxx', false}, {'Sxxx', 'SMxV', true}};
  for (const Case& c : cases)
    EXPECT_EQ(TSelection::ObjectTypeMatches(c.pattern, c.code), c.matches) << std::hex << c.pattern << " " << c.code;
}

TEST(TypeMenu, SeventySixItemsWithCommands8500To8575) {
  const auto& items = TTypeMenuItem::GetMenuItems();
  ASSERT_EQ(items.size(), 76u);
  // The command is 8500 plus the position, so an item inserted in the middle shifts the commands
  // of those after it.
  for (std::size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->GetCommand(), SInt32(8500 + i));
  EXPECT_EQ(Text(items[0]->GetName()), Text(LStr255(10004, 2)));
  EXPECT_EQ(TTypeMenuItem::Command2Kind(8500), kAnyObjectType);
  EXPECT_EQ(TTypeMenuItem::Command2Kind(8501), ObjectType('Cxxx'));
  EXPECT_EQ(TTypeMenuItem::Command2Kind(8575), ObjectType('MMxx'));
  EXPECT_EQ(TTypeMenuItem::Command2Kind(8576), kAnyObjectType) << "no item of that command";
  EXPECT_EQ(TTypeMenuItem::GetItemForKind('Zxxx'), nullptr) << "a bare position is not offered";
  ASSERT_NE(TTypeMenuItem::GetItemForKind('NPxx'), nullptr);
  // This has to be asked before TurnKindOn, and holds only while nothing earlier in the process
  // has turned the kind on.
  EXPECT_FALSE(TTypeMenuItem::GetItemForKind('NPxx')->IsAvailable());
  TTypeMenuItem::TurnKindOn('NPxx');
  TTypeMenuItem::TurnKindOn('Zxxx');  // no item: nothing happens
  EXPECT_TRUE(TTypeMenuItem::GetItemForKind('NPxx')->IsAvailable());
}

}  // namespace
