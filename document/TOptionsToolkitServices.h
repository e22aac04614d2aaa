#pragma once
// What the option sets and the option manager need of the toolkit, which is built above
// them: the kinds of panes a set binds to in an options view or a settings dialog, the
// settings dialogs themselves, and the menus that list the sets' commands and the option
// files. The document's floor installs the toolkit's answers at start-up; the defaults
// stand for a program without a toolkit: no pane is one a set binds to, no settings dialog
// opens, and there is no menu bar.

#include <string>

#include "platform/MacTypes.h"

class LListener;
class LPane;
class LStr255;
class LView;
class LWindow;
class TMessage;
class TSituation;

class TOptionsToolkitServices {
 public:
  // The panes the sets bind to, each a broadcaster: any control, a check box, a colour
  // swatch (a control too), a slider with a right value, a slider with two thumbs (a left
  // value too: the low end of a range), and a check box that titles a cluster of panes.
  enum class EPaneKind { kControl, kCheckBox, kColourSwatch, kSlider, kRangeSlider, kClusteredCheckBox };
  // The menus of the menu bar the sets and the option manager fill.
  enum class EMenu {
    kView,
    kViewSolarSystem,
    kViewStars,
    kViewDeepSpace,
    kViewOther,
    kConstellations,
    kSettings,
    kSettingsSolarSystem,
    kSettingsStars,
    kSettingsDeepSpace,
    kSettingsOther,
    kLabels,
    kUseOptions,
  };

  virtual ~TOptionsToolkitServices();

  // ---- panes
  // Whether the pane (null: no) is of the kind. Default: no.
  virtual bool IsPaneOfKind(const LPane* pane, EPaneKind kind);
  // A colour swatch's colour, and setting it. Defaults: black, nothing.
  virtual RGBColor GetSwatchColour(const LPane* swatch);
  virtual void SetSwatchColour(LPane* swatch, const RGBColor& colour);
  // The colour a swatch's colour message carries; false for any other message. Default: false.
  virtual bool GetMessageColour(const TMessage& message, RGBColor& outColour);
  // A slider's right value, and setting it together with its field. Defaults: 0, nothing.
  virtual double GetSliderValue(const LPane* slider);
  virtual void SetSliderValue(LPane* slider, double value);
  // A two-thumb slider's left value, and setting it together with its field. Defaults: 0,
  // nothing.
  virtual double GetSliderLeftValue(const LPane* slider);
  virtual void SetSliderLeftValue(LPane* slider, double value);

  // The pane of the identifier in the view (null: none) when it is of the kind, else null.
  LPane* FindPane(LView* view, SInt32 paneID, EPaneKind kind);
  // The listener hears the pane, a broadcaster of one of the kinds (nothing for null).
  static void AddListener(LPane* pane, LListener* listener);

  // ---- settings dialogs
  // The settings dialog of the layout, holding the state of the situation's option sets (the
  // default sets without a situation) from before it opened; null when the layout makes no
  // settings dialog. Default: null.
  virtual LWindow* MakeSettingsDialog(SInt16 dialogID, TSituation* situation, SInt32 optionsID);
  // Whether the window is a settings dialog of option sets. Default: no.
  virtual bool IsSettingsDialog(const LWindow* window);
  // The dialog opens as a sheet of the window. Default: nothing.
  virtual void SetSheetParent(LWindow* dialog, LWindow* parent);

  // ---- menus
  // Whether the program has a menu bar, and whether it has the menu. Defaults: no.
  virtual bool HasMenuBar();
  virtual bool HasMenu(EMenu menu);
  // The menu's items, from 1; a menu the bar lacks has none and takes none. Defaults: none.
  virtual SInt16 CountMenuItems(EMenu menu);
  virtual void InsertMenuCommand(EMenu menu, const LStr255& text, SInt32 command, SInt16 afterItem);
  virtual void InsertMenuSeparator(EMenu menu, SInt16 afterItem);
  virtual void RemoveMenuItem(EMenu menu, SInt16 item);
  virtual SInt32 GetMenuItemCommand(EMenu menu, SInt16 item);
  // The item of the command, 0 for none.
  virtual SInt16 GetMenuItemOfCommand(EMenu menu, SInt32 command);
  virtual bool IsMenuSeparator(EMenu menu, SInt16 item);
  virtual std::string GetMenuItemText(EMenu menu, SInt16 item);
  // The menu bar is drawn again with its changed menus.
  virtual void InvalMenuBar();

  // ---- ways in
  // Whether the user has a way to send an option set's command: an item of the menu bar, an
  // item of the sky's contextual menu or a key of the sky view that sends it; where the bar has
  // the layer menus (which the option sets fill, beside the options panel of the editions that
  // have one) any command but the sky's switches that only the contextual menu lists. Default:
  // true.
  virtual bool GivesAWayIn(SInt32 command);
  // The commands the sky view's keys send, noted by the key table as it is installed.
  static void NoteKeyCommand(SInt32 command);
  static bool IsKeyCommand(SInt32 command);

  static TOptionsToolkitServices& Get();
  static void Set(TOptionsToolkitServices* services);  // not owned; null restores the defaults
};
