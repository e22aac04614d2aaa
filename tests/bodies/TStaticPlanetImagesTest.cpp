// Surface images, pictures, 3DS models and distance spheres of a body, with data and
// preferences folders the test makes.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "BodiesTestFixture.h"
#include "bodies/TMipMappedTiledImage.h"
#include "bodies/TPlanetServices.h"
#include "bodies/TStaticPlanet.h"
#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "foundation/files/UAskUser.h"
#include "platform/Image.h"
#include "tests/support/ScopedFolders.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/TiledImageFolders.h"

namespace fs = std::filesystem;

namespace {

// Points the data and preferences folders at scratch folders for one test.
class ProgramFolders {
 public:
  // Creates only the preferences folder; the data files come one by one from AddData. The fFolders
  // member is already built when this body runs, so Preferences() can be used here.
  ProgramFolders() { fs::create_directories(Preferences()); }
  // The image caches are static and outlive a test, so pictures found in one test's folders would
  // still be there for the next one. This body runs before fFolders is destroyed, so the caches
  // are emptied first.
  ~ProgramFolders() {
    TStaticPlanet::sPlanetImageCache.RemoveAll();
    TStaticPlanet::sUserImageCache.RemoveAll();
  }
  std::string Data() const { return fFolders.Root().PathTo("data"); }
  std::string Preferences() const { return fFolders.Root().PathTo("config/corvantis"); }
  // Every file holds the single letter x. The tests that use these files can therefore check which
  // file is chosen, but not what it would decode to.
  void AddData(const std::string& path) const { fFolders.Write(fFolders.DataPath(path), "x"); }
  void AddPreference(const std::string& path) const { fFolders.Write(fFolders.PreferencesPath(path), "x"); }

 private:
  testsupport::ScopedFolders fFolders{"bodies"};
};

// Takes a body through its stored form: a filled-in body is written to a memory stream and a
// second one is constructed from it. Tests use this when they need what the reading constructor
// does, such as choosing a surface. The parent identifier is fixed at 1.
std::unique_ptr<TStaticPlanet> ReadBack(PlanetID id, const char* name) {
  TStaticPlanet body(id, 1);
  body.SetEnglishName(LStr255(name));
  LHandleStream stream;
  body.WritePlanet(&stream, 0, 0);
  // Writing leaves the marker behind the data, so it has to go back to 0 before the reading
  // constructor starts.
  stream.SetMarker(0, streamFrom_Start);
  return std::make_unique<TStaticPlanet>(&stream);
}

// Turns an image into its cache key, so that a failed check shows a readable name. A null image
// becomes "(none)", and the key's length is passed explicitly, so no terminating zero is needed.
std::string ImageName(const TMipMappedTiledImage* image) {
  if (image == nullptr) return "(none)";
  const LStr255 key = image->GetKey();
  return std::string(reinterpret_cast<const char*>(key.ConstTextPtr()), key.Length());
}

TEST(TStaticPlanetImages, SurfacesAreChosenByTheBodysName) {
  ProgramFolders folders;
  for (const char* image : {"Planet Images/Mars.png", "Planet Images/Generic Satellite.png",
                            "Planet Images/Generic Body.png", "Planet Images/Notes.txt"}) {
    // Notes.txt is written along with the pictures to show that other file types are passed over;
    // the null result for "Notes" at the end of the test depends on it.
    folders.AddData(image);
  }
  // The Earth keeps its surfaces as tiled images in a group folder named like the body.
  for (const char* surface : {"Default", "Alternative", "Night"}) {
    const std::string folder = folders.Data() + "/Planet Images/Earth/" + surface;
    // The level list names one tile, Earth0, and the picture of that name is put in the same
    // folder, so each of the three surfaces has a list and its tile.
    testsupport::WriteLevelList(folder, "Earth", {{"Earth0", "0, 512, 1, 1, 1"}});
    folders.AddData(std::string("Planet Images/Earth/") + surface + "/Earth0.png");
  }
  folders.AddPreference("Planet Images/Moon.png");
  // Comes after the last picture is written and before the first body is made, so the folders are
  // complete whenever the statics look at them. Keep that order when adding pictures.
  TStaticPlanet::SetupStatics();

  // Bodies read from records choose their surface as they are set up.
  auto earthPtr = ReadBack(4, "Earth");
  auto moonPtr = ReadBack(5, "Moon");
  auto marsPtr = ReadBack(6, "Mars");
  TStaticPlanet& earth = *earthPtr;
  TStaticPlanet& moon = *moonPtr;
  TStaticPlanet& mars = *marsPtr;

  EXPECT_TRUE(earth.fHasSurfaceFolder);
  EXPECT_EQ(ImageName(earth.GetImage()), "Earth/Default");
  // Called with true, this leads to the Alternative surface and not to Default. The unknown name
  // in the next step is then seen to keep the current surface, which a fall back to Default would
  // not do.
  earth.SetToDefaultSurfaceImage(true);
  EXPECT_EQ(ImageName(earth.GetImage()), "Earth/Alternative");
  earth.SetCurrentSurfaceName(LStr255("Winter"), true);  // no such image: unchanged
  EXPECT_EQ(ImageName(earth.GetImage()), "Earth/Alternative");
  earth.SetCurrentSurfaceName(LStr255("Night"), true);
  EXPECT_EQ(ImageName(earth.GetImage()), "Earth/Night");
  // Night is the current surface here, so this shows that GetNamedImage goes by the name it is
  // given and not by the current choice.
  EXPECT_EQ(ImageName(earth.GetNamedImage("Default")), "Earth/Default");

  // The user's picture of the Moon is chosen when the body is set up.
  EXPECT_EQ(moon.fCurrentSurfaceName, LStr255(10165, 3));
  EXPECT_EQ(ImageName(moon.GetImage()), "Moon");
  // Comparing the pointers shows that the image drawn is the user's own, which the bare key "Moon"
  // alone would not prove.
  EXPECT_EQ(moon.GetImage(), moon.GetUserImage());

  // Mars has no surface folder: any other name falls back to the default surface; the
  // user label without a user picture draws the surface image.
  EXPECT_FALSE(mars.fHasSurfaceFolder);
  mars.SetCurrentSurfaceName(LStr255("Night"), false);
  // Item 2 of string list 10165 is the label of the default surface and item 3 that of the user's
  // picture. "Night" has been replaced by item 2, not stored.
  EXPECT_EQ(mars.fCurrentSurfaceName, LStr255(10165, 2));
  mars.SetCurrentSurfaceName(LStr255(10165, 3), false);
  // The user label is kept although Mars has no user picture; only the drawing falls back, to
  // Mars.png.
  EXPECT_EQ(mars.fCurrentSurfaceName, LStr255(10165, 3));
  EXPECT_EQ(ImageName(mars.GetImage()), "Mars");

  // Without a picture of their own: the generic pictures of the kind.
  TStaticPlanet satellite(900, 4), mission(901, 1), rock(902, 6);
  // These three bodies are given no English name, so the type set here is what separates them.
  // Satellites and space missions share one generic picture, and the moon gets the other.
  satellite.fPlanetType = kSatelliteType;
  mission.fPlanetType = kSpaceMissionType;
  rock.fPlanetType = kMoonType;
  EXPECT_EQ(ImageName(satellite.GetImage()), "Generic Satellite");
  EXPECT_EQ(ImageName(mission.GetImage()), "Generic Satellite");
  EXPECT_EQ(ImageName(rock.GetImage()), "Generic Body");
  EXPECT_EQ(TStaticPlanet::sPlanetImageCache.GetImage(LStr255("Notes")), nullptr);
  TStaticPlanet::DisposeStatics();
}

// Services that answer for OpenGL, the model registry, dialogs and the trash.
struct FakeServices : TPlanetServices {
  // The object installs itself for as long as it lives. Use one at a time: the destructor installs
  // null, not the services that were there before.
  FakeServices() { Install(this); }
  ~FakeServices() override { Install(nullptr); }
  bool OpenGLAvailableOnMachine() override { return openGL; }
  // The name given for 'sCxx' is where the prefix in "Comet_Borrelly.3ds" comes from. Other kinds
  // become "Other", and no test writes a model file with that prefix.
  void ObjectType2String(OSType kind, LStr255& name) override { name = kind == 'sCxx' ? "Comet" : "Other"; }
  // Notes which file was asked for and whether it counted as the user's, without reading it. The
  // returned pointer really points to an int: it serves as a non-null value and must not be
  // dereferenced as a model.
  T3DSModel* Get3DSModel(TStaticPlanet*, const LFile& file, bool, bool userModel, double& size,
                         LStr255& name) override {
    file.GetFileName(name, false);
    loadedFrom = name;
    loadedAsUser = userModel;
    // The body's scale is its radius in metres divided by this size, so a value other than 1 makes
    // a forgotten division show up.
    size = 2.0;
    return reinterpret_cast<T3DSModel*>(&dummyModel);
  }
  // Only records the name and reports success. It leaves the disk alone, so a model file that
  // disappears in a test was removed by other code.
  bool Remove3DSModel(TStaticPlanet*, const LStr255& name) override {
    removed.push_back(name);
    return true;
  }
  // An empty modelToOpen plays a cancelled dialog: the result is false and the file is left as it
  // was. ChooseFolder works the same way with folderToChoose.
  bool GetFileToOpen(OSType type, LFile& file) override {
    askedType = type;
    if (modelToOpen.empty()) return false;
    file.SetPath(modelToOpen);
    return true;
  }
  bool ChooseFolder(const LStr255&, LFile& folder) override {
    if (folderToChoose.empty()) return false;
    folder.SetPath(folderToChoose);
    return true;
  }
  void SysBeep() override { ++beeps; }
  // With deleteFolders off, the failure is reported without touching the folder, so its contents
  // are still there to be renamed. Otherwise the base class does a real deletion.
  bool DeleteFolderTree(LFile& folder) override {
    return deleteFolders ? TPlanetServices::DeleteFolderTree(folder) : false;
  }

  bool openGL = true;
  bool deleteFolders = true;
  int dummyModel = 0;
  LStr255 loadedFrom;
  bool loadedAsUser = false;
  std::vector<LStr255> removed;
  std::string modelToOpen, folderToChoose;
  OSType askedType = 0;
  int beeps = 0;
};

TEST(TStaticPlanetImages, PicturesMustBeBetween25And4000PixelsASide) {
  testsupport::ScratchFolder folder("bodies");
  FakeServices services;
  // Writes a uniform picture of the given size with four bytes per pixel. The size is part of the
  // file name, so the pictures do not overwrite each other, and the cast makes the product a
  // size_t from the start.
  auto picture = [&](int w, int h) {
    const std::string path = folder.String() + "/p" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    std::vector<UInt8> pixels(std::size_t(w) * h * 4, 128);
    EXPECT_TRUE(WritePNG(path, pixels.data(), w, h));
    return LFile(path);
  };
  // The width is one below the lower limit while the height is fine, so a single bad side is
  // enough for a refusal and a beep.
  EXPECT_FALSE(TStaticPlanet::NewPictOk(picture(24, 100)));
  EXPECT_EQ(services.beeps, 1);
  // Both limits are allowed values: 25 and 4000 pass together, and the count of 2 further down
  // shows that no beep came from here.
  EXPECT_TRUE(TStaticPlanet::NewPictOk(picture(25, 4000)));
  EXPECT_FALSE(TStaticPlanet::NewPictOk(picture(4001, 30)));
  EXPECT_EQ(services.beeps, 2);
  // A file no importer opens: refused without a beep.
  EXPECT_FALSE(TStaticPlanet::NewPictOk(LFile(folder.Write("notes.png", "not a picture"))));
  EXPECT_EQ(services.beeps, 2);
}

TEST(TStaticPlanetImages, WithoutOpenGLNoModelIsLookedFor) {
  ProgramFolders folders;
  folders.AddData("3D Models/Halley.3ds");
  FakeServices services;
  // The model file for Halley exists, so the answer false can only come from the missing OpenGL.
  services.openGL = false;
  TStaticPlanet comet(800, 1);
  comet.SetEnglishName(LStr255("Halley"));
  EXPECT_FALSE(comet.Has3DSModel());
  // The search is not marked as done, unlike a search that ran and found nothing.
  EXPECT_FALSE(comet.f3DSModelLooked);
  EXPECT_TRUE(comet.ShouldDrawAsFlatPict() == false);  // a comet is never a flat picture
}

TEST(TStaticPlanetImages, ModelsAreFoundInTheirOrder) {
  ProgramFolders folders;
  folders.AddData("3D Models/Generic Comet.3ds");
  folders.AddData("3D Models/Generic Satellite.3ds");
  folders.AddData("3D Models/Space Station.3ds");
  // Borrelly has a model with the kind's prefix and one without, and Tempel has one in each
  // folder. Each pair shows which of two candidates wins.
  folders.AddData("3D Models/Comet_Borrelly.3ds");
  folders.AddData("3D Models/Borrelly.3ds");
  folders.AddData("3D Models/Tempel.3ds");
  folders.AddData("Planet Images/Wild.png");
  folders.AddPreference("3D Models/Tempel.3ds");
  TStaticPlanet::SetupStatics();
  FakeServices services;

  struct Case {
    const char* name;
    PlanetType type;
    // Has to match loadedFrom, which is cleared before each case and stays empty when no model is
    // loaded.
    const char* model;  // "" for none
    // The generic flag can be true without a loaded model: for Wild the search reaches the generic
    // comet, but its own picture keeps that model from being used.
    bool user, generic;
  };
  const Case cases[] = {
      {"Borrelly", kCometType, "Comet_Borrelly.3ds", false, false},  // the kind's own model first
      {"Tempel", kCometType, "Tempel.3ds", true, false},             // the user's model before all
      {"Encke", kCometType, "Generic Comet.3ds", false, true},
      {"Wild", kCometType, "", false, true},  // has its own picture: no generic model
      {"iss (zarya)", kSatelliteType, "Space Station.3ds", false, true},
      {"Telstar", kSatelliteType, "Generic Satellite.3ds", false, true},
      {"Vesta", kAsteroidType, "", false, false},  // no asteroid model in this folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new body, because a body remembers in f3DSModelLooked that it has
    // searched.
    TStaticPlanet body(700, 1);
    body.SetEnglishName(LStr255(c.name));
    body.fPlanetType = c.type;
    body.fRadius = 1e-8;
    // The services object is shared by all cases. Without this reset, Wild would still show the
    // "Generic Comet.3ds" loaded for Encke.
    services.loadedFrom = "";
    EXPECT_EQ(body.Has3DSModel(), c.model[0] != 0);
    // Expected for Wild and Vesta too: a search that loads nothing still counts as done.
    EXPECT_TRUE(body.f3DSModelLooked);
    EXPECT_EQ(body.fHasUser3DSModel, c.user);
    EXPECT_EQ(body.fGeneric3DSModel, c.generic);
    EXPECT_EQ(services.loadedFrom, LStr255(c.model));
    // When no model is loaded, loadedAsUser still holds the value of an earlier case and there is
    // no size to scale by, so both checks are skipped.
    if (c.model[0] != 0) {
      EXPECT_EQ(services.loadedAsUser, c.user);
      // The radius is in astronomical units. With the usual 1.496e11 metres per unit, 1e-8 is
      // about 1496 metres, and divided by the model size of 2.0 the scale is about 748.
      EXPECT_NEAR(body.f3DSModelScale, 1e-8 * kMetresPerAU / 2.0, 1e-9);
    }
  }
  // A satellite drawn with the generic model and no picture of its own is no flat picture.
  TStaticPlanet telstar(701, 4);
  telstar.SetEnglishName(LStr255("Telstar"));
  telstar.fPlanetType = kSatelliteType;
  // Has3DSModel has not been called on this body, so the answer must not depend on the caller
  // having looked for a model first.
  EXPECT_FALSE(telstar.ShouldDrawAsFlatPict());
  TStaticPlanet::DisposeStatics();
}

TEST(TStaticPlanetImages, ATexturesFolderThatCannotBeDeletedIsRenamedAside) {
  ProgramFolders folders;
  folders.AddPreference("3D Models/Hubble.3ds");
  folders.AddPreference("3D Models/Hubble/panel.png");
  // "Hubble 1" and "Hubble 2" are taken in advance, so the folder moved aside has to try numbers
  // until it reaches the free "Hubble 3".
  folders.AddPreference("3D Models/Hubble 1/old.png");
  folders.AddPreference("3D Models/Hubble 2/older.png");
  FakeServices services;
  services.deleteFolders = false;
  TStaticPlanet hubble(600, 4);
  hubble.SetEnglishName(LStr255("Hubble"));
  hubble.fPlanetType = kSatelliteType;
  // Loads the user's model first, so that there is something for the deletion to clear. Without it
  // the checks on the fields at the end would prove little.
  ASSERT_TRUE(hubble.Has3DSUserModel());

  hubble.DeleteUser3DSModel();
  const std::string models = folders.Preferences() + "/3D Models/";
  EXPECT_FALSE(fs::exists(models + "Hubble.3ds"));
  EXPECT_FALSE(fs::exists(models + "Hubble"));
  EXPECT_TRUE(fs::exists(models + "Hubble 3/panel.png"));
  // The model is taken out of the registry once, under its file name with the extension, which is
  // also the name it was loaded by.
  EXPECT_EQ(services.removed, std::vector<LStr255>{LStr255("Hubble.3ds")});
  EXPECT_FALSE(hubble.fHasUser3DSModel);
  EXPECT_EQ(hubble.f3DSModel, nullptr);
  // Clearing this flag lets the next query search again, so a generic model or a new user model
  // can be found.
  EXPECT_FALSE(hubble.f3DSModelLooked);
}

TEST(TStaticPlanetImages, ANameThatLooksLikeAPathStaysInsideTheModelsFolder) {
  ProgramFolders folders;
  folders.AddPreference("3D Models/placeholder.txt");
  folders.AddPreference("keep/precious.txt");
  FakeServices services;
  TStaticPlanet body(601, 1);
  // Seen from the models folder, ".." is the preferences folder itself. Deletion is real here, as
  // deleteFolders stays true, so following that name would take both files away.
  body.SetEnglishName(LStr255(".."));
  body.DeleteUser3DSModel();
  // This name leads from the models folder to the keep folder beside it.
  body.SetEnglishName(LStr255("../keep"));
  body.DeleteUser3DSModel();
  EXPECT_TRUE(fs::exists(folders.Preferences() + "/keep/precious.txt"));
  EXPECT_TRUE(fs::exists(folders.Preferences() + "/3D Models/placeholder.txt"));
}

// The ask procedure is a plain function pointer and cannot capture a test's variables, so the
// answer goes through this global. It keeps its value between tests: set it before each question.
SInt32 gAnswer = 0;
SInt32 AnswerWith(SInt16, SInt16, const LStr255&, const LStr255&, SInt16, SInt16, SInt16, LWindow*) { return gAnswer; }

TEST(TStaticPlanetImages, InstallingAUserModelWithItsTextures) {
  ProgramFolders folders;
  testsupport::ScratchFolder source("bodies");
  const std::string model = source.Write("cassini.3ds", "3DS model");
  source.Write("textures/dish.png", "pixels");
  source.Write("textures/body.png", "pixels");
  FakeServices services;
  services.modelToOpen = model;
  services.folderToChoose = source.String() + "/textures";
  UAskUser::SetAskUserProc(&AnswerWith);
  gAnswer = 98;  // the first button: choose a textures folder

  TStaticPlanet cassini(650, 17);
  cassini.SetEnglishName(LStr255("Cassini"));
  cassini.fPlanetType = kSpaceMissionType;
  cassini.AddUser3DSModel();
  EXPECT_EQ(services.askedType, OSType('x3DS'));
  const std::string models = folders.Preferences() + "/3D Models/";
  // The copies take the body's name and not that of the source: cassini.3ds becomes Cassini.3ds,
  // and the files of the textures folder land in a folder called Cassini.
  EXPECT_TRUE(fs::exists(models + "Cassini.3ds"));
  EXPECT_TRUE(fs::exists(models + "Cassini/dish.png"));
  EXPECT_TRUE(fs::exists(models + "Cassini/body.png"));
  EXPECT_TRUE(cassini.Has3DSUserModel());
  EXPECT_EQ(services.loadedFrom, LStr255("Cassini.3ds"));
  EXPECT_FALSE(cassini.ShouldDrawAsFlatPict());

  // Replacing it is refused when the user does not confirm.
  gAnswer = UAskUser::kStandardButtonAnswer;
  services.modelToOpen = source.Write("other.3ds", "another model");
  cassini.AddUser3DSModel();
  // The old textures are still there and nothing was taken out of the registry, so the refusal
  // comes before any part of the old model is touched.
  EXPECT_TRUE(fs::exists(models + "Cassini/dish.png"));
  EXPECT_TRUE(services.removed.empty());
  // The ask procedure is shared by the whole program, so it is cleared to keep later tests from
  // getting this test's answers.
  UAskUser::SetAskUserProc(nullptr);
}

// A distance-sphere list that records what is done to it.
struct RecordingSpheres : TDistanceSpheresList {
  // The log is borrowed and has to outlive the list; it can then be read after the list is gone.
  explicit RecordingSpheres(std::vector<std::string>* log) : fLog(log) {}
  void Init(TStaticPlanet* body) override { fLog->push_back("init " + std::to_string(body->GetPlanetID())); }
  void Shutdown() override { fLog->push_back("shutdown"); }
  // Takes ownership of the item, so the test can pass new objects without deleting them.
  void AddItem(TDistanceSphereItem* item) override {
    fLog->push_back("add");
    fItems.emplace_back(item);
  }
  // Only logs the call. The item stays in fItems and is freed with the list, so pointers to it
  // remain valid until then.
  void DeleteItem(TDistanceSphereItem*) override { fLog->push_back("delete"); }
  std::vector<std::string>* fLog;
  std::vector<std::unique_ptr<TDistanceSphereItem>> fItems;
};

struct SphereServices : FakeServices {
  TDistanceSpheresList* NewDistanceSpheresList() override { return new RecordingSpheres(&log); }
  std::vector<std::string> log;
};

TEST(TStaticPlanetImages, DistanceSpheresAreMadeOnFirstUseAndWrittenBackAtTheEnd) {
  SphereServices services;
  // Made with new so that the test can end its life at a chosen point and read the log afterwards.
  auto* body = new TStaticPlanet(4, 1);
  // Null items must not bring the list into being; if they did, the log would already hold "init
  // 4".
  body->AddSphere(nullptr);
  body->DeleteSphere(nullptr);
  EXPECT_TRUE(services.log.empty());
  body->AddSphere(new TDistanceSphereItem);
  body->AddSphere(new TDistanceSphereItem);
  TDistanceSpheresList* list = body->GetDistanceSpheresList();
  // The cast is valid because SphereServices makes no other type of list.
  body->DeleteSphere(static_cast<RecordingSpheres*>(list)->fItems[0].get());
  delete body;
  // A single "init 4" for two added items shows that the list is made once and reused, and
  // "shutdown" comes from deleting the body.
  EXPECT_EQ(services.log, (std::vector<std::string>{"init 4", "add", "add", "delete", "shutdown"}));
}

}  // namespace
