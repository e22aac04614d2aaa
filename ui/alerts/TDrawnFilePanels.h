#pragma once
// TDrawnFilePanels: the file panels and document questions of the program, drawn by the
// class library: a folder listing with a name field, Up, Cancel and OK; the save-changes and
// revert questions as standard alerts. The application installs one (Install) before any
// document opens.
//
// The name field takes a name in the folder shown, or a path (from the root, from the home
// folder with "~/", or from the folder shown); a folder's name or path goes into that folder,
// "..", or Up, to the enclosing one. OK takes: for opening, an existing file (a media file
// only with one of the allowed endings); for a folder, the named folder or, with the field
// empty, the folder shown; for saving, a name in a folder that exists, and a name that is
// there already only once the user agrees to replace it. Anything else sounds the
// alert and the panel stays. A click on a listed entry puts its name into the field, a
// double click takes it as OK does (choosing a folder, it goes into the folder). Paths are
// UTF-8.

#include <map>
#include <memory>
#include <string>

#include "foundation/files/TFilePanelServices.h"

class LCommander;

class TDrawnFilePanels : public TFilePanelServices {
 public:
  static constexpr SInt16 kFilePanelLayout = 3037;

  TDrawnFilePanels();
  ~TDrawnFilePanels() override;

  PanelAnswer RunModalPanel(const PanelRequest& request) override;
  // A window-modal save dialog is shown as a sheet of its window, and answered before return.
  OSStatus ShowSaveDialog(NavDialogRef dialog) override;
  void SetSheetHandler(LWindow* window, TCompletionObject* handler) override;
  OSStatus AskSaveChanges(const std::string& documentName, const std::string& applicationName, bool quitting,
                          NavUserAction& answer) override;
  OSStatus AskConfirmRevert(const std::string& documentName, NavUserAction& answer) override;

 private:
  PanelAnswer RunPanel(const PanelRequest& request, LWindow* sheetParent);

  // The window's sheet handler for each window given a completion object: a commander that
  // hands the sheet's commands to it.
  std::map<LWindow*, std::unique_ptr<LCommander>> fRelays;
};
