#pragma once
// TConductorPanel ('CnPa'): the lesson side panel of a sky window (layout 925). The lesson
// view ('CDwv') fills it under a bar of buttons ('BtnB'): back ('Back'), forward ('Frwd'),
// the lesson index ('Home'), larger and smaller text ('TxtI', 'TxtD'), reload ('Reld',
// which re-applies the page's sky document) and, on dome editions only, the removal of
// every slide from the sky ('KilA'; hidden and disabled elsewhere). Back, forward and the
// text sizes follow the view after each page load (message 20040).
//
// Building a panel regenerates the lesson index (TConductorIndexHelper) in the edition's
// preferences folder.

#include <string>

#include "foundation/system/LListener.h"
#include "side_panels/TPanel.h"

class LFile;
class LStream;
class THTMLView;

class TConductorPanel : public TPanel, public LListener {
 public:
  static constexpr OSType class_ID = 'CnPa';
  static constexpr SInt16 kLayout = 925;
  static constexpr PaneIDT kBackPane = 'Back', kForwardPane = 'Frwd', kHomePane = 'Home', kLargerPane = 'TxtI',
                           kSmallerPane = 'TxtD', kReloadPane = 'Reld', kKillSlidesPane = 'KilA',
                           kViewPane = 'CDwv', kButtonBarPane = 'BtnB';
  // Message 20041: anything else that should bring the buttons up to date.
  static constexpr SInt32 kUpdateButtonsMessage = 20041;

  explicit TConductorPanel(LStream* stream);
  ~TConductorPanel() override;

  static void RegisterClass();

  void FinishCreateSelf() override;
  void ListenToMessage(const TMessage* message) override;
  void UpdateButtons();
  void SetScene(TScene* scene) override;
  void ShowSelf() override;
  LCommander* GetTargetWeShouldUse() override;

  THTMLView* GetHTMLView() const { return fHTMLView; }
  bool ControlsValid() const { return fControlsValid; }

 private:
  bool fControlsValid = false;
  THTMLView* fHTMLView = nullptr;  // a pane of the panel
};

// The lesson index: the template of the lessons folder with its marked part repeated once
// for every lesson folder, written into the edition's preferences folder.
class TConductorIndexHelper {
 public:
  // Regenerates the index; nothing without a template.
  static void CreateScriptIndexFromTemplate();
  // The links of every lesson folder (in the order the folder lists them) written with the
  // link template; the number written.
  static int WriteLinksToOutputFile(std::string& output, const std::string& linkTemplate);
  // The link of one lesson folder; false when the folder has no page or the template lacks
  // a placeholder (what was written before stays).
  static bool WriteLinkForFolder(std::string& output, const std::string& linkTemplate, const LFile& folder);
};
