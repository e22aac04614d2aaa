// The equipment rows' cell texts, one table for every kind of row, user and catalogue: units,
// templates, decimals, the catalogue camera's "N/A" decided by the guide chip's offset, the
// limiting magnitude's floor, the two forms of a binocular's power, the columns a catalogue
// row declines, and the notes cut for the cell only, never inside a UTF-8 character.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>
#include <memory>
#include <string>

#include "equipment/TBarlow.h"
#include "equipment/TBinoculars.h"
#include "equipment/TCCD.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFilters.h"
#include "equipment/TFinderscope.h"
#include "equipment/TFocalReducer.h"
#include "equipment/TTelescope.h"
#include "equipment/dialogs/TGenericEquipmentItem.h"
#include "equipment/dialogs/UEquipmentRows.h"
#include "foundation/geometry/FRect.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LStringBytes.h"
#include "platform/TextUtils.h"

namespace {

// The cell's text as UTF-8, or "<declined>" when the row leaves the cell to its drawing.
std::string Cell(TGenericEquipmentItem& row, DataBrowserPropertyID column) {
  LStr255 text;
  SInt16 font = 3, truncation = 0, justification = 0;
  FRect rect;
  if (row.GetItemDescriptor(column, text, font, truncation, rect, justification) != TDataBrowserItem::kSupplied)
    return "<declined>";
  return MacRomanToUTF8(ToStdString(text));
}

struct Case {
  const char* what;
  std::function<std::unique_ptr<TEquipment>()> make;
  bool catalogue;
  DataBrowserPropertyID column;
  const char* expected;
};

std::unique_ptr<TEquipment> Camera(double guideOffset) {
  auto camera = std::make_unique<TCCD>(LStr255("ST-8"), 13.8, 9.2);
  camera->SetPixelWidth(1530);
  camera->SetPixelHeight(1020);
  camera->SetIsColour(0);
  camera->SetGuideChipOffset(guideOffset);
  camera->SetGuideChipWidth(2.45);
  camera->SetGuideChipHeight(1.8);
  camera->SetGuideChipPixelWidth(250);
  camera->SetGuideChipPixelHeight(145);
  return camera;
}
std::unique_ptr<TEquipment> Scope(double aperture, double ratio = 10.0) {
  auto scope = std::make_unique<TTelescope>(LStr255("Scope"), aperture, ratio, true);
  scope->SetTelescopeType(LStr255("Schmidt-Cassegrain"));
  return scope;
}
std::unique_ptr<TEquipment> Binoculars() {
  return std::make_unique<TBinoculars>(LStr255("7x50"), 7.5 * kRadiansPerDegree, 7.0, 50.0);
}

TEST(EquipmentRows, ShowTheTextsOfEachKindsColumns) {
  const Case kCases[] = {
      // The catalogue camera's guide chip is shown only for an offset above 0.
      {"guide chip off 0", [] { return Camera(0.0); }, true, 'CCar', "N/A"},
      {"guide chip off 0", [] { return Camera(0.0); }, true, 'CCfo', "N/A"},
      {"guide chip off -1", [] { return Camera(-1.0); }, true, 'CCar', "N/A"},
      {"guide chip off 9.2", [] { return Camera(9.2); }, true, 'CCar', "2.5 x 1.8 mm"},
      {"guide chip off 9.2", [] { return Camera(9.2); }, true, 'CCfo', "250 x 145 pixels"},
      {"guide chip off 9.2", [] { return Camera(9.2); }, true, 'CCYo', "9.2"},
      {"camera", [] { return Camera(9.2); }, false, 'imAr', "13.8 x 9.2 mm"},
      {"camera", [] { return Camera(9.2); }, false, 'piAr', "1530 x 1020 pixels"},
      {"camera", [] { return Camera(9.2); }, false, 'CoBW', "Black and white"},
      {"user camera has no guide chip columns", [] { return Camera(9.2); }, false, 'CCar', "<declined>"},
      {"catalogue camera's name", [] { return Camera(0.0); }, true, 'Name', "ST-8"},
      {"user camera's name is drawn", [] { return Camera(0.0); }, false, 'Name', "<declined>"},
      // Lenses: the factor and its suffix.
      {"reducer 0.63", [] { return std::make_unique<TFocalReducer>(LStr255("f/6.3"), 0.63); }, false, 'FoRe', "0.630x"},
      {"Barlow 2", [] { return std::make_unique<TBarlow>(LStr255("2x"), 2.0); }, false, 'Magn', "2.0x"},
      // Telescopes: the limiting magnitude stays at 7.5 up to 1 mm.
      {"telescope 1 mm", [] { return Scope(1.0); }, false, 'LimM', "7.5"},
      {"telescope 0.5 mm", [] { return Scope(0.5); }, false, 'LimM', "7.5"},
      {"telescope 200 mm", [] { return Scope(200.0); }, false, 'LimM', "14.0"},
      {"telescope 200 mm", [] { return Scope(200.0); }, false, 'Aper', "200.0 mm"},
      {"telescope 200 mm", [] { return Scope(200.0); }, false, 'FocR', "f/10.0"},
      {"telescope 200 mm", [] { return Scope(200.0); }, false, 'FocL', "2000.0 mm"},
      {"telescope 200 mm", [] { return Scope(200.0); }, false, 'Moun', "Equatorial"},
      {"telescope 200 mm", [] { return Scope(200.0); }, false, 'TTyp', "Schmidt-Cassegrain"},
      {"telescope 200 mm", [] { return Scope(200.0); }, false, 'MagR', "28x to 472x"},
      {"catalogue telescope has no mount", [] { return Scope(200.0); }, true, 'Moun', "<declined>"},
      {"catalogue telescope has no magnitudes", [] { return Scope(200.0); }, true, 'LimM', "<declined>"},
      {"catalogue telescope", [] { return Scope(200.0); }, true, 'Aper', "200.0 mm"},
      // Binoculars 7 x 50: the user's row fills the template, the catalogue's shows the power.
      {"binoculars 7x50", Binoculars, false, 'poAp', "7 x 50.0"},
      {"binoculars 7x50", Binoculars, true, 'poAp', "7.0x"},
      {"binoculars 7x50", Binoculars, true, 'Aper', "50.0 mm"},
      {"binoculars 7x50", Binoculars, false, 'fovC', "7.5°"},
      {"binoculars 7x50", Binoculars, false, 'Exit', "7.1 mm"},
      {"catalogue binoculars decline the exit pupil", Binoculars, true, 'Exit', "<declined>"},
      {"catalogue binoculars decline the field", Binoculars, true, 'fovC', "<declined>"},
      // Eyepieces and finders.
      {"eyepiece", [] { return std::make_unique<TEyepiece>(LStr255("Plossl 25")); }, false, 'FocL', "25.0 mm"},
      {"eyepiece", [] { return std::make_unique<TEyepiece>(LStr255("Plossl 25")); }, false, 'AppF', "50 degrees"},
      {"finder", [] { return std::make_unique<TFinderscope>(LStr255("Telrad"), 1); }, false, 'fKin', "Telrad"},
      {"finder", [] { return std::make_unique<TFinderscope>(LStr255("Telrad"), 1); }, false, 'fovC', "4.0°"},
      // Any row declines a column it does not know.
      {"filter", [] { return std::make_unique<TFilters>(LStr255("UHC")); }, false, 'Aper', "<declined>"},
      {"filter's notes", [] { return std::make_unique<TFilters>(LStr255("UHC")); }, false, 'Note', ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<TEquipment> item = c.make();
    std::unique_ptr<TGenericEquipmentItem> row(c.catalogue ? UEquipmentRows::CreateBrowserItemDB(item.get(), nullptr, false)
                                                           : UEquipmentRows::CreateBrowserItem(item.get(), nullptr, false));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetEquipment(), item.get());
    EXPECT_EQ(Cell(*row, c.column), c.expected) << std::string(reinterpret_cast<const char*>(&c.column), 4);
  }
}

// Lenses and finders have no catalogue rows; the other kinds' catalogue rows are their own.
TEST(EquipmentRows, OnlyTelescopesEyepiecesCamerasAndBinocularsHaveCatalogueRows) {
  TBarlow barlow(LStr255("2x"));
  TFocalReducer reducer(LStr255("f/6.3"));
  TFinderscope finder(LStr255("Telrad"));
  TFilters filter(LStr255("UHC"));
  for (TEquipment* item : std::initializer_list<TEquipment*>{&barlow, &reducer, &finder, &filter})
    EXPECT_EQ(UEquipmentRows::CreateBrowserItemDB(item, nullptr, false), nullptr) << ToStdString(item->GetName());
  TTelescope scope(LStr255("C8"));
  std::unique_ptr<TGenericEquipmentItem> user(UEquipmentRows::CreateBrowserItem(&scope, nullptr, false));
  std::unique_ptr<TGenericEquipmentItem> catalogue(UEquipmentRows::CreateBrowserItemDB(&scope, nullptr, false));
  EXPECT_TRUE(user->IsContainer()) << "a user telescope lists eyepieces under it";
  EXPECT_FALSE(catalogue->IsContainer());
}

// The cell shows at most 255 bytes of the notes and never the first bytes of a character cut
// there; the item keeps all of them.
TEST(EquipmentRows, NotesAreCutForTheCellOnlyAndNeverInsideAUtf8Character) {
  struct NoteCase {
    std::string notes;
    std::size_t shown;
  };
  const std::string e = "\xC3\xA9";         // é in UTF-8, two bytes
  const std::string euro = "\xE2\x82\xAC";  // €, three bytes
  const NoteCase kCases[] = {
      {std::string(300, 'a'), 255},
      {std::string(255, 'a'), 255},
      {std::string(254, 'a') + e + "tail", 254},      // é would span bytes 255 and 256
      {std::string(253, 'a') + e + "tail", 255},      // é ends on byte 255
      {std::string(253, 'a') + euro + "tail", 253},   // € would span 254 to 256
      {std::string(252, 'a') + euro + "tail", 255},   // € ends on byte 255
      {"", 0},
  };
  for (const NoteCase& c : kCases) {
    TFilters filter(LStr255("UHC"));
    filter.SetNotes(c.notes);
    std::unique_ptr<TGenericEquipmentItem> row(UEquipmentRows::CreateBrowserItem(&filter, nullptr, false));
    LStr255 text;
    SInt16 font = 3, truncation = 0, justification = 0;
    FRect rect;
    ASSERT_EQ(row->GetItemDescriptor('Note', text, font, truncation, rect, justification), TDataBrowserItem::kSupplied);
    EXPECT_EQ(ToStdString(text), c.notes.substr(0, c.shown)) << c.notes.size();
    EXPECT_EQ(filter.GetNotes(), c.notes) << "the item keeps its notes whole";
  }
}

// A value that is not a number (typed so into an editor) leaves its cells empty, never "NAN".
TEST(EquipmentRows, ValuesThatAreNoNumberShowEmptyCells) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TTelescope scope(LStr255("Scope"), nan, 10.0);
  TEyepiece eyepiece(LStr255("Eyepiece"), nan, nan);
  TBarlow barlow(LStr255("Barlow"), nan);
  TFocalReducer reducer(LStr255("Reducer"), nan);
  TFinderscope finder(LStr255("Finder"), 3, nan);
  TBinoculars pair(LStr255("Pair"), nan, nan, nan);
  TCCD camera(LStr255("Camera"), nan, 5.0);
  camera.SetGuideChipOffset(nan);
  struct Case {
    TEquipment* item;
    bool catalogue;
    std::vector<DataBrowserPropertyID> columns;
  };
  const Case kCases[] = {
      {&scope, false, {'Aper', 'FocL', 'Dawe', 'MagR', 'LiGr'}},
      {&eyepiece, false, {'FocL', 'AppF'}},
      {&barlow, false, {'Magn'}},
      {&reducer, false, {'FoRe'}},
      {&finder, false, {'fovC'}},
      {&pair, false, {'fovC', 'poAp', 'FieF', 'Exit'}},
      {&pair, true, {'poAp', 'Aper', 'FieF'}},
      {&camera, false, {'imAr'}},
      {&camera, true, {'imAr', 'CCYo'}},
  };
  for (const Case& c : kCases) {
    std::unique_ptr<TGenericEquipmentItem> row(c.catalogue ? UEquipmentRows::CreateBrowserItemDB(c.item, nullptr, false)
                                                           : UEquipmentRows::CreateBrowserItem(c.item, nullptr, false));
    ASSERT_NE(row, nullptr);
    for (DataBrowserPropertyID column : c.columns)
      EXPECT_EQ(Cell(*row, column), "") << ToStdString(c.item->GetName()) << " " << std::string(reinterpret_cast<const char*>(&column), 4);
  }
  std::unique_ptr<TGenericEquipmentItem> row(UEquipmentRows::CreateBrowserItem(&scope, nullptr, false));
  EXPECT_EQ(Cell(*row, 'LimM'), "7.5") << "the floor of the limiting magnitude";
}

// A row with a check box binds it to the item's checked flag in the name column only.
TEST(EquipmentRows, TheCheckBoxIsTheItemsCheckedFlag) {
  TEyepiece eyepiece(LStr255("Plossl 25"));
  std::unique_ptr<TGenericEquipmentItem> ticked(UEquipmentRows::CreateBrowserItem(&eyepiece, nullptr, true));
  std::unique_ptr<TGenericEquipmentItem> plain(UEquipmentRows::CreateBrowserItem(&eyepiece, nullptr, false));
  ticked->SetCheckboxValue('Name', true);
  EXPECT_TRUE(eyepiece.IsChecked());
  EXPECT_TRUE(ticked->GetCheckboxValue('Name'));
  EXPECT_FALSE(ticked->GetCheckboxValue('Note'));
  plain->SetCheckboxValue('Name', false);
  EXPECT_TRUE(eyepiece.IsChecked()) << "a row without a check box changes nothing";
  EXPECT_FALSE(plain->GetCheckboxValue('Name'));
}

}  // namespace
