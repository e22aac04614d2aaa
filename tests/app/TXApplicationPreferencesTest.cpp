// The application's preferences: the factory state with the edition's changes and the
// shipped overlay, the factory copies of the user's files, applying a list (again and again,
// and with damaged counts), loading the small files and the page format.

#include <climits>
#include <filesystem>

#include "PreferencesTestFixture.h"
#include "app/TAppPreferencesDialogServices.h"
#include "foundation/system/TMessage.h"
#include "framework/WindowPosition.h"
#include "layers/images/TImageLH.h"
#include "layers/images/TImageSelection.h"
#include "layers/images/editor/TImageEditor.h"
#include "layers/stars/TStarColours.h"
#include "panels/time/TTimeStepControl.h"
#include "panels/toolbar/TFieldPopupHelper.h"
#include "panels/toolbar/TLocationDisplay.h"
#include "scene/TScene.h"
#include "time/TTimeStep.h"

using namespace prefstest;

namespace {

// ---------------------------------------------------------------- factory defaults

TEST_F(AppPreferencesTest, ShippedOverlayWinsOverTheConstantsAndTheEdition) {
  TProduct::SetProduct(MakeEditionProfile('i').release());  // Harborview: 130 degrees
  fApp->FactoryDefaultPrefs(false);
  EXPECT_DOUBLE_EQ(fApp->GetPreferences().standardFieldOfView, 2.2689280275926285);

  WriteListFile(FactoryPath("Preferences.txt"), kGeneral, kFieldOfViewKey, 0.5);
  fApp->FactoryDefaultPrefs(false);
  EXPECT_DOUBLE_EQ(fApp->GetPreferences().standardFieldOfView, 0.5);
  EXPECT_FALSE(fApp->GetPreferences().askToSaveChanges);  // the edition's change stays
  // The projection's copy follows the record.
  EXPECT_DOUBLE_EQ(gProjectionPreferences.fStandardFieldOfView, 0.5);

  // An overlay that does not parse leaves the edition's values.
  fFolders->Write(FactoryPath("Preferences.txt"), "no value list at all\n");
  fApp->FactoryDefaultPrefs(false);
  EXPECT_DOUBLE_EQ(fApp->GetPreferences().standardFieldOfView, 2.2689280275926285);
}

TEST_F(AppPreferencesTest, FactoryCopiesOfTheUsersFilesReplaceOnlyWhenForced) {
  // The two documents are option-set files, named with the option sets' extension.
  const std::string suffix = Text(LStr255(10063, 1));
  ASSERT_FALSE(suffix.empty());
  const std::string secondName = Text(LStr255(kFileStrings, kSecondDocument)) + suffix;
  const std::string defaultName = Text(LStr255(kFileStrings, kDefaultDocument)) + suffix;
  LFile second;
  UOptions::LocatePreferenceFile(LStr255(secondName.c_str()), second, false);
  const std::string secondDocument = PathOf(second);
  const std::string fieldOfViews = PreferencePath(kFieldOfViewFile);
  const std::string defaultDocument = fFolders->DataPath("Options/" + defaultName);
  for (const std::string& name : {secondName, Text(LStr255(kFileStrings, kFieldOfViewFile)), defaultName})
    fFolders->Write(FactoryPath(name), "factory");
  for (const std::string& path : {secondDocument, fieldOfViews, defaultDocument}) fFolders->Write(path, "user");

  fApp->FactoryDefaultPrefs(false);
  EXPECT_EQ(ReadBytes(secondDocument), "user");
  EXPECT_EQ(ReadBytes(fieldOfViews), "user");
  EXPECT_EQ(ReadBytes(defaultDocument), "user");

  fApp->FactoryDefaultPrefs(true);
  EXPECT_EQ(ReadBytes(secondDocument), "factory");
  EXPECT_EQ(ReadBytes(defaultDocument), "factory");
  EXPECT_EQ(ReadBytes(fieldOfViews), "user");  // the user's own list is never replaced

  // A missing copy is made without forcing.
  std::remove(fieldOfViews.c_str());
  std::remove(secondDocument.c_str());
  fApp->FactoryDefaultPrefs(false);
  EXPECT_EQ(ReadBytes(fieldOfViews), "factory");
  EXPECT_EQ(ReadBytes(secondDocument), "factory");
}

TEST_F(AppPreferencesTest, EphemerisColumnsComeWithTheAdvancedFeaturesOnly) {
  TPreferences& prefs = fApp->GetPreferences();
  prefs.ephemerisFlag130 = true;
  fApp->FactoryDefaultPrefs(false);  // Cobalt
  ASSERT_NE(prefs.ephemerisColumns, nullptr);
  ASSERT_EQ(prefs.ephemerisColumns->size(), 17u);
  EXPECT_EQ(prefs.ephemerisColumns->front()->GetType(), 6705u);
  EXPECT_TRUE(prefs.ephemerisColumns->front()->IsChosen());
  EXPECT_FALSE(prefs.ephemerisFlag130);

  TProduct::SetProduct(MakeEditionProfile('y').release());  // Amberline
  prefs.ephemerisFlag130 = true;
  prefs.ephemerisValue157 = 3.0;
  fApp->FactoryDefaultPrefs(false);
  ASSERT_NE(prefs.ephemerisColumns, nullptr);
  EXPECT_TRUE(prefs.ephemerisColumns->empty());
  EXPECT_TRUE(prefs.ephemerisFlag130);
  EXPECT_DOUBLE_EQ(prefs.ephemerisValue157, 3.0);
}

TEST_F(AppPreferencesTest, FactoryDefaultsSetTheHelpSettings) {
  THelpButton::sUseInternetHelp = false;
  THelpButton::sExtension = "x";
  fApp->FactoryDefaultPrefs(false);
  EXPECT_TRUE(THelpButton::sUseInternetHelp);
  EXPECT_EQ(Text(THelpButton::sExtension), Text(LStr255(9600, 6)));
  EXPECT_EQ(Text(THelpButton::sInternetBase), Text(LStr255(10031, 8)));
  EXPECT_GT(THelpButton::sInternetBase.Length(), 0);
}

// ---------------------------------------------------------------- applying

TEST_F(AppPreferencesTest, AListOfHelpKeysChangesTheHelpAndNothingElse) {
  fApp->FactoryDefaultPrefs(false);
  const double fieldOfView = fApp->GetPreferences().standardFieldOfView;
  TValueList list(true, 2);
  list.SetBoolean(9600, 1, false, false);
  list.Set(9600, 2, LStr255("https://help.example/"), false);
  list.Set(9600, 5, LStr255(".htm"), false);
  fApp->ReadPrefsFromValueList(list);
  EXPECT_FALSE(THelpButton::sUseInternetHelp);
  EXPECT_EQ(Text(THelpButton::sInternetBase), "https://help.example/");
  EXPECT_EQ(Text(THelpButton::sExtension), ".htm");
  EXPECT_DOUBLE_EQ(fApp->GetPreferences().standardFieldOfView, fieldOfView);
}

TEST_F(AppPreferencesTest, AppliedListReachesTheStarImagesAndTheApplicationBase) {
  fApp->FactoryDefaultPrefs(false);
  TValueList list(true, 2);
  list.Set(kAdvanced, kStarImageSetKey, LStr255("Diffraction"), false);
  list.SetInt32(kGeneral, kRAFormatKey, 1, false);
  fApp->ReadPrefsFromValueList(list);
  EXPECT_EQ(gStarDrawingPreferences.fStarImageSetName, "Diffraction");
  EXPECT_EQ(fApp->fRAFormat, 1);
  fApp->FactoryDefaultPrefs(false);
  EXPECT_EQ(gStarDrawingPreferences.fStarImageSetName, Text(LStr255(5001, 21)));
}

TEST_F(AppPreferencesTest, StartWithoutAListLoadsTheFilesAndClearsTheSessionFlags) {
  TPreferences& prefs = fApp->GetPreferences();
  prefs.reserved10108_106 = prefs.reserved10108_111 = true;
  fApp->GetPreferences(nullptr);
  EXPECT_FALSE(prefs.reserved10108_106);
  EXPECT_FALSE(prefs.reserved10108_111);
  for (TValueList* list : {prefs.layoutList, prefs.columnList, prefs.movieList}) {
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetNumberOfEntries(), 0);
  }
}

// The layout file is read after the main list and wins; a layout file without the delta-T
// mode and night-viewing keys leaves what the main list set.
TEST_F(AppPreferencesTest, LayoutFileWinsOverTheMainListButKeepsItsDeltaTMode) {
  fApp->FactoryDefaultPrefs(false);
  TValueList main(true, 2);
  main.SetDouble(kGeneral, kFieldOfViewKey, 1.0, 1, 18, false);
  main.SetInt32(kGeneral, kDeltaTModeKey, 2, false);
  const std::string layoutPath = PreferencePath(kLayoutFile);
  fFolders->Write(layoutPath, "");
  TValueList layout(true, 2);
  layout.SetDouble(kGeneral, kFieldOfViewKey, 0.3, 1, 18, false);
  layout.SetInt16(kAdvanced, kDividerOneKey, 123, false);
  layout.WriteToFile(LFile(layoutPath));

  fApp->GetPreferences(&main);
  const TPreferences& prefs = fApp->GetPreferences();
  EXPECT_DOUBLE_EQ(prefs.standardFieldOfView, 0.3);
  EXPECT_EQ(prefs.dividerOne, 123);
  EXPECT_EQ(prefs.deltaTMode, 2);
  EXPECT_EQ(fApp->fDeltaTMode, 2);
}

TEST_F(AppPreferencesTest, PageFormatIsReadOnlyWithItsTagAndSomeBytes) {
  struct Case {
    std::string record;
    std::string expected;  // empty: no page format
  };
  const Case cases[] = {{"Mac_abc", "abc"}, {"Mac_", ""}, {"PDF_abc", ""}};
  const std::string path = PreferencePath(kKeyedFile);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    std::remove(path.c_str());
    {
      TKeyedDataFile file{LFile(path)};
      LStream* stream = file.GetStreamForWrite('gPRF', 134);
      stream->WriteBlock(c.record.data(), SInt32(c.record.size()));
    }
    fApp->SetPageFormat(nullptr);
    fApp->AdoptKeyedDataFile(new TKeyedDataFile(LFile(path)));
    fApp->GetPreferences(nullptr);
    Handle pageFormat = fApp->GetPageFormat();
    if (c.expected.empty()) {
      EXPECT_EQ(pageFormat, nullptr);
    } else {
      ASSERT_NE(pageFormat, nullptr);
      EXPECT_EQ(std::string(*pageFormat, GetHandleSize(pageFormat)), c.expected);
    }
    fApp->AdoptKeyedDataFile(nullptr);
  }
}

// With the whole application started: the star colours go into the saved file and come back
// from it, and a forced factory reset runs through the layer handlers, the option sets and
// the open sky.
TEST_F(AppPreferencesTest, StartedApplicationSavesAndAppliesTheStarColours) {
  fApp->Initialize();
  fApp->StartUp();
  ASSERT_NE(gStarColours, nullptr);
  ASSERT_NE(TScene::GetActiveScene(), nullptr);
  gStarColours->fColoursOff = true;
  fApp->SavePreferences();
  auto saved = ReadList(PreferencePath(kMainFile));
  ASSERT_NE(saved, nullptr);
  unsigned char off = 0;
  EXPECT_TRUE(saved->GetBoolean(TStarColours::kPreferenceStrings, TStarColours::kColoursOffKey, off));
  EXPECT_EQ(off, 1);

  gStarColours->fColoursOff = false;
  fApp->ReadPrefsFromValueList(*saved);
  EXPECT_TRUE(gStarColours->fColoursOff);

  fApp->GetPreferences().standardFieldOfView = 0.1;
  fApp->FactoryDefaultPrefs(true);
  EXPECT_DOUBLE_EQ(fApp->GetPreferences().standardFieldOfView, 1.7453292519943295);
}

// A preferences folder kept with the data (a "corvantis" folder inside the data folder) holds
// every file of the preferences: the panorama places, which the lower layers keep, as well as
// the preferences themselves; nothing goes to the user's configuration folder.
TEST_F(AppPreferencesTest, APreferencesFolderKeptWithTheDataHoldsEveryPreferencesFile) {
  namespace fs = std::filesystem;
  const fs::path kept = fFolders->DataPath("corvantis");
  fs::create_directories(kept);
  const fs::path user = fFolders->PreferencesPath("");
  fs::remove_all(user);
  // The folders found again as the program's entry finds them, now with the folder there.
  ASSERT_TRUE(UOptions::CacheFolders());
  AnswerTheHomeQuestion();
  fApp->Initialize();
  fApp->StartUp();
  fApp->SavePreferences();

  EXPECT_TRUE(fs::is_regular_file(PreferencePath(kMainFile)));
  EXPECT_EQ(PreferencePath(kMainFile).rfind(kept.string(), 0), 0u) << PreferencePath(kMainFile);
  EXPECT_TRUE(fs::is_regular_file(kept / "Locations" / "PanoramaLocations.txt"));
  EXPECT_FALSE(fs::exists(user)) << "something was written to the user's configuration folder";
}

// ---------------------------------------------------------------- the lists a list carries

// The user's time units, fields of view and named elevations, by their number.
struct ListSizes {
  ArrayIndexT units;
  std::size_t fields, elevations;
  bool operator==(const ListSizes&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ListSizes& s) {
  return out << s.units << " units, " << s.fields << " fields, " << s.elevations << " elevations";
}
ListSizes Sizes() {
  return {ArrayIndexT(TTimeStepControl::sTimeUnitList.GetCount()), TFieldPopupHelper::sFieldList.size(),
          TLocationDisplay::sElevationList.size()};
}
// As at the start of the program: no list read yet.
void ClearLists() {
  TTimeStepControl::ClearTimeUnits();
  TFieldPopupHelper::sFieldList.clear();
  TLocationDisplay::sElevationList.clear();
}

TEST_F(AppPreferencesTest, ApplyingThePreferencesAgainLeavesTheListsAndTheFileAsTheyWere) {
  ClearLists();
  fApp->FactoryDefaultPrefs(false);
  fApp->GetPreferences(nullptr);
  TValueList none(1, 2);
  fApp->ReadPrefsFromValueList(none);  // the built-in lists
  const ListSizes first = Sizes();
  ASSERT_GT(first.units, 0);
  ASSERT_GT(first.fields, 0u);
  const std::string main = PreferencePath(kMainFile);
  fApp->SavePreferences();
  const std::string saved = ReadBytes(main);

  // Each change in the preferences window applies every preference: ten changes, each
  // setting a key to the value it has.
  TAppPreferencesDialogServices services;
  for (int change = 0; change < 10; ++change) {
    TValueList changes(1, 2);
    changes.SetBoolean(kGeneral, 45, fApp->GetPreferences().askToSaveChanges, 0);
    services.ReadPrefsFromValueList(changes);
    ASSERT_EQ(Sizes(), first) << "after change " << change + 1;
  }
  fApp->SavePreferences();
  EXPECT_EQ(ReadBytes(main), saved) << "the file keeps its size and its bytes";

  // The whole file read back as the next start reads it, and saved again: the same bytes.
  auto stored = ReadList(main);
  ASSERT_NE(stored, nullptr);
  ClearLists();
  fApp->ReadPrefsFromValueList(*stored);
  EXPECT_EQ(Sizes(), first);
  fApp->SavePreferences();
  EXPECT_EQ(ReadBytes(main), saved);
}

TEST_F(AppPreferencesTest, AFileThatEarlierVersionsDoubledReadsEachEntryOnce) {
  ClearLists();
  fApp->FactoryDefaultPrefs(false);
  TValueList none(1, 2);
  fApp->ReadPrefsFromValueList(none);
  const ListSizes builtIn = Sizes();
  // Every unit and field twice, as eight changes in the preferences window left them.
  const ArrayIndexT units = ArrayIndexT(TTimeStepControl::sTimeUnitList.GetCount());
  for (ArrayIndexT n = 1; n <= units; ++n) {
    TTimeStep* unit = nullptr;
    TTimeStepControl::sTimeUnitList.FetchItemAt(n, unit);
    TTimeStepControl::sTimeUnitList.AddItem(unit->Clone());
  }
  const std::size_t fields = TFieldPopupHelper::sFieldList.size();
  for (std::size_t i = 0; i < fields; ++i)
    TFieldPopupHelper::sFieldList.push_back(std::make_unique<TUnit>(*TFieldPopupHelper::sFieldList[i]));
  TValueList doubled(1, 2);
  fApp->WritePrefsToValueList(doubled);

  ClearLists();
  fApp->ReadPrefsFromValueList(doubled);
  EXPECT_EQ(Sizes(), builtIn);
}

TEST_F(AppPreferencesTest, StoredCountsBeyondWhatTheListHoldsReadOnlyWhatItHolds) {
  ClearLists();
  fApp->FactoryDefaultPrefs(false);
  TValueList none(1, 2);
  fApp->ReadPrefsFromValueList(none);
  const ListSizes builtIn = Sizes();
  // The preferences as written: every unit, field and elevation under its number.
  TValueList written(1, 2);
  fApp->WritePrefsToValueList(written);

  // The count keys of string list 10090: time units 6, fields of view 10, elevations 12.
  // A count of the largest value kept each reader busy for minutes (the start never ended).
  struct Case {
    SInt16 key;
    SInt32 count;
    bool withEntries;  // the list also holds the entries written
  };
  const Case kCases[] = {
      {6, INT_MAX, false},  {6, -5, false},  {6, INT_MAX, true},  {6, 0, false},
      {10, INT_MAX, false}, {10, -5, false}, {10, INT_MAX, true}, {10, INT_MIN, false},
      {12, INT_MAX, false}, {12, -5, false},
  };
  for (const Case& c : kCases) {
    TValueList list(1, 2);
    if (c.withEntries)
      for (const TValuePair* pair : written.GetPairs()) {
        LStr255 name;
        pair->GetLabel(name);
        list.Set(name, std::string(reinterpret_cast<const char*>(pair->GetValueBytes()), pair->GetValueLength()), 0);
      }
    list.SetInt32(10090, c.key, c.count, 0);
    ClearLists();
    fApp->ReadPrefsFromValueList(list);
    EXPECT_EQ(Sizes(), builtIn) << "key " << c.key << ", count " << c.count;
  }
}

// The image editor keeps its place in the application's record of the image editor and its
// dialogs, (10071, 12), saved with the preferences.
TEST_F(AppPreferencesTest, TheImageEditorsPlaceIsSavedUnderTheImageEditorsRecord) {
  fApp->Initialize();
  fApp->StartUp();
  TScene* scene = TScene::GetActiveScene();
  ASSERT_NE(scene, nullptr);
  TImageLH* mine = TImageLH::FindImageHandler(TImageLH::sCustomImagesLayerID);
  ASSERT_NE(mine, nullptr) << "the edition has no user images";
  TImageSelection messier(31, TImageLH::kMessierLayerID);
  mine->DoAddImageDialog(scene, &messier);
  TImageEditor* editor = TImageEditor::sImageEditor;
  ASSERT_NE(editor, nullptr);
  editor->DoSetPosition(Point{123, 234});
  const Rect moved = [&] {
    Rect frame{};
    editor->CalcPortFrameRect(frame);
    Point topLeft{frame.top, frame.left};
    editor->PortToGlobalPoint(topLeft);
    return Rect{topLeft.v, topLeft.h, SInt16(topLeft.v + frame.bottom - frame.top), SInt16(topLeft.h + frame.right - frame.left)};
  }();
  TMessage cancel(901, SInt32(0));
  editor->ListenToMessage(&cancel);
  ASSERT_EQ(TImageEditor::sImageEditor, nullptr);

  fApp->SavePreferences();
  auto saved = ReadList(PreferencePath(kMainFile));
  ASSERT_NE(saved, nullptr);
  WindowPosition place;
  ASSERT_TRUE(place.ReadFromValueList(*saved, 10071, 12));
  EXPECT_EQ(place.fRect.top, moved.top);
  EXPECT_EQ(place.fRect.left, moved.left);
  WindowPosition other;
  ASSERT_TRUE(other.ReadFromValueList(*saved, 10071, 14));
  EXPECT_TRUE(other.IsEmpty()) << "the record kept only for older files stays empty";
}

}  // namespace
