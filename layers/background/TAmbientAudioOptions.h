#pragma once
// The ambient sound of a sky window: the set's own on/off switch (off by factory default)
// and a sound file from the audio folder of the data folder (string list 5001 item 29). The
// background layer plays the file while its window is in front (TBackgroundLayer::
// CheckAmbientAudio). A set builds its list of playable sounds once: every file of the
// audio folder with a sound extension that the player can decode, in the folder's order.
//
// Forms: the value list (keys of string list 10094: 15 the switch, 16 the sound file, the
// latter only when a file is chosen) and the stream, after the base's part: the switch again
// (a fading switch) and the file (LStream::WriteLFile). The set shares the background
// options' name, identifier and container.
//
// Menu command 5017 switches the sound through an undoable value list of the situation.

#include <memory>
#include <string>
#include <vector>

#include "document/TOptions.h"
#include "foundation/files/LFile.h"
#include "platform/MacTypes.h"

class TAmbientAudioPopup;
class TScene;

constexpr OSType kAmbientAudioOptionsClassID = 'AaOp';

class TAmbientAudioOptions : public TOptions {
 public:
  static constexpr SInt32 kAmbientAudioCommand = 5017;
  static constexpr SInt16 kSoundSwitchKey = 15;
  static constexpr SInt16 kSoundFileKey = 16;

  // The switch off at once, no file, no list.
  TAmbientAudioOptions();
  explicit TAmbientAudioOptions(LStream* stream);
  ~TAmbientAudioOptions() override;

  static void RegisterClass();

  // ---- forms
  void ReadFromValueList(TValueList* list) override;
  void WriteToValueList(TValueList* list) override;
  OSType GetClassID() const override;
  void ReadOptionsFromStream(LStream* stream, long version) override;
  void WriteSelf(LStream* stream, long version) override;

  // ---- commands
  SInt16 GetSettingsDialogID() override;
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  SInt32 GetLayerCommand() const override { return 0; }
  // The display name of the sound file (empty without one), through the language translator.
  void GetOptionExtrasString(LStr255& outText) const override;

  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  void UseFactoryDefaults() override;

  // Associates the scene (not owned) and builds the list.
  void SetScene(TScene* scene);
  TScene* GetScene() const { return fScene; }

  // Builds the list of sounds when the set has none yet; true when it was built now.
  bool BuildAmbientAudioMenu();
  const std::vector<LFile>* GetSoundList() const { return fSoundList.get(); }
  // The shared menu: the display names of the sounds of the list built first.
  static const std::vector<LStr255>& GetAmbientAudioMenu() { return sAmbientAudioMenu; }
  // The file of the list whose display name is this (byte for byte); null when none is.
  const LFile* FindSoundByName(const LStr255& name) const;

  // The options browser's row, under the background container only: builds the list when
  // needed (a new list gives its first file when none is chosen) and answers whether the
  // row belongs in the browser: only when the list holds at least one sound.
  bool AddListItems(TSituation* situation, SInt32 parentContainer);
  // The row's switch: switching on without a file takes the list's first file.
  bool GetSoundOn() const { return GetLayerOn(); }
  void SetSoundOnFromRow(TSituation* situation, bool on);

  // ---- the settings dialog (1142): the sound pop-up 21420
  static constexpr SInt32 kSoundPopup = 21420;
  // Opens the dialog bound to this set (given the situation's scene when it has none).
  void ShowSettingsDialog(TSituation* situation, SInt16 dialogID) override;
  void HookupListeners(LView* view) override;
  // The pop-up enabled, showing the file, or, without one, its item becoming the file.
  void RefreshControlValues(LView* view) override;
  // The pop-up's choice becomes the file and the scene redraws.
  void ListenToMessage(const TMessage* message) override;
  void SetPopupFromAudioFile(TAmbientAudioPopup* popup);
  // The pop-up's item names the file (looked up in the list); a new file stops the
  // background layer's sound, which then plays the new one when the switch is on.
  void SetAudioFileFromPopup(TAmbientAudioPopup* popup);

  // ---- fields
  LFile fSoundFile;  // empty path: none chosen

 private:
  // Gives the list's first file to a set that has none, when that file exists.
  void TakeFirstSoundWhenNone();

  TScene* fScene = nullptr;                   // not owned
  std::unique_ptr<std::vector<LFile>> fSoundList;  // null until built
  static std::vector<LStr255> sAmbientAudioMenu;
};
