#pragma once
// The option set of the ground and horizon of the body under the observer: the style (flat
// horizon, horizon panorama, 3D scenery file, animated grass), how opaque the ground is,
// trees, shadows and clouds at night, the horizon and cloud panoramas, and the compass-point
// labels (the label settings of the base). The planets layer of a situation owns one; the
// body's horizon drawing reads it every frame.
//
// Forms: the value list adds, after the label settings, the keys of string list 10095 at
// 1 translucency, 2 trees, 4 shadows, 5 clouds at night, 6 style, 7 panorama name and 10
// cloud panorama name, prefixed with the set's name. The stream adds after the label
// settings' record: translucency, trees, shadows, clouds at night, style (a byte each), the
// panorama name and the cloud panorama name (Pascal strings). Streams of version 20 and
// older held a different record (see ReadOptionsFromStream).

#include "document/TLabelOptions.h"
#include "foundation/strings/LString.h"
#include "layers/THorizonTranslucency.h"
#include "horizon/TPanoramaList.h"
#include "platform/MacTypes.h"

class LView;
class TMessage;
class TPlanetLocation;
class TScene;
class TSituation;
class TValueList;

constexpr OSType kHorizonOptionsClassID = 'HoOp';
constexpr SInt32 kHorizonLayerID = 1500;
constexpr SInt32 kHorizonOptionsID = 10001;

// Key texts and panorama names (string list 10095).
constexpr SInt16 kHorizonKeyStrings = 10095;
enum : SInt16 {
  kHorizonTranslucencyKey = 1,
  kHorizonTreesKey = 2,
  kHorizonShadowsKey = 4,
  kHorizonCloudsAtNightKey = 5,
  kHorizonStyleKey = 6,
  kHorizonPanoramaKey = 7,
  kAlienGiantPanoramaItem = 8,  // the fallback panorama of the Sun and the giant planets
  kAlienPanoramaItem = 9,       // and of every other body without one of its own
  kHorizonCloudPanoramaKey = 10,
  kGrassPanoramaItem = 11,      // the name of the animated grass panorama
};

class THorizonOptions : public TLabelOptions, public THorizonTranslucency {
 public:
  enum Style : UInt8 { kFlatStyle = 0, kPanoramaStyle = 1, kSceneryStyle = 2, kGrassStyle = 3 };
  enum Translucency : UInt8 { kOutlineOnly = 0, kOpaqueGround = 1, kSeeThroughGround = 2 };

  static constexpr SInt32 kSaveSceneryCommand = 4900;
  static constexpr SInt32 kSaveSceneryAsCommand = 4901;
  static constexpr SInt32 kEditHorizonCommand = 5000;
  static constexpr SInt32 kShowHorizonCommand = 5001;
  static constexpr SInt32 kHorizonSettingsCommand = 5005;

  // The panes of the horizon settings dialog (each control's message is its pane id).
  enum : SInt32 {
    kEditHorizonBox = 20300,
    kSceneryPopup = 20301,
    kFlatRadio = 20302,
    kSceneryRadio = 20303,
    kOpaqueRadio = 20304,
    kOutlineRadio = 20305,
    kSeeThroughRadio = 20306,
    kTreesCluster = 20308,
    kShadowsBox = 20309,
    kNoCloudsAtNightBox = 20310,  // checked: clouds at night off
    kPanoramaRadio = 20312,
    kChooseHorizonButton = 20313,
    kChooseCloudsButton = 20314,
    kLightFloorSlider = 20315,
    kLabelControls = 20316,
    kGrassRadio = 20317,
    kSkyLightingBox = 20318,
    kHorizonGroup = 'HoCt',
    kCloudGroup = 'ClCt',
    kHorizonThumbnail = 'HoTn',
    kCloudThumbnail = 'ClTn',
    kHorizonName = 'HoNa',
    kCloudName = 'ClNa',
  };
  // The panorama chooser (a modal dialog): its layout, table and the hidden button.
  static constexpr SInt16 kPanoramaChooserID = 2044;
  static constexpr SInt32 kChooserTable = 'panT';
  static constexpr SInt32 kChooserDefaultButton = 'useD';
  // The last stream version that held the older record.
  static constexpr long kOldRecordVersion = 20;

  THorizonOptions();
  explicit THorizonOptions(LStream* stream);
  ~THorizonOptions() override;

  // Makes the class known to the option-set registrar under 'HoOp'.
  static void RegisterClass();

  // ---- forms
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  // ---- the settings dialog (THorizonOptionsControls.cpp)
  // Opens the dialog for the situation's own set, bound to this set: every control changes
  // the set at once and redraws the sky.
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;
  // The label controls live in view 20316.
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  // Runs the panorama chooser on the list with the name chosen now; OK stores the table's
  // choice (the list's first panorama when nothing is chosen), Cancel leaves the name. True
  // on OK. Throws 'nilP' when the chooser's layout lacks the dialog, its table or its button.
  static bool ChoosePanorama(TPanoramaList::ePanoramaListIndex listIndex, LStr255& ioName);
  // Sends the planets handler's preferences to the render machines of a dome installation
  // (null: no dome).
  using PrefsSender = void (*)(TValueList* prefs);
  static PrefsSender sSendPrefsToRenderMachines;

  // ---- names and commands
  void GetName(LStr255& outName) const override;
  void GetOptionExtrasString(LStr255& outText) const override;
  SInt16 GetSettingsDialogID() override;
  SInt32 GetLayerCommand() const override { return 0; }
  SInt32 GetSettingsCommand() const override { return kHorizonSettingsCommand; }
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;

  // Base copy, then translucency, trees, shadows, clouds at night, style and both names (not
  // the saved panorama name, not the location).
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  // Label defaults (Verdana 12 italic, Arial 14 bold in edition 'k'), layer and labels on,
  // style 1, opaque ground, trees and shadows, no clouds at night, the first horizon
  // panorama.
  void UseFactoryDefaults() override;

  // ---- the ground
  UInt8 GetStyle() const { return fHorizonStyle; }
  void SetStyle(UInt8 style) { fHorizonStyle = style; }
  // The translucency the drawing uses: an outline-only ground counts as see-through while
  // the style is the horizon panorama.
  UInt8 GetTranslucency() const override;
  // Refuses (false, nothing changes) an outline-only ground while the style is the horizon
  // panorama.
  bool SetTranslucency(UInt8 level);
  UInt8 GetStoredTranslucency() const { return fTranslucency; }

  // The dialog's style radios as the model sees them: to the panorama style (the saved
  // panorama comes back; an outline-only ground becomes see-through), to the grass style
  // (the panorama is saved and replaced by the grass panorama, the ground opaque), or to
  // the flat or scenery style. `firstPanorama` is the name of the horizon list's first
  // panorama, used when nothing was saved.
  void ChooseStyle(UInt8 style, const LStr255& firstPanorama);
  // The grass cannot be used (no grass panorama, not usable, no hardware): a grass style
  // falls back to the horizon panorama with the saved panorama name. Answers whether it
  // changed.
  bool FallBackFromGrass(const LStr255& firstPanorama);

  bool GetTrees() const { return fTrees; }
  bool GetShadows() const { return fShadows; }
  bool GetCloudsAtNight() const { return fCloudsAtNight; }
  void SetTrees(bool on) { fTrees = on; }
  void SetShadows(bool on) { fShadows = on; }
  void SetCloudsAtNight(bool on) { fCloudsAtNight = on; }
  const LStr255& GetPanoramaName() const { return fPanoramaName; }
  void SetPanoramaName(const LStr255& name) { fPanoramaName = name; }
  const LStr255& GetSavedPanoramaName() const { return fSavedPanoramaName; }
  const LStr255& GetCloudPanoramaName() const { return fCloudPanoramaName; }
  void SetCloudPanoramaName(const LStr255& name) { fCloudPanoramaName = name; }

  // The observer location of the attached scene's situation (the home location without a
  // scene); null when the situation's location is not on a body.
  void SetScene(TScene* scene);
  TPlanetLocation* GetLocation() const { return fLocation; }
  // The situation of the attached scene (null without one).
  TSituation* GetSceneSituation() const { return fSceneSituation; }

 private:
  // The first panorama of list 0 (empty without the list).
  static LStr255 FirstPanorama(TPanoramaList::ePanoramaListIndex listIndex);
  // Redraws the attached scene.
  void RefreshScene() const;

  TPlanetLocation* fLocation = nullptr;  // not owned
  TSituation* fSceneSituation = nullptr;  // not owned
  UInt8 fHorizonStyle = kPanoramaStyle;
  bool fTrees = true;
  bool fShadows = true;
  bool fCloudsAtNight = false;
  LStr255 fPanoramaName;
  LStr255 fSavedPanoramaName;  // kept while the grass replaces the panorama; not persisted
  LStr255 fCloudPanoramaName;
  UInt8 fTranslucency = kOpaqueGround;
};
