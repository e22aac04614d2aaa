/*
 * Lists the fonts of a freshly loaded fontconfig configuration, copies out their family names and
 * frees what it took. The result is kept even when a failure left it empty, so fonts installed
 * later do not show until the next start.
 */
#include "platform/FontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <mutex>

namespace {

int sReads = 0;

std::vector<std::string> ReadFamilies() {
  ++sReads;
  std::vector<std::string> families;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return families;
  FcPattern* pattern = FcPatternCreate();
  // The argument list is variadic, so its end must be a null of pointer type.
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
  FcFontSet* fonts = (pattern != nullptr && objects != nullptr) ? FcFontList(config, pattern, objects) : nullptr;
  if (fonts != nullptr) {
    for (int i = 0; i < fonts->nfont; ++i) {
      // A font can name its family in several languages; the first name is the default one.
      FcChar8* family = nullptr;
      // The string belongs to the pattern, so it is copied before the set is destroyed below.
      if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family != nullptr)
        families.emplace_back(reinterpret_cast<const char*>(family));
    }
    FcFontSetDestroy(fonts);
  }
  if (objects != nullptr) FcObjectSetDestroy(objects);
  if (pattern != nullptr) FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  // unique removes only neighbouring repeats, so the sort must come first.
  std::sort(families.begin(), families.end());
  families.erase(std::unique(families.begin(), families.end()), families.end());
  return families;
}

}  // namespace

const std::vector<std::string>& InstalledFontFamilies() {
  static std::once_flag once;
  static std::vector<std::string> families;
  std::call_once(once, [] { families = ReadFamilies(); });
  return families;
}

int InstalledFontFamilyReads() { return sReads; }
