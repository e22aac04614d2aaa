// The info options: factory sets per edition, both stored forms, and the blurb, which is
// text the user types and which travels in documents: at most 9999 bytes, written in pieces
// of 80 bytes with its line breaks as "\n", and read back with its line breaks restored.

#include "foundation/strings/LStringBytes.h"
#include "layers/background/TInfoOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/files/LDataStream.h"
#include "foundation/files/TFastHandleStream.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "foundation/valuelists/TValueList.h"

namespace {

// Replaces the running product so that factory sets can be asked for edition by edition. Letter 0
// with both flags off stands for the plain edition.
class Edition : public TProduct {
 public:
  Edition(char letter, bool renderMachine = false, bool domeController = false)
      : fLetter(letter), fRenderMachine(renderMachine), fDomeController(domeController) {}
  char GetProductChar() const override { return fLetter; }
  bool GetIsLumenvault() const override { return fRenderMachine; }
  bool GetIsADriftmarkProduct() const override { return fDomeController; }
  // Derived from the two flags, so a test cannot set up a render machine or dome controller that
  // denies being a dome product.
  bool GetIsADomeProduct() const override { return fRenderMachine || fDomeController; }
  char fLetter;
  bool fRenderMachine, fDomeController;
};

class InfoOptions : public ::testing::Test {
 protected:
  // The product is global, so an edition left set here would change the factory defaults of
  // whichever test runs next.
  void TearDown() override { TProduct::SetProduct(nullptr); }
};

// Builds the key as the options do. Piece 0 means a field without pieces; any other number is
// appended, so piece 12 ends in "12".
std::string Key(const TInfoOptions& options, SInt16 item, long piece = 0) {
  LStr255 key;
  options.CreateLabel(kInfoKeyStrings, item, key);
  if (piece > 0) key.Append(piece);
  return ToStdString(key);
}

std::string Piece(TValueList& list, const TInfoOptions& options, long piece) {
  unsigned char* bytes = nullptr;
  unsigned long length = 0;
  if (!list.GetText(LStr255(Key(options, kInfoBlurbKey, piece).c_str()), bytes, length)) return "<none>";
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

TEST_F(InfoOptions, FactorySetsFollowTheEdition) {
  struct Case {
    const char* edition;
    char letter;
    bool renderMachine, domeController;
    bool layerOn, gazeLine;
  };
  // The edition decides two fields: the layer starts off for the letters i, s and d, and the gaze
  // line is off for k alone. The other defaults checked in the loop are the same throughout.
  const Case kCases[] = {
      {"plain", 0, false, false, true, true},       {"Tessary", 'k', false, false, true, false},
      {"Harborview", 'i', false, false, false, true}, {"Lumenvault", 's', true, false, false, true},
      {"Driftmark", 'd', false, true, false, true}, {"Beaconry", 'a', false, false, true, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.edition);
    // The product has to be set before UseFactoryDefaults, as the defaults follow the edition in
    // force at that moment.
    TProduct::SetProduct(new Edition(c.letter, c.renderMachine, c.domeController));
    TInfoOptions options;
    options.UseFactoryDefaults();
    EXPECT_EQ(options.GetLayerOn(), c.layerOn);
    EXPECT_EQ(options.fShowAltAz, c.gazeLine);
    EXPECT_TRUE(options.fShowOnlyWhileScrolling);
    EXPECT_EQ(options.fCorner, kInfoTopRight);
    EXPECT_EQ(options.fDomeCopies, 1);
    EXPECT_DOUBLE_EQ(options.fDomeStartAzimuth, 3.141592653589793);
    EXPECT_DOUBLE_EQ(options.fDomeAltitude, 30.0);
    EXPECT_EQ(options.GetBlurb(), nullptr);
  }
}

void SetEveryField(TInfoOptions& options) {
  options.fShowOnlyWhileScrolling = false;
  options.fShowLocation = options.fShowCompass = options.fShowLocationAltitude = true;
  options.fShowJulianDate = options.fShowLocalTime = options.fShowSiderealTime = true;
  options.fShowLimitingMagnitude = options.fShowUniversalTime = true;
  options.fShowAltAz = false;
  options.fShowRADec = options.fShowFieldOfView = options.fShowAxisIndicator = true;
  options.fCentreAltAz = options.fSpareFlag = options.fShowDistances = options.fShowBlurb = true;
  options.fCorner = kInfoBottomLeft;
  options.fDomeStartAzimuth = 0.123456789012345678;
  options.fDomeCopies = 5;
  options.fDomeAltitude = 42.5;
  options.SetBlurb("Star party");
}

// The stream form has no place for the centred gaze line.
void ExpectEveryField(const TInfoOptions& read, bool centred = true) {
  // The flag is false here and true in the factory set, so finding it false proves that it was
  // really read.
  EXPECT_FALSE(read.fShowOnlyWhileScrolling);
  EXPECT_TRUE(read.fShowLocation && read.fShowCompass && read.fShowLocationAltitude);
  EXPECT_TRUE(read.fShowJulianDate && read.fShowLocalTime && read.fShowSiderealTime);
  EXPECT_TRUE(read.fShowLimitingMagnitude && read.fShowUniversalTime);
  EXPECT_FALSE(read.fShowAltAz);
  EXPECT_TRUE(read.fShowRADec && read.fShowFieldOfView && read.fShowAxisIndicator);
  EXPECT_EQ(read.fCentreAltAz, centred);
  EXPECT_TRUE(read.fSpareFlag && read.fShowDistances && read.fShowBlurb);
  EXPECT_EQ(read.fCorner, kInfoBottomLeft);
  // Doubles of this size lie about 1.4e-17 apart, so a tolerance of 1e-17 admits only the very
  // same value.
  EXPECT_NEAR(read.fDomeStartAzimuth, 0.123456789012345678, 1e-17);
  EXPECT_EQ(read.fDomeCopies, 5);
  EXPECT_DOUBLE_EQ(read.fDomeAltitude, 42.5);
  // The null check comes first because EXPECT_STREQ below is meant to compare two texts.
  ASSERT_NE(read.GetBlurb(), nullptr);
  EXPECT_STREQ(read.GetBlurb(), "Star party");
}

TEST_F(InfoOptions, BothFormsKeepEverySetting) {
  TInfoOptions options;
  options.UseFactoryDefaults();
  SetEveryField(options);

  TValueList list(static_cast<unsigned char>(1), 2L);
  options.WriteToValueList(&list);
  TInfoOptions fromList;
  // The reader starts from the factory set, never from a copy of the written one, so whatever
  // matches afterwards came from the list.
  fromList.UseFactoryDefaults();
  fromList.ReadFromValueList(&list);
  ExpectEveryField(fromList);

  TFastHandleStream stream(1000);
  options.WriteSelf(&stream, TInfoOptions::kBlurbStreamVersion);
  // WriteSelf puts four bytes ahead of the part that ReadOptionsFromStream expects, so the reader
  // starts behind them.
  stream.SetMarker(4, streamFrom_Start);
  TInfoOptions fromStream;
  fromStream.UseFactoryDefaults();
  fromStream.ReadOptionsFromStream(&stream, TInfoOptions::kBlurbStreamVersion);
  // Ending exactly at the stream's end shows that writer and reader agree on the layout. A field
  // added to only one of them would fail here.
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  ExpectEveryField(fromStream, false);
}

TEST_F(InfoOptions, AVersion28StreamLeavesTheNewerFieldsAsTheyWere) {
  TInfoOptions written;
  written.UseFactoryDefaults();
  SetEveryField(written);
  TFastHandleStream stream(1000);
  // The version is handed to the writer as well, which must then leave out the newer fields.
  // Written in full, they would remain unread and the marker would stop short of the end.
  written.WriteSelf(&stream, 28);
  stream.SetMarker(4, streamFrom_Start);

  TInfoOptions read;
  read.UseFactoryDefaults();
  // "kept" is neither the factory's missing blurb nor the written "Star party", so it can only
  // survive if the reader leaves the blurb alone.
  read.SetBlurb("kept");
  read.ReadOptionsFromStream(&stream, 28);
  EXPECT_EQ(stream.GetMarker(), stream.GetLength());
  EXPECT_TRUE(read.fShowLocation);  // an older field is read
  // Written as false and still true: this field is newer than version 28 and keeps its default.
  EXPECT_TRUE(read.fShowOnlyWhileScrolling);
  EXPECT_FALSE(read.fShowDistances);
  EXPECT_STREQ(read.GetBlurb(), "kept");
  EXPECT_EQ(read.fDomeCopies, 1);
  EXPECT_DOUBLE_EQ(read.fDomeAltitude, 30.0);
}

TEST_F(InfoOptions, AStreamBlurbLongerThanTheBufferIsCutAndTheFieldsAfterItStillRead) {
  TInfoOptions written;
  written.UseFactoryDefaults();
  // The copies are stored after the blurb. Getting 7 back, and not the default 1, shows that the
  // reader found its way past the overlong text.
  written.fDomeCopies = 7;
  TFastHandleStream stream(40000);
  // The set's own writer cuts at 9999 bytes; a file from elsewhere may hold more.
  written.SetBlurb(nullptr);
  // Without a blurb the writer stores a length of 0 and no text, which makes the place to splice
  // easy to reckon from the end.
  written.WriteSelf(&stream, TInfoOptions::kBlurbStreamVersion);
  std::vector<unsigned char> bytes(std::size_t(stream.GetLength()));
  stream.SetMarker(0, streamFrom_Start);
  stream.ReadBlock(bytes.data(), SInt32(bytes.size()));
  // The length word (0) sits before the last 2 + 8 + 2 + 8 bytes: splice in 12000 bytes.
  const std::size_t lengthAt = bytes.size() - 20 - 2;
  std::vector<unsigned char> spliced(bytes.begin(), bytes.begin() + long(lengthAt));
  // The length is a two-byte word with the high byte first: 12000 becomes 46 and 224, as 46 times
  // 256 plus 224 is 12000.
  spliced.push_back(12000 >> 8);
  spliced.push_back(12000 & 0xFF);
  spliced.insert(spliced.end(), 12000, 'x');
  // Skips the old length word and puts the 20 bytes that followed it behind the new text.
  spliced.insert(spliced.end(), bytes.begin() + long(lengthAt) + 2, bytes.end());
  LDataStream in(spliced.data(), SInt32(spliced.size()));
  in.SetMarker(4, streamFrom_Start);
  TInfoOptions read;
  read.UseFactoryDefaults();
  read.ReadOptionsFromStream(&in, TInfoOptions::kBlurbStreamVersion);
  // All 12000 bytes must be passed over although only 9999 are kept; the other 2001 are read past
  // and dropped.
  EXPECT_EQ(in.GetMarker(), SInt32(spliced.size()));
  ASSERT_NE(read.GetBlurb(), nullptr);
  EXPECT_EQ(std::string(read.GetBlurb()).size(), 9999u);
  EXPECT_EQ(read.fDomeCopies, 7);
}

TEST_F(InfoOptions, TheBlurbIsWrittenInPiecesOf80Bytes) {
  TInfoOptions options;
  options.UseFactoryDefaults();
  std::string text;
  // The alphabet repeats every 26 letters, which does not divide 80, so the pieces start with a, c
  // and e. Swapped or repeated pieces would therefore not match.
  for (int i = 0; i < 200; ++i) text += char('a' + i % 26);
  options.SetBlurb(text.c_str());
  TValueList list(static_cast<unsigned char>(1), 2L);
  options.WriteToValueList(&list);
  EXPECT_EQ(Piece(list, options, 1), text.substr(0, 80));
  EXPECT_EQ(Piece(list, options, 2), text.substr(80, 80));
  // Pieces are numbered from 1. The 200 bytes make two full ones and a last one of 40, and a
  // fourth must not be written even empty.
  EXPECT_EQ(Piece(list, options, 3), text.substr(160));
  EXPECT_EQ(Piece(list, options, 4), "<none>");

  // No blurb writes no piece.
  TInfoOptions empty;
  empty.UseFactoryDefaults();
  TValueList none(static_cast<unsigned char>(1), 2L);
  empty.WriteToValueList(&none);
  EXPECT_EQ(Piece(none, empty, 1), "<none>");
}

TEST_F(InfoOptions, LineBreaksAreWrittenAsBackslashNAndComeBackAsCarriageReturns) {
  TInfoOptions options;
  options.UseFactoryDefaults();
  // The text is short enough for one piece and has all three kinds of break: the pair, a lone
  // carriage return and a lone line feed.
  options.SetBlurb("Messier marathon\r\nTonight\rand\ntomorrow");
  TValueList list(static_cast<unsigned char>(1), 2L);
  options.WriteToValueList(&list);
  // A CR-LF pair inside one piece is one break; with a line feed in the piece, a lone
  // carriage return is dropped (as the stored form always had it).
  EXPECT_EQ(Piece(list, options, 1), "Messier marathon\\nTonightand\\ntomorrow");

  TInfoOptions pieceWithoutLineFeed;
  pieceWithoutLineFeed.UseFactoryDefaults();
  // With no line feed in the piece, a lone carriage return does count as a break, unlike in the
  // text above.
  pieceWithoutLineFeed.SetBlurb("one\rtwo");
  TValueList crOnly(static_cast<unsigned char>(1), 2L);
  pieceWithoutLineFeed.WriteToValueList(&crOnly);
  EXPECT_EQ(Piece(crOnly, pieceWithoutLineFeed, 1), "one\\ntwo");

  TInfoOptions read;
  read.UseFactoryDefaults();
  read.ReadFromValueList(&crOnly);
  // The stored backslash and n come back as a single carriage return, whichever kind of break was
  // typed.
  EXPECT_STREQ(read.GetBlurb(), "one\rtwo");
}

TEST_F(InfoOptions, APieceThatWouldFillTheBufferIsDroppedAndLaterPiecesStillCome) {
  TInfoOptions options;
  options.UseFactoryDefaults();
  TValueList list(static_cast<unsigned char>(1), 2L);
  const std::string eighty(80, 'a');
  long piece = 1;
  // The entries are set directly, since the options' own writer would not make such a list. 124
  // pieces of 80 give 9920 bytes, and the counter then goes on from 125.
  for (; piece <= 124; ++piece) list.Set(LStr255(Key(options, kInfoBlurbKey, piece).c_str()), eighty, 1);  // 9920
  list.Set(LStr255(Key(options, kInfoBlurbKey, piece++).c_str()), std::string(80, 'b'), 1);  // would reach 10000
  list.Set(LStr255(Key(options, kInfoBlurbKey, piece++).c_str()), std::string(79, 'c'), 1);  // 9999 fits
  list.Set(LStr255(Key(options, kInfoBlurbKey, piece++).c_str()), std::string(1, 'd'), 1);   // would reach 10000
  options.ReadFromValueList(&list);
  ASSERT_NE(options.GetBlurb(), nullptr);
  const std::string read = options.GetBlurb();
  EXPECT_EQ(read.size(), 9999u);
  EXPECT_EQ(read.find('b'), std::string::npos);
  // The c's follow the a's at once, at 9920: the refused piece leaves no gap and does not end the
  // reading.
  EXPECT_EQ(read.substr(9920), std::string(79, 'c'));

  // Reading the same list again gives the same text, not twice the text.
  options.ReadFromValueList(&list);
  // The text is collected from empty on each read; otherwise the second pass would start with 9999
  // bytes already there.
  EXPECT_EQ(std::string(options.GetBlurb()), read);
}

TEST_F(InfoOptions, ABlurbWithLineBreaksAndTheTextFormsOwnTagsSurvivesAFile) {
  // The text form's tags and escapes inside the user's text must neither end an entry early
  // nor inject one.
  const std::string typed =
      "Tonight\r\n<Entry name=\"Info_ShowLocation\" value=\"Yes\">\r\n</RawEntry>\">\\$22 and \"quotes\"\r\n"
      "</CorvantisValueList>" + std::string(150, '*');
  TInfoOptions options;
  options.UseFactoryDefaults();
  // The blurb contains what looks like an entry turning this very setting on, so it is off here
  // and must still be off after the file is read.
  options.fShowLocation = false;
  options.SetBlurb(typed.c_str());
  TValueList list(static_cast<unsigned char>(1), 2L);
  options.WriteToValueList(&list);

  std::vector<char> buffer(200000);
  LDataStream out(buffer.data(), SInt32(buffer.size()));
  list.WriteSelf(out, 32767, 0);
  const SInt32 written = out.GetMarker();
  // Only the bytes really written are offered to the reader; the rest of the large buffer is
  // unused.
  LDataStream in(buffer.data(), written);
  TValueList reread(static_cast<unsigned char>(1), 2L);
  reread.ReadFromStream(&in, true, true);

  TInfoOptions read;
  read.UseFactoryDefaults();
  read.ReadFromValueList(&reread);
  std::string expected = typed;
  // Each typed pair comes back as one carriage return, so the expected text is changed in the same
  // way. The loop ends because the replacement holds no line feed to be found again.
  for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.replace(at, 2, "\r");
  ASSERT_NE(read.GetBlurb(), nullptr);
  EXPECT_EQ(std::string(read.GetBlurb()), expected);
  EXPECT_FALSE(read.fShowLocation);
}

TEST_F(InfoOptions, CopyingTakesTheOthersBlurbOnlyWhenItHasOne) {
  TInfoOptions source, target;
  source.UseFactoryDefaults();
  target.UseFactoryDefaults();
  SetEveryField(source);
  target.CopySettings(nullptr, source);
  // Copying also carries the centred gaze line, which the stream form cannot, so the default of
  // true applies.
  ExpectEveryField(target);

  // A source without a blurb leaves the target's text standing, so copying cannot be used to clear
  // one.
  source.SetBlurb(nullptr);
  target.CopySettings(nullptr, source);
  EXPECT_STREQ(target.GetBlurb(), "Star party");
}

}  // namespace
