#pragma once
// TInfoPanel: the side panel of a sky window that lists the information rows of the current
// choice, one chosen sky object (a copy the panel owns), or the scene and the observer's
// location when nothing is chosen, in its info browser (pane 'DatB'). The value column
// follows time, place, field and gaze: those changes only mark it, and the changed cells
// are recomputed and redrawn when the scene has finished its next frame (10022), so an
// unchanged situation costs nothing. With the automatic refresh preference off, the panel
// waits for its refresh button ('refN') or command 4080.
//
// A panel whose pane user constant is 2341 is its scene's info panel: double clicks on
// objects in the sky and the "info" item of their contextual menus show them here, and it
// starts on the Moon. Any panel with a user constant other than 0 follows the selection
// message (10600, msg_SituationSelectionMade) of its situation.
//
// Text export (ExportInfoToTextFile): the scene and location lines, an empty line, then
// the object's lines; "title:<tab>value<CR>", each line at most 255 bytes. The file is
// written to a temporary file beside the chosen one that then takes its place, so a failed
// export leaves an old file whole; a failure is reported to the user.

#include "foundation/system/LListener.h"
#include "platform/MacTypes.h"
#include "scene/TSceneInfoPanel.h"
#include "side_panels/TPanel.h"

template <class T>
class TArray;
class LFile;
class TExportText;
class TInfoAtom;
class TInfoBrowser;
class TSelection;

// Messages, controls and the command of the panel.
constexpr SInt32 msg_InfoRefreshNow = 'refN';
constexpr SInt32 msg_InfoRefreshAutomatically = 'refA';
constexpr SInt32 msg_InfoWebInformation = 'Live';
constexpr CommandT cmd_RefreshInfoNow = 4080;
// The panel's texts (group titles, file names, button captions).
constexpr SInt16 kInfoPanelStrings = 10080;
// The user constant of a sky window's own info panel.
constexpr SInt32 kSceneInfoPanelUserCon = 2341;

class TInfoPanel : public TPanel, public LListener, public TSceneInfoPanel {
 public:
  static constexpr OSType class_ID = 'InPa';

  explicit TInfoPanel(LStream* stream);
  ~TInfoPanel() override;

  void FinishCreateSelf() override;
  void SetScene(TScene* scene) override;
  void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                         StringPtr outName) override;
  bool ObeyCommand(CommandT command, void* ioParam) override;
  void ListenToMessage(const TMessage* message) override;
  virtual void MakeInfoAtomsForCurrentChoice();

  // ---- TSceneInfoPanel
  void ShowInfo(TSelection* selection, bool reveal) override;
  void GetShownObjectName(LStr255& name) override;

  // ---- text export (TInfoPanelExport.cpp)
  // Asks for a file and writes the export; a failure is reported in an alert. True when a
  // file was written, false when the user cancelled or the export failed.
  bool ExportInfoToTextFile();
  // Writes the export to the file through a temporary file beside it; false when it could
  // not be written or put in place (the old file, if any, stays whole).
  bool WriteInfoToFile(LFile& file);
  // The two halves of the export, as text for other programs (UTF-8, LF).
  void WriteSceneInfoAtoms(TExportText& text);
  void WriteSelectionInfoAtoms(TExportText& text);
  // The name the save dialog proposes.
  void GetExportFileName(LStr255& name);

  TSelection* GetCurrentChoice() const { return fCurrentChoice; }
  TInfoBrowser* GetInfoBrowser() const { return fInfoBrowser; }
  bool IsRefreshPending() const { return fRefreshPending; }
  // The value column updated now (not deferred), as the refresh command does.
  void RefreshValuesNow();

 private:
  // The scene's atoms, then the location's, sorted (a new array the caller owns).
  TArray<TInfoAtom*>* MakeSceneAndLocationAtoms();
  void RevealPanel(bool selectionGiven);
  LPane* FindControl(PaneIDT id);
  void ListenToScene(TScene* scene, bool listen);

  TInfoBrowser* fInfoBrowser = nullptr;  // the 'DatB' pane, not owned
  TSelection* fCurrentChoice = nullptr;  // owned copy; null: the scene and the location
  bool fRefreshPending = false;
};
