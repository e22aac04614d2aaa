// The contents of a log entry: a new entry's defaults and equipment, the duration in whole
// minutes as the window shows and saves it, the defaults of missing keys, and notes that
// hold line ends or the list's own tags coming back byte for byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "equipment/TEquipmentLists.h"
#include "equipment/TEyepiece.h"
#include "equipment/TFocalPointBase.h"
#include "equipment/TTelescope.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "observing/enclosures/TEnclosure.h"
#include "observing/log/TLogView.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The tests call TLogView's static functions on value lists directly, with no window open.
// WriteFields and ReadFields carry minutes, seeing and transparency into a list and out again, and
// WriteEntryFile with File2ValueList takes a list through a file on disk. The duration is kept as
// a fraction of a day, so minutes pass through a decimal text on the way. The last test adds to
// the user's equipment lists and counts what a new entry takes from them, so it needs those lists
// to start without other telescopes or eyepieces.
TEST(LogEntryFields, TheDurationShowsTruncatedMinutesAndSavesThemBack) {
  struct Case {
    long savedMinutes;
    long readBack;
  };
  // What the window saves for the minutes shown, read back by the window.
  const Case cases[] = {{1, 0}, {3, 2}, {14, 14}, {20, 20}, {0, 0}};
  for (const Case& c : cases) {
    TValueList list(1, 2);
    TLogView::WriteFields(list, {c.savedMinutes, 3, 4});
    EXPECT_EQ(TLogView::ReadFields(list).minutes, c.readBack) << c.savedMinutes;
  }
  TValueList stored(1, 2);
  // 0.0104 of a day is 14.976 minutes, which is cut to 14, not rounded to 15.
  stored.SetDouble(10195, 2, 0.0104, 1, 18, 0);
  EXPECT_EQ(TLogView::ReadFields(stored).minutes, 14);
  LStr255 text;
  TValueList one(1, 2);
  TLogView::WriteFields(one, {1, 3, 4});
  ASSERT_TRUE(one.Get(10195, 2, text));
  // One minute is 1/1440 of a day, written with 18 decimals. The stored value is a trifle less
  // than a minute, so cutting to whole minutes gives 0, as the first case above expects.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()), "0.000694444444444444");
}

// The transparency of a list without the key is 5, while a newly created entry is given 4, so the
// two defaults must not be merged.
TEST(LogEntryFields, MissingKeysReadAsTheirDefaults) {
  TValueList list(1, 2);
  const TLogView::Fields fields = TLogView::ReadFields(list);
  EXPECT_EQ(fields.minutes, 0);
  EXPECT_EQ(fields.seeing, 3);
  EXPECT_EQ(fields.transparency, 5);
}

TEST(LogEntryFields, NotesWithLineEndsAndTagsComeBackByteForByte) {
  testsupport::ScratchFolder folder("log-notes");
  // The texts cover a lone carriage return, a lone line feed and the pair, then the list's own
  // closing tags, then something like an escape and a zero byte. The third needs its length of 30
  // spelled out, or the string would end at the zero.
  const std::string notes[] = {
      "Seeing improved\rafter midnight\nthen clouds\r\n",
      "<Entry name=\"Log_Seeing\" value=\"5\">\r</RawEntry>\r</CorvantisValueList>",
      std::string("a \\$22 quote and a zero \0 byte", 30),
  };
  for (const std::string& text : notes) {
    TValueList list(1, 2);
    auto* block = static_cast<unsigned char*>(std::malloc(text.size()));
    // Copied by length, not as a C string, so the zero byte and what follows it reach the list.
    std::memcpy(block, text.data(), text.size());
    list.SetText(10195, 5, block, text.size(), 0);
    TLogView::WriteFields(list, {20, 3, 4});
    LFile file(folder.PathTo("entry.txt"));
    ASSERT_TRUE(TLogView::WriteEntryFile(list, file));
    std::unique_ptr<TValueList> back(TValueList::File2ValueList(file, 1));
    ASSERT_NE(back, nullptr);
    unsigned char* bytes = nullptr;
    unsigned long length = 0;
    ASSERT_TRUE(back->GetText(10195, 5, bytes, length));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), length), text);
    EXPECT_EQ(TLogView::ReadFields(*back).seeing, 3) << "the notes did not swallow the next key";
  }
}

// Two telescopes and three eyepieces must give 2 x 3 = 6 eyepiece items, each linked to its
// telescope.
TEST(LogEntryFields, ANewEntryHoldsOneEyepieceItemPerTelescopePair) {
  std::vector<std::unique_ptr<TEquipment>> telescopes, eyepieces;
  for (const char* name : {"Refractor", "Dobsonian"}) {
    auto scope = EquipmentLists::CreateDefaultItem(1);
    scope->SetName(LStr255(name));
    telescopes.push_back(std::move(scope));
  }
  for (const char* name : {"25 mm", "10 mm", "6 mm"}) {
    auto eyepiece = EquipmentLists::CreateDefaultItem(2);
    eyepiece->SetName(LStr255(name));
    eyepieces.push_back(std::move(eyepiece));
  }
  EquipmentLists::AppendToUserList(1, std::move(telescopes));
  EquipmentLists::AppendToUserList(2, std::move(eyepieces));
  TLogEnclosure entry(LStr255("Vega"), 7, 0, 2451545.0);
  std::unique_ptr<TValueList> list(TLogView::CreateNewLogValueList(&entry, nullptr, nullptr));
  const TLogView::Fields fields = TLogView::ReadFields(*list);
  EXPECT_EQ(fields.minutes, 20);
  EXPECT_EQ(fields.seeing, 3);
  EXPECT_EQ(fields.transparency, 4);
  double date = 0.0;
  EXPECT_TRUE(list->GetDouble(10195, 6, date));
  EXPECT_EQ(date, 2451545.0);

  std::vector<std::unique_ptr<TTelescope>> scopes;
  // Telescopes are read before eyepieces because the eyepieces' links are resolved to these very
  // objects. Associations holds only the address of the vector, so scopes must stay alive while
  // the links are followed.
  for (auto& item : EquipmentLists::ReadEquipmentFromValueList(*list, 1, {}))
    scopes.emplace_back(dynamic_cast<TTelescope*>(item.release()));
  ASSERT_EQ(scopes.size(), 2u);
  EquipmentLists::Associations associations;
  associations.telescopes = &scopes;
  const auto items = EquipmentLists::ReadEquipmentFromValueList(*list, 2, associations);
  ASSERT_EQ(items.size(), 6u);
  std::vector<std::string> links;
  for (const auto& item : items) {
    const auto* eyepiece = dynamic_cast<const TFocalPointBase*>(item.get());
    ASSERT_NE(eyepiece, nullptr);
    ASSERT_NE(eyepiece->GetTelescope(), nullptr);
    const LStr255& name = eyepiece->GetTelescope()->GetName();
    links.emplace_back(reinterpret_cast<const char*>(name.ConstTextPtr()), name.Length());
  }
  // The pairs are grouped by telescope: all three eyepieces of the first, then all three of the
  // second.
  EXPECT_EQ(links, (std::vector<std::string>{"Refractor", "Refractor", "Refractor", "Dobsonian", "Dobsonian",
                                             "Dobsonian"}));
  // Linking must happen on the entry's own items. A telescope set on a user's eyepiece would carry
  // over from one entry into the rest of the program.
  for (const TEquipment* own : EquipmentLists::UserList(2))
    EXPECT_EQ(dynamic_cast<const TFocalPointBase*>(own)->GetTelescope(), nullptr) << "the user's own stay unlinked";
}

}  // namespace
