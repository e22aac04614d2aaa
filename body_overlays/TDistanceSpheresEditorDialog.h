#pragma once
// TDistanceSpheresEditorDialog ('dsED'): the sheet of the distance-spheres window in which a
// sphere (layout 939) or a group (layout 941) is set up or changed. It works on a copy: the
// controls show a working sphere or group, OK reads them back into it and only then does the
// edited entry take the copy over, or, for a new entry, the body's list take a new entry made
// from it. Cancel changes nothing.
//
// The radius is typed in the unit of the unit pop-up ('spRU', items 1 to 9: metres,
// kilometres, feet, miles, parsecs, megaparsecs, light years, millions of light years, AU).
// A radius text that is not a number, a radius of 0 or less, an empty name and a name that
// another entry beside it has already are refused: OK changes nothing, the alert sound
// plays and the refused field is selected, so that the user can put it right.

#include <memory>

#include "framework/LDialogBox.h"

class TDSSphereGroupItem;
class TDistanceSphere;
class TDistanceSphereBase;
class TDistanceSphereGroup;
class TDistanceSpheresView;

class TDistanceSpheresEditorDialog : public LDialogBox {
 public:
  static constexpr OSType class_ID = 'dsED';
  static constexpr ResIDT kSphereLayout = 939, kGroupLayout = 941;
  static constexpr PaneIDT kBodyPane = 'plNM', kNamePane = 'spNM', kRadiusPane = 'spRD', kUnitPane = 'spRU',
                           kColourPane = 'spCL', kOpacityPane = 'spOP', kCutawayPane = 'spSL', kGridPane = 'spGD',
                           kShaderPane = 'spSP', kThicknessPane = 'spLT', kDivisionsPane = 'spDV',
                           kLabelPanes = 'spFP', kDrawLabelPane = 'spAL', kFontPanes = 'spFD',
                           kFontNamePane = 'spFN', kFontSizePane = 'spFS', kFontStylePane = 'spFT',
                           kLabelColourPane = 'spLC';

  explicit TDistanceSpheresEditorDialog(LStream* stream);
  // Deletes the working copies.
  ~TDistanceSpheresEditorDialog() override;

  static void RegisterClass();
  // Makes and fills the editor for the object (a sphere or a group; none for a new entry,
  // isGroup saying which). A new sphere goes into the target group row's group. Null without
  // a view or when the layout makes no editor. The caller shows it (ShowAsSheet).
  static TDistanceSpheresEditorDialog* CreateDSEditDialog(TDistanceSpheresView* view, TDSSphereGroupItem* targetGroupRow,
                                                          TDistanceSphereBase* object, unsigned char isGroup);
  // Attached as a sheet to the view's window, and shown.
  void ShowAsSheet();

  void RefreshControls();
  // Reads the controls into the working copy; false, with nothing changed and the field
  // shown as refused, when a field is refused.
  bool GetControlValues();
  void ListenToMessage(const TMessage* message) override;

  // The factor from a number typed in the unit of item n of 'spRU' to AU; 0 outside 1 to 9.
  static double UnitFactor(SInt32 item);

  TDistanceSpheresView* GetView() const { return fView; }
  // The view's window is closing: the editor changes nothing more and closes.
  void ForgetView();

  TDistanceSphere* GetWorkingSphere() const { return fWorkingSphere.get(); }
  TDistanceSphereGroup* GetWorkingGroup() const { return fWorkingGroup.get(); }
  TDistanceSphere* GetEditedSphere() const { return fEditedSphere; }
  TDistanceSphereGroup* GetEditedGroup() const { return fEditedGroup; }
  // The pane refused by the last OK, or 0.
  PaneIDT GetRefusedPane() const { return fRefusedPane; }

 private:
  // OK: the copy taken over, or the new entry added; false when something was refused.
  bool Confirm();
  bool AddNewEntry();
  void Refuse(PaneIDT pane);

  TDistanceSpheresView* fView = nullptr;                    // not owned
  TDistanceSphere* fEditedSphere = nullptr;                 // not owned
  TDistanceSphereGroup* fEditedGroup = nullptr;             // not owned
  std::unique_ptr<TDistanceSphere> fWorkingSphere;
  std::unique_ptr<TDistanceSphereGroup> fWorkingGroup;
  TDSSphereGroupItem* fTargetGroupRow = nullptr;            // not owned
  PaneIDT fRefusedPane = 0;
};
