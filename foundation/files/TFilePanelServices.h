#pragma once
// The file panels and the document questions, as the file dialogs ask them of the user
// interface: open a file, choose a folder, save a file, open a media file, the save sheet
// of a document, and the save-changes and confirm-revert questions.
//
// The user interface installs its drawn panels here when the application starts (the
// application object, before any document or window opens). Until then no panel exists:
// every panel answers cancelled with the status kNoPanelErr, and the questions answer
// cancel with that status, so that nothing is saved, replaced or discarded unasked.
//
// Paths, names and texts are UTF-8. Main thread only.

#include <string>
#include <vector>

#include "foundation/files/NavigationServices.h"
#include "platform/MacTypes.h"

class LWindow;
class TCompletionObject;

class TFilePanelServices {
 public:
  // The status of a panel or question when no panels are installed.
  static constexpr OSStatus kNoPanelErr = -5696;

  enum EPanelKind : UInt8 {
    kOpenFilePanel,      // one existing file
    kChooseFolderPanel,  // one existing folder
    kSaveFilePanel,      // a name in an existing folder; nothing is created
    kOpenMediaPanel,     // one existing file whose name ends in one of the extensions
  };

  struct PanelRequest {
    EPanelKind kind = kOpenFilePanel;
    std::string startFolder;   // an existing folder: where the panel opens
    std::string message;       // instructions; may be empty
    std::string defaultName;   // kSaveFilePanel: the proposed name; may be empty
    // kOpenMediaPanel: the only name endings that may be chosen (lower case, with the dot;
    // compared without regard to case).
    std::vector<std::string> extensions;
  };

  struct PanelAnswer {
    OSStatus status = kNoPanelErr;  // noErr when the panel ran, whatever the user did
    bool confirmed = false;         // false: the user cancelled
    std::vector<std::string> chosen;  // full paths of what the user selected
  };

  virtual ~TFilePanelServices();

  // The installed panels (never null: the stand-in without panels when none is).
  static TFilePanelServices& Get();
  // Installs panels (not owned); null goes back to none.
  static void Install(TFilePanelServices* panels);

  // Runs a modal panel until the user answers.
  virtual PanelAnswer RunModalPanel(const PanelRequest& request);
  // Shows a save dialog of navigation services (NavigationServices.h): the options say how;
  // the panel ends it with NavDialogEnd (an application-modal one before returning). A
  // status other than noErr: not shown, and not to be ended. By default the dialog runs as
  // a modal save panel and ends at once.
  virtual OSStatus ShowSaveDialog(NavDialogRef dialog);
  // Makes the completion object the window's sheet handler (null clears it).
  virtual void SetSheetHandler(LWindow* window, TCompletionObject* handler);

  // The save-changes question for closing a document (quitting false) or quitting the
  // application, with the desktop deactivated while it is up. answer: kNavUserActionSaveChanges,
  // kNavUserActionDontSaveChanges or kNavUserActionCancel. Returns the status of running it;
  // a question that cannot be made throws the class library's exception.
  virtual OSStatus AskSaveChanges(const std::string& documentName, const std::string& applicationName,
                                  bool quitting, NavUserAction& answer);
  // The discard-changes question before reverting a document. answer:
  // kNavUserActionDiscardChanges or kNavUserActionCancel. As above otherwise.
  virtual OSStatus AskConfirmRevert(const std::string& documentName, NavUserAction& answer);

 protected:
  // The save panel a save dialog's options ask for.
  static PanelRequest SaveRequestFor(const NavDialogCreationOptions& options);
  // Ends a save dialog with the panel's answer: saved as the one chosen path, else cancelled.
  static OSStatus EndSaveDialog(NavDialogRef dialog, const PanelAnswer& answer);
};
