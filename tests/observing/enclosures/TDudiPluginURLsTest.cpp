// The web-address templates: each placeholder filled once, its value percent-encoded, the
// object's own placeholders before the standard ones, the overload file of the data folder
// read once a run and ignored when damaged.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "foundation/strings/LString.h"
#include "foundation/system/UStandardURLArgs.h"
#include "observing/enclosures/TDudiPlugin.h"
#include "tests/observing/enclosures/EnclosureFixture.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/Text.h"

namespace enclosuretest {
namespace {

// TDudiPlugin keeps its overload list in static state, so the fixture drops it on both sides of a
// test: before, so that the test's own data folder is looked at, and after, so that nothing read
// from a scratch folder reaches the next test.
class URLTemplates : public EnclosureFolders {
 protected:
  void SetUp() override {
    EnclosureFolders::SetUp();
    TDudiPlugin::ForgetOverloadList();
  }
  void TearDown() override {
    TDudiPlugin::ForgetOverloadList();
    EnclosureFolders::TearDown();
  }
  std::string Filled(const std::string& url) {
    LStr255 text(url.c_str());
    TDudiPlugin::ReplaceStandardArgs(text);
    return Text(text);
  }
  std::string FilledForObject(const std::string& url, const std::string& name, SInt32 key) {
    // englishName is a length-prefixed string: the count in byte 0, the letters from byte 1, no
    // closing zero. A name must therefore fit in 255 bytes.
    PSelection record{};
    record.englishName[0] = UInt8(name.size());
    std::memcpy(record.englishName + 1, name.data(), name.size());
    record.key = key;
    record.layerID = 6;
    LStr255 text(url.c_str());
    TDudiPlugin::ReplaceGlimmerfeedArgs(record, text);
    return Text(text);
  }
};

TEST_F(URLTemplates, EachPlaceholderIsFilledOnceAndValuesArePercentEncoded) {
  struct Case {
    const char* url;
    const char* name;
    SInt32 key;
    const char* filled;
  };
  // A space becomes %20 and & becomes %26, while the underscore in alpha_Lyr stays. Key 0x80000000
  // comes out as a signed number, and the 6 for _g_ is the layerID set in FilledForObject. In
  // "_n_/_n_" the second placeholder is left alone.
  const Case cases[] = {
      {"q=_n_", "Messier 31 & friends", 1, "q=Messier%2031%20%26%20friends"},
      {"q=_n_", "alpha_Lyr", 1, "q=alpha_Lyr"},
      {"k=_k_&g=_g_", "x", -5, "k=-5&g=6"},
      {"k=_k_", "x", SInt32(0x80000000u), "k=-2147483648"},
      {"_n_/_n_", "Vega", 1, "Vega/_n_"},
      {"no placeholders", "Vega", 1, "no placeholders"},
      // Without an active sky view the position and catalogue stay as written.
      {"ra=_r_&dec=_d_&cat=_c_", "Vega", 1, "ra=_r_&dec=_d_&cat=_c_"},
  };
  for (const Case& c : cases) EXPECT_EQ(FilledForObject(c.url, c.name, c.key), c.filled) << c.url << " " << c.name;
}

TEST_F(URLTemplates, TheStandardPlaceholdersNameTheEditionAndTheOverloadFileAddsItsOwn) {
  const std::string filled = Filled("e=_e_&p=_p_&l=_l_&l2=_l_&x=_x_");
  EXPECT_EQ(filled.substr(0, 4), "e=1&");
  // Offset 4 is just past "e=1&"; of the value for _p_ only the first letter is checked.
  EXPECT_EQ(filled.find("p=M"), 4u);
  EXPECT_NE(filled.find("&l=10&l2=_l_"), std::string::npos) << filled;
  EXPECT_NE(filled.find("x=_x_"), std::string::npos) << "no overload file";

  // The overload file is looked for once a run: written afterwards, it is not seen.
  testsupport::WriteFileBytes(fFolders->DataPath("URLPlaceholders.txt"),
                              "<CorvantisValueList>\r<Entry name=\"_x_\" value=\"a b\">\r</CorvantisValueList>\r");
  EXPECT_NE(Filled("x=_x_").find("_x_"), std::string::npos);
  // The first Filled call found no file and that result is kept, so the list has to be forgotten
  // before the new file counts.
  TDudiPlugin::ForgetOverloadList();
  EXPECT_EQ(Filled("x=_x_"), "x=a%20b");
}

TEST_F(URLTemplates, ADamagedOverloadFileIsIgnored) {
  testsupport::WriteFileBytes(fFolders->DataPath("URLPlaceholders.txt"), "<Entry name=\"_x_\">\r");
  EXPECT_EQ(Filled("x=_x_"), "x=_x_");
}

TEST_F(URLTemplates, TheProgramsAddressesGoThroughThePluginsFillerWhileItLives) {
  LStr255 before("v=_e_");
  UStandardURLArgs::Replace(before);
  EXPECT_EQ(Text(before), "v=_e_") << "the edition's own placeholders only";
  {
    // The plugin's filler is in use from here to the end of the block, where the destructor takes
    // it out again.
    TDudiPlugin plugin(nullptr, false);
    LStr255 during("v=_e_");
    UStandardURLArgs::Replace(during);
    EXPECT_EQ(Text(during), "v=1");
  }
  LStr255 after("v=_e_");
  UStandardURLArgs::Replace(after);
  EXPECT_EQ(Text(after), "v=_e_");
}

}  // namespace
}  // namespace enclosuretest
