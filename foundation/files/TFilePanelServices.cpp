/*
 * Holds the installed panels and the answers given when there are none. Get then falls back to
 * gNoPanels, a plain base object whose RunModalPanel returns a default PanelAnswer: kNoPanelErr,
 * not confirmed. The default ShowSaveDialog turns the dialog's options into a request, passes it
 * to the virtual RunModalPanel and ends the dialog with the answer.
 */
#include "foundation/files/TFilePanelServices.h"

namespace {

TFilePanelServices gNoPanels;
TFilePanelServices* gPanels = nullptr;

}  // namespace

TFilePanelServices::~TFilePanelServices() = default;

TFilePanelServices& TFilePanelServices::Get() { return gPanels != nullptr ? *gPanels : gNoPanels; }

void TFilePanelServices::Install(TFilePanelServices* panels) { gPanels = panels; }

TFilePanelServices::PanelAnswer TFilePanelServices::RunModalPanel(const PanelRequest&) { return PanelAnswer{}; }

OSStatus TFilePanelServices::ShowSaveDialog(NavDialogRef dialog) {
  const NavDialogCreationOptions* options = NavDialogGetCreationOptions(dialog);
  if (options == nullptr) return kNavInvalidDialogErr;
  const PanelAnswer answer = RunModalPanel(SaveRequestFor(*options));
  // The dialog stays un-ended here: ending it would release a callback record that
  // TFileDialog::ShowSaveDialog releases itself on failure.
  if (answer.status != noErr) return answer.status;
  return EndSaveDialog(dialog, answer);
}

TFilePanelServices::PanelRequest TFilePanelServices::SaveRequestFor(const NavDialogCreationOptions& options) {
  PanelRequest request;
  request.kind = kSaveFilePanel;
  request.startFolder = options.startFolder;
  request.message = options.message;
  request.defaultName = options.saveFileName;
  return request;
}

OSStatus TFilePanelServices::EndSaveDialog(NavDialogRef dialog, const PanelAnswer& answer) {
  // A confirmed answer with no path, or with several, ends as a cancel.
  if (answer.confirmed && answer.chosen.size() == 1) return NavDialogEnd(dialog, kNavUserActionSaveAs, answer.chosen.front());
  return NavDialogEnd(dialog, kNavUserActionCancel, std::string());
}

void TFilePanelServices::SetSheetHandler(LWindow*, TCompletionObject*) {}

OSStatus TFilePanelServices::AskSaveChanges(const std::string&, const std::string&, bool, NavUserAction& answer) {
  answer = kNavUserActionCancel;
  return kNoPanelErr;
}

OSStatus TFilePanelServices::AskConfirmRevert(const std::string&, NavUserAction& answer) {
  answer = kNavUserActionCancel;
  return kNoPanelErr;
}
