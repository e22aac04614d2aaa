#pragma once
// An option set: the settings of one kind of sky content (one layer handler) or of the
// situation itself: whether the content is shown (a fading switch), how bright it is, and
// whatever the subclass adds. Every layer of a situation owns one; every handler owns two
// more, its scrap and its default set, which the option manager (UOptions) moves between
// option files, documents and situations.
//
// Forms: the binary stream (38 bytes: class identifier, the switch with its level, fading
// flag and fade time, the brightness and its fade time, all big-endian), followed by the
// subclass's fields; and the value list, whose keys are the set's name followed by a text
// of string list 10091 (CreateLabel). A value list that a command builds for one set
// carries the guard key (item 3, "Yes"); a subclass reads its own keys from such a list
// (version above 1) only when the guard is there.
//
// Value-list marks: appearance values (fonts, colours, sizes) are written with mark 1, the
// switches and the brightness with mark 0, so that a list prepared for one option group
// refuses the other group's values.
//
// Every change is told to the set's listeners with message 13000.

#include <initializer_list>
#include <vector>

#include "bodies/TFadingBoolean.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LBroadcaster.h"
#include "foundation/system/LListener.h"
#include "layers/TLayerOptions.h"

class LStream;
class LWindow;
class LView;
class TLayerBrightnessAgent;
class TSituation;
class TValueList;

// Sent by an option set when it changed (no further data).
constexpr SInt32 msg_OptionsChanged = 13000;

constexpr OSType kOptionsClassID = 'Opti';

// The key texts of the base (string list 10091): the set's name followed by the item.
constexpr SInt16 kOptionKeyStrings = 10091;
enum : SInt16 {
  kLayerOnKey = 1,
  kValuesPresentKey = 3,  // the guard: this set's values are present
  kLayerOnFadeTimeKey = 4,
  kBrightnessKey = 5,
  kBrightnessFadeTimeKey = 6,
};

// The option sets' names (string list 10092), an item a class of set.
constexpr SInt16 kOptionNameStrings = 10092;

// The marks of the value-list setters.
constexpr unsigned char kAppearanceMark = 1;  // option group 0
constexpr unsigned char kSwitchMark = 0;      // option group 1

// Undo and redo texts: string list 11000 (redo) and 11001 (undo); items 28 (show) and
// 29 (hide), "@1" the set's name.
constexpr SInt16 kRedoStrings = 11000;
constexpr SInt16 kUndoStrings = 11001;
constexpr SInt16 kShowLayerItem = 28;
constexpr SInt16 kHideLayerItem = 29;

constexpr SInt16 kNoSettingsDialog = 32767;
constexpr UInt16 kCheckMark = 18;

// The settings dialog's title: string list 10279 item 3, "@1" the set's name.
constexpr SInt16 kOptionsDialogTitleStrings = 10279;
constexpr SInt16 kOptionsDialogTitleItem = 3;

// The categories under which sets are listed in the menus and the options panel.
enum : SInt32 {
  kCategorySolarSystem = 2000,
  kCategoryStars = 3000,
  kCategoryDeepSpace = 4000,
  kCategoryConstellations = 5000,
};

class TOptions : public TLayerOptions, public LBroadcaster, public LListener {
 public:
  // Off (level 0, fading allowed, 2 s), brightness 1.0 fading over 2 s, no name, options
  // identifier 0, no control.
  explicit TOptions(SInt32 category);
  // The same; the stream is read afterwards by ReadOptionsFromStream.
  TOptions(LStream* stream, SInt32 category);
  ~TOptions() override;

  TOptions(const TOptions&) = delete;
  TOptions& operator=(const TOptions&) = delete;

  // ---- forms
  virtual void ReadFromValueList(TValueList* list);
  virtual void WriteToValueList(TValueList* list);
  virtual OSType GetClassID() const;
  // The fields after the class identifier (which the reader has taken already).
  virtual void ReadOptionsFromStream(LStream* stream, long version);
  // The class identifier and the fields.
  virtual void WriteSelf(LStream* stream, long version);

  // The on/off control's value message (the control pane identifier), and a fading agent's
  // step (13001, passed on as 13000).
  void ListenToMessage(const TMessage* message) override;

  // ---- the options view
  // Listens to the on/off control (the pane of the control pane identifier) when the view
  // has one that is a control.
  virtual void HookupListeners(LView* view);
  // Sets that control to 1 (on) or 0 without hearing it back.
  virtual void RefreshControlValues(LView* view);

  // ---- commands
  virtual SInt16 GetSettingsDialogID();
  // Whether the program can make the settings dialog of that identifier (32767: none); the
  // settings commands of a set without one stay disabled.
  static bool HasSettingsDialog(SInt16 dialogID);
  // The id of the set whose settings dialog is open (the others of the situation bind to its
  // options view as well); 0 while none is.
  static SInt32 sDialogsPrimaryOptions;
  // The settings dialog of that identifier (none for 32767), titled with the set's name: a
  // sheet of the window of the situation's scene (else the active scene), shown; without
  // a scene it is left as its layout makes it.
  virtual void ShowSettingsDialog(TSituation* situation, SInt16 dialogID);
  // The set's commands as items of the menus, when the category is the set's: the layer
  // command at the end of the category's view menu, the settings command (the name with
  // "...") in its settings menu, the label command at the end of the labels menu. Menus the
  // menu bar lacks are passed over. True when the set has any command.
  virtual bool AddMenuItem(SInt32 category);
  void FindCommandStatus(TSituation* situation, SInt32 command, Boolean& outEnabled, Boolean& outUsesMark,
                         UInt16& outMark, unsigned char* outName) override;
  // The layer command switches the set through an undoable value list of the situation,
  // the settings command shows the settings dialog; true for the set's own commands.
  bool ObeyCommand(TSituation* situation, SInt32 command) override;
  // The commands of the layer handler whose identifier is the set's, 0 without one.
  virtual SInt32 GetLayerCommand() const;
  virtual SInt32 GetSettingsCommand() const;
  virtual SInt32 GetLabelCommand() const;

  // ---- the switch
  bool GetShouldDrawLayer() const override;
  bool GetLayerOn() const { return fLayerOn.GetBoolean(); }
  TFadingBoolean& GetLayerOnSetting() { return fLayerOn; }
  const TFadingBoolean& GetLayerOnSetting() const { return fLayerOn; }
  // State and level at once, then 13000.
  virtual void SetLayerOnImmediate(bool on);
  // The same as an undoable change of the situation.
  virtual void SetLayerOnViaValueList(TSituation* situation, bool on);

  // ---- names
  // The layer name of the handler with the set's identifier (unchanged without one).
  virtual void GetName(LStr255& outName) const;
  virtual void GetNameForDisplay(LStr255& outName) const;
  virtual void GetOptionExtrasString(LStr255& outText) const;

  // Takes the other set's settings, as every copy between scrap, default, file and
  // situation does: the brightness fade time at once; a different brightness, and a different
  // on state with its fading flag and fade time, through fading agents of the situation
  // when the fade switch is on and a situation is given, else at once. Broadcasts nothing.
  void CopySettings(TSituation* situation, const TLayerOptions& other) override;
  // The factory settings: on.
  virtual void UseFactoryDefaults();
  // The same class and the same options identifier.
  virtual bool RefersToSameLayerID(const TOptions& other) const;
  // Whether the set, as it stands, has the situation collect the automatic 3-D selections
  // (the 3-D guides' sets while their centre is shown).
  virtual bool CollectsAutoSelections() const { return false; }

  void SetOptionsID(SInt32 optionsID, const LStr255& name);
  SInt32 GetOptionsID() const { return fOptionsID; }
  SInt32 GetCategory() const { return fCategory; }
  SInt32 GetControlPaneID() const { return fControlPaneID; }
  void SetControlPaneID(SInt32 paneID) { fControlPaneID = paneID; }
  const LStr255& GetOptionsName() const { return fName; }
  double GetBrightness() const override { return fBrightness; }
  void SetBrightness(double brightness) { fBrightness = brightness; }
  double GetBrightnessFadeTime() const { return fBrightnessFadeTime; }
  void SetBrightnessFadeTime(double seconds) { fBrightnessFadeTime = seconds; }
  double GetLayerOnFadeLevel() const override { return fLayerOn.GetFadeLevel(); }

  // A value-list key: the set's name followed by item `item` of string list `list`.
  LStr255& CreateLabel(SInt16 list, SInt16 item, LStr255& outLabel) const;
  // The redo and undo texts of item `item` of string lists 11000 and 11001, "@1" replaced
  // by the display name.
  void GetUndoRedoStrings(SInt16 item, LStr255& outRedo, LStr255& outUndo) const;
  // The guard: a list of version 1 or less serves every set; a list built for a partial
  // change (version above 1) serves the set only when it holds the set's guard key, "Yes".
  bool IsValueListForThisSet(TValueList* list) const;

  void BroadcastOptionsChanged() override;
  void AddToList(TOptionsList* list) override;

  // One switch of a command's change: the key item of a key string list, and its new state.
  struct Switch {
    SInt16 fKeyList;
    SInt16 fKey;
    bool fOn;
  };
  // Makes the switches one undoable change of the situation: a partial-change list guarded
  // for this set, with the redo and undo texts of item `undoItem`. Nothing without a situation.
  void SwitchViaValueList(TSituation* situation, std::initializer_list<Switch> switches, SInt16 undoItem) const;

 protected:
  friend class TLayerBrightnessAgent;  // fades fBrightness

  // Asks the scene of the situation a settings dialog on this set was opened for to redraw;
  // nothing while no dialog was opened.
  void RedrawSettingsScene();
  // Binds every options dialog that is not among `before` (the windows from before a settings
  // dialog opened) to this set for the situation: the set listens to its panes and shows its
  // values there.
  void BindNewSettingsDialogs(TSituation* situation, const std::vector<LWindow*>& before);
  // The options dialogs among the windows that are not among `before`, in the windows' order.
  static std::vector<LWindow*> NewSettingsDialogs(const std::vector<LWindow*>& before);
  TSituation* fSettingsSituation = nullptr;  // not owned; the situation of the open dialog

  LStr255 fName;                     // the prefix of every value-list key of the set
  SInt32 fOptionsID = 0;             // the identifier of the handler described (-9000: the situation)
  SInt32 fCategory;                  // the group in menus and in the options panel
  SInt32 fControlPaneID = -1;        // the on/off control in an options view; -1 none
  double fBrightness = 1.0;          // factor
  double fBrightnessFadeTime = 2.0;  // seconds
  TFadingBoolean fLayerOn;           // off, level 0, fading allowed, 2 s
};
