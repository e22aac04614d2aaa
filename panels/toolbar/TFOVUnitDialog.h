#pragma once
// The dialog of the user's fields of view (layout 3402): the list as rows of a data browser
// ('DatB', columns 'Name' and 'Size', largest field first), the check box 'Show' that puts
// the observer's indicator entries into the field-of-view menu or leaves them out, and the
// unit dialog's Add and Remove, which change nothing here: the list's entries live for the
// whole run. The check box takes effect at once; OK and Cancel only close the dialog and
// keep its place.

#include "ui/fields/TUnitDialog.h"

class LStr255;
class TDataBrowser;

class TFOVUnitDialog : public TUnitDialog {
 public:
  static constexpr OSType kClassID = 'FUni';
  static constexpr ResIDT kLayout = 3402;
  static constexpr PaneIDT kShowIndicators = 'Show';
  static constexpr PaneIDT kBrowserPane = 'DatB';
  static constexpr UInt32 kNameColumn = 'Name';
  static constexpr UInt32 kSizeColumn = 'Size';

  explicit TFOVUnitDialog(LStream* stream);
  ~TFOVUnitDialog() override;

  void ListenToMessage(const TMessage* message) override;
  // The list's entries are not added to from here.
  void AddButtonHit() override;
  // A field of view (radians) as the angle's short text.
  virtual void UnitSize2String(double radians, LStr255& out);

  TDataBrowser* GetDataBrowser() const { return fDataBrowser; }

  // Makes the dialog from its layout, links its controls and shows it at the place the unit
  // dialogs last had; null when the layout does not make this dialog.
  static TFOVUnitDialog* Open();
  static void RegisterClass();

 protected:
  void FinishCreateSelf() override;

 private:
  TDataBrowser* fDataBrowser = nullptr;  // a pane of the window
};
