#pragma once
// THelpButton: the help button of the program's windows, a picture button that opens its help
// page in the browser instead of broadcasting. What it opens is program-wide and kept with the
// preferences: whether help comes from the internet or from the local help folder, the two
// address templates, and the page files' extension (Mac Roman texts; the preferences keys are
// string list 9600). In a template the first "_1_" is removed, the first "_2_" becomes the
// help number and the first "*" the page name with its extension. Created from layouts under
// 'buHe'.

#include "foundation/strings/LString.h"
#include "framework/LButton.h"

class THelpButton : public LButton {
 public:
  static constexpr OSType class_ID = 'buHe';

  static bool sUseInternetHelp;
  static LStr255 sInternetBase;
  static LStr255 sLocalBase;
  static LStr255 sExtension;

  THelpButton(const SPaneInfo& paneInfo, ResType graphicsType, ResIDT normalID, ResIDT pushedID,
              const LStr255& pageName);
  // LButton's data, then the help page name.
  explicit THelpButton(LStream* stream);

  // Sets up the bases and the extension from the program's string lists where the
  // preferences left them empty. The application calls it once at start.
  static void InitializeHelpSystem();

  // The address of the page: the template of the current base with its placeholders filled,
  // then the program's standard ones.
  static LStr255 BuildHelpURL(const LStr255& pageName, SInt32 helpNumber);
  const LStr255& GetPageName() const { return fPageName; }
  // The panes that carry a button give it the topic of what they show.
  void SetPageName(const LStr255& pageName) { fPageName = pageName; }

  // Shows a page of the help installed with the program (its file name: page name and
  // extension) the way the Help menu's pages show; false when there is no such page. The
  // application installs it; a button whose page is not installed opens its address.
  using LocalPageShower = bool (*)(const LStr255& fileName);
  static void SetLocalPageShower(LocalPageShower shower);

 protected:
  // Opens the page (only while the program's internet connection exists); no broadcast.
  void HotSpotResult(SInt16 hotSpot) override;

 private:
  LStr255 fPageName;
  SInt32 fHelpNumber = 0;
};
