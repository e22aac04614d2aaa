// The galaxy shapes and parameter sets: values worked out by hand from the shape formulas,
// the inside test against the surfaces on a grid, the slots by type and the data set file.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>

#include "foundation/files/LFile.h"
#include "foundation/geometry/TCartesian.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/universe3d/galaxy_surface/TEllipticalGalacticMorphology.h"
#include "layers/universe3d/galaxy_surface/TGalacticDrawingData.h"
#include "layers/universe3d/galaxy_surface/TGalacticParameterSet.h"
#include "layers/universe3d/galaxy_surface/TSpiralGalacticMorphology.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/ScratchFolder.h"

// Shapes are tested through their surface heights, the mapping from texture to space and the
// inside test, then the parameter sets they are built on. A shape is handed a pointer to its
// TGalacticParameterSet, so each test declares the set first and it outlives the shape.
// TGalacticDrawingData gives out the sets by galaxy type, reads them from a data set file and, if
// fModified is set, writes them back when it is destroyed. The tests of that file therefore put
// the object in an inner block and look at the disk after the block ends.
TEST(GalacticMorphology, TheSpiralSurfaceRisesFromTheRimToTheBulge) {
  TGalacticParameterSet set(nullptr, 3, LStr255("Test"));
  TSpiralGalacticMorphology spiral(2.0, 0.2, 3, &set, 1.0);  // S = 2, T = 0.4
  EXPECT_DOUBLE_EQ(spiral.GetOverallThickness(), 0.4);
  // A size of 2 puts the rim at radius 1. The centre rises to half the thickness, 0.4 / 2 = 0.2;
  // the point (0.8, 0.8) has radius 1.13, so it lies beyond the rim and has height 0; halfway out
  // the height is 0.04.
  const struct {
    double x, y, upper;
  } kCases[] = {{0, 0, 0.2}, {1, 0, 0}, {0.8, 0.8, 0}, {0.5, 0, 0.4 * 0.1}};
  for (const auto& c : kCases) {
    EXPECT_NEAR(spiral.EvaluateZ(c.x, c.y, kUpperHalf), c.upper, 1e-12) << c.x << ", " << c.y;
    // The lower half mirrors the upper one in the plane of the disc.
    EXPECT_NEAR(spiral.EvaluateZ(c.x, c.y, kLowerHalf), -c.upper, 1e-12) << c.x << ", " << c.y;
  }
}

TEST(GalacticMorphology, TheEllipticalCapHasItsPoleAtTheTextureCentre) {
  TGalacticParameterSet set(nullptr, -5, LStr255("Test"));
  TEllipticalGalacticMorphology elliptical(2.0, 0.2, -5, &set, 1.0);
  TCartesian p;
  // The texture square spans the whole diameter, so (0.5, 0.5) falls on the centre and (0, 0) on
  // the corner (-1, -1), at radius 1.41 and thus off the disc.
  elliptical.TextureToXYZ(FPoint(0.5, 0.5), kUpperHalf, p);
  EXPECT_NEAR(p.z, 2.0 * 0.2 / 2, 1e-12);
  EXPECT_NEAR(p.x, 0, 1e-12);
  elliptical.TextureToXYZ(FPoint(0, 0), kUpperHalf, p);  // beyond the rim: unchanged, flat
  EXPECT_NEAR(p.x, -1, 1e-12);
  EXPECT_NEAR(p.y, -1, 1e-12);
  // The point still held the pole's z of 0.2 from the call before, so an exact 0 shows that z is
  // written beyond the rim too.
  EXPECT_EQ(p.z, 0);
}

// A point just inside each surface is inside; one just outside is not.
TEST(GalacticMorphology, TheInsideTestAgreesWithTheSurfacesOnAGrid) {
  TGalacticParameterSet spiralSet(nullptr, 3, LStr255("Test"));
  TGalacticParameterSet ellipticalSet(nullptr, -5, LStr255("Test"));
  std::unique_ptr<TGalacticMorphology> shapes[] = {
      std::unique_ptr<TGalacticMorphology>(TGalacticMorphology::Make(10.0, 0.2, 3, &spiralSet, 1.0)),
      std::unique_ptr<TGalacticMorphology>(TGalacticMorphology::Make(10.0, 0.2, -5, &ellipticalSet, 1.0))};
  for (auto& shape : shapes) {
    int checked = 0;
    // Texture coordinates run from 0.05 to 0.95, which gives 19 * 19 * 2 = 722 candidates for each
    // shape.
    for (int i = 1; i < 20; ++i)
      for (int j = 1; j < 20; ++j)
        for (WhichHalf half : {kUpperHalf, kLowerHalf}) {
          TCartesian p;
          shape->TextureToXYZ(FPoint(float(i / 20.0), float(j / 20.0)), half, p);
          // So close to the plane a change of 2 percent moves z by less than 0.00002, too little
          // to tell inside from outside.
          if (std::fabs(p.z) < 1e-3) continue;  // on the rim or beyond it
          // The inner point shrinks towards the centre in all three directions, while the outer
          // one moves only in z and so stays over the same spot of the surface.
          const TCartesian inside(0.98 * p.x, 0.98 * p.y, 0.98 * p.z);
          const TCartesian outside(p.x, p.y, 1.02 * p.z);
          EXPECT_TRUE(shape->PointInsideMorpholgy(inside)) << int(shape->GetType()) << " " << i << "," << j;
          EXPECT_FALSE(shape->PointInsideMorpholgy(outside)) << int(shape->GetType()) << " " << i << "," << j;
          ++checked;
        }
    // Guards against a pass in which nearly all points were skipped and nothing was compared.
    EXPECT_GT(checked, 200);
  }
}

TEST(GalacticParameterSets, SlotsSizeClassesAndHaloAreKeptInTheirRanges) {
  TGalacticDrawingData data(LStr255("None"), "");
  // Slots exist for types -10 to 29, and a type outside is moved to the nearer end: -12 to -10, 40
  // to 29. Type 99 is the exception and goes to slot 5, not to 29.
  const struct {
    int type, slotType;
  } kSlots[] = {{99, 5}, {-12, -10}, {40, 29}, {-10, -10}, {29, 29}, {0, 0}};
  for (const auto& c : kSlots) EXPECT_EQ(data.GetParameterSet(static_cast<signed char>(c.type))->fType, c.slotType) << c.type;

  TGalacticParameterSet* set = data.GetParameterSet(3);
  // Class 1 includes both of its limits, 20000 and 120000; half a unit below the first gives class
  // 0, half a unit above the second class 2.
  EXPECT_EQ(set->SizeClass(20000), 1);
  EXPECT_EQ(set->SizeClass(120000), 1);
  EXPECT_EQ(set->SizeClass(120000.5), 2);
  EXPECT_EQ(set->SizeClass(19999.5), 0);

  // The same cloud every time, inside the unit galaxy.
  set->CreateHaloPoints(500);
  // This has to be a copy: the next CreateHaloPoints refills the set's own points, and a reference
  // would compare them with themselves.
  const std::vector<TCartesian> first = set->GetHaloPoints();
  set->CreateHaloPoints(500);
  ASSERT_EQ(first.size(), 500u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].x, set->GetHaloPoints()[i].x);
    EXPECT_LT(std::hypot(first[i].x, first[i].y), 1.0);
  }

  // Read values: a halo count is clamped to 10..3000; numbers that are not finite or out of
  // range keep their defaults.
  const struct {
    const char* key;
    const char* value;
    // A pointer to member lets one table check different fields; all of them are doubles, the halo
    // count included.
    double TGalacticParameterSet::*field;
    double expected;
  } kReads[] = {
      {"3_Halo", "5000, 0.2, 2", &TGalacticParameterSet::fHaloPointCount, 3000},
      {"3_Halo", "4, 0.2, 2", &TGalacticParameterSet::fHaloPointCount, 10},
      {"3_Halo", "nan, 0.2, 2", &TGalacticParameterSet::fHaloPointCount, 3000},
      {"3_Shape", "0.5, 0.1, 0.6", &TGalacticParameterSet::fBulgeFraction, 0.5},
      {"3_Shape", "inf, 0.1, 0.6", &TGalacticParameterSet::fBulgeFraction, 0.3},
      {"3_Shape", "-2, 0.1, 0.6", &TGalacticParameterSet::fBulgeFraction, 0.3},
      {"3_SizeLimits", "50000, 1000, 0", &TGalacticParameterSet::fSmallSizeLimit, 20000},
  };
  for (const auto& c : kReads) {
    // A new list for each row keeps an entry of one row from reaching the next.
    TValueList list(false, 2);
    list.Set(LStr255(c.key), LStr255(c.value), false);
    // The type 3 selects the keys that begin with "3_".
    TGalacticParameterSet read(&list, 3, LStr255("Test"));
    EXPECT_EQ(read.*(c.field), c.expected) << c.key << " = " << c.value;
  }
}

// A modified data set is written back through a temporary file that takes the file's place;
// a missing file is not made.
TEST(GalacticParameterSets, AModifiedDataSetIsWrittenBackWhole) {
  testsupport::ScratchFolder folder("galaxies");
  // The file starts with a single entry that belongs to no parameter set, to show that writing
  // back keeps entries it does not own.
  const std::string path = folder.Write("Test Parameters.txt",
                                        "<CorvantisValueList>\r<Entry name=\"Other\" value=\"kept\">\r</CorvantisValueList>\r");
  {
    TGalacticDrawingData data(LStr255("Test"), path);
    data.GetParameterSet(3)->fBulgeFraction = 0.45;
    // Assigning to the plain field above does not mark the data as changed, so without this flag
    // nothing would be written at the end of the block.
    data.fModified = true;
  }
  LFile file(path);
  std::unique_ptr<TValueList> list(TValueList::File2ValueList(file, false));
  ASSERT_NE(list, nullptr);
  LStr255 other;
  EXPECT_TRUE(list->Get(LStr255("Other"), other));
  TGalacticDrawingData again(LStr255("Test"), path);
  EXPECT_DOUBLE_EQ(again.GetParameterSet(3)->fBulgeFraction, 0.45);
  // The temporary file has the data set's path with ".new" added, and must be gone once it has
  // taken the file's place.
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
  {
    TGalacticDrawingData missing(LStr255("Test"), folder.PathTo("None.txt"));
    // The flag is set here too, so only the missing file can be the reason that nothing is
    // written.
    missing.fModified = true;
  }
  EXPECT_FALSE(std::filesystem::exists(folder.PathTo("None.txt")));
}

// The data folder's galaxy data set: its ellipticals are whole ellipsoids, and every type the
// catalogue uses finds its pictures.
TEST(GalacticParameterSets, TheDataFoldersSetHasItsShapesAndPictures) {
  const std::string folder = testsupport::BuiltDataFolder() + "/Galaxies_3D";
  if (!std::filesystem::exists(folder + "/Galaxies_3D Parameters.txt"))
    GTEST_SKIP() << "no galaxy data set in the data folder (target data_Galaxies_3D_Galaxies_3D_Parameters_txt)";
  TGalacticDrawingData data(LStr255("Galaxies_3D"), folder + "/Galaxies_3D Parameters.txt");
  EXPECT_EQ(data.GetParameterSet(-5)->fBulgeFraction, 1.0);
  EXPECT_LT(data.GetParameterSet(5)->fBulgeFraction, 0.5);
  // Type 99 shares slot 5, so it is expected to find the pictures of type 5.
  for (int type : {-6, -5, -4, -2, 0, 1, 3, 5, 6, 10, 99}) {
    TGalacticParameterSet* set = data.GetParameterSet(static_cast<signed char>(type));
    // The folder is given before the lookups, because FindTextureFile has no folder argument of
    // its own.
    set->SetTextureFolder(folder);
    for (int resolution = 0; resolution <= 4; ++resolution) {
      // A new LFile for each lookup, so that a file found earlier cannot stand in for one that is
      // absent.
      LFile file;
      EXPECT_TRUE(set->FindTextureFile(resolution, 0, file)) << "type " << type << " resolution " << resolution;
    }
  }
}
