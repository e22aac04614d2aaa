#pragma once
// TAccessoryPopupHelper: the menu that puts a Barlow lens or a focal reducer in front of an
// eyepiece or camera: "none", the device's Barlow lenses (commands 2001, 2002 ... in list
// order), the device's focal reducers (2502, 2503 ...), the one in use check-marked, and on
// request the entries that open the equipment dialog to add a lens. A device carries at most
// one of the two at a time: choosing one removes the other.

#include "ui/popup/TPopupHelper.h"

class TFocalPointBase;

class TAccessoryPopupHelper : public TPopupHelper {
 public:
  enum : SInt32 {
    kBarlowHeading = 1100,
    kAddBarlow = 1101,
    kReducerHeading = 1102,
    kAddReducer = 1103,
    kNoAccessory = 1104,
    kFirstBarlow = 2000,  // + the lens's 1-based index
    kLastBarlow = 2499,
    kFirstReducer = 2501,  // + the reducer's 1-based index
    kLastReducer = 2999,
  };

  TAccessoryPopupHelper(TFocalPointBase* device, unsigned char offerAdd);

  void BuildPopup(LMenu* menu) override;
  // True when a lens was put in; false for "none", the add entries, an index beyond the
  // device's list and anything else.
  bool DoPopup(SInt32 command) override;

 private:
  TFocalPointBase* fFocalPointBase;  // not owned
  unsigned char fOfferAdd;
};
