// The signature envelope of update descriptions and the updater archive's zip directory. An
// envelope that reads must be written back the same; a signature from it never verifies
// against the placeholder key; a zip directory that reads names no more entries than its
// bytes can hold, and every entry name is judged without a fault.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "internet/UUpdateArchive.h"
#include "internet/UUpdateSignature.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > fuzzsupport::kMaximumInput) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  update_signature::Signature signature{};
  if (update_signature::ParseEnvelope(input, signature)) {
    update_signature::Signature again{};
    if (!update_signature::ParseEnvelope(update_signature::MakeEnvelope(signature), again) || again != signature)
      std::abort();  // the writer's envelope does not read back
    if (update_signature::Verify(update_signature::PublicKey{}, input, signature)) std::abort();
  }
  std::string bytes;
  if (update_signature::Base64Decode(input, bytes) && update_signature::Base64Encode(bytes) != input) {
    // Padding bits that are not zero decode too; the encoding of what they decode to reads back.
    std::string twice;
    if (!update_signature::Base64Decode(update_signature::Base64Encode(bytes), twice) || twice != bytes) std::abort();
  }

  std::vector<update_archive::Entry> entries;
  std::string why;
  if (update_archive::ReadEntries(input, entries, why)) {
    if (entries.size() * 46 > size) std::abort();  // more entries than the directory holds
    for (const update_archive::Entry& entry : entries) update_archive::IsSafeEntryName(entry.name);
  }
  return 0;
}
