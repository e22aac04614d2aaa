#include "layers/images/TImageLH.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/files/LFile.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayer.h"
#include "layers/images/TImageObject.h"
#include "render/TTexture.h"

namespace {

enum : SInt16 { kKindKey = 1, kIDKey = 2, kOrderKey = 3, kCountKey = 4, kNameKey = 5, kSubfolderKey = 6 };

std::string PathOf(const LFile& file) {
  std::string path;
  file.GetFileSystemPath(path);
  return path;
}

// A plain file name of the folder: no folder part, not "." or "..".
bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

TCartesian Direction(double raDegrees, double decDegrees) {
  const double ra = raDegrees * M_PI / 180.0, dec = decDegrees * M_PI / 180.0;
  return TCartesian(std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec));
}

}  // namespace

TImageLH::TImageLH(TValueList* description, const LFile& folder, const LStr255& name)
    : TLayerHandler(TLayer::GetUniqueLayerID(), 7600) {
  ReadFromValueList(description);
  fSubfolderName = name;
  ReadPlacement(PathOf(folder));
}

TImageLH::TImageLH(TValueList* description, const LFile& descriptionFile) : TLayerHandler(TLayer::GetUniqueLayerID(), 7600) {
  ReadFromValueList(description);
  std::string folder = PathOf(descriptionFile);
  const std::size_t slash = folder.find_last_of('/');
  folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
  if (fSubfolderName.Length() > 0) {
    const std::string sub = ToStdString(fSubfolderName);
    if (!IsPlainName(sub)) return;
    folder += "/" + sub;
  }
  ReadPlacement(folder);
}

TImageLH::~TImageLH() = default;

bool TImageLH::ReadFromValueList(TValueList* description) {
  LStr255 kind;
  if (description == nullptr || !description->Get(kDescriptionKeys, kKindKey, kind)) return false;
  description->GetInt32(kDescriptionKeys, kIDKey, fHandlerID);
  description->GetInt32(kDescriptionKeys, kOrderKey, fDrawingOrder);
  description->Get(kDescriptionKeys, kNameKey, fName);
  description->Get(kDescriptionKeys, kSubfolderKey, fSubfolderName);
  return true;
}

long TImageLH::ReadPlacement(const std::string& folder) {
  fFolder = folder;
  TImageObject::SetupStatics(this);
  std::ifstream in(folder + "/" + kPlacementFileName);
  long placed = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    long index = 0;
    std::string file;
    int width = 0, height = 0;
    std::array<TImageObject::Anchor, 3> anchors;
    fields >> index >> file >> width >> height;
    for (auto& anchor : anchors) {
      double ra = 0, dec = 0;
      fields >> anchor.x >> anchor.y >> ra >> dec;
      anchor.direction = Direction(ra, dec);
    }
    if (!fields || index < 1 || !IsPlainName(file) || width <= 0 || height <= 0) continue;
    auto object = std::make_unique<TImageObject>();
    object->SetImageFile(folder + "/" + file, width, height);
    if (!object->SetPlacement(anchors)) continue;
    fObjects[index] = std::move(object);
    ++placed;
  }
  return placed;
}

TImageObject* TImageLH::FindImageObject(long index) const {
  const auto found = fObjects.find(index);
  return found != fObjects.end() ? found->second.get() : nullptr;
}

TImageObject* TImageLH::GetImageObject(long index) const {
  if (fObjects.empty()) return nullptr;
  index = std::clamp(index, fObjects.begin()->first, fObjects.rbegin()->first);
  return FindImageObject(index);
}

OSErr TImageLH::GetPictureFile(const LStr255& name, LFile& out) const {
  constexpr OSErr kFileNotFound = -43;
  const std::string plain = ToStdString(name);
  if (fFolder.empty() || !IsPlainName(plain)) return kFileNotFound;
  LFile file(fFolder + "/" + plain);
  LFile resolved;
  if (TTexture::DetectFileType(file, &resolved, nullptr) == TTexture::kTextureFileNone) return kFileNotFound;
  std::string path;
  std::error_code error;
  if (!resolved.GetFileSystemPath(path) || !std::filesystem::is_regular_file(path, error)) return kFileNotFound;
  out.SetPath(path);
  return 0;
}

void TImageLH::GetDefaultObjectName(LStr255& out, long number) const {
  out = fName;
  out.Append(number);
}
