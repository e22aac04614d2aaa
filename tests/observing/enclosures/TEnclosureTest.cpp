// Enclosure records: the bytes each kind writes and reads back, what a damaged or foreign
// record gives, the texts of notes and links, the names and the file of a log entry, and
// which dragged items may be dropped on an object.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/files/LHandleStream.h"
#include "observing/enclosures/TEnclosure.h"
#include "observing/enclosures/UEnclosureRecord.h"
#include "tests/observing/enclosures/EnclosureFixture.h"
#include "tests/support/Text.h"
#include "time/OstrelDateTimeRec.h"
#include "time/UTimeUtilities.h"

namespace enclosuretest {
namespace {

// SaveIntoData hands over an array the caller must free with delete[], hence the unique_ptr of an
// array type, and reports its length through size. A null result becomes an empty vector, which is
// how the tests recognise that nothing was written.
std::vector<unsigned char> Record(TEnclosure& enclosure) {
  long size = 0;
  std::unique_ptr<unsigned char[]> bytes(enclosure.SaveIntoData(size));
  return bytes ? std::vector<unsigned char>(bytes.get(), bytes.get() + size) : std::vector<unsigned char>();
}

// The address goes in as bytes and a length, without its closing zero. An empty address still
// gives a pointer that is not null with length 0, which the enclosure treats differently from a
// null text.
TURLEnclosure Link(const std::string& reference, const std::string& name, const std::string& address) {
  return TURLEnclosure(LStr255(reference.c_str()), 4711, 12, LStr255(name.c_str()),
                       reinterpret_cast<const unsigned char*>(address.data()), long(address.size()));
}

// Seconds are not set here, so a test that needs them adds a fraction of a day, such as 20.0 /
// 86400.0 for twenty seconds.
double JulianOf(int year, int month, int day, int hour, int minute) {
  OstrelDateTimeRec civil;
  civil.year = year;
  civil.month = SInt16(month);
  civil.day = SInt16(day);
  civil.hour = SInt16(hour);
  civil.minute = SInt16(minute);
  return UTimeUtilities::Civil2Julian(civil);
}

TEST(EnclosureRecords, ALogEntryWritesItsFieldsBigEndianAndReadsThemBack) {
  TLogEnclosure entry(LStr255("Vega"), 4711, -3, 2454169.5);
  const std::vector<unsigned char> bytes = Record(entry);
  const std::vector<unsigned char> head = {'L', 'o', 'g', 'D', 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFD, 4, 'V', 'e', 'g', 'a'};
  // 21 fixed bytes: type 4, version 4, layer 4, the name's length byte 1 and the date 8; "Vega"
  // adds 4. Layer -3 appears in the head as FF FF FF FD. The object's key is not among the fields.
  ASSERT_EQ(bytes.size(), 21u + 4u);
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 17), head);
  // 2454169.5 = 0x4142B94CC0000000
  const std::vector<unsigned char> date = {0x41, 0x42, 0xB9, 0x4C, 0xC0, 0, 0, 0};
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 17, bytes.end()), date);

  // The key, the record index and the read-only flag are not stored in the bytes, so the caller
  // supplies them: here 4711, 3 and 0. The result belongs to the caller.
  std::unique_ptr<TEnclosure> read(TEnclosure::BuildEnclosure(bytes.data(), long(bytes.size()), 4711, 3, 0));
  auto* back = dynamic_cast<TLogEnclosure*>(read.get());
  ASSERT_NE(back, nullptr);
  // Exact comparison is right for this date: a number ending in .5 of this size has an exact
  // double, and its eight bytes are copied unchanged.
  EXPECT_EQ(back->fDate, 2454169.5);
  EXPECT_EQ(Text(back->fReferenceName), "Vega");
  EXPECT_EQ(back->fReferenceKey, 4711u);
  EXPECT_EQ(back->fLayerID, -3);
  EXPECT_EQ(back->fRecordIndex, 3);
  EXPECT_FALSE(back->HasChanged());
}

TEST(EnclosureRecords, ANameOf255BytesRoundTrips) {
  // 255 is the largest count the name's length byte can hold; the record is then 21 + 255 = 276
  // bytes.
  const std::string name(255, 'x');
  TLogEnclosure entry(LStr255(name.c_str()), 1, 0, 1.0);
  const std::vector<unsigned char> bytes = Record(entry);
  EXPECT_EQ(bytes.size(), 276u);
  std::unique_ptr<TEnclosure> back(TEnclosure::BuildEnclosure(bytes.data(), long(bytes.size()), 1, 1, 0));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Text(back->fReferenceName), name);
}

TEST(EnclosureRecords, ALinkKeepsItsNameAndAddressAndAnEmptyAddressStillWrites) {
  TURLEnclosure link = Link("M 31", "Andromeda page", "https://example.org/m31");
  const std::vector<unsigned char> bytes = Record(link);
  // 14 is the twelve bytes of type, version and layer plus two length bytes; then come "M 31" (4),
  // "Andromeda page" (14) and the address (23). The address has no length of its own and runs to
  // the end of the record.
  EXPECT_EQ(bytes.size(), 14u + 4 + 14 + 23);
  std::unique_ptr<TEnclosure> read(TEnclosure::BuildEnclosure(bytes.data(), long(bytes.size()), 4711, 1, 1));
  auto* back = dynamic_cast<TURLEnclosure*>(read.get());
  ASSERT_NE(back, nullptr);
  LStr255 name, address;
  back->GetName(name);
  back->GetDescriptor(address);
  EXPECT_EQ(Text(name), "Andromeda page");
  EXPECT_EQ(Text(address), "https://example.org/m31");
  EXPECT_EQ(back->fReadOnly, 1);

  TURLEnclosure empty = Link("M 31", "nothing", "");
  EXPECT_EQ(Record(empty).size(), 14u + 4 + 7) << "an empty text still writes its record";
  TURLEnclosure none(LStr255("M 31"), 1, 0, LStr255("no text"), nullptr, 0);
  EXPECT_TRUE(Record(none).empty()) << "without any text nothing is written";
}

TEST(EnclosureRecords, ForeignTypesAndDamagedRecordsGiveNothingOrDefaults) {
  TURLEnclosure link = Link("M 31", "page", "https://example.org");
  std::vector<unsigned char> bytes = Record(link);
  std::vector<unsigned char> note = bytes;
  // Only the four type bytes change, so the refusal comes from the type and not from the rest of
  // the record.
  note[0] = 'T', note[1] = 'X', note[2] = 'T', note[3] = 'e';
  EXPECT_EQ(TEnclosure::BuildEnclosure(note.data(), long(note.size()), 1, 1, 0), nullptr) << "notes are not built";
  // Three bytes cannot hold even the type, so there is no kind to build.
  EXPECT_EQ(TEnclosure::BuildEnclosure(bytes.data(), 3, 1, 1, 0), nullptr);

  // A version other than 1, a name running past the end: the defaults.
  std::vector<unsigned char> version2 = bytes;
  // Byte 7 is the low byte of the big-endian version, so this turns 1 into 2.
  version2[7] = 2;
  std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + 13);
  // Thirteen bytes end at the name's length byte; setting that to 200 announces letters that are
  // not there.
  cut[12] = 200;
  for (const auto& damaged : {version2, cut}) {
    std::unique_ptr<TEnclosure> read(TEnclosure::BuildEnclosure(damaged.data(), long(damaged.size()), 1, 1, 0));
    ASSERT_NE(read, nullptr);
    LStr255 name, text;
    read->GetName(name);
    read->GetDescriptor(text);
    // The expected defaults are fetched by number like any other program string, so the test does
    // not depend on their wording.
    EXPECT_EQ(Text(name), Text(LStr255(10266, 3)));
    EXPECT_EQ(Text(text), Text(LStr255(10062, 28)));
  }
  // A log record of version 2 with the name "A" and a date of zero bytes. The object is still
  // built; its empty name shows that the fields behind the version were not taken over.
  std::vector<unsigned char> log = {'L', 'o', 'g', 'D', 0, 0, 0, 2, 0, 0, 0, 0, 1, 'A', 0, 0, 0, 0, 0, 0, 0, 0};
  std::unique_ptr<TEnclosure> read(TEnclosure::BuildEnclosure(log.data(), long(log.size()), 1, 1, 0));
  auto* entry = dynamic_cast<TLogEnclosure*>(read.get());
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->fDate, 0.0);
  EXPECT_EQ(entry->fReferenceName.Length(), 0);
}

// "EXAMPLE" occurs only in the address, so the text is searched as well as the name. A log entry
// does not match even its own reference name.
TEST(EnclosureRecords, FindIgnoresCaseInTheNameAndTheText) {
  TURLEnclosure link = Link("M 31", "Notes on M 31", "https://example.org");
  EXPECT_TRUE(link.Find(LStr255("m 31")));
  EXPECT_TRUE(link.Find(LStr255("EXAMPLE")));
  EXPECT_FALSE(link.Find(LStr255("m 32")));
  TLogEnclosure entry(LStr255("M 31"), 1, 0, 1.0);
  EXPECT_FALSE(entry.Find(LStr255("M 31")));
}

TEST(EnclosureRecords, TheTextIsCopiedWithItsZeroByteAsFarAsTheBufferGoes) {
  TURLEnclosure link = Link("M 31", "page", "abc");
  char buffer[8] = {'?', '?', '?', '?', '?', '?', '?', '?'};
  // size is the room in the buffer on the way in and the bytes copied on the way out: 8 becomes 4
  // for "abc" and its zero. With room for 2 the copy stops before the zero, so the caller cannot
  // then treat the buffer as a C string.
  long size = 8;
  link.GetDescriptorText(buffer, size);
  EXPECT_EQ(size, 4);
  EXPECT_STREQ(buffer, "abc");
  size = 2;
  link.GetDescriptorText(buffer, size);
  EXPECT_EQ(size, 2);
  link.SetDescriptorText(nullptr, 0);
  EXPECT_TRUE(link.HasChanged());
}

TEST(EnclosureRecords, HTMLOfALinkIsAnAnchor) {
  TURLEnclosure link = Link("M 31", "page", "https://example.org");
  LHandleStream stream;
  link.WriteOutToHTML(nullptr, &stream);
  // The handle is dereferenced once to reach the bytes, and the stream's length bounds them
  // because no closing zero is written.
  const std::string written(reinterpret_cast<const char*>(*stream.GetDataHandle()), std::size_t(stream.GetLength()));
  EXPECT_EQ(written, "<a href=\"https://example.org\">page</a><br>");
}

TEST(EnclosureDrops, WhatMayBeDroppedOnAnObject) {
  using Facts = TEnclosure::DragItemFacts;
  // A link is enough by itself; text, a place or a time is not. Of the files whose type is known,
  // 'xDOC' and 'TEXT' are refused and a picture is taken, and holding Shift lets the document
  // through.
  struct Case {
    const char* what;
    Facts facts;
    bool accepted;
  };
  auto file = [](OSType type, bool shift) {
    Facts facts;
    facts.file = true;
    facts.fileTypeKnown = true;
    facts.fileType = type;
    facts.shiftDown = shift;
    return facts;
  };
  Facts textAndPlace;
  textAndPlace.text = textAndPlace.location = true;
  Facts link;
  link.link = true;
  Facts time;
  time.time = true;
  Facts nothing;
  Facts unknownFile;
  // fileTypeKnown keeps its default here; a file whose type cannot be told is accepted rather than
  // refused.
  unknownFile.file = true;
  const Case cases[] = {
      {"text and a place", textAndPlace, false}, {"a link", link, true},
      {"a time", time, false},                   {"no flavour", nothing, false},
      {"a document", file('xDOC', false), false}, {"a document with Shift", file('xDOC', true), true},
      {"a text file", file('TEXT', false), false}, {"a picture", file('PNGf', false), true},
      {"a file of unknown type", unknownFile, true},
  };
  for (const Case& c : cases) EXPECT_EQ(TEnclosure::IsItemAcceptable(c.facts), c.accepted) << c.what;
}

class LogEntryFiles : public EnclosureFolders {};

TEST_F(LogEntryFiles, AnEntryLivesInItsDayFolderNamedByTimeAndKey) {
  struct Case {
    double date;
    UInt32 key;
    const char* folder;
    const char* file;
  };
  // The key is unsigned in memory but is written into the name as a signed 32-bit number:
  // 2147483648 gives -2147483648 and 4294967295 gives -1. Hours and minutes are padded to two
  // digits.
  const Case cases[] = {
      {JulianOf(2007, 3, 9, 21, 5), 4711, "2007_03_09", "21_05_4711.txt"},
      {JulianOf(2007, 3, 9, 21, 5), 2147483648u, "2007_03_09", "21_05_-2147483648.txt"},
      {JulianOf(2024, 12, 31, 0, 0), 4294967295u, "2024_12_31", "00_00_-1.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Text(TLogEnclosure::DayFolderName(c.date)), c.folder);
    EXPECT_EQ(Text(TLogEnclosure::FileName(c.date, c.key)), c.file);
    LFile file;
    // With create set to 1 the path is filled in although the result is -43, file not found, so a
    // caller can go on to create the entry at that path.
    EXPECT_EQ(TLogEnclosure::StaticGetFile(file, 1, c.date, c.key), -43) << "not there yet";
    EXPECT_EQ(*file.GetPathPtr(), LogFolder() + "/" + c.folder + "/" + c.file);
  }
  // Two entries of one object in one minute share the file.
  EXPECT_EQ(Text(TLogEnclosure::FileName(JulianOf(2007, 3, 9, 21, 5) + 20.0 / 86400.0, 4711)), "21_05_4711.txt");
}

TEST_F(LogEntryFiles, WithoutCreatingTheDayFolderThereIsNoFile) {
  LFile file;
  // The result is 0 although no file was found, so a caller has to look at IsPathEmpty and not at
  // the result alone.
  EXPECT_EQ(TLogEnclosure::StaticGetFile(file, 0, JulianOf(2010, 1, 2, 3, 4), 9), 0);
  EXPECT_TRUE(file.IsPathEmpty());
  EXPECT_TRUE(std::filesystem::is_directory(LogFolder())) << "the log folder is made whatever create says";
  EXPECT_FALSE(std::filesystem::exists(LogFolder() + "/2010_01_02"));
}

}  // namespace
}  // namespace enclosuretest
