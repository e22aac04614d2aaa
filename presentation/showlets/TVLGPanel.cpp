/*
 * Looks up the showlet browser among the panel's sub-panes and, once a scene is bound, gives it
 * its columns from one constant table. FinishCreateSelf has to come first, because SetScene adds
 * nothing while fBrowser is null. The browser is refreshed before its columns are checked, and the
 * disclosure column is set after the column it names exists.
 */
#include "presentation/showlets/TVLGPanel.h"

#include "framework/UReanimator.h"
#include "presentation/showlets/TShowletBrowser.h"
#include "render/LWindow.h"
#include "ui/browser/StDataBrowserDeferAdjustment.h"
#include "ui/browser/TColumnInfo.h"
#include "side_panels/UFloatingPanelWindow.h"

namespace {

// The single item number picks both the title and the help text, each from its own string list, so
// the two lists must stay parallel.
struct Column {
  DataBrowserPropertyID id;
  SInt16 item, minimum, maximum, width;
  bool spans;
};
constexpr Column kColumns[] = {
    {TShowletBrowser::kNameColumn, 86, 25, 400, 295, true},
    {TShowletBrowser::kControlsColumn, 87, 30, 30, 30, false},
    {TShowletBrowser::kTimeColumn, 88, 70, 100, 70, false},
    {TShowletBrowser::kStatusColumn, 89, 25, 400, 200, false},
};

}  // namespace

TVLGPanel::TVLGPanel(LStream* stream) : TPanel(stream) {}

TVLGPanel::~TVLGPanel() = default;

void TVLGPanel::FinishCreateSelf() {
  TPanel::FinishCreateSelf();
  fBrowser = dynamic_cast<TShowletBrowser*>(FindPaneByID(kBrowserPane));
  if (fBrowser != nullptr) fBrowser->SetPanel(this);
}

LCommander* TVLGPanel::GetTargetWeShouldUse() { return fBrowser; }

void TVLGPanel::SetScene(TScene* scene) {
  TSceneAssociationMixin::SetScene(scene);
  // The mixin has already taken the scene by now, null included; only the browser's set-up is
  // skipped.
  if (scene == nullptr || fBrowser == nullptr) return;
  StDataBrowserDeferAdjustment defer(fBrowser);
  fBrowser->RefreshWithHeader();
  for (const Column& column : kColumns) {
    // Binding another scene finds the columns in place, so none is added twice.
    if (fBrowser->FindColumn(column.id) != nullptr) continue;
    fBrowser->AddColumn(new TColumnInfo(column.id, LStr255(kColumnTitleStrings, column.item),
                                        LStr255(kColumnHelpStrings, column.item), column.minimum, column.maximum,
                                        column.width, false, 0, false, column.spans, true),
                        true);
  }
  fBrowser->SetDisclosureColumn(TShowletBrowser::kNameColumn);
}

TVLGPanel* TVLGPanel::AddToControllerSkyWindow(LWindow* skyWindow, TScene* scene) {
  return UFloatingPanelWindow::Open<TVLGPanel>(kWindowLayout, skyWindow, scene);
}
