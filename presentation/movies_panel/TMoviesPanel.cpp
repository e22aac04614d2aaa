#include "presentation/movies_panel/TMoviesPanel.h"

#include "framework/UReanimator.h"
#include "presentation/movies_panel/MoviesPanelGeometry.h"
#include "presentation/movies_panel/TMovieBrowser.h"
#include "presentation/movies_panel/TMoviesPanelEntry.h"
#include "render/LWindow.h"
#include "ui/browser/TColumnInfo.h"
#include "side_panels/UFloatingPanelWindow.h"

TMoviesPanel::TMoviesPanel(LStream* stream) : TPanel(stream) {}

TMoviesPanel::~TMoviesPanel() = default;

LCommander* TMoviesPanel::GetTargetWeShouldUse() { return fBrowser; }

void TMoviesPanel::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  if (scene == nullptr) return;
  fBrowser = dynamic_cast<TMovieBrowser*>(FindPaneByID(kBrowserPane));
  if (fBrowser == nullptr) return;
  fBrowser->SetScene(scene);
  SetUpColumns(fBrowser);
}

void TMoviesPanel::SetUpColumns(TMovieBrowser* browser) {
  if (browser == nullptr || browser->FindColumn(TMovieBrowser::kLabelColumn) != nullptr) return;
  SDimension16 frame{0, 0};
  browser->GetFrameSize(frame);
  browser->AddColumn(new TColumnInfo(TMovieBrowser::kLabelColumn, LStr255(), LStr255(), movies_panel::kMinColumnWidth,
                                     movies_panel::kMaxColumnWidth, movies_panel::kLabelColumnWidth, true, -1, false,
                                     false, true),
                     false);
  browser->AddColumn(new TColumnInfo(TMovieBrowser::kValueColumn, LStr255(), LStr255(), movies_panel::kMinColumnWidth,
                                     movies_panel::kMaxColumnWidth, movies_panel::ValueColumnWidth(frame.width), true,
                                     0, false, false, true),
                     false);
  browser->SetDisclosureColumn(TMovieBrowser::kLabelColumn);
  browser->fVariableRowHeights = true;
}

TMoviesPanel* TMoviesPanel::AddToControllerSkyWindow(LWindow* skyWindow, TScene* scene) {
  if (TMoviesPanelSource::Get() == nullptr) return nullptr;
  return UFloatingPanelWindow::Open<TMoviesPanel>(kWindowLayout, skyWindow, scene);
}
