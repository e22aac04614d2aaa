#pragma once
// TTelescopeDialog: the telescope's editor (class 'EtEq', layout 1007) over the common
// fields: aperture ('Aper', millimetres) and focal ratio ('FocR'), 1 decimal each; the
// optical type ('Type', a popup of the telescope types, string list 10181, its item 14 for a
// type it does not hold); the mount (radio group 'Radi': 'Equa' or 'AltA'); and five values
// computed from the two field texts, not from the stored telescope: focal length ('FocL'),
// useful magnifications ('MagR'), limiting magnitude ('LimM'), Dawes' limit ('Dawe') and
// light grasp ('Ligh'), each in its template (string list 10280, items 8 to 12). They are
// computed again once for every message a control of the window sends, so they follow the
// typing before OK; a text that is no number leaves them empty (the limiting magnitude then
// has its floor, 7.5).

#include "equipment/dialogs/TEditGenericEquipmentDialog.h"

class TTelescope;

class TTelescopeDialog : public TEditGenericEquipmentDialog {
 public:
  static constexpr OSType class_ID = 'EtEq';
  static constexpr ResIDT kWindowID = 1007;
  static constexpr PaneIDT kAperturePane = 'Aper', kFocalRatioPane = 'FocR', kTypePane = 'Type', kMountGroup = 'Radi',
                           kEquatorialRadio = 'Equa', kAltAzimuthRadio = 'AltA', kFocalLengthText = 'FocL',
                           kMagnificationText = 'MagR', kLimitingMagnitudeText = 'LimM', kDawesText = 'Dawe',
                           kLightGraspText = 'Ligh';
  using TEditGenericEquipmentDialog::TEditGenericEquipmentDialog;

  void HookupItem(TEquipment* item, long listKind, bool isNew, TEquipmentDialog* dialog) override;
  void Item2Fields() override;
  void Fields2Item() override;
  void ListenToMessage(const TMessage* message) override;

  // Recomputes the five read-only fields from the texts of 'Aper' and 'FocR'.
  void Fields2AuxillaryFields();
  // How many times the read-only fields were computed.
  long GetRecomputeCount() const { return fRecomputeCount; }

 private:
  void BuildTypeMenu();
  TTelescope* fTelescope = nullptr;  // the item, or null for an item of another class
  long fRecomputeCount = 0;
};
