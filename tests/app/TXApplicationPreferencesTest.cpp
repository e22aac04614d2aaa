// The application's preferences: the factory state with the edition's changes and the
// shipped overlay, the factory copies of the user's files, applying a list, loading the small
// files and the page format.

#include "PreferencesTestFixture.h"
#include "layers/stars/TStarColours.h"
#include "scene/TScene.h"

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
  const std::string secondDocument = PreferencePath(kSecondDocument);
  const std::string fieldOfViews = PreferencePath(kFieldOfViewFile);
  const std::string defaultDocument = fFolders->DataPath("Options/" + Text(LStr255(kFileStrings, kDefaultDocument)));
  for (SInt16 item : {kSecondDocument, kFieldOfViewFile, kDefaultDocument})
    fFolders->Write(FactoryPath(Text(LStr255(kFileStrings, item))), "factory");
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

}  // namespace
