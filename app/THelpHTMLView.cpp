/*
 * Decides which addresses the help page view shows itself. A local path is accepted when its
 * resolved form lies inside the help folder and counts as a lesson page or picture; a clicked
 * address without a local path may go to the default browser; the rest is refused. The folder is
 * looked up again for each check, so nothing is cached between calls.
 */
#include "app/THelpHTMLView.h"

#include <filesystem>
#include <system_error>

#include "document/UOptions.h"
#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "framework/URegistrar.h"
#include "internet/UWebAddresses.h"
#include "presentation/lessons/LessonFolders.h"

namespace {

// The help folder's name in the data folder.
constexpr const char* kHelpFolderName = "Help";

}  // namespace

THelpHTMLView::THelpHTMLView(LStream* stream) : THTMLView(stream) {}

THelpHTMLView::~THelpHTMLView() = default;

void THelpHTMLView::RegisterClass() { URegistrar::RegisterClass<THelpHTMLView>(class_ID); }

std::string THelpHTMLView::HelpFolder() {
  LFile folder;
  if (!UOptions::GetNamedFolder(TFolderModel::kDataLocation, LStr255(kHelpFolderName), false, folder)) return {};
  std::string path;
  if (!folder.GetFileSystemPath(path)) return {};
  std::error_code error;
  // Resolved in the same way as the paths compared with it; canonical reports an error if the
  // folder does not exist.
  const std::string canonical = std::filesystem::canonical(path, error).string();
  return error ? std::string() : canonical;
}

bool THelpHTMLView::IsHelpFile(const std::string& path) {
  const std::string folder = HelpFolder();
  if (folder.empty() || path.empty()) return false;
  // Canonical: "..", "." and symbolic links cannot lead out of the folder.
  std::error_code error;
  // The weak form accepts a path whose last parts do not exist, so a missing file is not an error
  // at this step.
  const std::string canonical = std::filesystem::weakly_canonical(path, error).string();
  if (error) return false;
  const std::string prefix = folder + "/";
  if (canonical.size() <= prefix.size() || canonical.compare(0, prefix.size(), prefix) != 0) return false;
  return LessonFolders::IsLessonPage(canonical) || LessonFolders::IsLessonPicture(canonical);
}

bool THelpHTMLView::ShouldHTMLViewDisplayURL(const std::string& address, HTMLViewEngine::Navigation kind) {
  if (address.empty()) return false;
  const std::string path = HTMLViewEngine::PathOfAddress(address);
  if (!path.empty()) {
    if (!IsHelpFile(path)) return false;
    SetCurrentPage(address);
    return true;
  }
  // A web or mail address, clicked: the user's browser shows it, the page stays.
  if (kind == HTMLViewEngine::Navigation::kLinkClicked &&
      UWebAddresses::Decide(address) == UWebAddresses::Decision::kOpen)
    PassURLToDefaultBrowser(address);
  return false;
}
