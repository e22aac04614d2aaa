// The constellation illustrations: image handlers of the image layers, one a set, each
// holding the illustration of constellation c as its image object c + 1. The description
// "Constellation Illustrations.txt" and the folder "Constellation Illustrations" of the data
// folder (string list 10046 items 8 and 2) give them; either missing leaves no sets, and
// nothing is reported.

#include <memory>
#include <string>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/strings/LStringBytes.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/TLayer.h"
#include "layers/constellations/TConstellationDI.h"
#include "layers/images/TImageLH.h"
#include "platform/Folders.h"

namespace {

constexpr short kFileNames = 10046;  // 2 the folder, 8 the description, 9 the handler's name
constexpr short kDescriptionKeys = 10085;
constexpr short kLayerTypeStrings = 10123;
constexpr SInt32 kIllustrationsOrder = 7650;

std::string Text(const LStr255& text) { return ToStdString(text); }

}  // namespace

void TConstellationDI::BuildImageLayers() {
  const std::string data = GetDataFolderPath();
  if (data.empty()) return;
  const LFile descriptionFile(data + "/" + Text(LStr255(kFileNames, 8)));
  std::unique_ptr<TValueList> description;
  if (descriptionFile.FileOrFolderExists()) {
    LFile file(descriptionFile);
    description.reset(TValueList::File2ValueList(file, true));
  }
  if (!description) description = std::make_unique<TValueList>(static_cast<unsigned char>(1), 1L);
  LStr255 kind;
  if (!description->Get(kDescriptionKeys, 1, kind)) {
    description->Set(kDescriptionKeys, 1, LStr255(kLayerTypeStrings, 1), true);
    description->Set(kDescriptionKeys, 5, LStr255(kFileNames, 9), true);
    description->Set(kDescriptionKeys, 6, std::string(), true);
    description->SetInt32(kDescriptionKeys, 2, TLayer::GetUniqueLayerID(), true);
    description->SetInt32(kDescriptionKeys, 3, kIllustrationsOrder, true);
  }
  AddLayersFromFolder(description.get(), descriptionFile);
  fCurrentIllustrations = fIllustrationHandlers.empty() ? nullptr : fIllustrationHandlers.front().get();
}

long TConstellationDI::AddLayersFromFolder(TValueList* description, LFile const&) {
  const std::string data = GetDataFolderPath();
  const LFile folder(data + "/" + Text(LStr255(kFileNames, 2)));
  if (data.empty() || !folder.RepresentsFolder()) return 0;
  std::vector<LFile> children;
  if (!folder.GetChildren(children)) children.clear();
  long added = 0;
  for (const LFile& child : children) {
    if (!child.RepresentsFolder()) continue;
    LStr255 name;
    child.GetFileName(name, false);
    fIllustrationHandlers.push_back(std::make_unique<TImageLH>(description, child, name));
    ++added;
  }
  if (added == 0) {
    // One set without a sub-folder: the folder itself.
    fIllustrationHandlers.push_back(std::make_unique<TImageLH>(description, folder, LStr255()));
    ++added;
  }
  return added;
}

TImageLH* TConstellationDI::GetIllustrationHandler(long index) const {
  if (index < 1 || index > long(fIllustrationHandlers.size())) return nullptr;
  return fIllustrationHandlers[std::size_t(index - 1)].get();
}

bool TConstellationDI::SetCurrentIllustrations(long index) {
  TImageLH* handler = GetIllustrationHandler(index);
  if (handler == nullptr) return false;
  fCurrentIllustrations = handler;
  return true;
}
