#pragma once
// TConductorHTMLView ('CDwv'): the lesson view of the conductor panel. Lessons are folders
// of HTML pages that drive the sky: for every link followed the view decides whether it is
// a page to show, an address for the user's browser, a sky document to apply, or a list of
// sky commands written into the link (LessonLinks.h). When a page has loaded the view opens
// the page's sky document into the active sky window, so each lesson page sets up its sky.
// The default page is the lesson index that the conductor panel generates.
//
// A lesson is outside input, so the view obeys only a lesson: command links, the local-page
// form and sky-document links act only when the page they are on is a file inside the
// lessons folder (canonical path) and the navigation is a click on a link. Command links
// may obey only the menu commands of the view, the time and the location
// (IsLessonCommandAllowed); any other number is refused and logged. Only HTML pages and
// pictures inside the lessons folder are shown; sky documents inside it are applied, read
// as documents are (never running remote commands); any other file or place is refused,
// never opened. Web and mail addresses (http, https, mailto) go to the browser as written;
// other schemes are refused.

#include <string>

#include "presentation/lessons/LessonLinks.h"
#include "presentation/lessons/THTMLView.h"

class TScene;

class TConductorHTMLView : public THTMLView {
 public:
  static constexpr OSType class_ID = 'CDwv';

  explicit TConductorHTMLView(LStream* stream);
  TConductorHTMLView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  ~TConductorHTMLView() override;

  static void RegisterClass();

  // The generated index (or the lessons folder's own index page).
  void LoadDefaultPage() override;
  // Re-opens the page's sky document; the page is not read again.
  void RefreshPage() override;
  bool ShouldHTMLViewDisplayURL(const std::string& address, HTMLViewEngine::Navigation kind) override;
  // Reads the page's sky document into the active sky window's document, which is left
  // untitled rather than taking the lesson's file (saving asks where to); whether it did.
  bool OpenAssociatedCVDocForHTMLPage(const std::string& address) override;

  // Whether a lesson may obey the menu command.
  static bool IsLessonCommandAllowed(CommandT command);
  // The refusals of the run, each a line also written to the standard error stream.
  static const std::vector<std::string>& GetRefusals();
  static void ForgetRefusals();

  // ---- the parts of the decision (the link as followed)
  bool ExecuteExternalLink(const std::string& link, bool fromLesson);
  bool ExecuteCVTags(const std::string& link, bool fromLesson);
  bool ExecuteLocalFile(const std::string& link, bool fromLesson);

 private:
  void RunCommand(TScene* scene, const LessonCommand& command);
  void ExecuteCVCommand(const std::string& argument);
  void ExecuteCVCentreObject(TScene* scene, const std::string& name, bool magnify);
  void ExecuteCVGoToObject(TScene* scene, const std::string& name);
  void ExecuteSelectObject(TScene* scene, const std::string& name, bool deselect);
  void ExecuteCVToggleObjectOrbit(TScene* scene, const std::string& name);
  void ExecuteCVShowMarkersOutlinesDialog(TScene* scene, const std::string& name);
  void ExecuteCVCentreAzAlt(TScene* scene, const std::string& argument);
  void ExecuteCVCentreRaDec(TScene* scene, const std::string& argument);
  void ExecuteCVSetVerticalFOV(TScene* scene, const std::string& argument);
  void ExecuteCVSetLatLong(TScene* scene, const std::string& argument);
  void ExecuteCVJulianDate(TScene* scene, const std::string& argument);
  void ExecuteCVLocalTime(TScene* scene, const std::string& argument);
  // The page's own path when the page shown is a file inside the lessons folder; else empty.
  std::string LessonPagePath() const;
};

namespace LessonLog {
void Refuse(const std::string& why, const std::string& link);
}
