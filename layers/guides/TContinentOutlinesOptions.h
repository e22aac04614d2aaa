#pragma once
// The option set of the continent outlines: the base set's switch and level, and the colour
// the outlines are painted in. Off and white at the factory.
//
// Forms: the value list adds the colour under string list 10144 item 6 (absent: the colour
// stays); the stream adds it as three 16-bit components after the base's part, in every
// version.

#include "document/TOptions.h"
#include "platform/MacTypes.h"

constexpr OSType kContinentOutlinesOptionsClassID = 'CoOu';
constexpr SInt32 kContinentOutlinesID = 2200;
// The options-browser category of the outlines.
constexpr SInt32 kContinentOutlinesCategory = 4500;

class TContinentOutlinesOptions : public TOptions {
 public:
  TContinentOutlinesOptions();
  explicit TContinentOutlinesOptions(LStream* stream);
  ~TContinentOutlinesOptions() override;

  // Makes the class known to the option-set registrar under 'CoOu'.
  static void RegisterClass();

  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  SInt16 GetSettingsDialogID() override;
  // The base copy, then the colour from another outlines set.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  // Off at once and white; the rest of the base part stays as it is.
  void UseFactoryDefaults() override;

  // ---- the settings dialog: the colour swatch (21700) sets the outline colour at once,
  // without undo, and the scene of the situation the dialog was opened for redraws; the
  // dialog's OK button (900) is heard too.
  static constexpr SInt32 kColourPane = 21700;
  void HookupListeners(LView* view) override;
  void RefreshControlValues(LView* view) override;
  void ListenToMessage(const TMessage* message) override;
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;

  RGBColor fOutlineColour{65535, 65535, 65535};

 private:
};
