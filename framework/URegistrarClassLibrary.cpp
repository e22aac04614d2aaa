/*
 * Fills the registry with the library's classes and then makes UReanimator the builder of
 * LWindow's windows. It has to run before the first layout that uses one of these identifiers is
 * built, as Build throws err_UnknownClass for an unregistered one. Calling it again replaces the
 * entries with equal ones.
 */
#include "framework/LCheckBox.h"
#include "framework/LDialogBox.h"
#include "framework/LEditText.h"
#include "framework/LMultiPanelView.h"
#include "framework/LTabsControl.h"
#include "framework/LPopupButton.h"
#include "framework/LPushButton.h"
#include "framework/LScrollBar.h"
#include "framework/LScrollerView.h"
#include "framework/LStaticText.h"
#include "framework/LStdRadioButton.h"
#include "framework/LTabGroup.h"
#include "framework/LTextEditView.h"
#include "framework/LUndoer.h"
#include "framework/URegistrar.h"
#include "framework/UReanimator.h"
#include "render/LOffscreenView.h"
#include "render/LWindow.h"
#include "render/TOpenGLView.h"

namespace {

// An undoer made from a layout reads nothing.
class LayoutUndoer : public LUndoer {
 public:
  // The registry makes objects with new T(stream), so the class needs this constructor even though
  // it ignores the stream.
  explicit LayoutUndoer(LStream*) {}
};

}  // namespace

void RegisterAllPPClasses() {
  URegistrar::RegisterClass<LPane>('pane');
  URegistrar::RegisterClass<LView>('view');
  URegistrar::RegisterClass<LWindow>('wind');
  URegistrar::RegisterClass<TOpenGLView>('oglv');
  URegistrar::RegisterClass<LOffscreenView>('offv');
  URegistrar::RegisterClass<LStaticText>('stxt');
  URegistrar::RegisterClass<LPushButton>('push');
  URegistrar::RegisterClass<LCheckBox>('cbox');
  URegistrar::RegisterClass<LEditText>('etxt');
  URegistrar::RegisterClass<LDialogBox>('dlog');
  URegistrar::RegisterClass<LayoutUndoer>('undo');
  URegistrar::RegisterClass<LTabGroup>('tabg');
  URegistrar::RegisterClass<LPopupButton>('popb');
  URegistrar::RegisterClass<LTextEditView>('txtv');
  // From here on the identifiers come from the classes' own class_ID constants, which layouts must
  // use to name them.
  URegistrar::RegisterClass<LMultiPanelView>(LMultiPanelView::class_ID);
  URegistrar::RegisterClass<LTabsControl>(LTabsControl::class_ID);
  URegistrar::RegisterClass<LStdRadioButton>(LStdRadioButton::class_ID);
  URegistrar::RegisterClass<LScrollBar>(LScrollBar::class_ID);
  URegistrar::RegisterClass<LScrollerView>(LScrollerView::class_ID);
  // Window layouts go through the same registry, so with this call LWindow can build them from the
  // classes entered above.
  UReanimator::InstallWindowMaker();
}
