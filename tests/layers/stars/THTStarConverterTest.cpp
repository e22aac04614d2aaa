// The converter of the Hipparcos/Tycho star file: records, names, the 3D and fast-star
// blocks and the header, read back as the program reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/files/LDataStream.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "layers/TMetaChunkedDI.h"
#include "layers/stars/AuxillaryRecord2.h"
#include "layers/stars/TAuxillaryData.h"
#include "layers/stars/THTHeader.h"
#include "layers/stars/THTStar.h"
#include "layers/stars/THTStarConverter.h"
#include "platform/LException.h"

namespace fs = std::filesystem;

namespace {

// The folder is named by the process id, so test processes running side by side do not share one.
// Two of these in the same process would name the same folder, so only one should be alive at a
// time.
struct Scratch {
  Scratch() : path((fs::temp_directory_path() / ("corvantis-stars-" + std::to_string(::getpid()))).string()) {
    fs::create_directories(path);
  }
  // The overload taking an error code is used so that a failed removal does not throw out of the
  // destructor.
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  std::string path;
};

// dec, ra, V, B-V, parallax, pmRA, pmDec, HIP, TYC1-3, variability, multiplicity [, names]
const char* const kSource[] = {
    "-89.5\t10.0\t6.2\t0.5\t\t1.0\t2.0\t100\t0\t0\t0\t0\t0",
    "-16.716116\t101.287155\t-1.45\t0.0\t379.21\t-546.01\t-1223.07\t32349\t0\t0\t0\t0\t1\tSirius\ta\t9\tCMa",
    "-16.8\t101.3\t8.5\t1.2\t\t13.2\t-24.0\t0\t12\t345\t2\t0\t0",
    "-16.7\t101.4\t9.1\t0.3\t2.0\t4.0\t-1.0\t0\t0\t0\t0\t0\t0",
    "4.693364\t269.452075\t9.54\t1.57\t548.31\t-798.58\t10328.12\t87937\t0\t0\t0\t2\t0\t\t\t\tOph",
    "38.783692\t279.234735\t0.03\t0.0\t130.23\t200.94\t286.23\t91262\t0\t0\t0\t1\t2\tVega\ta\t3\tLyr",
    "38.8\t279.3\t7.0\t0.4\t6.0\t300.0\t300.0\t91263\t0\t0\t0\t0\t0",
    "89.264109\t37.954561\t1.97\t0.64\t7.54\t44.48\t-11.85\t11767\t0\t0\t0\t2\t1\tPolaris\ta1\t1\tUMi",
};

std::string SourceText() {
  std::string text;
  for (const char* line : kSource) text += std::string(line) + "\n";
  return text;
}

// The order of the members matters. They are destroyed from last to first, so di goes, and with it
// the stream it owns, before scratch removes the folder holding the file. The header's address is
// given to di, so the object must stay where it is; Convert hands it out through a unique_ptr for
// that.
struct Converted {
  Scratch scratch;
  std::string file;
  THTHeader header;
  std::unique_ptr<TMetaChunkedDI> di;
  LStream* stream = nullptr;  // owned by di
};

std::unique_ptr<Converted> Convert(std::string text) {
  auto result = std::make_unique<Converted>();
  // The text is kept until the process ends, so the memory the converter's stream was given
  // outlasts both stream and converter.
  static std::vector<std::string> keep;
  keep.push_back(std::move(text));
  std::string& source = keep.back();
  result->file = result->scratch.path + "/Stars.cvdata";
  // The 8 is the number of lines in kSource; the test with one line more passes 9. The last two
  // arguments come back in the header as the parallax value and the proper-motion split.
  THTStarConverter converter(new LDataStream(source.data(), static_cast<SInt32>(source.size())), 8, 5.0, 500.0);
  LFile output(result->file);
  converter.DoConversion(&output);
  auto stream = std::make_unique<LFileStream>(LFile(result->file));
  stream->OpenDataFork(fsRdPerm);
  // The header is read before the index is made, because di works from this very header by
  // pointer.
  result->header = THTHeader(stream.get());
  result->stream = stream.get();
  // Ownership passes to di here. The plain pointer saved above stays usable for reading names as
  // long as di lives.
  result->di = std::make_unique<TMetaChunkedDI>(stream.release(), &result->header);
  return result;
}

// Every record of every chunk, with where it lies.
struct Placed {
  long ra, strip, offset;
  std::vector<unsigned char> bytes;
};
// Goes through the chunks by RA and strip and cuts each into records. The bytes are copied out, so
// the result does not depend on how long a loaded meta chunk stays in memory.
std::vector<Placed> AllRecords(TMetaChunkedDI& di) {
  std::vector<Placed> all;
  for (long ra = 0; ra < di.GetNumberOfRAChunks(); ++ra) {
    for (long strip = 0; strip < di.GetNumberOfStrips(); ++strip) {
      // The first and last strips are visited for RA chunk 0 only, so that a star close to a pole,
      // such as the one at -89.5 degrees, enters the list once and not once for each RA chunk.
      if ((strip == 0 || strip == di.GetNumberOfStrips() - 1) && ra != 0) continue;
      long offset = 0, length = 0;
      short magnitude = 0;
      di.GetChunkInfo(ra, strip, nullptr, offset, length, magnitude);
      // One meta chunk holds several chunks; the offset from GetChunkInfo is counted from the
      // start of the loaded data.
      unsigned char const* data = reinterpret_cast<unsigned char*>(di.LoadMetaChunk(di.WhichMetaChunk(ra, strip), nullptr));
      for (long at = 0; at < length; at += THTStar::kLength) {
        all.push_back({ra, strip, at, std::vector<unsigned char>(data + offset + at, data + offset + at + 28)});
      }
    }
  }
  return all;
}

// The name text has to be fetched first, since a named star carries its HIP number in the trailer
// of that text. A star without a name gives it from its own record.
long HipOf(THTStar const& star, TAuxillaryData& aux) {
  LStr255 text;
  star.GetAuxillaryRecord(text, &aux);
  long hip, tyc1, tyc2, tyc3;
  star.GetCatalogueNumbers(text, hip, tyc1, tyc2, tyc3);
  return hip;
}

TEST(THTStarConverter, WritesEveryStarOnceWithItsFieldsAndHeader) {
  auto file = Convert(SourceText());
  THTHeader const& h = file->header;
  EXPECT_EQ(h.fFileType, 10);
  EXPECT_EQ(h.fDecStrips, 60);
  EXPECT_EQ(h.fRAChunks, 120);
  EXPECT_EQ(h.fCapStrips, 3);
  // The brightest magnitude is rounded down to a step of 4 hundredths counted from -400. For
  // example, -145 gives 255 / 4 = 63, and 4 * 63 - 400 = -148. Adding 400 first keeps the dividend
  // positive, so that the integer division rounds towards the brighter side.
  EXPECT_EQ(h.fBrightestMagnitude, 4 * ((THubbleStar::MagnitudeFromCode(THubbleStar::CodeFromMagnitude(-145)) + 400) / 4) - 400);
  EXPECT_EQ(h.fDimmestMagnitude, THubbleStar::MagnitudeFromCode(THubbleStar::CodeFromMagnitude(954)));
  EXPECT_DOUBLE_EQ(h.fProperMotionSplit, 500.0);
  // The maximum is the length of the motion vector, here that of the star with HIP 87937, about
  // 10359 mas a year. It is compared with the source values, not with those rounded to 0.4 mas.
  EXPECT_NEAR(h.fMaximumProperMotion, std::hypot(798.58, 10328.12), 1e-9);
  EXPECT_DOUBLE_EQ(h.fParallaxValue, 5.0);

  TAuxillaryData aux(h.fAuxSize, h.fAuxOffset, file->stream, 2);
  const std::vector<Placed> records = AllRecords(*file->di);
  ASSERT_EQ(records.size(), std::size(kSource));
  // The pointers lead into the bytes held by records, which must stay unchanged while the map is
  // used. Two stars have no HIP number and share the key 0, so only stars with a number are looked
  // up.
  std::map<long, THTStar const*> byHip;
  for (Placed const& placed : records) {
    THTStar const& star = THTStar::At(placed.bytes.data());
    byHip[HipOf(star, aux)] = &star;
  }
  THTStar const& sirius = *byHip.at(32349);
  EXPECT_EQ(sirius.GetMagnitude(), THubbleStar::MagnitudeFromCode(THubbleStar::CodeFromMagnitude(-145)));
  EXPECT_EQ(sirius.GetParallaxRaw(), 7584);  // 379.21 mas in 0.05 mas
  EXPECT_TRUE(sirius.IsParallaxKnown());
  EXPECT_EQ(sirius.GetProperMotionRA(), -1365);  // -546.01 mas/yr in 0.4 mas/yr
  // -1223.07 / 0.4 is -3057.675, so this value shows rounding to the nearest unit; cutting off the
  // fraction would give -3057.
  EXPECT_EQ(sirius.GetProperMotionDec(), -3058);
  EXPECT_TRUE(sirius.IsMultiple());
  EXPECT_FALSE(sirius.HasSecondMultiplicity());
  EXPECT_TRUE(byHip.at(91262)->HasSecondMultiplicity());  // a close multiple
  EXPECT_EQ(byHip.at(91262)->GetVariability(), 1);
  EXPECT_EQ(byHip.at(87937)->GetVariability(), 2);
  EXPECT_FALSE(byHip.at(91263)->HasAuxRecord());
  EXPECT_TRUE(byHip.at(91263)->IsParallaxKnown());  // 6 mas: at least the known-parallax limit
  EXPECT_FALSE(byHip.at(100)->IsParallaxKnown());
  bool known;
  EXPECT_NEAR(sirius.GetBMinusV(known), 0.0, 1e-12);
  // The Tycho numbers of a star without a name lie in its catalogue word.
  for (Placed const& placed : records) {
    THTStar const& star = THTStar::At(placed.bytes.data());
    LStr255 text;
    star.GetAuxillaryRecord(text, &aux);
    long hip, tyc1, tyc2, tyc3;
    star.GetCatalogueNumbers(text, hip, tyc1, tyc2, tyc3);
    if (tyc1 == 12) {
      EXPECT_EQ(tyc2, 345);
      EXPECT_EQ(tyc3, 2);
    }
  }
}

TEST(THTStarConverter, NamesPointBackAtTheirStars) {
  auto file = Convert(SourceText());
  TAuxillaryData aux(file->header.fAuxSize, file->header.fAuxOffset, file->stream, 2);
  std::set<std::string> names;
  aux.ResetToStart();
  while (!aux.IsFinished()) {
    LStr255 text;
    AuxillaryRecord2 head;
    ASSERT_EQ(aux.NextRecord(text, head), noErr);
    // The head leads to a record that names this text.
    long offset = 0, length = 0;
    short magnitude = 0;
    file->di->GetChunkInfo(head.fRAChunk, head.fStrip, nullptr, offset, length, magnitude);
    // The offset in a head is counted from the start of the star's chunk. It has to lie inside the
    // chunk before it is used as an address below.
    ASSERT_LT(head.fOffset, length);
    char* data = file->di->LoadMetaChunk(file->di->WhichMetaChunk(head.fRAChunk, head.fStrip), nullptr);
    THTStar const& star = THTStar::At(data + offset + head.fOffset);
    ASSERT_TRUE(star.HasAuxRecord());
    LStr255 own;
    star.GetAuxillaryRecord(own, &aux);
    // This closes the circle: the head led to a star, and the star's own index must lead back to
    // the same text.
    EXPECT_EQ(own, text);
    LStr255 first;
    // Positions in the string count from 1. In Sirius's text the tab is at 7, so the name is the 6
    // characters before it and the Bayer code starts at 8. Only the code's first character is
    // kept, which is why Polaris, with a1, appears as a.
    const UInt8 tab = text.Find('\t');
    first.Assign(text, 1, static_cast<UInt8>(tab - 1));
    names.insert(std::string(first.ConstTextPtr(), first.ConstTextPtr() + first.Length()) + "|" +
                 std::string(1, static_cast<char>(text[tab + 1])));
  }
  // Barnard's star has a constellation but no name: no record.
  EXPECT_EQ(names, (std::set<std::string>{"Sirius|a", "Vega|a", "Polaris|a"}));
  // Sirius's text: name, Bayer code, Flamsteed number, constellation character (CMa is the
  // 14th of string list 10055: 99 + 14), a tab, and the trailer with HIP 32349.
  LStr255 field;
  long siriusIndex = -1;
  aux.ResetToStart();
  // NextRecord does not hand out a record's index, so it is added up here from head and text
  // lengths. The index is noted before the step, while it still points at the record just read.
  for (long at = 0; !aux.IsFinished();) {
    LStr255 text;
    AuxillaryRecord2 head;
    aux.NextRecord(text, head);
    if (text.BeginsWith(LStr255("Sirius"))) siriusIndex = at;
    at += aux.GetHeadSize() + text.Length();
  }
  ASSERT_GE(siriusIndex, 0);
  LStr255 sirius;
  aux.GetAuxillaryRecordFromIndex(siriusIndex, sirius);
  // In all 21 characters: 6 of name, 7 for the three one-character fields and four tabs, and 8 of
  // trailer. The constellation character is the twelfth.
  ASSERT_EQ(sirius.Length(), 6 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 8);
  EXPECT_EQ(sirius[12], 99 + 14);
}

TEST(THTStarConverter, The3DAndFastStarBlocksHoldTheirStarsBrightestFirst) {
  auto file = Convert(SourceText());
  // The whole file is read from its first byte, so the offsets in the header can be used directly
  // as positions in this vector.
  const std::vector<unsigned char> bytes = [&] {
    std::vector<unsigned char> all(static_cast<std::size_t>(file->stream->GetLength()));
    file->stream->SetMarker(0, streamFrom_Start);
    file->stream->ReadData(all.data(), file->stream->GetLength());
    return all;
  }();
  // Smaller magnitudes are brighter, so rising order means brightest first. The parallaxes are
  // returned as a set, which hides repeats; the number of records is checked through the block's
  // size instead.
  auto block = [&](SInt32 offset, SInt32 size) {
    std::vector<SInt16> magnitudes;
    std::set<long> parallaxes;
    for (SInt32 at = offset; at < offset + size; at += 28) {
      THTStar const& star = THTStar::At(bytes.data() + at);
      magnitudes.push_back(star.GetMagnitude());
      parallaxes.insert(star.GetParallaxRaw());
    }
    EXPECT_TRUE(std::is_sorted(magnitudes.begin(), magnitudes.end()));
    return parallaxes;
  };
  // Parallaxes of at least 5 mas: Sirius, Barnard's star, Vega, the 6-mas star and Polaris.
  EXPECT_EQ(file->header.f3DSize, 5 * 28);
  // The values are parallaxes in units of 0.05 mas, rounded: 130.23 gives 2605 and 7.54 gives 151.
  // The star of 2 mas stays out.
  const std::set<long> threeD = block(file->header.f3DOffset, file->header.f3DSize);
  EXPECT_EQ(threeD, (std::set<long>{7584, 10966, 2605, 120, 151}));
  // Proper-motion sums above 500 mas/yr (1250 units): Sirius, Barnard's star, the 300+300 star.
  EXPECT_EQ(file->header.fHighProperMotionSize, 3 * 28);
  // Called for its check of the order alone. The star of 300 and 300 tells the sum from the
  // vector's length: the sum is 600, the length only about 424. Vega, at 200.94 + 286.23 = 487.17,
  // stays below the limit.
  block(file->header.fHighProperMotionOffset, file->header.fHighProperMotionSize);
}

TEST(THTStarConverter, AnUnreadableLineStopsTheConversion) {
  Scratch scratch;
  std::string text = SourceText() + "91.5\tnot a star\n";  // a declination past the pole
  // The count of 9 includes the bad line, so the converter is told to expect it after eight good
  // ones.
  THTStarConverter converter(new LDataStream(text.data(), static_cast<SInt32>(text.size())), 9, 5.0, 500.0);
  LFile output(scratch.path + "/bad.cvdata");
  try {
    converter.DoConversion(&output);
    // Reached only if nothing was thrown. The exception is caught by hand so that its error code
    // can be checked as well as its type.
    ADD_FAILURE() << "converted";
  } catch (LException const& e) {
    EXPECT_EQ(e.GetErrorCode(), THTStarConverter::kBadLineErr);
  }
}

}  // namespace
