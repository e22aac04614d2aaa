#include "app/TSkyWindow.h"

#include "app/TDocDropper.h"
#include "app/TXApplication.h"
#include "document_dialogs/TCorvantisDoc.h"
#include "framework/URegistrar.h"
#include "render/LView.h"
#include "render/UDesktop.h"
#include "scene/TScene.h"

namespace {

constexpr PaneIDT kScenePane = 'SkyV';
constexpr PaneIDT kSceneScrollerPane = 'ScSc';
constexpr PaneIDT kToolbarPane = 'TolB';
constexpr PaneIDT kContentViewPane = 100;

}  // namespace

TSkyWindow::TSkyWindow(LStream* stream) : TBaseWindow(stream) {}

TSkyWindow::TSkyWindow(GLContext* windowContext) : TBaseWindow(windowContext) {}

TSkyWindow::~TSkyWindow() {
  // The next sky window opens where this one was.
  if (TXApplication* application = GetXApplication(); application != nullptr) application->KeepSkyWindowPlace(*this);
}

void TSkyWindow::RegisterClass() { URegistrar::RegisterClass<TSkyWindow>(kSkyWindowClassID); }

void TSkyWindow::FinishCreateSelf() {
  fScene = dynamic_cast<TScene*>(FindPaneByID(kScenePane));
  fSceneScroller = FindPaneByID(kSceneScrollerPane);
  fToolbar = FindPaneByID(kToolbarPane);
  fContentView = dynamic_cast<LView*>(FindPaneByID(kContentViewPane));
  // The sky takes the keys whenever the window is the target's window: said before the
  // window is shown and activated, which restores the target down this chain.
  if (fScene != nullptr) SetLatentSub(fScene);
  TCorvantisDoc* document = TCorvantisDoc::sCorvantisDoc;
  fDropper = std::make_unique<TDocDropper>(this, document != nullptr ? document->GetSituation() : nullptr,
                                           RGBColor{0xFFFF, 0xFFFF, 0xFFFF}, true);
  fDropper->SetScene(fScene);
  TBaseWindow::FinishCreateSelf();
}

void TSkyWindow::OnWindowCollapsed() { UDesktop::Suspend(); }

void TSkyWindow::OnWindowExpanded() { UDesktop::Resume(); }
