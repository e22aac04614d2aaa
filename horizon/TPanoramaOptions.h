#pragma once
// The option set of a panorama layer ('MWOp'): which panorama of the layer's folder is shown
// (by name; a name that matches none shows the first), a brightness offset added to the
// panorama's own, and whether the panorama dims and then hides as the view zooms in.
//
// Forms: the value list adds the keys of string list 10096 (1 fade when zoomed, 2 the fade
// field of view in degrees, 7 the panorama name, 8 the brightness offset); the stream adds
// after the base's record: fade when zoomed (boolean), the fade field of view (double), the
// name (Pascal string) and the offset (double). Streams older than version 32 lack fields
// (see ReadOptionsFromStream) and always give the options ID 2000.

#include "document/TOptions.h"
#include "foundation/strings/LString.h"

class LView;
class TMessage;
class TPanoramaList;

constexpr OSType kPanoramaOptionsClassID = 'MWOp';
constexpr SInt16 kPanoramaLayerKeyStrings = 10096;

class TPanoramaOptions : public TOptions {
 public:
  static constexpr SInt32 kDocumentOptionsID = 2000;
  // The panes of the settings dialog (each control's message is its pane id).
  enum : SInt32 { kBrightnessSlider = 20351, kPanoramaPopup = 20352, kFadeWhenZoomedBox = 20353 };

  TPanoramaOptions(long optionsID, const LStr255& name);
  explicit TPanoramaOptions(LStream* stream);
  ~TPanoramaOptions() override;

  static void RegisterClass();

  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;
  SInt16 GetSettingsDialogID() override;
  void GetOptionExtrasString(LStr255& outText) const override;
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  void UseFactoryDefaults() override;

  // ---- the settings dialog (TPanoramaOptionsControls.cpp): every control changes the set
  // at once and redraws the situation's sky.
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;
  // Fills the pop-up with the names of the layer's panoramas and listens to the controls.
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  // The list of the layer handler of the set's options ID (null when it is none or has none).
  TPanoramaList* GetHandlerList() const;
  // The brightness of the chosen panorama (0 when the name matches none).
  double GetChosenPanoramaBrightness() const;

  bool fFadeWhenZoomed = true;
  double fFadeFieldOfView = 0.2;  // degrees
  LStr255 fPanoramaName;
  double fBrightnessOffset = 0.0;

 private:
  TSituation* fDialogSituation = nullptr;  // not owned: the situation whose sky the dialog redraws
};
