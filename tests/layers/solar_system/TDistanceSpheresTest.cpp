// The distance spheres of the solar-system layer: one sphere's value-list form and its
// defaults, the Earth's radio sphere against the speed of light, groups, a body's shared
// list and its file in the preferences folder (numbering, malformed entries, safe writing,
// the default files copied once), and the per-window delegate in situations (the radio
// items, the broadcasts, documents).
//
// The speed of light and the astronomical unit are defined exactly (the SI metre; IAU 2012
// Resolution B2), as astropy.constants has them: c = 299792458 m/s, 1 au = 149597870700 m,
// so c = 7.2143596948 au/h. The radio sphere's constant, 7.214359735740139, is the same
// speed over the older astronomical unit of 149597870 km: the two agree to 6e-9.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PlanetFileFixture.h"
#include "PlanetsInASituationFixture.h"
#include "bodies/TDynamicPlanet.h"
#include "bodies/TStaticPlanet.h"
#include "document/TSituation.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/files/TFolderModel.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "foundation/system/TMessage.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/TDistanceSphere.h"
#include "layers/solar_system/TDistanceSphereGroup.h"
#include "layers/solar_system/TDistanceSpheresDelegate.h"
#include "layers/solar_system/TRadioDistanceSphere.h"
#include "layers/solar_system/TSharedDistanceSpheresList.h"
#include "render/TFontFace.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/PlanetIDs.h"
#include "time/TTime.h"

namespace fs = std::filesystem;

namespace {

using testsupport::kMarsID;

// Returns the text stored under a field and its two numbers. An absent entry gives a marker text,
// which keeps it distinct from an entry that is empty. The string is built from the reported
// length, so the bytes need no terminating zero.
std::string Entry(const TValueList& list, SInt16 field, long n, long m) {
  unsigned char* bytes = nullptr;
  unsigned long length = 0;
  if (!list.GetText(TDistanceSphereBase::EntryName(field, n, m), bytes, length)) return "<missing>";
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

// Stores a text under the name the sphere classes look for. In these tests field 15 holds a
// sphere, 16 a group and 17 a sphere's label; the first number stays 1 and the second one counts
// the entries.
void Put(TValueList& list, SInt16 field, long n, long m, const std::string& text) {
  list.Set(TDistanceSphereBase::EntryName(field, n, m), text, 0);
}

// Makes a sphere that the caller owns. A group name can only come in through the text form here,
// so with a group the sphere reads itself from an entry such as "a, G1, 1.000000, 1, 2, 3, Yes".
// That text also replaces the radius, with the six decimals of std::to_string.
std::unique_ptr<TDistanceSphere> Sphere(const std::string& name, double radius, const std::string& group = "") {
  auto sphere = std::make_unique<TDistanceSphere>();
  sphere->Initialize();
  sphere->SetName(name);
  sphere->SetRadiusInAU(radius);
  if (!group.empty()) {
    TValueList list(1, 2);
    Put(list, 15, 1, 1, name + ", " + group + ", " + std::to_string(radius) + ", 1, 2, 3, Yes");
    sphere->ReadFromValueList(&list, 1, 1);
  }
  return sphere;
}

std::unique_ptr<TDistanceSphereGroup> Group(const std::string& name) {
  auto group = std::make_unique<TDistanceSphereGroup>();
  group->SetName(name);
  return group;
}

// The messages a situation broadcasts, in order.
class MessageLog : public LListener {
 public:
  void ListenToMessage(const TMessage* message) override {
    const SInt32 m = message->GetMessage();
    // The other messages of a situation are left out, so the tests can compare the whole log with
    // an exact sequence.
    if (m >= 10676 && m <= 10678) messages.push_back(m);
  }
  std::vector<SInt32> messages;
};

// A product that reports no user interface for distance spheres, to show that the shared list then
// leaves the files alone.
class NoSpheresEdition : public TProduct {
 public:
  bool HasDistanceSpheresUI() const override { return false; }
};

}  // namespace

// ---------------------------------------------------------------- one sphere

TEST(DistanceSphere, TheRadioSphereIsTheLightTravelDistanceSince1901) {
  // Metres per second times 3600 seconds, divided by the metres in an astronomical unit, gives
  // about 7.21436 AU per hour.
  const double cAUPerHour = 299792458.0 * 3600.0 / 149597870700.0;
  EXPECT_NEAR(kLightAUPerHour / cAUPerHour, 1.0, 1e-8);
  struct Case {
    double jd, radius;
  };
  // Up to the starting date the radius stays at its smallest value; after that it grows by 24
  // times the hourly speed each day. The last case lies about 44160.85 days after the start, which
  // makes roughly 7.65 million AU.
  const Case cases[] = {
      {2415731.10416 - 1000.0, 4.263523251942522e-05},
      {2415731.10416, 4.263523251942522e-05},
      {2415731.10416 + 1.0, 24.0 * cAUPerHour + 4.263523251942522e-05},  // 173.1447 AU
      {2459891.957638889, (2459891.957638889 - 2415731.10416) * 24.0 * cAUPerHour + 4.263523251942522e-05},
  };
  // The tolerance is relative, because the radii run from 4e-5 to millions of AU. At 1e-8 it
  // leaves room for the 6e-9 between the two values of the speed.
  for (const Case& c : cases) EXPECT_NEAR(TRadioDistanceSphere::RadiusAt(c.jd), c.radius, c.radius * 1e-8) << c.jd;
  EXPECT_NEAR(TRadioDistanceSphere::RadiusAt(2415732.10416), 173.144676, 1e-6);

  // Without a situation the sphere keeps its smallest radius, whatever it is told.
  TRadioDistanceSphere radio;
  EXPECT_EQ(radio.GetRadiusInAU(), kRadioSphereSmallestRadius);
  const TMessage dateSet(msg_DateWillBeAnnounced);
  radio.ListenToMessage(&dateSet);
  EXPECT_EQ(radio.GetRadiusInAU(), kRadioSphereSmallestRadius);
  EXPECT_FALSE(radio.GetDraw());
  EXPECT_FALSE(radio.GetEditable());
  EXPECT_TRUE(radio.GetIsOwnedBySituation());
}

// The seven required fields are the name, the group, the radius, three colour channels and the
// draw switch. The rest must come from the defaults, even though the entry gives them no place.
TEST(DistanceSphere, ASphereWithOnlyItsRequiredFieldsTakesTheDefaults) {
  TValueList list(1, 2);
  Put(list, 15, 1, 1, "Hill sphere, Moons, 0.35, 65535, 0, 32768, No");
  TDistanceSphere sphere;
  sphere.Initialize();
  ASSERT_TRUE(sphere.ReadFromValueList(&list, 1, 1));
  EXPECT_EQ(sphere.GetName(), "Hill sphere");
  std::string group;
  sphere.GetGroupName(group);
  EXPECT_EQ(group, "Moons");
  // Reading stores only the group's name. No list has taken the sphere in, so there is no group
  // object to link it to.
  EXPECT_EQ(sphere.GetGroup(), nullptr);
  EXPECT_DOUBLE_EQ(sphere.GetRadiusInAU(), 0.35);
  // Channels are stored as 0 to 65535 and read back as 0 to 1, so 65535 gives 1.0.
  EXPECT_FLOAT_EQ(sphere.GetColour().red, 1.0f);
  EXPECT_FLOAT_EQ(sphere.GetColour().green, 0.0f);
  EXPECT_FALSE(sphere.GetDraw());
  EXPECT_TRUE(sphere.GetEditable());
  EXPECT_TRUE(sphere.GetCutaway());
  EXPECT_TRUE(sphere.GetGrid());
  EXPECT_TRUE(sphere.GetDrawLabel());
  EXPECT_FLOAT_EQ(sphere.GetOpacity(), 0.3f);
  EXPECT_EQ(sphere.GetGridLineThickness(), 5);
  EXPECT_EQ(sphere.GetGridLineDivisions(), 32);
  // No label entry: the default font and the default label colour.
  EXPECT_NEAR(sphere.GetLabelColour().red, 52428.0 / 65535.0, 1e-6);
  ASSERT_NE(sphere.GetLabelFont(), nullptr);

  // A missing entry, or one without its seven required fields, changes nothing.
  Put(list, 15, 1, 2, "Short, , 0.5, 1, 2, 3");
  // Entry 2 has six fields and lacks the draw switch, and entry 3 was never stored. Both are
  // refused before anything is assigned, which the unchanged name shows.
  EXPECT_FALSE(sphere.ReadFromValueList(&list, 1, 2));
  EXPECT_FALSE(sphere.ReadFromValueList(&list, 1, 3));
  EXPECT_EQ(sphere.GetName(), "Hill sphere");
}

TEST(DistanceSphere, EveryFieldAndAwkwardNamesComeBackThroughTheTextForm) {
  struct Case {
    std::string name;
    std::string expected;
  };
  const std::string longName(300, 'x');
  // The second name holds line ends and the characters of a tag, which a text file of entries
  // could take for its own structure. The third shows that a name is cut to 255 characters.
  const Case cases[] = {
      {"Plain", "Plain"},
      {"Line\rbreak\nand <Entry name=\"x\" value=\"y\"> tags", "Line\rbreak\nand <Entry name=\"x\" value=\"y\"> tags"},
      {longName, longName.substr(0, 255)},
  };
  testsupport::ScratchFolder folder("spheres-text");
  for (const Case& c : cases) {
    TDistanceSphere sphere;
    sphere.UseDefaults();
    sphere.SetName(c.name);
    sphere.SetRadiusInAU(0.012585072175095);
    sphere.SetColour(RGBColor{1000, 2000, 3000});
    sphere.SetDraw(false);
    sphere.SetEditable(false);
    // These values differ from the defaults, 0.55 against 0.3 here and 7 and 12 against 5 and 32
    // further down, so a field lost on the way cannot pass by falling back to its default.
    sphere.SetOpacity(0.55f);
    sphere.SetCutaway(false);
    sphere.SetGrid(false);
    sphere.SetDrawLabel(false);
    sphere.SetGridLineThickness(7);
    sphere.SetGridLineDivisions(12);
    sphere.SetLabelColour(RGBColor{4000, 5000, 6000});
    TValueList list(1, 2);
    EXPECT_EQ(sphere.WriteToValueList(&list, 1, 3, 0, 1), 1);
    LFile file(folder.PathTo("sphere.txt"));
    // The list goes through a real file and not just through memory, since the awkward names are
    // at risk only in the written text.
    list.WriteToFile(file);
    std::unique_ptr<TValueList> back(TValueList::File2ValueList(file, 1));
    ASSERT_NE(back, nullptr);

    TDistanceSphere read;
    read.Initialize();
    ASSERT_TRUE(read.ReadFromValueList(back.get(), 1, 3));
    EXPECT_EQ(read.GetName(), c.expected);
    EXPECT_DOUBLE_EQ(read.GetRadiusInAU(), 0.012585072175095);
    RGBColor rgb{};
    read.GetColour().GetRGBColor(&rgb);
    EXPECT_EQ(rgb.green, 2000);
    EXPECT_FALSE(read.GetDraw());
    EXPECT_FALSE(read.GetEditable());
    EXPECT_FLOAT_EQ(read.GetOpacity(), 0.55f);
    EXPECT_FALSE(read.GetCutaway());
    EXPECT_FALSE(read.GetGrid());
    EXPECT_FALSE(read.GetDrawLabel());
    EXPECT_EQ(read.GetGridLineThickness(), 7);
    EXPECT_EQ(read.GetGridLineDivisions(), 12);
    read.GetLabelColour().GetRGBColor(&rgb);
    EXPECT_EQ(rgb.blue, 6000);
  }
}

TEST(DistanceSphere, SettersKeepTheirLimitsWhileStoredValuesAreTakenAsRead) {
  TDistanceSphere sphere;
  // A thickness of 0 is raised to 1 and a single division to 2.
  sphere.SetGridLineThickness(0);
  sphere.SetGridLineDivisions(1);
  EXPECT_EQ(sphere.GetGridLineThickness(), 1);
  EXPECT_EQ(sphere.GetGridLineDivisions(), 2);
  TValueList list(1, 2);
  // The last two fields are thickness 0 and divisions 1, both below what the setters accept.
  // Reading stores them as they stand, so drawing code cannot count on the setters' limits.
  Put(list, 15, 1, 1, "A, , 1, 0, 0, 0, Yes, Yes, 0.3, Yes, Yes, Yes, 0, 1");
  // A label entry naming no font with a number other than 0 and 1 takes the application font.
  Put(list, 17, 1, 1, ", 12, 7, 1, 10, 20, 30");
  sphere.Initialize();
  ASSERT_TRUE(sphere.ReadFromValueList(&list, 1, 1));
  EXPECT_EQ(sphere.GetGridLineThickness(), 0);
  EXPECT_EQ(sphere.GetGridLineDivisions(), 1);
  TFontFace application;
  application.SetToApplicationFont();
  EXPECT_EQ(sphere.GetLabelFont()->GetFontNumber(), application.GetFontNumber());
  EXPECT_EQ(sphere.GetLabelFont()->GetFontSize(), 12);
  // With a name the named font stays.
  Put(list, 17, 1, 1, "Courier, 12, 7, 1, 10, 20, 30");
  // The same sphere is read again over its earlier values, so the application font from the first
  // reading must give way to the named one.
  ASSERT_TRUE(sphere.ReadFromValueList(&list, 1, 1));
  LStr255 name;
  sphere.GetLabelFont()->GetFontName(name);
  EXPECT_EQ(name, LStr255("Courier"));
}

TEST(DistanceSphereGroup, ChildrenAreUniqueByNameAndFollowTheGroupsName) {
  TDistanceSphereGroup group;
  group.SetName("Moons");
  auto first = Sphere("Io", 0.0028);
  auto second = Sphere("Io", 0.5);
  EXPECT_TRUE(group.AddChild(first.get()));
  // The pointer is released only after the group has accepted the sphere. A refused sphere stays
  // in its unique_ptr, since the group did not take it.
  TDistanceSphere* kept = first.release();
  EXPECT_FALSE(group.AddChild(second.get())) << "the second stays with the caller";
  // The lookup goes by name: asked with the second "Io", the group answers with the first.
  EXPECT_EQ(group.GetChild(*second), kept);
  std::string name;
  kept->GetGroupName(name);
  EXPECT_EQ(name, "Moons");

  TDistanceSphereGroup renamed;
  renamed.SetName("Galilean");
  // The group takes over the settings of the argument, its name included, and a child asked
  // afterwards must report the new name.
  group.Copy(&renamed);
  kept->GetGroupName(name);
  EXPECT_EQ(name, "Galilean");
}

// ---------------------------------------------------------------- the shared list and its file

class DistanceSphereFiles : public testing::Test {
 protected:
  // The list remembers for the whole process that it has tried to make its folder, so this memory
  // is cleared to let each test start as a fresh run. The static folders are kept for TearDown,
  // and the preferences then point into the scratch folder.
  void SetUp() override {
    TSharedDistanceSpheresList::ForgetFolderAttempt();
    fBody.reset(MakeBody(5, 1, kPlanetType, "Jupiter", 5.2));
    fOldPrefs = UOptions::sPrefsFolder;
    fOldData = UOptions::sDataFolder;
    UOptions::sPrefsFolder = LFile(fScratch.MakeFolder("prefs"));
  }
  // Puts the static folders back, removes a product a test may have installed and forgets the
  // folder attempt, so that nothing carries over to the next test in the process.
  void TearDown() override {
    UOptions::sPrefsFolder = fOldPrefs;
    UOptions::sDataFolder = fOldData;
    TProduct::SetProduct(nullptr);
    TSharedDistanceSpheresList::ForgetFolderAttempt();
  }
  testsupport::ScratchFolder fScratch{"sphere-files"};
  // Declared after fScratch, because its initializer makes a folder inside it and members are
  // initialized in the order of declaration.
  testsupport::ScopedEnv fConfig{"XDG_CONFIG_HOME", fScratch.MakeFolder("config")};
  std::unique_ptr<TStaticPlanet> fBody;
  LFile fOldPrefs, fOldData;
};

TEST_F(DistanceSphereFiles, GroupsAreReadFirstAndSpheresFindTheirGroupByName) {
  TValueList file(1, 2);
  Put(file, 16, 1, 1, "Inner, Yes");
  Put(file, 16, 1, 2, "Outer, No, No");
  Put(file, 15, 1, 1, "A, , 0.1, 0, 0, 0, Yes");
  Put(file, 15, 1, 2, "B, Nowhere, 0.2, 0, 0, 0, Yes");
  Put(file, 15, 1, 3, "C, Outer, 0.3, 0, 0, 0, Yes");
  Put(file, 15, 1, 4, "D, , 0.4, 0, 0, 0, Yes");
  TSharedDistanceSpheresList list;
  list.ReadFromValueList(&file);
  ASSERT_NE(list.GetItems(), nullptr);
  std::vector<std::string> top;
  for (auto const& [name, item] : *list.GetItems()) top.push_back(name);
  // The items are kept in name order, not in the order of the file. C is missing here because it
  // went into Outer, and B is at the top because its group does not exist.
  EXPECT_EQ(top, (std::vector<std::string>{"A", "B", "D", "Inner", "Outer"}));
  auto* outer = dynamic_cast<TDistanceSphereGroup*>(list.GetItems()->at("Outer"));
  ASSERT_NE(outer, nullptr);
  ASSERT_NE(outer->GetChildren(), nullptr);
  EXPECT_EQ(outer->GetChildren()->count("C"), 1u);
  // The temporary sphere serves only as a key with a name. The lookup goes down into the groups,
  // so it finds C although C is not at the top level.
  EXPECT_EQ(list.GetItem(*Sphere("C", 0.0)), outer->GetChildren()->at("C"));

  // B keeps the name of a group that does not exist, and writes it back.
  TValueList out(1, 2);
  list.WriteToValueList(&out, false);
  EXPECT_EQ(Entry(out, 15, 1, 2).substr(0, 12), "B, Nowhere, ");
}

// Groups and spheres are numbered separately, and the numbers of the spheres run on from one group
// to the next.
TEST_F(DistanceSphereFiles, WritingNumbersGroupsAndSpheresInNameOrder) {
  TSharedDistanceSpheresList list;
  list.AddItem(Group("G1").release());
  list.AddItem(Group("G2").release());
  auto hidden = Group("Z hidden");
  hidden->SetEditable(false);
  list.AddItem(hidden.release());
  // The groups are already in the list, so each sphere finds its own by the name it carries.
  for (auto [name, group] : {std::pair{"a", "G1"}, {"b", "G1"}, {"c", "G2"}, {"d", "G2"}, {"h", "Z hidden"}})
    list.AddItem(Sphere(name, 1.0, group).release());
  list.AddItem(Sphere("H lone", 2.0).release());  // sorts after G1 and G2, before "Z hidden"

  TValueList out(1, 2);
  list.WriteToValueList(&out, true);
  struct Case {
    SInt16 field;
    long m;
    std::string starts;
  };
  // The spheres of G1 take 1 and 2, those of G2 take 3 and 4, and the lone sphere gets 5 with an
  // empty group field.
  const Case cases[] = {
      {16, 1, "G1, "}, {16, 2, "G2, "}, {15, 1, "a, G1, "}, {15, 2, "b, G1, "},
      {15, 3, "c, G2, "}, {15, 4, "d, G2, "}, {15, 5, "H lone, , "},
  };
  for (const Case& c : cases) EXPECT_EQ(Entry(out, c.field, 1, c.m).substr(0, c.starts.size()), c.starts) << c.m;
  EXPECT_EQ(Entry(out, 16, 1, 3), "<missing>") << "a group that is not editable is not written";
  // Sphere h is left out together with its hidden group, so the numbering stops at 5.
  EXPECT_EQ(Entry(out, 15, 1, 6), "<missing>");

  // Deleting a name that is both a top-level entry and a child deletes the top-level one.
  list.AddItem(Sphere("a", 3.0).release());
  // The deletion goes by name and takes a single entry: after it the top level has no "a", but a
  // lookup still finds the one in G1.
  list.DeleteEntry(*Sphere("a", 0.0));
  EXPECT_EQ(list.GetItems()->count("a"), 0u);
  EXPECT_NE(list.GetItem(*Sphere("a", 0.0)), nullptr) << "the child in G1 stays";
}

TEST_F(DistanceSphereFiles, AMalformedEntryEndsTheReading) {
  TValueList file(1, 2);
  Put(file, 15, 1, 1, "A, , 0.1, 0, 0, 0, Yes");
  Put(file, 15, 1, 2, "B, , 0.2");  // its colour and switch are missing
  Put(file, 15, 1, 3, "C, , 0.3, 0, 0, 0, Yes");
  TSharedDistanceSpheresList list;
  // Entries are read by rising number until one fails. B has only three fields, so C is not
  // reached although it is complete.
  list.ReadFromValueList(&file);
  ASSERT_NE(list.GetItems(), nullptr);
  EXPECT_EQ(list.GetItems()->size(), 1u);
  EXPECT_EQ(list.GetItems()->count("A"), 1u);
}

// Follows the body's file through its life: made from the defaults, not made again within a run,
// rewritten on shutdown, kept when a write fails, and left alone by an edition without spheres.
TEST_F(DistanceSphereFiles, TheDefaultFilesAreCopiedOnceAndTheListIsSavedByExchange) {
  // The data folder's defaults.
  const fs::path data = fs::path(fScratch.MakeFolder("data"));
  fs::create_directories(data / "Factory" / "Distance Spheres");
  {
    TValueList defaults(1, 2);
    Put(defaults, 15, 1, 1, "Default, , 0.01, 0, 0, 0, Yes");
    defaults.WriteToFile(LFile((data / "Factory" / "Distance Spheres" / "Jupiter.txt").string()));
  }
  UOptions::sDataFolder = LFile(data.string());

  LFile file;
  // Nothing has been written to the preferences yet, so asking for the file is what makes the
  // folder and copies the defaults into it.
  ASSERT_TRUE(TSharedDistanceSpheresList::GetDistanceSpheresFile(fBody.get(), &file));
  const fs::path path = *file.GetPathPtr();
  EXPECT_TRUE(fs::exists(path));

  // Removed during the run, the folder is not filled again.
  fs::remove_all(path.parent_path());
  EXPECT_FALSE(TSharedDistanceSpheresList::GetDistanceSpheresFile(fBody.get(), &file));
  // Forgetting the attempt stands for the next start of the program: the folder is missing again,
  // and this time it is filled.
  TSharedDistanceSpheresList::ForgetFolderAttempt();
  ASSERT_TRUE(TSharedDistanceSpheresList::GetDistanceSpheresFile(fBody.get(), &file));

  // The list reads the body's file, and writes it back at the end through a temporary file.
  {
    TSharedDistanceSpheresList list;
    list.Init(fBody.get());
    ASSERT_NE(list.GetItems(), nullptr);
    EXPECT_EQ(list.GetItems()->count("Default"), 1u);
    // The list takes the sphere over, so the pointer is released to it.
    list.AddItem(Sphere("Added", 0.02).release());
    list.Shutdown();
  }
  {
    TSharedDistanceSpheresList list;
    list.Init(fBody.get());
    // Two entries, the copied default and the added one, show that Shutdown saved the whole list
    // and not only what was new.
    EXPECT_EQ(list.GetItems()->size(), 2u);
  }
  std::vector<std::string> left;
  for (auto const& entry : fs::directory_iterator(path.parent_path())) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, (std::vector<std::string>{"Jupiter.txt"})) << "the temporary file is gone";

  // A write that fails keeps the old file whole: here the temporary file cannot be written.
  const std::string before = [&] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  LFile temporary;
  // The test counts on the later write asking for the same temporary name. Once the name is known,
  // the file is replaced by a folder with something in it, which cannot be opened for writing as a
  // file.
  ASSERT_TRUE(file.CreateTempFile(temporary));
  const fs::path blocked = *temporary.GetPathPtr();
  fs::remove(blocked);
  fs::create_directories(blocked / "in the way");
  {
    TSharedDistanceSpheresList list;
    list.Init(fBody.get());
    list.AddItem(Sphere("Lost", 0.03).release());
    list.Shutdown();
  }
  std::ifstream in(path, std::ios::binary);
  // The bytes must be the same as before the failed write, so the old file was neither cut short
  // nor replaced.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
  fs::remove_all(blocked);

  // An edition without spheres neither reads nor writes.
  TProduct::SetProduct(new NoSpheresEdition);
  TSharedDistanceSpheresList list;
  list.Init(fBody.get());
  // The body does have a file with entries by now, so the missing items come from the edition and
  // not from an empty folder.
  EXPECT_EQ(list.GetItems(), nullptr);
  list.AddItem(Sphere("Unsaved", 0.04).release());
  list.Shutdown();
  std::ifstream again(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), before);
}

// While a FolderListing is in scope, the questions are answered from a listing of the folder. Each
// name must get the same answer and the same path as it gets without one.
TEST_F(DistanceSphereFiles, AFolderListingAnswersEachBodyAsALoneQuestionDoes) {
  const fs::path data = fs::path(fScratch.MakeFolder("data"));
  fs::create_directories(data / "Factory" / "Distance Spheres");
  std::ofstream(data / "Factory" / "Distance Spheres" / "Jupiter.txt") << "";
  UOptions::sDataFolder = LFile(data.string());
  struct Case {
    const char* body;
    bool found;
  };
  constexpr Case kCases[] = {
      {"Jupiter", true},   // copied from the defaults
      {"Saturn", true},    // a folder of the name counts, as it does on its own
      {"Uranus", false},   // a link to nothing
      {"Neptune", false},  // a file without the extension
      {"Pluto", false},    // nothing
      {"..", false},       // a name that climbs out of the folder
  };
  std::vector<std::unique_ptr<TStaticPlanet>> bodies;
  // The bodies share one ID and differ only in name, and it is the name that decides the file.
  for (const Case& c : kCases) bodies.emplace_back(MakeBody(7, 1, kPlanetType, c.body, 5.0));

  // The first question, inside a listing, makes the folder from the defaults; the listing
  // is read after that and holds what was copied.
  fs::path folder;
  {
    TSharedDistanceSpheresList::FolderListing listing;
    LFile file;
    ASSERT_TRUE(TSharedDistanceSpheresList::GetDistanceSpheresFile(bodies[0].get(), &file));
    folder = fs::path(*file.GetPathPtr()).parent_path();
    EXPECT_TRUE(TSharedDistanceSpheresList::GetDistanceSpheresFile(bodies[0].get(), &file));
    EXPECT_EQ(fs::path(*file.GetPathPtr()), folder / "Jupiter.txt");
  }
  // These entries are made after the first listing has gone out of scope, so that the listing
  // opened further down is the one that has to deal with them.
  fs::create_directory(folder / "Saturn.txt");
  fs::create_symlink(folder / "nowhere.txt", folder / "Uranus.txt");
  std::ofstream(folder / "Neptune") << "";

  // A file object without a path gives an empty string, so the answers for bodies that were not
  // found can be compared too.
  auto pathOf = [](const LFile& file) { return file.GetPathPtr() != nullptr ? *file.GetPathPtr() : std::string(); };
  // The lone answers are gathered before the second listing is opened; under a listing they would
  // no longer be independent of it.
  std::vector<std::string> alonePaths;
  for (size_t i = 0; i < bodies.size(); ++i) {
    LFile file;
    EXPECT_EQ(TSharedDistanceSpheresList::GetDistanceSpheresFile(bodies[i].get(), &file), kCases[i].found)
        << kCases[i].body << " alone";
    alonePaths.push_back(pathOf(file));
  }
  // Stays in scope for the whole loop, so all six bodies are asked about under it.
  TSharedDistanceSpheresList::FolderListing listing;
  for (size_t i = 0; i < bodies.size(); ++i) {
    LFile file;
    EXPECT_EQ(TSharedDistanceSpheresList::GetDistanceSpheresFile(bodies[i].get(), &file), kCases[i].found)
        << kCases[i].body << " listed";
    EXPECT_EQ(pathOf(file), alonePaths[i]) << kCases[i].body;
  }
}

TEST_F(DistanceSphereFiles, TheDefaultSphereFilesReadWhole) {
  struct Case {
    const char* file;
    std::vector<std::string> names;
  };
  const Case cases[] = {{"Jupiter.txt", {"0.01 AU", "Galilean moons"}},
                        {"Earth.txt", {"Geostationary orbit", "Moon's distance"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Reads the files from the source tree and not from a built data folder, so the test does not
    // depend on a build of the data.
    LFile file((fs::path(testsupport::SourceFolder()) / "data" / "spheres" / c.file).string());
    std::unique_ptr<TValueList> list(TValueList::File2ValueList(file, 1));
    ASSERT_NE(list, nullptr);
    TSharedDistanceSpheresList spheres;
    spheres.ReadFromValueList(list.get());
    ASSERT_NE(spheres.GetItems(), nullptr);
    std::vector<std::string> names;
    for (auto const& [name, item] : *spheres.GetItems()) names.push_back(name);
    // Only top-level names are compared, in name order. Since a malformed entry ends the reading,
    // a name missing here points to a bad entry at or before its place.
    EXPECT_EQ(names, c.names);
  }
}

// ---------------------------------------------------------------- the delegate in situations

class DistanceSpheresInASituation : public PlanetsInASituation {
 protected:
  // The delegate hangs on the situation's own planet, so each situation has a separate one for the
  // same body.
  static TDistanceSpheresDelegate* Of(TSituation& situation, PlanetID id) {
    return TDistanceSpheresDelegate::Of(situation.FindPlanet(id));
  }
  // The shared list hangs on the static planet, so two situations reach the same list for a body.
  // The result is null if the body's list is of another type.
  static TSharedDistanceSpheresList* Shared(TSituation& situation, PlanetID id) {
    return dynamic_cast<TSharedDistanceSpheresList*>(
        situation.FindPlanet(id)->GetStaticPlanet()->GetDistanceSpheresList());
  }
  // Gives the names in the delegate's own order. A planet without a delegate or without items
  // gives an empty vector, so a test can compare without checking first.
  static std::vector<std::string> Names(TSituation& situation, PlanetID id) {
    std::vector<std::string> out;
    if (TDistanceSpheresDelegate* d = Of(situation, id); d != nullptr && d->GetItems() != nullptr)
      for (const TDistanceSphereBase* item : *d->GetItems()) out.push_back(item->GetName());
    return out;
  }
};

TEST_F(DistanceSpheresInASituation, EachSituationGivesTheEarthItsRadioSphereSwitchedOff) {
  TSituation situation;
  TDistanceSpheresDelegate* earth = Of(situation, kEarthID);
  ASSERT_NE(earth, nullptr);
  // The group and the radio sphere both count as items of the delegate, in this order, although
  // the sphere also belongs to the group.
  ASSERT_EQ(earth->NumberOfItems(), 2);
  auto* group = dynamic_cast<TDistanceSphereGroup*>((*earth->GetItems())[0]);
  auto* radio = dynamic_cast<TRadioDistanceSphere*>((*earth->GetItems())[1]);
  ASSERT_NE(group, nullptr);
  ASSERT_NE(radio, nullptr);
  for (TDistanceSphereBase* item : *earth->GetItems()) {
    EXPECT_FALSE(item->GetDraw());
    EXPECT_FALSE(item->GetEditable());
    EXPECT_TRUE(item->GetIsOwnedBySituation());
  }
  EXPECT_EQ(radio->GetGroup(), group);
  EXPECT_FALSE(earth->AnySpheresAreDrawing());
  for (PlanetID id : {kSunID, kMoonID, kMarsID}) EXPECT_EQ(Of(situation, id)->NumberOfItems(), 0) << id;

  // The radio sphere follows the situation's time.
  situation.GetTime()->SetJulianDate(2415732.10416);
  // The date lies one day after the start of the radio sphere: 24 hours at about 7.21436 AU per
  // hour. Nobody calls the sphere here; setting the time is enough.
  EXPECT_NEAR(radio->GetRadiusInAU(), 173.144676, 1e-6);

  // A shared sphere counts as drawn whatever its own switch says.
  auto mars = Sphere("Phobos", 6e-5);
  mars->SetDraw(false);
  // The body's list takes ownership, and the unique_ptr lets go right after. The delegate further
  // down only refers to the sphere.
  Shared(situation, kMarsID)->AddItem(mars.get());
  TDistanceSphere* shared = mars.release();
  Of(situation, kMarsID)->AddItem(shared, 1);
  EXPECT_TRUE(Of(situation, kMarsID)->AnySpheresAreDrawing());
  Of(situation, kMarsID)->RemoveItem(shared, 1);
  // Taking a shared sphere out of one window must not delete it, because the body's list still
  // owns it.
  EXPECT_EQ(Shared(situation, kMarsID)->GetItem(*shared), shared) << "the body's list keeps it";
}

// Two situations show the same sphere of one body. Deleting it through the first must also clear
// the second, whose delegate would otherwise hold a pointer to a destroyed object.
TEST_F(DistanceSpheresInASituation, ASharedSphereDeletedFromTheBodysListLeavesEveryWindowFirst) {
  TSituation first, second;
  auto sphere = Sphere("Phobos", 6e-5);
  // The plain pointer is kept because the next line hands the sphere over; until the deletion it
  // remains valid.
  TDistanceSphere* shared = sphere.get();
  first.FindPlanet(kMarsID)->GetStaticPlanet()->AddSphere(sphere.release());
  Of(first, kMarsID)->AddItem(shared, 0);
  Of(second, kMarsID)->AddItem(shared, 0);
  first.FindPlanet(kMarsID)->GetStaticPlanet()->DeleteSphere(shared);
  EXPECT_EQ(Of(first, kMarsID)->NumberOfItems(), 0);
  EXPECT_EQ(Of(second, kMarsID)->NumberOfItems(), 0);
  EXPECT_EQ(Shared(first, kMarsID)->GetItems()->count("Phobos"), 0u);
}

TEST_F(DistanceSpheresInASituation, RemovingEverythingBroadcastsInOrderAndTheRadioSphereComesBack) {
  TSituation situation;
  MessageLog log;
  situation.AddListener(&log);
  TDistanceSpheresDelegate* earth = Of(situation, kEarthID);
  earth->RemoveAllItems(static_cast<unsigned char>(0));
  // The whole sequence is compared, so a broadcast that is dropped, doubled or out of order fails
  // the test.
  EXPECT_EQ(log.messages, (std::vector<SInt32>{10678, 10676, 10676, 10677}));
  EXPECT_EQ(earth->NumberOfItems(), 0);
  // The radio items belong to the situation and went with the rest, so they have to be made anew;
  // they do not return by themselves.
  earth->InitSituationSpecificSpheres();
  EXPECT_EQ(earth->NumberOfItems(), 2);

  // An owned sphere removed is deleted, and said so.
  log.messages.clear();
  auto* owned = Sphere("Owned", 0.1).release();
  // Marked as owned before it is added, since this mark decides whether removal deletes the
  // sphere. The pointer must not be used after RemoveItem.
  owned->SetIsOwnedBySituation(1);
  earth->AddItem(owned, 0);
  earth->RemoveItem(owned, 0);
  EXPECT_EQ(log.messages, (std::vector<SInt32>{10676, 10676, 10677}));
  // The log was declared after the situation and is destroyed before it, so it must be taken off
  // the listeners first.
  situation.RemoveListener(&log);
}

// Writes one situation to a document, then reads a handmade document and the written one into two
// further situations. All three share the static bodies, so a change to a body's own list shows in
// each of them.
TEST_F(DistanceSpheresInASituation, DocumentsKeepEveryBodyAndOverwriteTheListsEntries) {
  TSituation first;
  // Mars's list knows "Deimos"; the document will carry other settings for it.
  auto listed = Sphere("Deimos", 1.6e-4);
  Shared(first, kMarsID)->AddItem(listed.get());
  TDistanceSphere* deimos = listed.release();
  Of(first, kMarsID)->AddItem(deimos, 0);
  auto* moonSphere = Sphere("Moon's own", 1e-4).release();
  moonSphere->SetIsOwnedBySituation(1);
  Of(first, kMoonID)->AddItem(moonSphere, 0);

  // Earth (with its radio items) and the Moon come before Mars, which is stored all the same.
  TValueList document(1, 2);
  first.WriteToValueList(&document);
  LStr255 totals;
  ASSERT_TRUE(document.Get(Of(first, kEarthID)->TotalsName(1), totals));
  // A totals entry holds the body's name, its type and the number of its items; here these are the
  // group and the radio sphere.
  EXPECT_EQ(totals, LStr255("Earth, 1, 2"));
  ASSERT_TRUE(document.Get(Of(first, kEarthID)->TotalsName(2), totals));
  EXPECT_EQ(totals, LStr255(("Moon, " + std::to_string(int(kMoonType)) + ", 1").c_str()));
  ASSERT_TRUE(document.Get(Of(first, kEarthID)->TotalsName(3), totals));
  EXPECT_EQ(totals, LStr255("Mars, 1, 1"));
  // The numbers run only over bodies that have items. The Sun has none and takes no number, so
  // Mars is third and there is no fourth.
  EXPECT_FALSE(document.Get(Of(first, kEarthID)->TotalsName(4), totals));

  // A document entry named like an entry of the body's list overwrites that entry.
  TValueList other(1, 2);
  // The Earth's delegate is used only to form the entry's name; the entry itself is about Mars.
  other.Set(Of(first, kEarthID)->TotalsName(1), LStr255("Mars, 1, 1"), 0);
  Put(other, 15, 1, 1, "Deimos, , 0.5, 0, 65535, 0, Yes");
  TSituation second;
  second.ReadFromValueList(&other, true);
  EXPECT_EQ(Names(second, kMarsID), (std::vector<std::string>{"Deimos"}));
  // The same object is expected, not an equal one: the entry was matched by name, and its radius
  // went from 1.6e-4 to 0.5 in the body's list, where the first situation sees it too.
  EXPECT_EQ((*Of(second, kMarsID)->GetItems())[0], deimos);
  EXPECT_DOUBLE_EQ(deimos->GetRadiusInAU(), 0.5);
  EXPECT_FALSE(deimos->GetIsOwnedBySituation());
  // The document says nothing about the Earth, so these two can only come from the situation
  // itself.
  EXPECT_EQ(Names(second, kEarthID).size(), 2u) << "the radio items come back after the reset";

  // The Moon's owned sphere comes back in a third situation as a plain owned sphere.
  TSituation third;
  third.ReadFromValueList(&document, true);
  ASSERT_EQ(Names(third, kMoonID), (std::vector<std::string>{"Moon's own"}));
  const TDistanceSphereBase* back = (*Of(third, kMoonID)->GetItems())[0];
  EXPECT_TRUE(back->GetIsOwnedBySituation());
  // The sphere must not come back as one of the types whose radius follows the situation, as the
  // radio sphere's does.
  EXPECT_EQ(dynamic_cast<const TSituationVariableDistanceSphere*>(back), nullptr);
}
