// Font names to DejaVu files, font numbers, metrics and rendered coverage.

#include "platform/Fonts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "tests/support/BuildFolders.h"

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

long CoverageSum(const TextBitmap& b, int rowBegin, int rowEnd) {
  long sum = 0;
  for (int y = rowBegin; y < rowEnd; ++y)
    for (int x = 0; x < b.width; ++x) sum += b.At(x, y);
  return sum;
}

// Mean column of the ink in rows [rowBegin, rowEnd).
double InkCentreX(const TextBitmap& b, int rowBegin, int rowEnd) {
  double weighted = 0, total = 0;
  for (int y = rowBegin; y < rowEnd; ++y)
    for (int x = 0; x < b.width; ++x) weighted += double(x) * b.At(x, y), total += b.At(x, y);
  return total > 0 ? weighted / total : -1;
}

}  // namespace

TEST(FindFontFile, NamesTheProgramUsesResolveToTheMatchingDejaVuFace) {
  struct Case {
    const char* name;
    SInt16 style;
    const char* file;
  };
  const Case cases[] = {
      {"Verdana", kFontStyleNormal, "/DejaVuSans.ttf"},
      {"verdana", kFontStyleNormal, "/DejaVuSans.ttf"},
      {"Lucida Grande", kFontStyleNormal, "/DejaVuSans.ttf"},
      {"LucidaGrande", kFontStyleNormal, "/DejaVuSans.ttf"},
      {"Helvetica", kFontStyleUnderline, "/DejaVuSans.ttf"},
      {"Geneva", kFontStyleNormal, "/DejaVuSans.ttf"},
      {"Arial", kFontStyleBold, "/DejaVuSans-Bold.ttf"},
      {"Verdana", kFontStyleBold | kFontStyleShadow, "/DejaVuSans-Bold.ttf"},
      {"Lucida Grande Bold", kFontStyleNormal, "/DejaVuSans-Bold.ttf"},
      {"Monaco", kFontStyleNormal, "/DejaVuSansMono.ttf"},
      {"Courier", kFontStyleBold, "/DejaVuSansMono-Bold.ttf"},
      {"Times", kFontStyleNormal, "/DejaVuSerif.ttf"},
      {"Times New Roman", kFontStyleBold, "/DejaVuSerif-Bold.ttf"},
      {"No Such Font", kFontStyleNormal, "/DejaVuSans.ttf"},
      {"", kFontStyleNormal, "/DejaVuSans.ttf"},
  };
  for (const Case& c : cases) {
    const FontFileChoice choice = FindFontFile(c.name, c.style);
    EXPECT_TRUE(EndsWith(choice.path, c.file)) << c.name << " -> " << choice.path;
    EXPECT_FALSE(choice.syntheticBold) << c.name;
    EXPECT_FALSE(choice.syntheticOblique) << c.name;
  }
}

// What a font chooser shows for a font that is not installed: the family drawn in its place.
TEST(DrawnFamilyName, IsTheInstalledFamilyOfTheFaceDrawnForTheName) {
  struct Case {
    const char* name;
    const char* family;
  };
  const Case cases[] = {
      {"Verdana", "DejaVu Sans"},      {"Geneva", "DejaVu Sans"},       {"Lucida Grande Bold", "DejaVu Sans"},
      {"No Such Font", "DejaVu Sans"}, {"Monaco", "DejaVu Sans Mono"}, {"Courier", "DejaVu Sans Mono"},
      {"Times", "DejaVu Serif"},       {"DejaVu Serif", "DejaVu Serif"},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawnFamilyName(c.name), c.family) << c.name;
}

// The application font is not installed; the face drawn in its place is the one the data
// folder's credits name as its stand-in, so a change of face does not go uncredited.
TEST(DrawnFamilyName, TheFaceDrawnForTheApplicationFontIsCreditedAsItsStandIn) {
  ASSERT_EQ(GetFontName(kApplicationFontNumber), "Geneva");
  const std::string family = DrawnFamilyName("Geneva");
  ASSERT_FALSE(family.empty());
  std::ifstream in(testsupport::SourceFolder() + "/data/CREDITS.in");
  ASSERT_TRUE(in.good());
  std::string text;
  // One space for each run of spaces and line ends, as the paragraphs are wrapped.
  for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it) {
    const char c = (*it == '\n') ? ' ' : *it;
    if (c != ' ' || text.empty() || text.back() != ' ') text += c;
  }
  EXPECT_NE(text.find(family + " stands in for Geneva"), std::string::npos) << family;
}

TEST(FindFontFile, ItalicIsTheObliqueFaceOrASlantedRegularOne) {
  // The oblique faces come in a separate package that may not be installed.
  struct Case {
    const char* name;
    SInt16 style;
    const char* oblique;
    const char* upright;
    bool bold;
  };
  const Case cases[] = {
      {"Verdana", kFontStyleItalic, "/DejaVuSans-Oblique.ttf", "/DejaVuSans.ttf", false},
      {"Helvetica-BoldOblique", kFontStyleNormal, "/DejaVuSans-BoldOblique.ttf", "/DejaVuSans-Bold.ttf", true},
      {"Monaco", kFontStyleItalic | kFontStyleBold, "/DejaVuSansMono-BoldOblique.ttf", "/DejaVuSansMono-Bold.ttf",
       true},
      {"Times Italic", kFontStyleNormal, "/DejaVuSerif-Italic.ttf", "/DejaVuSerif.ttf", false},
  };
  for (const Case& c : cases) {
    const FontFileChoice choice = FindFontFile(c.name, c.style);
    if (choice.syntheticOblique) {
      EXPECT_TRUE(EndsWith(choice.path, c.upright)) << c.name << " -> " << choice.path;
    } else {
      EXPECT_TRUE(EndsWith(choice.path, c.oblique)) << c.name << " -> " << choice.path;
    }
    EXPECT_FALSE(choice.syntheticBold) << c.name;
  }
}

TEST(FontNumbers, KnownNamesAndNumbersGoBothWays) {
  EXPECT_EQ(GetFontNumber("Monaco"), 4);
  EXPECT_EQ(GetFontNumber("monaco"), 4);
  EXPECT_EQ(GetFontNumber("Times"), 20);
  EXPECT_EQ(GetFontNumber("Symbol"), 23);
  for (const char* name : {"Verdana", "Lucida Grande", "Helvetica", "Geneva", "Monaco", "Arial", "Times"}) {
    const SInt16 number = GetFontNumber(name);
    EXPECT_GT(number, kApplicationFontNumber) << name;
    EXPECT_EQ(GetFontName(number), name);
  }
  EXPECT_EQ(GetFontNumber("No Such Font"), kSystemFontNumber);  // not installed: the system font
  EXPECT_FALSE(GetFontName(kSystemFontNumber).empty());
  EXPECT_FALSE(GetFontName(kApplicationFontNumber).empty());
  EXPECT_EQ(GetFontName(9999), "");
}

TEST(FontFace, MetricsAreThoseOfTheSizeAskedFor) {
  for (int size : {9, 12, 24, 48}) {
    auto face = FontFace::Open("Verdana", kFontStyleNormal, size);
    ASSERT_NE(face, nullptr);
    const FontMetrics m = face->GetMetrics();
    // DejaVu Sans: ascender 0.928 em, descender 0.236 em (rounded up to whole pixels).
    EXPECT_GE(m.ascent, int(0.85 * size)) << size;
    EXPECT_LE(m.ascent, int(0.95 * size) + 1) << size;
    EXPECT_GE(m.descent, int(0.2 * size)) << size;
    EXPECT_LE(m.descent, int(0.26 * size) + 1) << size;
    EXPECT_GE(m.leading, 0);
  }
  std::string error;
  EXPECT_EQ(FontFace::Open("Verdana", kFontStyleNormal, 0, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST(FontFace, RenderedCapitalALiesAboveTheBaselineWithinItsAdvance) {
  TextBitmap a;
  std::string error;
  ASSERT_TRUE(RasterizeText("Verdana", kFontStyleNormal, 24, "A", a, &error)) << error;
  ASSERT_GT(a.width, 0);
  ASSERT_EQ(a.height, a.baseline + a.descent);
  EXPECT_EQ(a.baseline, a.ascent);
  EXPECT_GT(a.advance, 10.0f);
  EXPECT_LT(a.advance, 24.0f);

  // Ink only between the baseline and the cap height (0.73 em), none below.
  const int capTop = a.baseline - int(0.73 * 24 + 1.5);
  EXPECT_EQ(CoverageSum(a, a.baseline, a.height), 0);
  EXPECT_EQ(CoverageSum(a, 0, std::max(0, capTop)), 0);
  EXPECT_GT(CoverageSum(a, capTop, a.baseline), 255 * 20);
  // Fully covered pixels in the stems, symmetric about the glyph's middle.
  const double centre = InkCentreX(a, 0, a.baseline);
  EXPECT_NEAR(centre, a.originX + a.advance / 2, 1.5);
  // The apex is narrow and in the middle; the feet are wide apart.
  const double top = InkCentreX(a, capTop, capTop + 3);
  EXPECT_NEAR(top, centre, 1.5);
  int leftFoot = a.width, rightFoot = -1;
  for (int x = 0; x < a.width; ++x) {
    if (a.At(x, a.baseline - 1) > 128) leftFoot = std::min(leftFoot, x), rightFoot = std::max(rightFoot, x);
  }
  EXPECT_GT(rightFoot - leftFoot, int(a.advance * 0.6));
}

TEST(FontFace, DescendersHangBelowTheBaseline) {
  TextBitmap text;
  ASSERT_TRUE(RasterizeText("Lucida Grande", kFontStyleNormal, 20, "Ay", text));
  const long below = CoverageSum(text, text.baseline + 1, text.height);
  EXPECT_GT(below, 255 * 3);
  // ...and the descender is the y's, in the right half.
  EXPECT_GT(InkCentreX(text, text.baseline + 1, text.height), text.width / 2.0);
}

TEST(FontFace, BoldIsHeavierAndItalicLeansRight) {
  TextBitmap regular, bold, italic;
  ASSERT_TRUE(RasterizeText("Verdana", kFontStyleNormal, 32, "l", regular));
  ASSERT_TRUE(RasterizeText("Verdana", kFontStyleBold, 32, "l", bold));
  ASSERT_TRUE(RasterizeText("Verdana", kFontStyleItalic, 32, "l", italic));
  EXPECT_GT(CoverageSum(bold, 0, bold.height), CoverageSum(regular, 0, regular.height) * 5 / 4);

  const int rows = italic.baseline;
  const double topX = InkCentreX(italic, 0, rows / 3);
  const double bottomX = InkCentreX(italic, rows * 2 / 3, rows);
  EXPECT_GT(topX - bottomX, 2.0);
  EXPECT_NEAR(InkCentreX(regular, 0, rows / 3), InkCentreX(regular, rows * 2 / 3, rows), 0.75);
}

TEST(FontFace, AdvancesAddUpAndMonospaceIsMonospaced) {
  auto sans = FontFace::Open("Verdana", kFontStyleNormal, 12);
  auto mono = FontFace::Open("Monaco", kFontStyleNormal, 12);
  ASSERT_NE(sans, nullptr);
  ASSERT_NE(mono, nullptr);
  EXPECT_FLOAT_EQ(sans->MeasureText("AAA"), 3 * sans->MeasureText("A"));
  EXPECT_FLOAT_EQ(sans->MeasureText(""), 0.0f);
  EXPECT_LT(sans->MeasureText("iii"), sans->MeasureText("WWW"));
  EXPECT_FLOAT_EQ(mono->MeasureText("iii"), mono->MeasureText("WWW"));

  TextBitmap rendered;
  ASSERT_TRUE(sans->RenderText("Sirius", rendered));
  EXPECT_FLOAT_EQ(rendered.advance, sans->MeasureText("Sirius"));
  EXPECT_GE(rendered.width, int(rendered.advance));
}

// Faces of one file share FreeType's face, which keeps the size it was last set to, and
// measured advances are kept by face, faked style, size and character: whatever was measured
// or drawn before, in whichever order, each face measures its text as it renders it.
TEST(FontFace, MeasuresMatchRenderingWhateverTheSharedFaceDidBefore) {
  const FontFileChoice regular = FindFontFile("Verdana", kFontStyleNormal);
  FontFileChoice fakeBold = regular, fakeOblique = regular;
  fakeBold.syntheticBold = true;
  fakeOblique.syntheticOblique = true;
  struct Case {
    FontFileChoice choice;
    int size;
  };
  const Case kCases[] = {{regular, 12}, {regular, 30}, {fakeBold, 12}, {fakeOblique, 30}, {regular, 9},
                         {fakeBold, 30}, {regular, 12}};
  const std::string kText = "Sirius W";
  std::vector<float> first;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      auto face = FontFace::OpenFile(kCases[i].choice, kCases[i].size);
      ASSERT_NE(face, nullptr);
      const float measured = face->MeasureText(kText);
      TextBitmap rendered;
      ASSERT_TRUE(face->RenderText(kText, rendered));
      EXPECT_FLOAT_EQ(measured, rendered.advance) << "case " << i << " pass " << pass;
      EXPECT_EQ(rendered.ascent, face->GetMetrics().ascent) << "case " << i;
      if (pass == 0) first.push_back(measured);
      else EXPECT_FLOAT_EQ(measured, first[i]) << "case " << i;
    }
  }
  // The sizes and the fake bold tell apart.
  EXPECT_GT(first[1], first[0] * 2);
  EXPECT_GT(first[2], first[0]);
  EXPECT_FLOAT_EQ(first[6], first[0]);
}

TEST(FontFace, TextIsUTF8AndMalformedBytesBecomeOneReplacementEach) {
  auto face = FontFace::Open("Verdana", kFontStyleNormal, 16);
  ASSERT_NE(face, nullptr);
  TextBitmap glyph;
  ASSERT_TRUE(face->RenderGlyph(U'\u00E9', glyph));  // é
  EXPECT_FLOAT_EQ(face->MeasureText("\xC3\xA9"), glyph.advance);
  ASSERT_TRUE(face->RenderGlyph(U'\u03B1', glyph));  // α, for Greek-letter star names
  EXPECT_FLOAT_EQ(face->MeasureText("\xCE\xB1"), glyph.advance);
  EXPECT_GT(CoverageSum(glyph, 0, glyph.height), 0);

  ASSERT_TRUE(face->RenderGlyph(U'\uFFFD', glyph));
  const float replacement = glyph.advance;
  EXPECT_FLOAT_EQ(face->MeasureText("\xFF"), replacement);            // not UTF-8 at all
  EXPECT_FLOAT_EQ(face->MeasureText("\xC3"), replacement);            // cut short
  EXPECT_FLOAT_EQ(face->MeasureText("\xC0\xAF"), 2 * replacement);   // overlong "/"
  EXPECT_FLOAT_EQ(face->MeasureText("\xE2\x82"), 2 * replacement);    // truncated three-byte form
  EXPECT_FLOAT_EQ(face->MeasureText("a\xFF" "b"), face->MeasureText("ab") + replacement);

  TextBitmap empty;
  ASSERT_TRUE(face->RenderText("", empty));
  EXPECT_EQ(empty.width, 0);
  EXPECT_EQ(empty.height, empty.ascent + empty.descent);
}

TEST(FontFace, MissingFacesAreFakedFromTheRegularOne) {
  const FontFileChoice regular = FindFontFile("Verdana", kFontStyleNormal);
  FontFileChoice fakeBold = regular, fakeOblique = regular;
  fakeBold.syntheticBold = true;
  fakeOblique.syntheticOblique = true;
  auto plain = FontFace::OpenFile(regular, 32);
  auto bold = FontFace::OpenFile(fakeBold, 32);
  auto oblique = FontFace::OpenFile(fakeOblique, 32);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(bold, nullptr);
  ASSERT_NE(oblique, nullptr);

  TextBitmap p, b, o;
  ASSERT_TRUE(plain->RenderText("l", p));
  ASSERT_TRUE(bold->RenderText("l", b));
  ASSERT_TRUE(oblique->RenderText("l", o));
  EXPECT_GT(CoverageSum(b, 0, b.height), CoverageSum(p, 0, p.height) * 5 / 4);
  EXPECT_GT(b.advance, p.advance);
  const int rows = o.baseline;
  EXPECT_GT(InkCentreX(o, 0, rows / 3) - InkCentreX(o, rows * 2 / 3, rows), 2.0);
  EXPECT_FLOAT_EQ(o.advance, p.advance);
  // The slant belongs to that face only: the shared regular face draws upright again.
  ASSERT_TRUE(plain->RenderText("l", p));
  EXPECT_NEAR(InkCentreX(p, 0, rows / 3), InkCentreX(p, rows * 2 / 3, rows), 0.75);

  std::string error;
  EXPECT_EQ(FontFace::OpenFile(FontFileChoice{"/no/such/font.ttf"}, 12, &error), nullptr);
  EXPECT_FALSE(error.empty());
}

// One-bit glyphs are kept once rendered: each size, style, face and character keeps its own,
// and a glyph asked for again is the one first rendered.
TEST(FontFace, KeptMonochromeGlyphsBelongToTheirFaceSizeAndCharacter) {
  struct Case {
    const char* font;
    SInt16 style;
    int size;
    char32_t character;
  };
  const Case kCases[] = {{"Monaco", 0, 11, U'm'}, {"Monaco", 0, 24, U'm'}, {"Monaco", 0, 11, U'i'},
                         {"Geneva", 0, 11, U'm'}, {"Geneva", 1, 11, U'm'}, {"Geneva", 2, 24, U'W'}};
  std::vector<TextBitmap> first;
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      const Case& c = kCases[i];
      std::unique_ptr<FontFace> face = FontFace::Open(c.font, c.style, c.size);
      ASSERT_NE(face, nullptr) << c.font;
      TextBitmap grey, mono;
      ASSERT_TRUE(face->RenderGlyph(c.character, grey));
      ASSERT_TRUE(face->RenderGlyphMonochrome(c.character, mono));
      EXPECT_EQ(mono.baseline, grey.baseline) << c.font << " " << c.size << " case " << i;
      EXPECT_NEAR(mono.advance, grey.advance, 1.0f) << c.font << " " << c.size << " case " << i;
      EXPECT_EQ(mono.ascent, grey.ascent) << c.font << " " << c.size << " case " << i;
      if (pass == 0) {
        first.push_back(mono);
      } else {
        EXPECT_EQ(mono.coverage, first[i].coverage) << "case " << i;
        EXPECT_EQ(mono.width, first[i].width) << "case " << i;
      }
    }
  }
}

TEST(FontFace, MonochromeGlyphsAreFullyOnOrOffAndKeepTheirPlace) {
  std::unique_ptr<FontFace> face = FontFace::Open("Monaco", 0, 11);
  ASSERT_NE(face, nullptr);
  TextBitmap grey, mono;
  ASSERT_TRUE(face->RenderGlyph(U'm', grey));
  ASSERT_TRUE(face->RenderGlyphMonochrome(U'm', mono));
  int on = 0;
  for (UInt8 c : mono.coverage) {
    EXPECT_TRUE(c == 0 || c == 255);
    on += c == 255 ? 1 : 0;
  }
  EXPECT_GT(on, 10);
  EXPECT_EQ(mono.baseline, grey.baseline);
  EXPECT_NEAR(mono.advance, grey.advance, 1.0f);
  // The three stems of an m survive at this size: three separate runs on the middle row.
  const int row = mono.baseline - 2;
  int runs = 0;
  for (int x = 0; x < mono.width; ++x) runs += mono.At(x, row) == 255 && (x == 0 || mono.At(x - 1, row) == 0) ? 1 : 0;
  EXPECT_EQ(runs, 3);
}
