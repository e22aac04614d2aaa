// Particle galaxies without drawing: the random numbers, the class defaults a configuration
// starts from, reproducible generation, the bounds on generators whose settings pass no
// candidate, rebuild tokens, and the configuration and data files in a data folder.

#include "layers/universe3d/particles/TParticleSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestFixture.h"
#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/universe3d/galaxy_surface/TConvexGeometry.h"
#include "layers/universe3d/galaxy_surface/TConvexHullDrawer.h"
#include "layers/universe3d/galaxy_surface/TGalacticMorphology.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"
#include "layers/universe3d/particles/TParticleRandom.h"
#include "render/TOpenGLDrawer.h"
#include "render/TOstrelGDI.h"
#include "tests/projection/ProjectionTestSupport.h"
#include "tests/support/ScopedFolders.h"

namespace {

// Values go in as text, as a configuration file would hold them, so the tests exercise the parsing
// in ReadConfig as well as the settings.
void SetText(TValueList& list, const char* name, const char* value) { list.Set(LStr255(name), std::string(value), false); }

// Binary mode keeps the bytes untranslated, so the size of the result can be compared with the
// size of the written form. A file that cannot be opened gives an empty vector.
std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(TParticleRandomTest, FollowsTheCLibraryGenerator) {
  // The first values of seed 1 of the C library, the same on every platform.
  TParticleRandom random(1);
  EXPECT_EQ(random.Next(), 1804289383);
  EXPECT_EQ(random.Next(), 846930886);
  EXPECT_EQ(random.Next(), 1681692777);
#if defined(__GLIBC__)
  // The seeds include both ends of the unsigned range. The C library's generator is one state
  // shared by the process, so it is seeded again beside each new TParticleRandom and the two are
  // stepped in pairs.
  for (unsigned seed : {0u, 1u, 42u, 123456789u, 0xFFFFFFFFu}) {
    srand(seed);
    TParticleRandom ours(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.Next(), rand()) << "seed " << seed << " value " << i;
  }
#endif
}

TEST(TParticleRandomTest, AnEmptyRangeDrawsNothing) {
  TParticleRandom a(7), b(7);
  // Equal ends must return that end without using up a number. The next line shows it: a still
  // gives the same first value as b, which has the same seed and was never asked for a range. An
  // extra draw here would shift every later value of a set.
  EXPECT_EQ(a.Range(0.5f, 0.5f), 0.5f);
  EXPECT_EQ(a.Next(), b.Next());
  const float x = a.Range(-1.0f, 1.0f);
  EXPECT_GE(x, -1.0f);
  // The upper end is exclusive, the lower end inclusive.
  EXPECT_LT(x, 1.0f);
}

TEST(TParticleSystemTest, AnEmptyConfigurationKeepsTheClassDefaults) {
  TParticleSystem system;
  TValueList empty(false, 2);
  system.ReadConfig(&empty);
  // Sets are numbered by type first and kind second, four kinds to a type, so SetAt(type * 4 +
  // kind) visits each set once. Kind 0 is the spiral, the same object as fSpiral[type].
  for (int type = 0; type < kParticleTypeCount; ++type) {
    const TSpiralParticleSet& spiral = system.fSpiral[type];
    EXPECT_EQ(spiral.fNumSpiralArms, 4u);
    EXPECT_EQ(spiral.fMinimumRadialAngle, 0.0f);
    EXPECT_EQ(spiral.fMaximumRadialAngle, 400.0f);
    EXPECT_EQ(system.fLanes[type].fNumLanes, 20u);
    EXPECT_EQ(system.fNucleus[type].fExtentZ, 0.3f);
    EXPECT_EQ(system.fBar[type].fEndRadius, 0.1f);
    for (int kind = 0; kind < 4; ++kind) {
      const TParticleSet* set = system.SetAt(type * 4 + kind);
      // The comparison is with a double, and 0.025 has no exact float form, so keeping this
      // default in a float would fail here.
      EXPECT_EQ(set->fParticleDiameter, 0.025);
      EXPECT_EQ(set->fParticleDensity, 1.0);
      EXPECT_TRUE(set->fDraw);
      EXPECT_FALSE(set->fUseColorOverride);
      // Only the fuzzy arms start with particles.
      EXPECT_EQ(set->fNumParticles, type == kParticleFuzzy && kind == 0 ? 2000u : 0u);
      const TOpenGLColour expected = type == kParticleDust ? TOpenGLColour(0.541f, 0.631f, 1, 1) : TOpenGLColour();
      EXPECT_TRUE(set->fParticleColour.CompareColours(expected)) << type << " " << kind;
    }
  }
  // The total is already right after ReadConfig alone: the 2,000 fuzzy spiral particles are
  // counted before a build has made them.
  EXPECT_EQ(system.fTotalParticleCount, 2000u);
  // A key is the setting, the kind and the type joined by underscores. The nucleus sets use "halo"
  // as their kind, so renaming either part would orphan the settings in existing files.
  EXPECT_EQ(system.fLanes[kParticleGas].GetConfigValueName("NumParticles"), LStr255("NumParticles_lanes_gas"));
  EXPECT_EQ(system.fNucleus[kParticleDust].GetConfigValueName("ExtentX"), LStr255("ExtentX_halo_dust"));
}

TEST(TParticleSystemTest, ReadsKeysCountsAndColours) {
  TParticleSystem system;
  TValueList list(false, 2);
  SetText(list, "NumParticles_lanes_gas", "1000");
  SetText(list, "NumLanes_lanes_gas", "7");
  SetText(list, "ParticleColor_bar_sharp", "(1, 0.5, 0.25)");
  SetText(list, "ParticleColor_bar_fuzzy", "[0.2 0.3 0.4]");
  SetText(list, "GlobalHaloDraw", "Yes");
  // Refused values keep what the set had.
  SetText(list, "NumParticles_spiral_sharp", "99999999999");
  SetText(list, "NumLanes_lanes_dust", "0");
  SetText(list, "MaximumRadialAngle_spiral_gas", "nan");
  SetText(list, "StarSizeVariance", "0");
  system.ReadConfig(&list);
  // The count is cut to a whole number of particles per lane: 1000 / 7 gives 142, and 142 * 7 is
  // 994.
  EXPECT_EQ(system.fLanes[kParticleGas].fNumParticles, 994u);
  EXPECT_TRUE(system.fBar[kParticleSharp].fParticleColour.CompareColours(TOpenGLColour(1, 0.5f, 0.25f, 1)));
  EXPECT_TRUE(system.fBar[kParticleSharp].fUseColorOverride);
  // Colours may stand in round or square brackets and be separated by commas or spaces; with three
  // numbers the alpha becomes 1.
  EXPECT_TRUE(system.fBar[kParticleFuzzy].fParticleColour.CompareColours(TOpenGLColour(0.2f, 0.3f, 0.4f, 1)));
  EXPECT_TRUE(system.fGlobalHaloDraw);
  // 99999999999 does not fit in 32 bits, whose largest value is 4,294,967,295. It has to be
  // refused as a whole, not wrapped or clamped, so the default of 0 stays.
  EXPECT_EQ(system.fSpiral[kParticleSharp].fNumParticles, 0u);
  // Zero lanes would make the particles-per-lane division impossible, so the default of 20 stays.
  EXPECT_EQ(system.fLanes[kParticleDust].fNumLanes, 20u);
  // "nan" is text that the C library's number parsing accepts, and a NaN compares false with every
  // limit, so it needs a refusal of its own.
  EXPECT_EQ(system.fSpiral[kParticleGas].fMaximumRadialAngle, 400.0f);
  EXPECT_EQ(system.fStarSizeVariance, 1.0f);
  // Without the colour key the override is off again.
  TValueList none(false, 2);
  // Reading into the same system again shows that fUseColorOverride follows the list just read and
  // is not left over from the one before.
  system.ReadConfig(&none);
  EXPECT_FALSE(system.fBar[kParticleSharp].fUseColorOverride);
}

namespace {

// A configuration of every kind in two types, with colours of its own (no lookup images).
void FillConfiguration(TValueList& list) {
  SetText(list, "StarSizeVariance", "1.5");
  SetText(list, "ParticleJitterAmount", "0.01");
  // Two types by four kinds make eight sets of 200 particles. The fuzzy spiral is not mentioned
  // and keeps its default 2,000, so a full build holds 3,600.
  for (const char* type : {"sharp", "gas"}) {
    for (const char* kind : {"spiral", "halo", "bar", "lanes"}) {
      const std::string tail = std::string("_") + kind + "_" + type;
      // 200 divides evenly by the default 20 lanes, so the lanes sets keep the full count and the
      // totals in the tests need no rounding.
      SetText(list, ("NumParticles" + tail).c_str(), "200");
      SetText(list, ("ParticleColor" + tail).c_str(), "0.8, 0.7, 0.6");
      SetText(list, ("RandomSeed" + tail).c_str(), "17");
    }
  }
}

// The included files fill this by position, so the order x, y, z, size is part of their format.
// The comparison below reads three entries from each.
struct Stored {
  double x, y, z;
  float size;
};

}  // namespace

TEST(TParticleSystemTest, BuildsTheSameParticlesInAnyOrder) {
  TValueList list(false, 2);
  FillConfiguration(list);
  TParticleSystem a, b;
  a.Build(nullptr, &list, false);
  // b builds its sets one by one, last first: each set reseeds, so the order does not matter.
  b.ReadConfig(&list);
  // Going backwards, i / 4 recovers the type from the set number. A set that carried on from its
  // neighbour's random state would give other particles than a, which builds all sets in one call.
  for (int i = TParticleSystem::kSetCount - 1; i >= 0; --i)
    b.SetAt(i)->Build(nullptr, &b, static_cast<eParticleTypes>(i / 4), true);
  EXPECT_EQ(a.fTotalParticleCount, 200u * 8 + 2000u);
  for (int i = 0; i < TParticleSystem::kSetCount; ++i) {
    const TParticleSet& sa = *a.SetAt(i);
    const TParticleSet& sb = *b.SetAt(i);
    // This has to stop the test, since the loop below uses the count of sa to index the particles
    // of sb.
    ASSERT_EQ(sa.fNumParticles, sb.fNumParticles);
    for (UInt32 p = 0; p < sa.fNumParticles; ++p) {
      // Exact equality is meant: the same seed and the same draws must give the same bits, not
      // merely close values.
      ASSERT_EQ(sa.fParticles[p].point.local.x, sb.fParticles[p].point.local.x) << i << " " << p;
      ASSERT_EQ(sa.fParticles[p].point.local.z, sb.fParticles[p].point.local.z) << i << " " << p;
      ASSERT_EQ(sa.fParticles[p].size, sb.fParticles[p].size) << i << " " << p;
    }
  }
  // The first particles of the sharp spiral and gas halo sets, as this generator made them
  // when the format was fixed: a change of draws or precision changes the data files.
  const Stored spiral[] = {
#include "tests/layers/universe3d/ParticleStoredSpiral.inc"
  };
  const Stored halo[] = {
#include "tests/layers/universe3d/ParticleStoredHalo.inc"
  };
  // The stored numbers went through decimal text, so these comparisons allow the few units in the
  // last place that the DOUBLE_EQ and FLOAT_EQ checks of the test library accept.
  for (int p = 0; p < 3; ++p) {
    const TParticle& s = a.fSpiral[kParticleSharp].fParticles[p];
    EXPECT_DOUBLE_EQ(s.point.local.x, spiral[p].x);
    EXPECT_DOUBLE_EQ(s.point.local.y, spiral[p].y);
    EXPECT_DOUBLE_EQ(s.point.local.z, spiral[p].z);
    EXPECT_FLOAT_EQ(s.size, spiral[p].size);
    const TParticle& h = a.fNucleus[kParticleGas].fParticles[p];
    EXPECT_DOUBLE_EQ(h.point.local.x, halo[p].x);
    EXPECT_DOUBLE_EQ(h.point.local.y, halo[p].y);
    EXPECT_DOUBLE_EQ(h.point.local.z, halo[p].z);
    EXPECT_FLOAT_EQ(h.size, halo[p].size);
  }
}

TEST(TParticleSystemTest, SharpParticlesTakeTheSharpDiameterFactor) {
  TValueList list(false, 2);
  for (const char* type : {"sharp", "fuzzy"}) {
    // Both counts are set because the fuzzy spiral would otherwise bring its default 2,000. With
    // the same seed and count, particle p of one set is the twin of particle p in the other.
    SetText(list, (std::string("NumParticles_spiral_") + type).c_str(), "50");
    SetText(list, (std::string("ParticleColor_spiral_") + type).c_str(), "1, 1, 1");
    SetText(list, (std::string("RandomSeed_spiral_") + type).c_str(), "3");
  }
  TParticleSystem system;
  system.Build(nullptr, &list, false);
  for (int p = 0; p < 50; ++p) {
    EXPECT_EQ(system.fSpiral[kParticleSharp].fParticles[p].point.local.x,
              system.fSpiral[kParticleFuzzy].fParticles[p].point.local.x);
    // The twins share their position and differ only in size. A fuzzy particle of size 1 has a
    // sharp twin of 0.018, so the type must not influence how many numbers are drawn before the
    // size.
    EXPECT_FLOAT_EQ(system.fSpiral[kParticleSharp].fParticles[p].size,
                    0.018f * system.fSpiral[kParticleFuzzy].fParticles[p].size);
  }
}

TEST(TParticleSystemTest, SettingsThatPassNoCandidateEndTheBuild) {
  struct Case {
    const char* key;
    const char* value;
    // Names the count setting of the same set as key, so that the set with the impossible extent
    // is also the one asked for 1,000 particles.
    const char* count;
  };
  // A halo of zero extent, a bar asked for by a nucleus-free set: no candidate can pass.
  const Case cases[] = {
      {"ExtentZ_halo_sharp", "0", "NumParticles_halo_sharp"},
      {"ExtentX_halo_gas", "0", "NumParticles_halo_gas"},
  };
  for (const Case& c : cases) {
    TValueList list(false, 2);
    SetText(list, c.count, "1000");
    SetText(list, c.key, c.value);
    // Switches off the default 2,000 particles, so the expected total is exactly 0.
    SetText(list, "NumParticles_spiral_fuzzy", "0");
    TParticleSystem system;
    system.Build(nullptr, &list, false);
    // The count falls from the 1,000 asked for to what was really placed. A generator that retried
    // until it reached its count would never return from Build.
    EXPECT_EQ(system.fTotalParticleCount, 0u) << c.key;
    EXPECT_FALSE(system.fNeedsBuild);
  }
  // Arms that end where they begin: the few candidates that pass are kept, the build ends.
  TValueList arms(false, 2);
  SetText(arms, "NumParticles_spiral_fuzzy", "3000");
  SetText(arms, "MaximumRadialAngle_spiral_fuzzy", "0");
  SetText(arms, "RadialAngleVariance_spiral_fuzzy", "0");
  SetText(arms, "ArmThicknessFactor_spiral_fuzzy", "1");
  TParticleSystem system;
  system.Build(nullptr, &arms, false);
  // How many candidates pass is left open, so only the upper limit is checked. Getting to this
  // line at all is the main point.
  EXPECT_LE(system.fSpiral[kParticleFuzzy].fNumParticles, 3000u);
}

TEST(TParticleSystemTest, RebuildTokensPickTheSets) {
  TValueList list(false, 2);
  FillConfiguration(list);
  TParticleSystem system;
  system.Build(nullptr, &list, false);
  const TOpenGLColour mean = system.fMeanColour;
  // Kept to tell later whether the gas lanes were generated again; seed 17 is replaced by 18
  // further down.
  const double before = system.fLanes[kParticleGas].fParticles[5].point.local.x;

  // "0": settings only.
  SetText(list, "ParticleColor_spiral_sharp", "0.1, 0.1, 0.1");
  // The token travels inside the configuration, under a key taken from the string list, and
  // decides what the next Build regenerates.
  list.Set(LStr255(TParticleSystem::kCommandStrings, TParticleSystem::kRebuildTokenItem), std::string("0"), false);
  system.ForceRebuild(&list);
  EXPECT_TRUE(system.fNeedsBuild);
  // ForceRebuild only marks the work as due and leaves the settings in fConfiguration; the
  // particles change in the Build that follows.
  system.Build(nullptr, system.fConfiguration.get(), true);
  EXPECT_FALSE(system.fNeedsBuild);
  EXPECT_TRUE(system.fMeanColour.CompareColours(mean));
  // The list now asks for 0.1, yet the particles still carry the 0.8 of the first build, because
  // the token named no set.
  EXPECT_EQ(system.fSpiral[kParticleSharp].fParticles[0].colour.red, 0.8f);

  // One set with a new array, larger than before; the others keep their particles.
  SetText(list, "NumParticles_lanes_gas", "400");
  SetText(list, "RandomSeed_lanes_gas", "18");
  list.Set(LStr255(TParticleSystem::kCommandStrings, TParticleSystem::kRebuildTokenItem),
           std::string("lanes_gas,realloc"), false);
  system.ForceRebuild(&list);
  system.Build(nullptr, system.fConfiguration.get(), true);
  // With "realloc" the array has exactly the new count, 400, where it had 200 before.
  EXPECT_EQ(system.fLanes[kParticleGas].fParticles.size(), 400u);
  EXPECT_NE(system.fLanes[kParticleGas].fParticles[5].point.local.x, before);
  // The list still holds 0.1 for this spiral, but only the gas lanes were named, so its old
  // particles stay.
  EXPECT_EQ(system.fSpiral[kParticleSharp].fParticles[0].colour.red, 0.8f);

  // Without "realloc" a set whose array is too small gets a new one rather than overrun.
  SetText(list, "NumParticles_bar_gas", "5000");
  list.Set(LStr255(TParticleSystem::kCommandStrings, TParticleSystem::kRebuildTokenItem), std::string("bar_gas"),
           false);
  system.ForceRebuild(&list);
  system.Build(nullptr, system.fConfiguration.get(), true);
  // Only a lower limit is checked, as the array may be larger than the count. The set had 200
  // particles, so writing 5,000 into the old array would run past its end.
  EXPECT_GE(system.fBar[kParticleGas].fParticles.size(), 5000u);
}

TEST(TParticleSystemTest, ForceRebuildWhileABuildIsPendingKeepsTheList) {
  TParticleSystem system;  // needs a build from the start
  TValueList list(false, 2);
  system.ForceRebuild(&list);
  // In the test above, ForceRebuild filled fConfiguration because the earlier build was complete.
  // Here the first build is still due, so the list passed in is not taken.
  EXPECT_EQ(system.fConfiguration, nullptr);
}

// Points the data folder, which is static and shared by the whole process, at a scratch folder for
// one test and puts it back afterwards. fKeptData is initialised when the fixture is constructed,
// before SetUp overwrites the static, so it holds the real folder.
class TParticleFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(fFolders.DataPath("Galaxies_3D/Particles"));
    UOptions::sDataFolder = LFile(fFolders.DataPath(""));
  }
  void TearDown() override { UOptions::sDataFolder = fKeptData; }

  testsupport::ScopedFolders fFolders{"particles"};
  LFile fKeptData = UOptions::sDataFolder;
  // The number 5 appears in the file names, as in Galaxy_5_Particles.txt, and the name matches the
  // folder that SetUp creates. Both have to agree with Path.
  TGalacticParameterSet fSet{nullptr, 5, LStr255("Galaxies_3D")};

  std::string Path(const char* name) const { return fFolders.DataPath(std::string("Galaxies_3D/Particles/") + name); }
};

TEST_F(TParticleFilesTest, SavesAndLoadsThroughTheDataFile) {
  TValueList list(false, 2);
  FillConfiguration(list);
  // The text file has to exist even if it is empty: without it Load and Save return false, as
  // AMissingConfigurationIsRememberedUntilALoad shows.
  fFolders.Write(Path("Galaxy_5_Particles.txt"), "");
  TParticleSystem built;
  built.ForceRebuild(nullptr);
  built.fConfiguration = std::make_unique<TValueList>(&list);
  built.Build(&fSet, built.fConfiguration.get(), false);
  ASSERT_TRUE(built.Save(&fSet));
  const std::vector<unsigned char> bytes = FileBytes(Path("Galaxy_5_Particles.dat"));
  // A fixed 204 bytes and 44 for each particle; the 3,600 particles here make 158,604 bytes. A
  // changed record size shows up in this line first.
  EXPECT_EQ(bytes.size(), 204u + 44u * built.fTotalParticleCount);
  // No file of this name may be left behind once Save has succeeded.
  EXPECT_FALSE(std::filesystem::exists(Path("Galaxy_5_Particles.dat.new")));

  TParticleSystem loaded;
  ASSERT_TRUE(loaded.Load(&fSet));
  EXPECT_FALSE(loaded.fNeedsBuild);
  EXPECT_EQ(loaded.fTotalParticleCount, built.fTotalParticleCount);
  for (int i = 0; i < TParticleSystem::kSetCount; ++i) {
    ASSERT_EQ(loaded.SetAt(i)->fNumParticles, built.SetAt(i)->fNumParticles);
    for (UInt32 p = 0; p < built.SetAt(i)->fNumParticles; ++p) {
      ASSERT_EQ(loaded.SetAt(i)->fParticles[p].point.local.y, built.SetAt(i)->fParticles[p].point.local.y);
      ASSERT_EQ(loaded.SetAt(i)->fParticles[p].size, built.SetAt(i)->fParticles[p].size);
    }
  }
  // The Milky Way has files of its own.
  TParticleSystem milkyWay;
  // The flag alone picks the name: fSet still carries the number 5, but the result has no number.
  milkyWay.fIsMilkyWay = true;
  LFile file;
  milkyWay.GetConfigFile(&fSet, file);
  std::string name;
  file.GetFileName(name);
  EXPECT_EQ(name, "MilkyWay_Particles.txt");
}

TEST_F(TParticleFilesTest, ADamagedDataFileIsNotUsed) {
  TValueList list(false, 2);
  FillConfiguration(list);
  fFolders.Write(Path("Galaxy_5_Particles.txt"), "");
  TParticleSystem built;
  built.fConfiguration = std::make_unique<TValueList>(&list);
  built.Build(&fSet, built.fConfiguration.get(), false);
  ASSERT_TRUE(built.Save(&fSet));
  std::vector<unsigned char> bytes = FileBytes(Path("Galaxy_5_Particles.dat"));

  struct Damage {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  std::vector<unsigned char> truncated(bytes.begin(), bytes.end() - 3);
  std::vector<unsigned char> huge = bytes;
  // In little-endian order these four bytes read 0x7FFFFFFF, a count of 2,147,483,647, far more
  // than the file has bytes for. It must be refused before an array of that size is made.
  huge[12 + 8] = 0xFF, huge[12 + 9] = 0xFF, huge[12 + 10] = 0xFF, huge[12 + 11] = 0x7F;
  std::vector<unsigned char> tiny(bytes.begin(), bytes.begin() + 8);
  const Damage damages[] = {{"truncated", truncated}, {"huge count", huge}, {"shorter than its header", tiny}};
  for (const Damage& d : damages) {
    TParticleSystem system;
    EXPECT_FALSE(system.ReadData(d.bytes.data(), d.bytes.size())) << d.what;
    // A refused file must leave the system as constructed: the fuzzy spiral keeps its default
    // count and no particle arrays appear, so generation can start from a clean state.
    EXPECT_EQ(system.fSpiral[kParticleFuzzy].fNumParticles, 2000u) << d.what;
    EXPECT_TRUE(system.fSpiral[kParticleSharp].fParticles.empty()) << d.what;
    // Through the file: the galaxy is generated instead.
    std::ofstream(Path("Galaxy_5_Particles.dat"), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(d.bytes.data()), static_cast<std::streamsize>(d.bytes.size()));
    TParticleSystem loaded;
    ASSERT_TRUE(loaded.Load(&fSet));
    // The expected total is 3,600, not the 2,000 an empty configuration gives, so the settings
    // must have reached the text file, created empty above, through Save.
    EXPECT_EQ(loaded.fTotalParticleCount, built.fTotalParticleCount) << d.what;
    EXPECT_EQ(loaded.fSpiral[kParticleSharp].fParticles[0].point.local.x,
              built.fSpiral[kParticleSharp].fParticles[0].point.local.x);
  }
}

TEST_F(TParticleFilesTest, AMissingConfigurationIsRememberedUntilALoad) {
  TParticleSystem system;
  EXPECT_FALSE(system.Load(&fSet));
  EXPECT_TRUE(system.fConfigMissing);
  EXPECT_TRUE(system.fNeedsBuild);
  // Save refuses as well, so a system without a configuration leaves no data file behind.
  EXPECT_FALSE(system.Save(&fSet));
  // Meta data without a data file: white, and not looked for again.
  system.ReadMetaData(&fSet);
  EXPECT_TRUE(system.fMeanColour.CompareColours(TOpenGLColour()));
  // The flag is set although nothing was found; it records the attempt, not a success.
  EXPECT_TRUE(system.fMetaDataRead);
}

TEST_F(TParticleFilesTest, CountsOfTheDataFileGoBackIntoTheConfiguration) {
  TValueList list(false, 2);
  FillConfiguration(list);
  fFolders.Write(Path("Galaxy_5_Particles.txt"), "");
  TParticleSystem built;
  built.fConfiguration = std::make_unique<TValueList>(&list);
  built.Build(&fSet, built.fConfiguration.get(), false);
  ASSERT_TRUE(built.Save(&fSet));
  // The configuration now asks for fewer particles than the file holds.
  SetText(list, "NumParticles_bar_sharp", "10");
  list.WriteToFile(LFile(Path("Galaxy_5_Particles.txt")));
  TParticleSystem loaded;
  ASSERT_TRUE(loaded.Load(&fSet));
  LFile file(Path("Galaxy_5_Particles.txt"));
  // The list is read from disk again because the corrected count has to be in the file, not just
  // in the loaded system. The result can be null, hence the check before use.
  std::unique_ptr<TValueList> reread(TValueList::File2ValueList(file, false));
  ASSERT_NE(reread, nullptr);
  UInt32 count = 0;
  ASSERT_TRUE(reread->GetUInt32(LStr255("NumParticles_bar_sharp"), count));
  // The data file wins over the text: 200 particles are stored, so the 10 is replaced.
  EXPECT_EQ(count, 200u);
}

TEST(TParticleSystemTest, EachPassIsDrawnFromArraysWhateverTheParticleCount) {
  // A face-on galaxy filling a 320 x 240 view, its gas of 2,000 and then 8,000 particles,
  // as point sprites where the renderer has them and as squares: the GL calls of a frame do
  // not grow with the particles (one draw a pass), and the particles light the view.
  constexpr int kWidth = 320, kHeight = 240;
  auto pane = rendertest::OpenDrawingPane(kWidth, kHeight);
  ASSERT_NE(pane, nullptr);
  gGDI.SetOpenGLDrawer(pane->drawer.get());
  projection_test::SkyView sky(projection_test::Kind::kFlat, FPoint(kHeight, kWidth));
  // 67.5 is 90 * 240 / 320, so a pixel covers the same angle in both directions.
  sky.projector->SetFieldOfView(90.0 * M_PI / 180, 67.5 * M_PI / 180, false);
  sky.projector->SetGazeVector(kJNowCoordinates, TCartesian(1, 0, 0), false);
  TGalacticParameterSet set(nullptr, 3, LStr255("Test"));
  std::unique_ptr<TGalacticMorphology> shape(TGalacticMorphology::Make(1.0, 0.2, 3, &set, 1.0));
  const double radius = shape->GetOverallSize() * 0.5;
  // Point sprites are a render machine's.
  class RenderMachine : public TProduct {
    bool GetIsLumenvault() const override { return true; }
  };
  TProduct::SetProduct(new RenderMachine);
  for (const bool squares : {false, true}) {
    TParticleSystem::sForceQuads = squares;
    std::size_t calls[2] = {};
    UInt32 drawn[2] = {};
    for (int k = 0; k < 2; ++k) {
      TValueList list(false, 2);
      // Without this the default fuzzy particles would add a second pass, and the count of one
      // glDrawArrays below would not hold.
      list.Set(LStr255("NumParticles_spiral_fuzzy"), std::string("0"), false);
      list.Set(LStr255("NumParticles_spiral_gas"), std::string(k == 0 ? "2000" : "8000"), false);
      list.Set(LStr255("ParticleColor_spiral_gas"), std::string("1, 1, 1"), false);
      TParticleSystem system;
      system.Build(nullptr, &list, false);
      TConvexGeometry geometry(sky.projector.get(), kJNowCoordinates, TCartesian(), TCartesian(radius * 1.1, 0, 0),
                               TCartesian(-1, 0, 0), 0.0, shape.get());
      TConvexHullDrawer hull(&sky.scene, &set, &geometry, 1.0);
      pane->drawer->ClearBufferToColour(TOpenGLColour(0, 0, 0, 1));
      // Created after the build and the clearing of the buffer, so that just the calls made by
      // Render are counted.
      rendertest::GLCallRecorder recorder;
      system.Render(&hull, nullptr, nullptr, nullptr, 1.0f, 1.0f);
      calls[k] = recorder.Count();
      drawn[k] = system.fLastDrawnParticles;
      EXPECT_EQ(recorder.Count("glDrawArrays"), 1u) << "squares " << squares << ", the gas pass alone";
      // No vertex may be sent one call at a time; that would make the calls grow with the
      // particles.
      EXPECT_EQ(recorder.Count("glTexCoord2f"), 0u);
      if (k == 1) {
        const rendertest::Pixels pixels(kWidth, kHeight);
        int lit = 0;
        for (int y = 0; y < kHeight; ++y)
          for (int x = 0; x < kWidth; ++x) lit += pixels.At(x, y).r > 20 ? 1 : 0;
        // The limit is 3,840 of the 76,800 pixels, counted over a black background.
        EXPECT_GT(lit, kWidth * kHeight / 20) << "squares " << squares;
      }
    }
    // Four times the particles are asked for. Requiring more than three times leaves room for
    // those that are not drawn, and shows that equal call counts do not come from drawing the same
    // number.
    EXPECT_GT(drawn[1], 3 * drawn[0]) << "squares " << squares;
    EXPECT_EQ(calls[1], calls[0]) << "squares " << squares;
  }
  // The switch, the product and the drawer are global and outlive this test, so all three are
  // reset; pane, which owns the drawer, ends with the function.
  TParticleSystem::sForceQuads = false;
  TProduct::SetProduct(nullptr);
  gGDI.SetOpenGLDrawer(nullptr);
}
