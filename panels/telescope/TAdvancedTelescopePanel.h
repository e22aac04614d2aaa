#pragma once
// TAdvancedTelescopePanel ('TAtP'): the full telescope side panel of a sky window. Its browser
// ('TelB') holds the telescope's status rows and the telescope, motion, focuser and imaging
// views (the last two only when such a plug-in is installed). From it the user connects,
// configures, parks and homes the telescope, slews, syncs, follows it and centres the view on
// it, moves it by nudges or continuously, sets the slew limits and drives the focuser and
// the camera. Every action is an operation of the plug-in holding the role; the plug-ins'
// command-status answers enable and label the controls. The panel keeps only the status
// texts and the place the telescope last reported.

#include <cstdint>
#include <memory>

#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "side_panels/TPanel.h"

class LView;
class TInfoAtom;
class TScopeLimitsTrigger;
class TSituation;
class TTelescopePanelBrowser;
template <class T>
class TArray;

class TAdvancedTelescopePanel : public TPanel, public LListener {
 public:
  static constexpr OSType class_ID = 'TAtP';
  static constexpr PaneIDT kBrowserPane = 'TelB';
  // The status atoms.
  static constexpr UInt32 kStatusText1Atom = 8000, kStatusText2Atom = 8001, kRightAscensionAtom = 8010,
                          kDeclinationAtom = 8011, kAltitudeAtom = 8020, kAzimuthAtom = 8021;
  // The embedded views of the groups.
  static constexpr SInt16 kTelescopeView = 1036, kMotionView = 1037, kImagingView = 1039, kFocuserView = 1040;
  static constexpr std::int32_t kLimitsDelayTicks = 15;

  explicit TAdvancedTelescopePanel(LStream* stream);
  ~TAdvancedTelescopePanel() override;

  void FinishCreateSelf() override;
  void SetScene(TScene* scene) override;
  void ListenToMessage(const TMessage* message) override;

  void HookupListenersFromView(LView* view);
  void RefreshControls();
  // Reads the four limit fields into the preferences (the limits trigger's work).
  void ResetSlewLimitPrefs();

  // What the telescope plug-in reports: its two status texts (Pascal strings; both or
  // neither) and its right ascension and declination of date (-9999, or -1 for the right
  // ascension: no place).
  void SetStatusText(const unsigned char* text1, const unsigned char* text2, double rightAscension, double declination);
  double GetDisplayedRightAscension() const { return fRightAscension; }
  double GetDisplayedDeclination() const { return fDeclination; }
  const LStr255& GetStatusText1() const { return fStatusText1; }
  const LStr255& GetStatusText2() const { return fStatusText2; }
  void SetFocuserPositionDisplay(long position);
  void SetFocuserTemperatureDisplay(double temperature);
  void SetFocuserProperties(long lowest, long highest, long largestStep);

  // The status atoms.
  void MakeInfoAtoms(TSituation* situation, TArray<TInfoAtom*>* atoms);
  void MakeInfoAtom(UInt32 type, TSituation* situation, TArray<TInfoAtom*>* atoms);
  void GetAtomDescriptor(UInt32 type, LStr255& out);

  TTelescopePanelBrowser* GetBrowser() const { return fBrowser; }
  TScopeLimitsTrigger* GetLimitsTrigger() const { return fLimitsTrigger.get(); }

  // The first advanced panel of the sky views, in their order; null for none.
  static TAdvancedTelescopePanel* FindFirstPanel();
  // The panel of a scene; null for none.
  static TAdvancedTelescopePanel* FindPanel(TScene* scene);

 private:
  void AssembleBrowser();
  // Refreshes the controls, lets the browser follow its rows and redraws.
  void Resize();

  LStr255 fStatusText1;
  LStr255 fStatusText2;
  double fRightAscension = -9999.0;
  double fDeclination = -9999.0;
  TTelescopePanelBrowser* fBrowser = nullptr;  // a pane of the panel
  std::unique_ptr<TScopeLimitsTrigger> fLimitsTrigger;
};
