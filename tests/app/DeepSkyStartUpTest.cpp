// The built deep-sky catalogue at the program's start: the registry reads it through the
// reader the program installs and makes its handler, the deep-sky catalogue's, with every
// object's type of the file's table.

#include <gtest/gtest.h>

#include <string>

#include "ApplicationTest.h"
#include "foundation/strings/LString.h"
#include "layers/TLHList.h"
#include "layers/deep_sky/custom/TCustomDI.h"
#include "layers/deep_sky/custom/TCustomLH.h"

namespace {

class DeepSkyStartUp : public ApplicationTest {
 protected:
  DeepSkyStartUp() : ApplicationTest("deep_sky_startup") {}
};

TEST_F(DeepSkyStartUp, TheDeepSkyCatalogueIsOpenedAtStart) {
  if (!fFolders->TakeBuiltDataFile("Deep Sky.cvdata")) GTEST_SKIP() << "no deep-sky catalogue: build corvantis_data";
  fApp->Initialize();
  TLHList* registry = TLHList::GetApplicationRegistry();
  ASSERT_NE(registry, nullptr);
  for (const std::string& problem : registry->GetFileProblems())
    EXPECT_EQ(problem.find("Deep Sky"), std::string::npos) << problem;
  TCustomLH* handler = TCustomLH::sNGCLayerHandler;
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(registry->FindLayerHandler(handler->GetHandlerID()), handler);
  LStr255 text;
  handler->GetLayerName(text);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()), "Deep Sky");
  TCustomDI* di = handler->GetDataInterface();
  di->GetCataloguePrefix(0, text);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.ConstTextPtr()), text.Length()), "NGC");
  // The eleven types of the build, all named as the program names kinds.
  for (long type = 0; type < 11; ++type) EXPECT_NE(di->GetTypeCode(type), kAnyObjectType) << type;
  EXPECT_GE(handler->GetLayerCommand(), kFirstCustomMenuCommand);
}

}  // namespace
