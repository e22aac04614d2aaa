#pragma once
// TStarballPanel ('StrB'): the dome controller's panel of the starball motions, in a small
// floating window beside each sky window (layout 960). Five sliders drive the rates of the
// annual ('AnnM'), daily ('DaiM'), latitude ('Lati'), heading ('Head') and precession
// ('Prec') motions, two radio buttons choose whether the annual motion holds the Sun
// ('Solr') or the stars ('Sdrl'), and 'YrPM' reads out the annual speed in years per minute,
// following the annual slider while it is dragged.
//
// A slider's value counts only when the knob is released (or set by a program): it becomes
// one undoable value list run on the situation of the panel's scene, which reaches the local
// agents and, on a controller transmitting live, the render machines. The rates and the mode
// are kept in the application's preferences; every open panel shows the same values.
//
// The five agents the panels drive are shared by all panels: the dome controller's sky-window
// set-up makes them on its situation with the stored rates; they go when the last panel goes.

#include <vector>

#include "foundation/system/LListener.h"
#include "side_panels/TPanel.h"

class LWindow;
class TAnnualMotionAgent;
class TDailyMotionAgent;
class THeadingAgent;
class TLatitudeAgent;
class TPrecessionAgent;
class TSituation;
class TStarballAgent;

class TStarballPanel : public TPanel, public LListener {
 public:
  static constexpr OSType class_ID = 'StrB';
  static constexpr ResIDT kWindowLayout = 960;
  static constexpr PaneIDT kModeGroup = 'Radi', kSolarButton = 'Solr', kSiderealButton = 'Sdrl';
  static constexpr PaneIDT kAnnualSlider = 'AnnM', kDailySlider = 'DaiM', kLatitudeSlider = 'Lati',
                           kHeadingSlider = 'Head', kPrecessionSlider = 'Prec', kYearsPerMinute = 'YrPM';

  explicit TStarballPanel(LStream* stream);
  ~TStarballPanel() override;

  static void RegisterClass();

  // Shows the stored mode and rates and sets the agents to the rates (making any that is
  // missing on the scene's situation).
  void SetScene(TScene* scene) override;
  void ListenToMessage(const TMessage* message) override;
  // The controls from the preferences; runs no value list.
  void RefreshControls();
  bool ControlsValid() const { return fControlsValid; }

  // The agent's rate (and the annual mode) into the preferences, then every panel refreshed.
  static void RefreshAllPanels(TStarballAgent* agent);
  static const std::vector<TStarballPanel*>& GetPanels();

  // The dome controller's sky window: the five agents with the stored rates on its
  // situation, kept in the shared slots, and the panel's window beside the sky window
  // (closed with it). Null without a window or a layout.
  static TStarballPanel* AddToControllerSkyWindow(LWindow* skyWindow, TScene* scene);
  // A render machine's sky window: five idle agents, whose rates arrive in value lists.
  static void AddRenderMachineAgents(TSituation* situation);

  static TAnnualMotionAgent* sAnnualMotionAgent;
  static TDailyMotionAgent* sDailyMotionAgent;
  static TLatitudeAgent* sLatitudeAgent;
  static THeadingAgent* sHeadingAgent;
  static TPrecessionAgent* sPrecessionAgent;

 private:
  void SendRate(TStarballAgent* agent, double rate);
  void SendMode(bool sidereal);
  void RunWithUndo(TValueList* list);

  bool fControlsValid = false;
};
