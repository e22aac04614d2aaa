// Information rows: their sorting by type and by title, what the rows that compute nothing
// answer, the widest texts of the clock rows, and the deletion of an atom array.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/containers/TArray.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "selection/TChooserAtom.h"
#include "selection/TDescriptionAtom.h"
#include "selection/TInfoAtom.h"
#include "selection/TInfoAtomComparator.h"
#include "selection/TInfoAtomTitleComparator.h"
#include "selection/TStaticAtom.h"
#include "tests/support/Text.h"

namespace {


// An atom that counts the atoms of its kind alive.
class CountedAtom : public TInfoAtom {
 public:
  // The count rises once the base is built and falls in the destructor. A copied CountedAtom would
  // lower it without having raised it, so the tests create each one with new.
  CountedAtom(UInt32 type, const char* title) : TInfoAtom(type, 0, LStr255(title)) { ++sAlive; }
  // Rows are deleted through TInfoAtom pointers, so the count falls only because the base
  // destructor is virtual, which override makes the compiler check.
  ~CountedAtom() override { --sAlive; }
  static int sAlive;
};
int CountedAtom::sAlive = 0;

std::vector<std::string> Titles(const TArray<TInfoAtom*>& atoms) {
  std::vector<std::string> titles;
  // Indexes run from 1 up to and including the count. Each fetched pointer is dereferenced without
  // a check, so the array passed in must hold no null rows.
  for (ArrayIndexT i = 1; i <= ArrayIndexT(atoms.GetCount()); ++i) {
    TInfoAtom* atom = nullptr;
    atoms.FetchItemAt(i, atom);
    LStr255 title;
    atom->GetTitleString(title);
    titles.push_back(Text(title));
  }
  return titles;
}

TEST(InfoAtoms, SortByTypeWhateverTheOrderOfInsertion) {
  auto* atoms = new TArray<TInfoAtom*>;
  // Titles are given so that ascending types read a, b, c, d. 70000 does not fit in 16 bits: cut
  // down it would be 4464 and sort before 5020.
  for (auto [type, title] : {std::pair{5020u, "c"}, {100u, "a"}, {135u, "b"}, {70000u, "d"}})
    atoms->AddItem(new CountedAtom(type, title));
  atoms->SetComparator(&TInfoAtomComparator::sSingleInstance, false);
  atoms->Sort();
  EXPECT_EQ(Titles(*atoms), (std::vector<std::string>{"a", "b", "c", "d"}));
  TInfoAtom::DeleteInfoAtomArray(atoms);
  EXPECT_EQ(atoms, nullptr);
  EXPECT_EQ(CountedAtom::sAlive, 0);
}

TEST(InfoAtoms, SortByTitleIgnoringTheCaseOfAsciiLetters) {
  auto* atoms = new TArray<TInfoAtom*>;
  // Plain byte order would put every capital first, so "Azimuth" would come before "altitude".
  for (const char* title : {"magnitude", "Name", "MAG", "Azimuth", "altitude", "name"})
    atoms->AddItem(new CountedAtom(1, title));
  atoms->SetComparator(&TInfoAtomTitleComparator::sSingleInstance, false);
  atoms->Sort();
  const auto titles = Titles(*atoms);
  EXPECT_EQ(titles[0], "altitude");
  EXPECT_EQ(titles[1], "Azimuth");
  EXPECT_EQ(titles[2], "MAG") << "a title before a longer one that begins with it";
  EXPECT_EQ(titles[3], "magnitude");
  // "Name" and "name" tie, so the sort may leave them either way round. The test fetches both and
  // checks the comparison result instead of their places.
  TInfoAtom* a = nullptr;
  TInfoAtom* b = nullptr;
  atoms->FetchItemAt(5, a);
  atoms->FetchItemAt(6, b);
  EXPECT_EQ(TInfoAtomTitleComparator::sSingleInstance.Compare(&a, &b, sizeof a, sizeof b), 0) << "Name and name";
  TInfoAtom::DeleteInfoAtomArray(atoms);
}

TEST(InfoAtoms, RowsThatComputeNothingLeaveTheTextAlone) {
  const RGBColor red{0xFFFF, 0, 0};
  TChooserAtom chooser(10, 0, LStr255("Chooser"), 1, 0, 3, &red);
  TChooserAtom plainChooser(11, 0, LStr255("Chooser"), 0, 0, 3, nullptr);
  TDescriptionAtom description(20, 1, nullptr, LStr255("About"));
  TInfoAtom plain(30, 0, LStr255("Plain"));
  for (TInfoAtom* atom : std::initializer_list<TInfoAtom*>{&chooser, &description, &plain}) {
    // The text starts non-empty so that a row which cleared or replaced it would be noticed.
    LStr255 text("unchanged");
    atom->GetDescriptorString(text, nullptr, true);
    EXPECT_EQ(Text(text), "unchanged");
    EXPECT_FALSE(atom->GetHasDynamicDescriptor());
  }
  EXPECT_TRUE(chooser.GetColour().has_value());
  EXPECT_FALSE(plainChooser.GetColour().has_value());
  TStaticAtom fixed(40, 0, LStr255("Kind"), LStr255("Galaxy"));
  LStr255 text;
  fixed.GetDescriptorString(text, nullptr, false);
  EXPECT_EQ(Text(text), "Galaxy");
}

TEST(InfoAtoms, WidestTextsOfTheClockRows) {
  TInfoAtom julian(6760, 8, LStr255("JD"));
  LStr255 widest;
  julian.GetMaxString(widest);
  EXPECT_EQ(Text(widest), "00000000.00000");
  TInfoAtom clock(6700, 8, LStr255("Date"));
  // A text set by hand wins over the one worked out from the type, which the next row of the same
  // type 6700 still gets.
  clock.SetMaxString(LStr255("set by hand"));
  clock.GetMaxString(widest);
  EXPECT_EQ(Text(widest), "set by hand");
  TInfoAtom date(6700, 8, LStr255("Date"));
  date.GetMaxString(widest);
  EXPECT_NE(Text(widest).find("20000"), std::string::npos) << Text(widest);
  // Same type as the first row but 0 instead of 8 as second argument. The string still holds the
  // date text, so length 0 shows that it is emptied.
  TInfoAtom other(6760, 0, LStr255("JD elsewhere"));
  other.GetMaxString(widest);
  EXPECT_EQ(widest.Length(), 0) << "only the date-and-time group";
}

TEST(InfoAtoms, DeletingAnArrayWithNullsAndANullArray) {
  TArray<TInfoAtom*>* none = nullptr;
  TInfoAtom::DeleteInfoAtomArray(none);
  EXPECT_EQ(none, nullptr);
  auto* atoms = new TArray<TInfoAtom*>;
  atoms->AddItem(new CountedAtom(1, "a"));
  // The null sits between two atoms, so a count of 0 shows that deletion carries on past it.
  atoms->AddItem(nullptr);
  atoms->AddItem(new CountedAtom(2, "b"));
  TInfoAtom::DeleteInfoAtomArray(atoms);
  EXPECT_EQ(atoms, nullptr);
  EXPECT_EQ(CountedAtom::sAlive, 0);
}

}  // namespace
