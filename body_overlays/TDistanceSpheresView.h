#pragma once
// TDistanceSpheresView ('DSvi'): the distance-spheres window's view of one body of one sky
// window. Its browser ('dsDB') lists the body's shared list of spheres (groups with their
// spheres as child rows, then the spheres without a group) and the entries that the
// window's situation owns (for the Earth, the radio sphere in its group); a row's check box
// shows the entry in this window. The buttons add a sphere ('AddS', into the selected group
// when it may be edited) or a group ('AddG') through the editor, and remove the selected
// entry ('RemS', only an editable one). The view follows the situation: 10676 (the window's
// list changed) redraws, 10677 (owned entries made or deleted) rebuilds the rows, 10678
// (every entry about to go) deselects, and 9700 (the date) redraws the radius of spheres that
// follow the time.
//
// Layout 938 holds the window; the opener binds the view to its scene and body
// (TBodyOverlayWindows).

#include <string>

#include "foundation/system/LListener.h"
#include "render/LView.h"
#include "scene/TSceneAssociationMixin.h"

class TDSBrowser;
class TDataBrowserItem;
class TDSSphereGroupItem;
class TDistanceSphereBase;
class TDistanceSpheresDelegate;
class TDynamicPlanet;

class TDistanceSpheresView : public LView, public TSceneAssociationMixin, public LListener {
 public:
  static constexpr OSType class_ID = 'DSvi';
  static constexpr ResIDT kWindowID = 938;
  static constexpr PaneIDT kBrowserPane = 'dsDB', kFramePane = 'dbFR', kAddSpherePane = 'AddS',
                           kAddGroupPane = 'AddG', kRemovePane = 'RemS';

  explicit TDistanceSpheresView(LStream* stream);
  ~TDistanceSpheresView() override;

  // With a scene: the controls linked, the situation listened to, the browser made the
  // keyboard target with its frame. Without one: the window closes.
  void SetScene(TScene* scene) override;
  void SetPlanet(TDynamicPlanet* body) { fPlanet = body; }
  TDynamicPlanet* GetPlanet() const { return fPlanet; }
  // The browser's columns and rows, from the start.
  void LoadItems(unsigned char fillTypes);
  // The rows again: the body's shared entries by name, then the entries owned by the
  // window's situation, in their order; the first row selected.
  void BuildDataBrowser();
  // The entry's row (a group's with its spheres under it) under the parent, or at the top;
  // a sphere of a group without a parent goes under its group's row when there is one.
  void AddEntryToDatabrowser(TDistanceSphereBase* entry, TDSSphereGroupItem* parent);
  // 'AddS' always enabled; 'RemS' only for a selected editable entry.
  void RefreshButtons();
  void ListenToMessage(const TMessage* message) override;

  // The editor for a new entry (a sphere, into the selected group where it may be edited;
  // or a group) as a sheet on the window.
  void AddSphere();
  void AddGroup();

  TDSBrowser* GetBrowser() const { return fBrowser; }
  // Whether a radius shown has changed since it was drawn (the rows keep the new texts).
  bool AnyRadiusChanged() const;
  // Whether the row is in the browser, in an open or a closed group.
  bool HoldsRow(const TDataBrowserItem* row) const;
  // The top-level row of the group of that name (bytes compared), or null.
  TDSSphereGroupItem* FindGroupRow(const std::string& name) const;
  // The window's delegate of the body, or null.
  TDistanceSpheresDelegate* GetDelegate() const;
  bool IsSetUp() const { return fSetUp; }

 private:
  bool fSetUp = false;
  TDSBrowser* fBrowser = nullptr;     // a pane of the view
  TDynamicPlanet* fPlanet = nullptr;  // not owned
};
