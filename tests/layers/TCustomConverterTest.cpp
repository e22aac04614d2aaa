// The custom catalogue converter: a tab-delimited text with keyword lines becomes a custom
// catalogue file (type 11) whose header carries the keywords' values and whose chunks hold
// every object once, brightest first, with its free fields as its auxiliary record. Bad
// lines stop the conversion with the code of the catalogue error table.

#include "foundation/strings/LStringBytes.h"
#include "layers/TCustomConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <set>
#include <initializer_list>
#include <map>
#include <string>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFile.h"
#include "foundation/files/UAskUser.h"
#include "foundation/geometry/MathUtilities.h"
#include "foundation/strings/LString.h"
#include "layers/TCustomHeader.h"
#include "tests/layers/CustomCatalogueFixture.h"
#include "tests/support/BuildFolders.h"
#include "tests/support/Text.h"
#include "tests/support/ThrownCode.h"

using custom_test::Converted;
using custom_test::CustomCatalogue;
using custom_test::Object;
using testsupport::ThrownCode;

namespace {


// One line of tab-delimited fields.
std::string Line(std::initializer_list<std::string> fields) {
  // The tab goes in only once the line has text, so an empty first field would vanish. Callers
  // start with a non-empty identifier. Later empty fields keep their place: "1", "1", "", "2"
  // gives two tabs in a row before the 2.
  std::string line;
  for (std::string const& field : fields) {
    if (!line.empty()) line += '\t';
    line += field;
  }
  return line + "\n";
}

// Every value is preceded by its own tab, so an empty value still counts as a field. Name with x
// gives "#", tab, "Name", tab, "x".
std::string Header(std::string const& keyword, std::initializer_list<std::string> values) {
  std::string line = "#\t" + keyword;
  for (std::string const& value : values) line += "\t" + value;
  return line + "\n";
}


// Objects that share an identifier collapse into one entry, so a map as large as the object list
// proves that no identifier came twice. Looking up a missing identifier with [] adds a default
// Object instead of failing.
std::map<long, Object> ById(Converted const& file) {
  std::map<long, Object> objects;
  for (Object const& o : file.objects) objects[o.identifier] = o;
  return objects;
}

}  // namespace

TEST(TCustomConverter, TheHeaderKeywordsReachTheFileHeader) {
  CustomCatalogue catalogue;
  // The keywords come in mixed case on purpose: their spelling is matched without regard to case.
  // The single data line at the end gives the file one object.
  const std::string text = Header("Name", {"Dark Nebulae"}) + Header("dEsCrIpTiOn", {"  Lynds, 1962\twith notes  "}) +
                           Header("RECORDS", {"40"}) + Header("MagnitudeLimit", {"12.5"}) +
                           Header("DrawingOrder", {"7100"}) + Header("LayerSetting", {"3000"}) +
                           Header("TypeName", {"3", " Globule "}) + Header("TypeColour", {"3", "1", "0.5", "-2"}) +
                           Header("TypeText", {"49", "A cloud of dust"}) + Header("FieldLabel", {"2", "Opacity"}) +
                           Header("FieldPrefix", {"2", "Class "}) + Header("DefaultSize", {"5"}) +
                           Line({"1", "1", "7.5", "3", "10", "20"});
  const Converted file = catalogue.Read(catalogue.Convert(text));
  CustomHeader const& h = *file.header;
  LStr255 s;
  EXPECT_EQ(h.fFileType, 11);
  h.GetName(s);
  EXPECT_EQ(Text(s), "Dark Nebulae");
  h.GetDescription(s);
  EXPECT_EQ(Text(s), "Lynds, 1962\twith notes");
  // Magnitudes are kept in hundredths: 12.5 becomes 1250.
  EXPECT_EQ(h.fMagnitudeLimit, 1250);
  EXPECT_EQ(h.fDrawingOrder, 7100);
  EXPECT_EQ(h.fOptionGroup, 3000u);
  h.GetTypeName(3, s);
  EXPECT_EQ(Text(s), "Globule");
  h.GetTypeName(4, s);
  EXPECT_EQ(Text(s), "4");  // the default: the number
  EXPECT_EQ(h.fTypeColours[3].red, 65535);  // 1 x 65536 clamped
  // 0.5 x 65536 is 32768. The component given as -2 is clamped to 0 and is no error.
  EXPECT_EQ(h.fTypeColours[3].green, 32768);
  EXPECT_EQ(h.fTypeColours[3].blue, 0);
  EXPECT_EQ(h.fTypeColours[0].green, 0x7777);  // the default colour
  h.GetTypeText(49, s);
  EXPECT_EQ(Text(s), "A cloud of dust");
  // The keyword counts from 1 and the header from 0, so the label given for 2 is read back at
  // index 1. The prefix below follows the same rule.
  h.GetFieldLabel(1, s);
  EXPECT_EQ(Text(s), "Opacity");
  h.GetFieldPrefix(1, s);
  EXPECT_EQ(Text(s), "Class");  // texts lose their spaces at both ends
  // No prefix was given for this one, so it has the default, whose trailing space stays: only
  // texts from the file are trimmed.
  h.GetFieldPrefix(0, s);
  EXPECT_EQ(Text(s), "Custom ");
  // The keyword takes arcminutes, while the header holds the size multiplied by kArcminute.
  EXPECT_NEAR(h.fDefaultSize, 5 * kArcminute, 1e-15);
  // 40 objects declared: the smallest grid.
  EXPECT_EQ(h.fDecStrips, 20);
  EXPECT_EQ(h.fRAChunks, 20);
  EXPECT_EQ(h.fCapStrips, 4);
  EXPECT_EQ(file.objects.size(), 1u);
}

TEST(TCustomConverter, AFileWithoutHeaderLinesTakesTheDefaults) {
  CustomCatalogue catalogue;
  // The six required fields of a data line are the identifier, the label field counted from 1, the
  // magnitude, the object type, and right ascension and declination in degrees. Free fields may
  // follow them.
  const Converted file = catalogue.Read(catalogue.Convert(Line({"5", "1", "3.0", "0", "45", "-30"})));
  CustomHeader const& h = *file.header;
  LStr255 name;
  h.GetName(name);
  EXPECT_EQ(Text(name), "Untitled Data");
  EXPECT_EQ(h.fMagnitudeLimit, 1200);
  EXPECT_EQ(h.fDrawingOrder, 8000);
  EXPECT_EQ(h.fOptionGroup, 4500u);
  EXPECT_EQ(h.fDecStrips, 20);  // 1000 objects
  ASSERT_EQ(file.objects.size(), 1u);
  // Epoch 2000: the position as given.
  EXPECT_NEAR(file.objects[0].ra, 45.0, 1e-6);
  EXPECT_NEAR(file.objects[0].dec, -30.0, 1e-6);
}

TEST(TCustomConverter, EveryObjectLiesOnceInItsChunkBrightestFirst) {
  CustomCatalogue catalogue;
  // Out of order in declination; RA -10 is 350; the poles; magnitudes with none among them.
  std::string text = Header("Records", {"60"});
  struct Given {
    long id;
    std::string magnitude;
    double ra, dec;
  };
  // Objects 7 and 8 share one position and so one chunk, with the fainter given first, which makes
  // the sorting by magnitude visible. Object 2 has an empty magnitude, and object 6 lies just
  // short of the wrap at 360 degrees.
  std::vector<Given> given = {{1, "5.5", -10.0, 3.0},  {2, "", 100.0, 3.2},    {3, "-1.25", 100.5, 3.1},
                              {4, "9", 0.0, 90.0},      {5, "2", 180.0, -90.0}, {6, "4", 359.99999, 0.2},
                              {7, "99", 200.0, 45.5},   {8, "-99", 200.0, 45.5}};
  // Identifiers 100 to 139, clear of those above. The declinations climb from -80.3 to 79.6 while
  // the magnitudes run through 0 to 6, so neither order matches the other.
  for (int i = 0; i < 40; ++i) given.push_back({100 + i, std::to_string(i % 7), i * 9.0 + 0.5, -80.3 + i * 4.1});
  for (Given const& g : given) {
    // to_string writes six decimals, which is enough for the 1e-6 degrees the comparisons allow.
    text += Line({std::to_string(g.id), "1", g.magnitude, "2", std::to_string(g.ra), std::to_string(g.dec)});
  }
  const Converted file = catalogue.Read(catalogue.Convert(text));
  ASSERT_EQ(file.objects.size(), given.size());
  std::map<long, Object> objects = ById(file);
  ASSERT_EQ(objects.size(), given.size());
  // 60 declared objects get the smallest grid, 20 by 20: chunks are 18 degrees wide and strips 9
  // degrees high.
  const double width = 360.0 / 20, height = 180.0 / 20;
  for (Given const& g : given) {
    Object const& o = objects[g.id];
    const double ra = std::fmod(g.ra + 360.0, 360.0);
    EXPECT_NEAR(o.dec, g.dec, 1e-6) << g.id;
    // At a pole every right ascension is the same point, so only the declination is compared
    // there.
    if (std::fabs(g.dec) < 90.0) {
      // Folds the difference into -180 to 180, so that positions on both sides of 0 degrees count
      // as close. A raw difference of -359.9999999 becomes 180.0000001 - 180, or 0.0000001.
      EXPECT_NEAR(std::fmod(o.ra - ra + 540.0, 360.0) - 180.0, 0.0, 1e-6) << g.id;
    }
    // An object without a magnitude is stored as -9999, the others in hundredths: -1.25 becomes
    // -125. The cast truncates, which is harmless only because the magnitudes of this test are
    // exact in binary.
    EXPECT_EQ(o.magnitude, g.magnitude.empty() ? -9999 : static_cast<int>(std::stod(g.magnitude) * 100)) << g.id;
    // Strip s holds declinations from its southern edge up to, not including, its northern one.
    const long strip = std::clamp<long>(static_cast<long>(std::ceil((90.0 - g.dec) / height)) - 1, 0, 19);
    EXPECT_EQ(o.strip, strip) << g.id;
    // The chunk along right ascension is compared only outside the first and last strips.
    if (strip != 0 && strip != 19) {
      EXPECT_EQ(o.raChunk, std::min<long>(static_cast<long>(ra / width), 19)) << g.id;
    }
    EXPECT_EQ(o.type, 2);
    EXPECT_EQ(o.labelField, 0);
  }
  EXPECT_EQ(objects[1].raChunk, 19);  // -10 degrees: 350
  // Within every chunk: objects without a magnitude first, then from bright to faint.
  for (std::size_t i = 1; i < file.objects.size(); ++i) {
    Object const& a = file.objects[i - 1];
    Object const& b = file.objects[i];
    if (a.raChunk == b.raChunk && a.strip == b.strip) {
      EXPECT_LE(a.magnitude, b.magnitude);
    }
  }
  // The mark for a missing magnitude takes part in this minimum, so one such object is enough to
  // make the whole file's brightest magnitude -9999.
  EXPECT_EQ(file.header->fBrightestMagnitude, -9999);
}

TEST(TCustomConverter, FreeFieldsBecomeAuxiliaryRecordsThatPointBackAtTheirObject) {
  CustomCatalogue catalogue;
  // A field labelled Size, Angle or SecondSize is read as a number into the object and not kept as
  // text. Number 1 here labels the second free field of a line: in the first object "M 31" stays
  // text and 190 is the size.
  const std::string text = Header("FieldLabel", {"1", "Size"}) + Header("FieldLabel", {"3", "Angle"}) +
                           Header("FieldLabel", {"4", "SecondSize"}) +
                           // free field 0, size (field 1), field 2, angle (field 3), second size (4)
                           Line({"1", "2", "6", "0", "10", "10", "M 31", "190", "Andromeda", "35", "60"}) +
                           Line({"2", "1", "7", "0", "11", "10", "", "12.5"}) +  // only the size: no record
                           Line({"3", "1", "8", "0", "12", "10", "NGC 1", ""}) +  // size field present, empty
                           Line({"4", "1", "9", "0", "13", "10", "NGC 2"});  // ends before the size
  const Converted file = catalogue.Read(catalogue.Convert(text));
  std::map<long, Object> objects = ById(file);
  ASSERT_EQ(objects.size(), 4u);
  Object const& m31 = objects[1];
  ASSERT_TRUE(m31.hasAux);
  // Five free fields leave four tabs. The three numeric ones are emptied but keep their places, so
  // the fields after them keep their numbers.
  EXPECT_EQ(m31.auxText, "M 31\t\tAndromeda\t\t");  // the special fields stay, empty
  EXPECT_NEAR(m31.firstSize, 190 * kArcminute, 1e-7);
  EXPECT_NEAR(m31.secondSize, 60 * kArcminute, 1e-7);
  EXPECT_NEAR(m31.angle, 35 * 0.017453292519943295, 1e-7);
  EXPECT_EQ(m31.labelField, 1);
  // The record knows where its object landed.
  EXPECT_EQ(m31.auxRAChunk, m31.raChunk);
  EXPECT_EQ(m31.auxStrip, m31.strip);
  EXPECT_EQ(m31.auxOffset, m31.offsetInChunk);
  EXPECT_FALSE(objects[2].hasAux);
  EXPECT_NEAR(objects[2].firstSize, 12.5 * kArcminute, 1e-7);
  // A size field that is present but empty gives 0. A line that ends before the field gives -999,
  // as object 4 shows, so the two cases stay distinguishable.
  EXPECT_EQ(objects[3].firstSize, 0.0f);
  EXPECT_EQ(objects[3].auxText, "NGC 1\t");
  EXPECT_EQ(objects[4].firstSize, -999.0f);
  EXPECT_EQ(objects[4].angle, -999.0f);
  // The largest size over all objects: 190 arcminutes of object 1 against 12.5 of object 2.
  EXPECT_NEAR(file.header->fLargestSize, 190 * kArcminute, 1e-7);
}

TEST(TCustomConverter, MidSizedCataloguesLoseTheSpacesOfTheirFreeFields) {
  CustomCatalogue catalogue;
  // The declared 50000 decides, not the one line that follows. Under the default count the text "M
  // 31" of the test above keeps its space.
  const Converted file = catalogue.Read(catalogue.Convert(
      Header("Records", {"50000"}) + Line({"1", "1", "6", "0", "10", "10", "Cat Eye", "a b"})));
  ASSERT_EQ(file.objects.size(), 1u);
  EXPECT_EQ(file.objects[0].auxText, "CatEye\tab");
}

TEST(TCustomConverter, TheDeclaredNumberOfObjectsChoosesTheGrid) {
  struct Case {
    long records;
    int raChunks, strips, capStrips, raPerMeta, stripsPerMeta;
  };
  // The counts lie on both sides of each step: 10000 still has the smallest grid and 10001 the
  // next, and the same holds at 100000 and 100001. The last case exceeds a million.
  const Case cases[] = {{10000, 20, 20, 4, 10, 4},
                        {10001, 40, 35, 5, 10, 5},
                        {100000, 40, 35, 5, 10, 5},
                        {100001, 80, 50, 5, 5, 4},
                        {1000001, 100, 60, 5, 5, 4}};
  for (Case const& c : cases) {
    CustomCatalogue catalogue;
    // One object near each pole and one on the equator, so that the first strip, the last strip
    // and the middle of every grid are written and read back.
    const Converted file = catalogue.Read(catalogue.Convert(
        Header("Records", {std::to_string(c.records)}) + Line({"1", "1", "6", "0", "10", "-89.9"}) +
        Line({"2", "1", "6", "0", "10", "89.9"}) + Line({"3", "1", "6", "0", "10", "0"})));
    CustomHeader const& h = *file.header;
    EXPECT_EQ(h.fRAChunks, c.raChunks) << c.records;
    EXPECT_EQ(h.fDecStrips, c.strips) << c.records;
    EXPECT_EQ(h.fCapStrips, c.capStrips) << c.records;
    EXPECT_EQ(h.fChunksPerMeta, c.raPerMeta) << c.records;
    EXPECT_EQ(h.fStripsPerMeta, c.stripsPerMeta) << c.records;
    EXPECT_EQ(file.objects.size(), 3u) << c.records;
  }
}

TEST(TCustomConverter, AnOlderEpochIsPrecessedToJ2000) {
  CustomCatalogue catalogue;
  // From 1950 to 2000 a star at RA 0, Dec 0 moves by the annual precession: 3.075 s of time
  // in right ascension and 20.04" in declination a year (Meeus, Astronomical Algorithms,
  // chapter 21).
  const Converted old = catalogue.Read(catalogue.Convert(Header("Epoch", {"1950.0"}) + Line({"1", "1", "5", "0", "0", "0"}), "old"));
  ASSERT_EQ(old.objects.size(), 1u);
  // Brings a right ascension just below 360 to a small negative number, so that it can be compared
  // with values near 0.
  const double ra = old.objects[0].ra > 180 ? old.objects[0].ra - 360 : old.objects[0].ra;
  // 50 years x 3.075 s x 15 arcseconds a second is 2306", or 0.641 degrees. The declination moves
  // 1002", or 0.278 degrees. Both may be off by 25", as the yearly rates are rounded and treated
  // as constant.
  EXPECT_NEAR(ra, 50 * 3.075 * 15 / 3600, 25.0 / 3600);
  EXPECT_NEAR(old.objects[0].dec, 50 * 20.04 / 3600, 25.0 / 3600);
  // Within 0.3 days of J2000: taken as it stands.
  const Converted near = catalogue.Read(catalogue.Convert(Header("Epoch", {"2000.0005"}) + Line({"1", "1", "5", "0", "0", "0"}), "near"));
  EXPECT_NEAR(near.objects[0].ra > 180 ? near.objects[0].ra - 360 : near.objects[0].ra, 0.0, 1e-7);
  EXPECT_NEAR(near.objects[0].dec, 0.0, 1e-7);
}

TEST(TCustomConverter, EpochsAreJulianYears) {
  // J1900.0, J1950.0 and J2100.0 (Astronomical Almanac, section B).
  struct Case {
    double epoch, julianDate;
  };
  // A Julian year has 365.25 days, counted from 2451545.0 at 2000. For 1950 that is 2451545 - 50 x
  // 365.25 = 2433282.5.
  const Case cases[] = {{2000.0, 2451545.0}, {1900.0, 2415020.0}, {1950.0, 2433282.5}, {2100.0, 2488070.0}};
  for (Case const& c : cases) EXPECT_DOUBLE_EQ(TCustomConverter::EpochJulianDate(c.epoch), c.julianDate) << c.epoch;
}

TEST(TCustomConverter, BadLinesStopTheConversionWithTheirCode) {
  struct Case {
    const char* what;
    std::string text;
    ExceptionCode code;
    long line;  // the source line the conversion reached
  };
  const std::string ok = Line({"1", "1", "6", "0", "10", "10"});
  std::string longHeader;
  for (int i = 0; i < 1000; ++i) longHeader += Header("Name", {"x"});
  const std::string thirty(30, 'x');
  const Case cases[] = {
      {"unknown keyword", Header("Colour", {"1"}) + ok, 500, 1},
      {"keyword missing", "#\n" + ok, 500, 1},
      {"a count that is no number", Header("Records", {"many"}), 500, 1},
      {"a colour component that is no number", Header("TypeColour", {"1", "x", "0", "0"}), 500, 1},
      {"1000 header lines", longHeader, 501, 1000},
      {"a line of 7 characters", ok + "1\t1\t6\t0\n", 502, 2},
      {"five fields", ok + Line({"2", "1", "6", "0", "10.000"}), 502, 2},
      {"an identifier that is no number", ok + Line({"x2", "1", "6", "0", "10", "10"}), 502, 2},
      {"a right ascension that is no number", ok + Line({"2", "1", "6", "0", "east", "10"}), 502, 2},
      {"a size that is no number", Header("FieldLabel", {"1", "Size"}) + Line({"2", "1", "6", "0", "10", "10", "a", "big"}), 502, 2},
      {"declination 90.00001", ok + Line({"2", "1", "6", "0", "10", "90.00001"}), 504, 2},
      {"declination not a number", ok + Line({"2", "1", "6", "0", "10", "nan"}), 504, 2},
      {"colour of type 50", Header("TypeColour", {"50", "1", "1", "1"}), 505, 1},
      {"magnitude 99.5", ok + Line({"2", "1", "99.5", "0", "10", "10"}), 506, 2},
      {"magnitude limit 99", Header("MagnitudeLimit", {"99"}), 506, 1},
      {"object type 50", ok + Line({"2", "1", "6", "50", "10", "10"}), 507, 2},
      {"type name of type -1", Header("TypeName", {"-1", "x"}), 507, 1},
      {"epoch 3000", Header("Epoch", {"3000"}), 509, 1},
      {"epoch -4001", Header("Epoch", {"-4001"}), 509, 1},
      {"drawing order 1000", Header("DrawingOrder", {"1000"}), 510, 1},
      {"field label 9", Header("FieldLabel", {"9", "x"}), 511, 1},
      {"label field 0 on a data line", ok + Line({"2", "0", "6", "0", "10", "10"}), 513, 2},
      {"field prefix 0", Header("FieldPrefix", {"0", "x"}), 513, 1},
      {"default size 1801", Header("DefaultSize", {"1801"}), 515, 1},
      {"default size 0", Header("DefaultSize", {"0"}), 515, 1},
      {"a name of 32 characters", Header("Name", {thirty + "xy"}), 516, 1},
      {"a prefix of 30 characters", Header("FieldPrefix", {"1", thirty}), 517, 1},
      {"a type name of 30 characters", Header("TypeName", {"1", thirty}), 518, 1},
      {"a label of 30 characters", Header("FieldLabel", {"1", thirty}), 519, 1},
      {"three objects where two are declared", Header("Records", {"2"}) + ok + ok + ok, 522, 4},
      {"type text of type 50", Header("TypeText", {"50", "x"}), 524, 1},
      {"layer setting 5001", Header("LayerSetting", {"5001"}), 525, 1},
  };
  for (Case const& c : cases) {
    CustomCatalogue catalogue;
    // Each case has its own catalogue, so nothing a stopped conversion leaves behind can reach the
    // next one.
    EXPECT_EQ(ThrownCode([&] { catalogue.Convert(c.text); }), c.code) << c.what;
    // The line is read through a static call after the exception has ended the conversion, so it
    // has to be read before another conversion starts.
    EXPECT_EQ(TCustomConverter::GetLineReached(), c.line) << c.what;
  }
}

TEST(TCustomConverter, ValuesAtTheEdgesOfTheirRangesAreTaken) {
  const std::string thirtyOne(31, 'n'), twentyNine(29, 't');
  CustomCatalogue catalogue;
  // Counterparts of the refused values above: a name of 31 characters, a type name of 29, a
  // default size of 1800 and magnitudes of -99 and 99. Declination 90.0000001 is still taken as
  // the pole, where 90.00001 is refused. Right ascension 720 is two full turns and comes back as
  // 0.
  const Converted file = catalogue.Read(catalogue.Convert(
      Header("Records", {"4"}) + Header("Name", {thirtyOne}) + Header("TypeName", {"49", twentyNine}) +
      Header("Epoch", {"2000"}) + Header("DefaultSize", {"1800"}) + Header("LayerSetting", {"500"}) +
      Line({"1", "8", "-99", "49", "10", "90.0000001"}) + Line({"2", "1", "99", "0", "10", "-90"}) +
      Line({"3", "1", "1", "0", "720", "0"}) + Line({"4", "1", "1", "0", "10", "0"})));
  EXPECT_EQ(file.objects.size(), 4u);  // 2 x 4 - 2 = 6 lines allowed
  std::map<long, Object> objects = ById(file);
  EXPECT_NEAR(objects[1].dec, 90.0, 1e-6);
  // Label fields count from 1 in the text and from 0 in the file: 8, the highest used here,
  // becomes 7.
  EXPECT_EQ(objects[1].labelField, 7);
  EXPECT_EQ(objects[1].strip, 0);
  EXPECT_NEAR(objects[3].ra, 0.0, 1e-6);
}

TEST(TCustomConverter, TheStopAlertNamesTheErrorAndTheLine) {
  struct Case {
    short code;
    short item;
  };
  // The items do not follow the codes by a fixed step: 504 gives 5, but 517 and 519 share 18. The
  // file error -43 and the unlisted 600 both give 31.
  const Case cases[] = {{500, 1}, {504, 5},  {516, 17}, {517, 18}, {519, 18}, {520, 19}, {521, 20},
                        {522, 21}, {523, 26}, {524, 28}, {525, 33}, {-43, 31}, {600, 31}};
  for (Case const& c : cases) EXPECT_EQ(TCustomConverter::ErrorTextItem(c.code), c.item) << c.code;

  // Static because the alert procedure below captures nothing: a lambda may use static locals
  // without a capture, but not ordinary ones.
  static std::string sMessage, sExplanation;
  static SInt16 sKind;
  UAskUser::SetAskUserProc([](SInt16 kind, SInt16, LStr255 const& message, LStr255 const& explanation, SInt16,
                              SInt16, SInt16, LWindow*) -> SInt32 {
    sKind = kind;
    sMessage = Text(message);
    sExplanation = Text(explanation);
    return UAskUser::kStandardButtonAnswer;
  });
  TCustomConverter::HandleCatchStatic(504, 17);
  // The procedure is program-wide and this test has no fixture to reset it, so it must be taken
  // out here or later tests would still call it.
  UAskUser::SetAskUserProc(nullptr);
  EXPECT_EQ(sKind, 0);
  EXPECT_EQ(sMessage, Text(LStr255(10053, 32)));
  // The space after the number keeps a longer one such as 175 from matching. No asterisk may be
  // left in the finished text.
  EXPECT_NE(sExplanation.find("line 17 "), std::string::npos) << sExplanation;
  EXPECT_EQ(sExplanation.find('*'), std::string::npos);
}

TEST(TCustomConverter, TheSortedCopyIsAFileOfItsOwnRemovedAfterwards) {
  CustomCatalogue catalogue;  // its scratch folder is the program's temporary folder
  LFile folder;
  ASSERT_TRUE(LFile::GetTempFolder(folder));
  const std::string tempFolder = *folder.GetPathPtr();
  // A file another conversion or program left under the old fixed name is neither used nor removed.
  const std::string planted = tempFolder + "/Corvantis Temp.txt";
  { std::ofstream(planted) << "someone else's"; }
  // Reads the folder afresh at every call, so the same lambda serves while the converters live and
  // after they are gone.
  auto names = [&] {
    std::set<std::string> found;
    for (auto const& entry : std::filesystem::directory_iterator(tempFolder)) found.insert(entry.path().string());
    return found;
  };
  const std::string text = Line({"5", "1", "3.0", "0", "45", "-30"});
  {
    // Nothing is converted here: constructing a converter already creates its sorted copy, and its
    // destructor removes it. Two alive at once must therefore have two different files.
    TCustomConverter first(new LDataStream(const_cast<char*>(text.data()), static_cast<SInt32>(text.size())));
    TCustomConverter second(new LDataStream(const_cast<char*>(text.data()), static_cast<SInt32>(text.size())));
    EXPECT_EQ(names().size(), 3u);  // the planted file and one sorted copy each
  }
  // Comparing the names and not just the number shows that the file left over is the planted one.
  EXPECT_EQ(names(), std::set<std::string>{planted});
  std::ifstream in(planted);
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "someone else's");
}

TEST(TCustomConverter, MagnitudesAreStoredAsTheNearestHundredth) {
  CustomCatalogue catalogue;
  // A value such as 9.03 has no exact binary form, so 100 times it can fall just below 903 and
  // truncation would store 902. The negative one matters as well: adding a half and truncating
  // would turn -107 into -106.
  const Converted file = catalogue.Read(catalogue.Convert(
      Header("MagnitudeLimit", {"12.29"}) + Line({"1", "1", "9.03", "0", "10", "0"}) +
      Line({"2", "1", "-1.07", "0", "20", "0"}) + Line({"3", "1", "4.36", "0", "30", "0"})));
  EXPECT_EQ(file.header->fMagnitudeLimit, 1229);
  std::map<long, Object> objects = ById(file);
  EXPECT_EQ(objects[1].magnitude, 903);
  EXPECT_EQ(objects[2].magnitude, -107);
  EXPECT_EQ(objects[3].magnitude, 436);
}

TEST(TCustomConverter, OlderEpochsComeBackToTheirJ2000DirectionsAsERFAPrecessesThem) {
  // tests/fixtures/layers/custom/make_epoch_positions.py: twenty J2000 directions carried to
  // the mean equator and equinox of 1950.0 and 1000.0 by the IAU 2006 precession (ERFA pmat06).
  struct Position {
    double ra, dec;  // J2000
  };
  // Epoch, then identifier, to the J2000 position that must come back. The maps here and below use
  // the epoch as a key, which works because equal text in the rows parses to equal doubles.
  std::map<double, std::map<long, Position>> expected;
  std::map<double, std::string> lines;
  std::ifstream in(testsupport::SourceFolder() + "/tests/fixtures/layers/custom/epoch_positions.csv");
  ASSERT_TRUE(in) << "the fixture file";
  std::string row;
  while (std::getline(in, row)) {
    long id = 0;
    double epoch = 0, ra = 0, dec = 0, epochRA = 0, epochDec = 0;
    // A row gives the identifier, the epoch, the J2000 position and the position at that epoch.
    // Any row without all six numbers ends the test.
    ASSERT_EQ(std::sscanf(row.c_str(), "%ld,%lf,%lf,%lf,%lf,%lf", &id, &epoch, &ra, &dec, &epochRA, &epochDec), 6);
    expected[epoch][id] = {ra, dec};
    char ras[32], decs[32];
    // Nine decimals of a degree are 0.0000036", far below the tolerances, so writing the position
    // as text adds no visible error.
    std::snprintf(ras, sizeof ras, "%.9f", epochRA);
    std::snprintf(decs, sizeof decs, "%.9f", epochDec);
    lines[epoch] += Line({std::to_string(id), "1", "5", "0", ras, decs});
  }
  ASSERT_EQ(expected.size(), 2u);
  // Arcseconds. The converter precesses with IAU 1976 (Lieske) within two centuries and a
  // long-term model beyond; IAU 2006 differs from it by about 0.3" a century in the rate of
  // precession, with the frame bias (0.02") on top: 0.16" over 50 years, 2.4" over 1000.
  const std::map<double, double> tolerance{{1950.0, 0.2}, {1000.0, 2.5}};
  CustomCatalogue catalogue;
  // One conversion for each epoch, since the Epoch keyword applies to a whole file.
  for (auto const& [epoch, text] : lines) {
    const Converted file = catalogue.Read(catalogue.Convert(Header("Epoch", {std::to_string(epoch)}) + text,
                                                            "epoch" + std::to_string(static_cast<int>(epoch))));
    ASSERT_EQ(file.objects.size(), 20u);
    for (Object const& o : file.objects) {
      Position const& p = expected[epoch][o.identifier];
      const double d = 3.14159265358979323846 / 180.0;
      // The cosine of the angle between the two directions. Comparing angles on the sky avoids the
      // wrap at 360 degrees and the stretching of right ascension near the poles.
      const double cosine = std::sin(p.dec * d) * std::sin(o.dec * d) +
                            std::cos(p.dec * d) * std::cos(o.dec * d) * std::cos((o.ra - p.ra) * d);
      // Rounding can lift the cosine slightly above 1, where acos gives NaN, hence the fmin. Near
      // 1 acos turns a rounding error of 1e-16 into about 0.003", still well inside the 0.2"
      // allowed for 1950.
      const double arcseconds = std::acos(std::fmin(1.0, cosine)) / d * 3600.0;
      // at() throws for an epoch that has no tolerance, so a new epoch in the fixture file needs
      // an entry in that map too.
      EXPECT_LT(arcseconds, tolerance.at(epoch)) << "object " << o.identifier << " of epoch " << epoch;
    }
  }
}
