#pragma once
// THTMLView ('webv'): a pane that shows HTML pages through the program's own small engine
// (platform/HTMLViewEngine.h): local pages and pictures, back and forward, reload, text
// size, and a default page loaded on the first show. Every navigation is put to
// ShouldHTMLViewDisplayURL with the link and its kind (a click, a load by the program, back
// or forward, a reload), so that subclasses decide what a link may do; links that ask for a
// new window go to the user's browser and the view stays on its page. When a page has
// loaded the view broadcasts message 20040 (value 0, no pane), once per page, and asks for
// the page's associated sky document.
//
// The engine's hooks are set by the view's event interceptor (a TConductorEventInterceptor
// unless another is installed), as the platform engine's delegates were attached to it.
// The view scrolls with the mouse wheel; links are followed on a click.

#include <map>
#include <memory>
#include <string>

#include "foundation/system/LBroadcaster.h"
#include "platform/HTMLViewEngine.h"
#include "render/LCommander.h"
#include "render/LView.h"

class LFile;
class LStr255;
class TOpenGLTexture;
class THTMLView;

class THTMLEventInterceptor {
 public:
  explicit THTMLEventInterceptor(THTMLView* view) : fHTMLView(view) {}
  virtual ~THTMLEventInterceptor() = default;
  // Attaches the decisions and hooks to the view's engine; nothing without one.
  virtual void SetDelegatesForWebView(HTMLViewEngine* engine);
  THTMLView* GetHTMLView() const { return fHTMLView; }

 protected:
  THTMLView* fHTMLView;  // not owned
};

// The lesson view's interceptor: the navigation decision, the new-window hook and the
// load-finished hook, each answering through the view.
class TConductorEventInterceptor : public THTMLEventInterceptor {
 public:
  explicit TConductorEventInterceptor(THTMLView* view) : THTMLEventInterceptor(view) {}
  void SetDelegatesForWebView(HTMLViewEngine* engine) override;
};

class THTMLView : public LView, public LBroadcaster, public LCommander {
 public:
  static constexpr OSType class_ID = 'webv';
  static constexpr SInt32 kPageLoadedMessage = 20040;

  explicit THTMLView(LStream* stream);
  THTMLView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
  ~THTMLView() override;

  static void RegisterClass();

  // ---- what subclasses decide
  virtual void LoadDefaultPage() {}
  // Reloads the page.
  virtual void RefreshPage();
  // Whether the view may show the address reached by a navigation of that kind.
  virtual bool ShouldHTMLViewDisplayURL(const std::string& address, HTMLViewEngine::Navigation kind);
  virtual bool OpenAssociatedCVDocForHTMLPage(const std::string& address);
  // Installs the interceptor (owned); null re-attaches the present one.
  virtual void SetEventInterceptor(THTMLEventInterceptor* interceptor);

  // ---- navigation and text
  void GoBack();
  void GoForward();
  bool CanGoBack() const;
  bool CanGoForward() const;
  bool CanMakeTextLarger() const;
  bool CanMakeTextSmaller() const;
  void MakeTextLarger();
  void MakeTextSmaller();

  // ---- loading
  // A local file by its path (UTF-8), loaded as the program's own navigation.
  void LoadURL(const std::string& path);
  void LoadURL(const LFile& file);
  // HTML text (UTF-8) shown as if it were the file at basePath.
  void LoadHTMLCodeAtBaseURL(const char* html, const std::string& basePath);
  // The address to the user's browser through the internet object; nothing without one.
  void PassURLToDefaultBrowser(const std::string& address);

  // The last address the view agreed to show (set by subclasses).
  const std::string& GetCurrentPage() const { return fCurrentPage; }
  void SetCurrentPage(const std::string& address) { fCurrentPage = address; }
  HTMLViewEngine* GetEngine() const { return fEngine.get(); }
  // Called by the interceptor's hooks.
  void PageFinishedLoading(const std::string& address);
  void NewWindowRequested(const std::string& address);

  // ---- the pane
  void FinishCreateSelf() override;
  void ShowSelf() override;
  void HideSelf() override;
  void DrawSelf() override;
  void ClickSelf(const SMouseDownEvent& mouseDown) override;
  bool ScrollWheelMovedSelf(Point portMouse, UInt32 modifiers, UInt16 axis, SInt32 delta) override;
  // Lays the page out for the pane's width when it needs it (drawing and clicks do it).
  void LayOutPage();
  // A click at a point of the pane (its local coordinates, as whereLocal gives them).
  bool ClickAtLocalPoint(Point local);
  // The pane's local point of a spot of the page (the inverse of what a click does).
  Point LocalPointOfPage(int h, int v);
  bool IsDefaultPageShown() const { return fDefaultPageShown; }
  SInt32 GetScroll() const { return fScroll; }

 private:
  void InitHTMLView();

  bool fDefaultPageShown = false;
  bool fKeepsBackForwardList = true;
  bool fAcceptsDrags = false;
  std::unique_ptr<THTMLEventInterceptor> fEventInterceptor;
  std::string fCurrentPage;
  std::unique_ptr<HTMLViewEngine> fEngine;
  int fLaidOutWidth = -1;
  SInt32 fScroll = 0;
  std::map<std::string, std::unique_ptr<TOpenGLTexture>> fPictures;
};
