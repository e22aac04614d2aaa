#pragma once
// The dialog that edits one user indicator (a rectangle, a circle, a Telrad or a Rigel
// QuikFinder reticle): its name, colour, place (centred in the view with a pixel offset,
// or fixed on the sky in right ascension and declination or in altitude and azimuth) and
// the size of a rectangle or circle. Its controls change a working copy; the indicator
// itself changes only on OK, which announces the change through the chart's indicator
// layer (4553 when a new indicator joined its list, else 4557). Cancel throws the copy
// away (and a new indicator with it); Delete removes an existing indicator from its list.
// The one change that shows at once is a colour choice, which also becomes the default
// colour of new user indicators.
//
// Made from layouts 10101 (rectangle), 10102 (circle), 10103 (Telrad) and 10104 (Rigel
// QuikFinder) under 'EdIn' by the indicator's EditIndicator; each control sends its pane id
// as its message, OK 900 and Cancel 901. Shown as a sheet of the sky window when a scene
// is given. The scene is the sky view whose window holds the sheet, so it outlives the
// dialog.

#include <vector>

#include "framework/LDialogBox.h"

class TIndicatorBase;
class TScene;
class TUserIndicator;
class TUserIndicatorItem;

class TEditIndicatorDialog : public LDialogBox {
 public:
  static constexpr UInt32 class_ID = 'EdIn';
  static constexpr ResIDT kRectangleWindow = 10101, kCircleWindow = 10102, kTelradWindow = 10103,
                          kRigelQuickfinderWindow = 10104;
  // Panes (their ids are also their messages).
  static constexpr PaneIDT kNamePane = 'Name', kColourPane = 'Colo', kPositionPane = 'Posi',
                           kPanelsPane = 'Mult', kHorizontalOffsetPane = 'DelH', kVerticalOffsetPane = 'DelV',
                           kRightAscensionPane = 'Righ', kDeclinationPane = 'Decl', kAltitudePane = 'Alti',
                           kAzimuthPane = 'Azim', kDeletePane = 'Dele', kWidthPane = 'Widt', kHeightPane = 'Heig',
                           kAlignedPane = 'Alig', kRollPane = 'Roll', kCalculatorPane = 'Calc';
  // The values of 'Posi'.
  enum : SInt32 { kCentredInView = 1, kFixedEquatorial = 2, kFixedHorizon = 3 };

  explicit TEditIndicatorDialog(LStream* stream);
  // Deletes the working copy, and the indicator when it is new.
  ~TEditIndicatorDialog() override;

  static void RegisterClass();

  // Binds the indicator, the list it belongs to (or joins on OK) and its panel row (null
  // for a new indicator), links the position panels to 'Posi' and makes the working copy.
  void SetIndicator(TUserIndicator* indicator, std::vector<TIndicatorBase*>* list, TUserIndicatorItem* item);
  void ListenToMessage(const TMessage* message) override;

  // The sky view whose indicator layer hears the announcements; may be null.
  void SetScene(TScene* scene) { fScene = scene; }
  TScene* GetScene() const { return fScene; }

  TUserIndicator* GetIndicator() const { return fIndicator; }
  TUserIndicator* GetEditCopy() const { return fEditCopy; }
  TUserIndicatorItem* GetItem() const { return fItem; }
  std::vector<TIndicatorBase*>* GetIndicatorList() const { return fIndicatorList; }
  // True while the indicator is new and not confirmed: the dialog owns it.
  bool OwnsIndicator() const { return fOwnsIndicator; }

 private:
  void Confirm();
  void Cancel();
  void DeleteIndicator();
  // Has the scene's indicator layer broadcast the message; nothing without one.
  void Announce(SInt32 message);
  // Deletes the working copy and closes the dialog (which deletes it).
  void Finish();

  TUserIndicatorItem* fItem = nullptr;                   // not owned
  std::vector<TIndicatorBase*>* fIndicatorList = nullptr;  // not owned
  TUserIndicator* fIndicator = nullptr;                  // owned only while new
  bool fOwnsIndicator = false;
  TUserIndicator* fEditCopy = nullptr;                   // owned
  TScene* fScene = nullptr;                              // not owned
};
