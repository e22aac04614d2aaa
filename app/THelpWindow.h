#pragma once
// THelpWindow ('HlpW', layout 3099): the program's help, its pages shown by the help view
// ('HLwv') under a bar of buttons: back ('Back'), forward ('Frwd') and the help's contents
// ('Home'). Help ▸ Corvantis Help and Help ▸ Getting Started open their page in it; there is
// one help window, brought to the front when it is open already.

#include <string>

#include "foundation/system/LListener.h"
#include "render/LWindow.h"

class THelpHTMLView;

class THelpWindow : public LWindow, public LListener {
 public:
  static constexpr OSType class_ID = 'HlpW';
  static constexpr SInt16 kLayout = 3099;
  static constexpr PaneIDT kBackPane = 'Back', kForwardPane = 'Frwd', kHomePane = 'Home', kViewPane = 'HLwv';
  // The help's contents, in the help folder.
  static constexpr const char* kContentsPage = "Corvantis Help.html";

  explicit THelpWindow(LStream* stream);
  ~THelpWindow() override;

  static void RegisterClass();

  // Shows the page (a file of the help folder, by its path) in the help window, opened when
  // there is none; the window, or null when the page is no help page or the window cannot
  // be made.
  static THelpWindow* ShowPage(const std::string& path);
  // The help window open now, or null.
  static THelpWindow* GetHelpWindow() { return sHelpWindow; }

  THelpHTMLView* GetHTMLView() const { return fHTMLView; }
  void UpdateButtons();

  void FinishCreateSelf() override;
  void ListenToMessage(const TMessage* message) override;
  void AttemptClose() override;
  bool AttemptQuitSelf(SInt32 saveOption) override;

 private:
  THelpHTMLView* fHTMLView = nullptr;  // a pane of the window

  static inline THelpWindow* sHelpWindow = nullptr;
};
