#pragma once
// The distance spheres one sky window shows around one body: entries of the body's shared
// list (shown because they are here; the list owns them) and entries owned by the situation
// (the Earth's radio sphere and its group, made for every situation, and spheres and groups
// read from a document that the body's list does not know), shown while their own switch is
// on. Owned entries are deleted when they leave.
//
// Messages through the situation: 10676 the list changed, 10677 owned entries were made or
// deleted, 10678 every entry is about to go. Documents keep the entries of at most two bodies
// (pre-order of the body tree, bodies with entries only).

#include <vector>

#include "bodies/TPlanetDisplay.h"
#include "layers/solar_system/TDistanceSphereBase.h"
#include "layers/solar_system/TExtraPlanetDataDelegate.h"

class TDistanceSphere;
class TDistanceSphereGroup;
class TExtraPlanetDataServices;

class TDistanceSpheresDelegate final : public TExtraPlanetDataDelegate<TDistanceSphereBase>, public TPlanetDelegate {
 public:
  static constexpr SInt32 kChangeMessage = 10676;
  static constexpr SInt32 kOwnedEntriesMessage = 10677;
  static constexpr SInt32 kRemovingAllMessage = 10678;

  // Makes the Earth's radio sphere and its group at once.
  explicit TDistanceSpheresDelegate(TDynamicPlanet* owner);
  ~TDistanceSpheresDelegate() override;

  static TDistanceSpheresDelegate* Of(TDynamicPlanet* body);
  TExtraPlanetDataDelegate<TDistanceSphereBase>* GetDataDelegate(TDynamicPlanet* body) const override;

  // Unused: the entries are read and written by ReadFromValueList and WriteToValueList.
  TDistanceSphereBase* ReadItemFromValueList(const TValueList*, long, long) const override { return nullptr; }
  void WriteItemToValueList(TValueList*, long, long, const TDistanceSphereBase*, long) const override {}
  long WriteItemTotalsToValueList(TValueList* list, long body) const override;
  // Every body with entries is written, as the other overlays' lists are: the Earth always
  // has its radio entries, so a limit on the bodies would drop the spheres of all but one
  // other body from a saved document.
  void WriteToValueList(TValueList* list, long& body) const override;
  void ReadFromValueList(const TValueList* list, long body, long count) override;
  void ReadRemoveAllFromValueList(const TValueList* list) override;

  // A situation-bound sphere first follows the owner's situation.
  bool AddItem(TDistanceSphereBase* item, unsigned char notifyRemote) override;
  bool RemoveItem(TDistanceSphereBase* item, unsigned char notifyRemote) override;
  bool RemoveItemInternal(TDistanceSphereBase* item, unsigned char notifyRemote, unsigned char broadcast);
  bool RemoveAllItems(unsigned char includeDescendants) override;

  // The Earth's radio sphere and its group, off and not editable, unless made already; then
  // the same for every descendant.
  void InitSituationSpecificSpheres();
  TDistanceSphere* FindEquivalentSphere(const TDistanceSphere* sphere) const;
  TDistanceSphereGroup* FindEquivalentGroup(const TDistanceSphereGroup* group) const;

  // ---- the body's helper
  bool AnySpheresAreDrawing() const override;
  bool GetDistanceSphereItems(std::vector<TDistanceSphereItem*>& out) const override;
  // A dying body empties the list without a word (its situation may be going too).
  void RemoveAllItems(bool notify) override;

  // The document's side of the spheres.
  static TExtraPlanetDataServices& GetDocumentServices();

 private:
  void Broadcast(SInt32 message) const;
  bool fSituationSpheresMade = false;
};
