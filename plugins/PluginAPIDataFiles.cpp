// The plug-in functions that build catalogue data files and open web links
// (CorvantisPlugin.h). Catalogue texts become data files through the program's own
// converter; addresses open through the internet object's rule for addresses that come
// from data, since a plug-in's address is data to the program.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "foundation/files/LFile.h"
#include "foundation/files/LFileStream.h"
#include "foundation/strings/LString.h"
#include "internet/UNetscape.h"
#include "layers/UConverter.h"
#include "plugins/PluginAPIInternal.h"
#include "plugins/PluginAPIServices.h"
#include "plugins/api/CorvantisPlugin.h"
#include "render/LCommander.h"
#include "render/UDesktop.h"

namespace {

// Addresses up to this length are percent-encoded when asked.
constexpr std::size_t kLongestEncodedAddress = 254;

// The command as the program's chain of command takes it: from the target up to the
// catalogue converter, the last commander; a converter of our own without a target.
void ObeyConverterCommand(CommandT command) {
  if (LCommander* target = LCommander::GetTarget()) {
    target->ProcessCommand(command, nullptr);
    return;
  }
  UConverter converter;
  converter.ObeyCommand(command, nullptr);
}

}  // namespace

extern "C" std::int32_t cv_BuildDataFile(std::int16_t sourceVolume, std::int32_t sourceDirectory,
                                         const unsigned char* sourceName, std::int16_t volume,
                                         std::int32_t directory, const unsigned char* name) {
  if (!plugin_api::InIdle()) return kCVErrNotNow;
  if (sourceName == nullptr || name == nullptr || sourceName[0] == 0 || name[0] == 0) {
    // The user chooses the text and the data file.
    ObeyConverterCommand(UConverter::cmd_ConvertCustomCatalogue);
    return kCVNoErr;
  }
  std::string sourcePath, destinationPath;
  if (!plugin_api::FilePathOf(sourceVolume, sourceDirectory, sourceName, sourcePath) ||
      !plugin_api::FilePathOf(volume, directory, name, destinationPath))
    return kCVErrFailed;
  try {
    auto source = std::make_unique<LFileStream>(LFile(sourcePath));
    source->OpenDataFork(fsRdPerm);
    source->SetMarker(0, streamFrom_Start);
    LFile destination(destinationPath);
    // The converter owns the text from here, and tells the user how the conversion ended.
    UConverter::ConvertCustom(source.release(), &destination);
  } catch (...) {
    UDesktop::Activate();
    return kCVErrFailed;
  }
  return kCVNoErr;
}

extern "C" std::int32_t cv_BuildUSNODataFiles(std::int32_t) {
  // The argument is a number, never an address the program would follow: the builder takes
  // its own source folder inside the data folder.
  UConverter converter;
  converter.ObeyCommand(UConverter::cmd_MakeUSNODataFiles, nullptr);
  return kCVNoErr;
}

extern "C" std::int32_t cv_OpenURL(const char* address, std::uint8_t encode) {
  if (address == nullptr) return kCVErrNullArgument;
  if (gInternetConnection == nullptr) return kCVErrFailed;
  const std::size_t length = std::strlen(address);
  bool opened = false;
  if (encode != 0 && length <= kLongestEncodedAddress) {
    opened = gInternetConnection->OpenDataURL(UNetscape::EncodeURL(LStr255(address)));
  } else {
    opened = gInternetConnection->OpenDataURL(std::string(address, length));
  }
  return opened ? kCVNoErr : kCVErrFailed;
}

extern "C" std::int32_t cv_OpenGlimmerfeedLink(const PSelection* object) {
  if (object == nullptr) return kCVErrNullArgument;
  if (!plugin_api::InIdle()) return kCVErrNotNow;
  const auto& link = GetPluginAPIServices().skyInformationLink;
  LStr255 address;
  // Without the enclosures there is no link to build.
  if (!link || !link(*object, address) || gInternetConnection == nullptr) return kCVNoErr;
  gInternetConnection->OpenDataURL(UNetscape::EncodeURL(address));
  return kCVNoErr;
}
