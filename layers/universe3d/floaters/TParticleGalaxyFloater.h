#pragma once
// TParticleGalaxyFloater: the developer's particle-galaxy editor (layout 1523, class 'PaGa').
// It edits the live configuration value list of the particle galaxy the 3D layer draws for
// one galaxy type (T3dLayer::sParticleSystem): one set at a time ("spiral", "halo", "bar",
// "lanes", panels 1 to 4) in one particle type ("sharp", "fuzzy", "gas", "dust", the set's
// type pop-up), and the galaxy-wide values (panels 5 and 6). Every change goes into the list
// at once under "<parameter>_<set>_<type>" (galaxy-wide values under their name alone) and,
// with automatic rebuild on, marks the system for rebuilding so the next frame shows it; a
// slider still being dragged rebuilds only when it is let go. Load and Save read and write
// the type's configuration and particle files; the galaxy-type pop-up switches the type
// edited and flies the active sky view to an example galaxy of it.
//
// Without a configuration list for its type the editor ignores its controls. One editor at
// a time: sSingleInstance, from construction to destruction. Main thread only.

#include <map>
#include <string>

#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "render/LWindow.h"

class LControl;
class LEditText;
class LPopupButton;
class TColourSwatchControl;
class TGalacticParameterSet;
class TNeoSlider;
class TValueList;

class TParticleGalaxyFloater : public LWindow, public LListener {
 public:
  static constexpr OSType class_ID = 'PaGa';
  static constexpr SInt16 kLayoutID = 1523;

  // Counts: the slider's position is sqrt(count / kCountScale), so 0 to 1 covers 0 to
  // 100,000 particles.
  static constexpr double kCountScale = 100000.0;
  static constexpr double kCountExponent = 2.0;
  static constexpr double kMaxArms = 12.0;
  // The least gap between the brightness slider's two thumbs.
  static constexpr double kBrightnessGap = 0.1;
  static constexpr SInt32 kGalaxyTypePopup = 22000;
  static constexpr SInt8 kFirstGalaxyType = -6;
  static constexpr SInt8 kLastGalaxyType = 21;
  // The pop-up item of a type is type + kGalaxyTypeItemOffset.
  static constexpr SInt32 kGalaxyTypeItemOffset = 7;
  static constexpr SInt16 kNameStrings = 10131;
  static constexpr SInt16 kNamePrefixItem = 8;
  // The value of a load or save command sent to the render machines.
  static constexpr SInt16 kLiveValueStrings = 10194;
  static constexpr SInt16 kLiveValueItem = 1;

  explicit TParticleGalaxyFloater(LStream* stream);
  ~TParticleGalaxyFloater() override;

  void ListenToMessage(const TMessage* message) override;

  void SetPanel(SInt8 panel);
  void UpdateControlsFromValueList(TValueList* list);
  void UpdateColorControlsFromValueList(TValueList* list, LControl* box, TColourSwatchControl* swatch,
                                        LPopupButton* typePopup);
  void ColorControlToValueList(TColourSwatchControl* swatch, const LStr255& key);
  void SetExponentialSliderValue(TNeoSlider* slider, LEditText* field, double scale, double exponent, double value);
  // "<parameter>_<set>_<type>" for the set of the type pop-up and its type; sets
  // fRebuildOptions to "<set>_<type>".
  LStr255 GetValueListParamName(const char* parameter, LPopupButton* typePopup);
  // The set name of the shown panel; empty for panels 5 and 6.
  LStr255 GetParticleTypeName() const;
  void UpdateWindowCaption();
  void LoadCurrentParticleSystem();
  void SaveCurrentParticleSystem();
  void RebuildCurrentParticleSystem();
  void GotoCurrentGalaxyType();
  // Whether edits go to the render machines: a dome controller transmitting live changes.
  static bool TransmitsToRenderMachines();

  SInt8 GetGalaxyType() const { return fGalaxyType; }
  SInt8 GetPanel() const { return fPanel; }
  TValueList* GetConfig() const { return fConfig; }
  TGalacticParameterSet* GetParameterSet() const { return fParameterSet; }
  bool GetAutoRebuild() const { return fAutoRebuild; }
  const LStr255& GetRebuildOptions() const { return fRebuildOptions; }
  const LStr255& GetExampleGalaxy(SInt8 type);
  // How often the editor marked its system for rebuilding (for tests and timing).
  UInt32 GetRebuildCount() const { return fRebuildCount; }

  // "r, g, b" with two decimals, components 0 to 1.
  static LStr255 ColourText(const RGBColor& colour);
  // The caption's name: the prefix and the parameter set's name, all "_" removed when it ends
  // with one.
  static LStr255 ConfigurationName(const LStr255& prefixAndName);

  static TParticleGalaxyFloater* sSingleInstance;

 protected:
  void FinishCreateSelf() override;

 private:
  // Writes the command (string list 10193 item 20 save, 21 load) into the configuration
  // without the other two and sends the list, when edits go to the render machines.
  void SendCommandToRenderMachines(SInt16 commandItem);

  enum class Rebuild { kUnlessAuto, kNever, kForced };

  // The type pop-up of set 0 to 3.
  LPopupButton* TypePopupOfSet(int set) const;
  // Takes the configuration of fGalaxyType's system, loading it when missing; updates the
  // controls when there is one.
  void TakeConfiguration();
  // Handles a control of the per-set table; false when the pane is none of them.
  bool HandlePerSetControl(PaneIDT pane);
  // Handles a galaxy-wide control; false when the pane is none of them.
  bool HandleGlobalControl(PaneIDT pane);
  void HandleBrightness();
  void SetDrawEveryTypeBox();

  SInt8 fGalaxyType = kFirstGalaxyType;
  SInt8 fPanel = 1;
  TGalacticParameterSet* fParameterSet = nullptr;  // not owned
  TValueList* fConfig = nullptr;                    // the system's own list, not owned
  bool fUpdatingControls = false;
  std::map<long, LStr255> fExampleGalaxies;
  bool fAutoRebuild = true;
  LPopupButton* fSpiralTypePopup = nullptr;
  LPopupButton* fHaloTypePopup = nullptr;
  LPopupButton* fBarTypePopup = nullptr;
  LPopupButton* fLanesTypePopup = nullptr;
  LStr255 fRebuildOptions;
  UInt32 fRebuildCount = 0;
};
