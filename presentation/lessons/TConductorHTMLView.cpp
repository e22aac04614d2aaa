#include "presentation/lessons/TConductorHTMLView.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "document/TSituation.h"
#include "document/UOptions.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "foundation/files/LFile.h"
#include "foundation/valuelists/TValueList.h"
#include "framework/URegistrar.h"
#include "presentation/lessons/LessonFolders.h"
#include "scene/TScene.h"

namespace {

std::vector<std::string>& Refusals() {
  static std::vector<std::string> refusals;
  return refusals;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

void LessonLog::Refuse(const std::string& why, const std::string& link) {
  std::string line = "Lesson link refused (" + why + "): " + link.substr(0, 300);
  std::cerr << line << '\n';
  Refusals().push_back(std::move(line));
}

const std::vector<std::string>& TConductorHTMLView::GetRefusals() { return Refusals(); }
void TConductorHTMLView::ForgetRefusals() { Refusals().clear(); }

TConductorHTMLView::TConductorHTMLView(LStream* stream) : THTMLView(stream) { GetLessonLinkSyntax(); }

TConductorHTMLView::TConductorHTMLView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : THTMLView(paneInfo, viewInfo) {
  GetLessonLinkSyntax();
}

TConductorHTMLView::~TConductorHTMLView() = default;

void TConductorHTMLView::RegisterClass() { URegistrar::RegisterClass<TConductorHTMLView>(class_ID); }

bool TConductorHTMLView::IsLessonCommandAllowed(CommandT command) {
  // The view: centre and lock the selection, deselect all, zoom, the standard field, the
  // observer's elevation, panning and the directions of the gaze.
  if (command == 4008 || command == 4009 || command == 4014) return true;
  if (command >= 6100 && command <= 6124) return true;
  // The time: now, and the rising, setting and transit of the Sun and the Moon.
  if (command >= 1100 && command <= 1111) return true;
  // The location: home, and down to the ground.
  return command == 6130 || command == 4024;
}

std::string TConductorHTMLView::LessonPagePath() const {
  const std::string path = HTMLViewEngine::PathOfAddress(GetEngine()->GetAddress());
  if (path.empty() || !LessonFolders::IsInsideLessonFolder(path)) return {};
  return path;
}

bool TConductorHTMLView::ShouldHTMLViewDisplayURL(const std::string& address, HTMLViewEngine::Navigation kind) {
  if (address.empty() || address.size() > kLongestLessonLink) return false;
  // Only a click on a link of a lesson page may act.
  const bool fromLesson = kind == HTMLViewEngine::Navigation::kLinkClicked && !LessonPagePath().empty();
  if (ExecuteExternalLink(address, fromLesson)) return false;
  if (ExecuteCVTags(address, fromLesson)) return false;
  if (!ExecuteLocalFile(address, fromLesson)) return false;
  SetCurrentPage(address);
  return true;
}

bool TConductorHTMLView::ExecuteExternalLink(const std::string& link, bool fromLesson) {
  const LessonLinkSyntax& syntax = GetLessonLinkSyntax();
  std::string path;
  if (FindLessonPagePath(link, syntax, path)) {
    if (!fromLesson) {
      LessonLog::Refuse("a page link outside a lesson", link);
      return true;
    }
    if (path.empty() || path[0] != '/') path = FolderOf(LessonPagePath()) + "/" + path;
    if (!LessonFolders::IsInsideLessonFolder(path) || !LessonFolders::IsLessonPage(path)) {
      LessonLog::Refuse("a page outside the lessons folder", link);
      return true;
    }
    LoadURL(path);
    return true;
  }
  if (IsBrowserLink(link, syntax)) {
    // The browser gets the link as the page wrote it.
    if (fromLesson) PassURLToDefaultBrowser(link);
    else LessonLog::Refuse("a web address not clicked in a lesson", link);
    return true;
  }
  return false;
}

bool TConductorHTMLView::ExecuteCVTags(const std::string& link, bool fromLesson) {
  const std::vector<LessonCommand> commands = FillCommandVector(link, GetLessonLinkSyntax());
  if (commands.empty()) return false;
  TScene* scene = TScene::GetActiveScene();
  if (scene == nullptr) return false;
  if (!fromLesson) {
    LessonLog::Refuse("sky commands outside a lesson", link);
    return true;
  }
  // Every command runs, in the link's order, whatever the one before achieved.
  for (const LessonCommand& command : commands) {
    if (TScene::GetActiveScene() == nullptr) break;
    RunCommand(TScene::GetActiveScene(), command);
  }
  return true;
}

bool TConductorHTMLView::ExecuteLocalFile(const std::string& link, bool fromLesson) {
  if (link.find('#') != std::string::npos) return false;
  const std::string path = HTMLViewEngine::PathOfAddress(link);
  if (path.empty()) {
    LessonLog::Refuse("an address the lesson view does not open", link);
    return false;
  }
  const bool inside = LessonFolders::IsInsideLessonFolder(path);
  LFile file(path);
  if (!file.FileOrFolderExists()) return inside && LessonFolders::IsLessonPage(path);
  if (!inside) {
    LessonLog::Refuse("a file outside the lessons folder", link);
    return false;
  }
  if (file.RepresentsFolder()) {
    LessonLog::Refuse("a folder", link);
    return false;
  }
  if (LessonFolders::IsLessonPage(path) || LessonFolders::IsLessonPicture(path)) return true;
  if (LessonFolders::IsSkyDocument(path)) {
    if (!fromLesson) {
      LessonLog::Refuse("a sky document outside a lesson", link);
      return false;
    }
    // Applied to the sky as any document is read: it never runs remote commands.
    TScene* scene = TScene::GetActiveScene();
    TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
    if (situation == nullptr) return false;
    bool olderForm = false;
    std::unique_ptr<TValueList> list = TCorvantisDoc::ReadStoredValueList(file, &olderForm);
    if (list == nullptr) return false;
    TValueList* change = list.release();
    situation->ExecuteValueList(change, true, false, true);
    return false;
  }
  LessonLog::Refuse("a file that is no page, picture or sky document", link);
  return false;
}

bool TConductorHTMLView::OpenAssociatedCVDocForHTMLPage(const std::string& address) {
  const std::string path = HTMLViewEngine::PathOfAddress(address);
  if (path.empty() || !LessonFolders::IsInsideLessonFolder(path)) return false;
  LFile document(path + LessonFolders::SkyDocumentExtension());
  if (!document.FileOrFolderExists() || document.RepresentsFolder()) return false;
  TScene* scene = TScene::GetActiveScene();
  TSituation* situation = scene != nullptr ? scene->GetSituation() : nullptr;
  TCorvantisDoc* owner = situation != nullptr ? TCorvantisDoc::GetCorvantisDocFromSituation(situation) : nullptr;
  if (owner == nullptr) return false;
  // The sky takes the page's set-up; the window's document does not become the lesson's
  // file, so that saving asks where to rather than writing into the lessons folder.
  return owner->ReadFileAsUntitled(document, true);
}

void TConductorHTMLView::RefreshPage() { OpenAssociatedCVDocForHTMLPage(GetEngine()->GetAddress()); }

void TConductorHTMLView::LoadDefaultPage() {
  LFile folder;
  if (!LessonFolders::GetLessonFolder(folder)) return;
  std::string folderPath;
  if (!folder.GetFileSystemPath(folderPath)) return;
  const std::string pageName = LessonFolders::Item(LessonFolders::kPageItem);
  if (pageName.empty()) return;
  const std::string indexPage = folderPath + "/" + pageName;
  const bool indexExists = LFile(indexPage).FileOrFolderExists();
  LFile generated;
  const bool found = UOptions::LocatePreferenceFile(LStr255(pageName.c_str()), generated, false) == noErr;
  if (!found) {
    if (indexExists) LoadURL(indexPage);
    return;
  }
  if (!indexExists) return;
  std::string generatedPath;
  generated.GetFileSystemPath(generatedPath);
  std::ifstream in(generatedPath, std::ios::binary);
  if (!in) {
    LoadURL(indexPage);
    return;
  }
  const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The generated index shows as if it were the folder's own index, so that its relative
  // links reach the lessons.
  LoadHTMLCodeAtBaseURL(html.c_str(), indexPage);
}
