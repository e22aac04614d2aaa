// Finding the catalogues kept as chunk files: every description file (a value-list text file)
// of the catalogue folder that holds the chunked-header keys becomes a USNO catalogue of the
// star handler.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <system_error>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/valuelists/TValueList.h"
#include "layers/ChunkedHeader.h"
#include "layers/TLHList.h"
#include "layers/stars/TFileChunkedDI.h"
#include "layers/stars/TStarLH.h"
#include "layers/stars/TUSNOChunkedDI.h"
#include "platform/LException.h"

namespace fs = std::filesystem;

namespace {

std::string Bytes(LStr255 const& text) {
  return std::string(reinterpret_cast<char const*>(text.ConstTextPtr()), static_cast<std::size_t>(text.Length()));
}

// A base name names files in the chunk folder: one that could reach outside it is refused.
bool IsPlainName(const std::string& name) {
  // An empty name or "." would make the catalogue folder itself the chunk folder, and ".." its
  // parent. A zero byte is refused because a path passed on as a C string would end there.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

}  // namespace

void TFileChunkedDI::LoadTFileChunkedDIFolder(TLHList& registry, const LStr255& folderName) {
  LFile data;
  UOptions::GetDataFolder(data);
  std::string dataPath;
  if (!data.GetFileSystemPath(dataPath)) return;
  LoadFolder(registry, fs::path(dataPath) / Bytes(folderName));
}

int TFileChunkedDI::LoadFolder(TLHList& registry, const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) return 0;
  std::vector<fs::path> descriptions;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->is_regular_file(error)) descriptions.push_back(it->path());
  // Directory order is unspecified; sorting adds the catalogues in the same order from run to run.
  std::sort(descriptions.begin(), descriptions.end());
  int added = 0;
  ChunkedHeader header;
  for (const fs::path& path : descriptions) {
    LFile file(path.string());
    std::unique_ptr<TValueList> list(TValueList::File2ValueList(file, 1));
    // A file that is no value list or lacks the header keys is passed over silently, as it need
    // not be a catalogue at all. From here on a problem is reported. The one header object is
    // refilled for each description.
    if (!list || !header.ReadFromValueList(list.get())) continue;
    LStr255 baseName;
    if (!list->Get(LStr255(kDescriptionStrings, kBaseNameKey), baseName) || !IsPlainName(Bytes(baseName))) {
      std::fprintf(stderr, "Catalogue description %s names no usable base name\n", path.string().c_str());
      continue;
    }
    // Preset so that the switch has a defined value, off, if GetBoolean leaves it alone.
    unsigned char purgeable = 0;
    list->GetBoolean(LStr255(kDescriptionStrings, kPurgeableKey), purgeable);
    // If the constructor throws, new releases the memory, the catalogue is not counted and the
    // loop goes on with the next description. Exceptions other than LException leave the function.
    try {
      auto* usno = new TUSNOChunkedDI(folder, Bytes(baseName), &header, purgeable != 0);
      TStarLH::FindOrMake(registry)->AddDataInterface(usno);
      ++added;
    } catch (const LException&) {
      std::fprintf(stderr, "Catalogue description %s is refused\n", path.string().c_str());
    }
  }
  return added;
}
