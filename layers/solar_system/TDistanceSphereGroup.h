#pragma once
// A named group of distance spheres: it owns its spheres, kept by name (byte order, shorter
// first on a common prefix). Value-list entry (index 16): "name, draw, editable".

#include <map>
#include <memory>
#include <string>

#include "layers/solar_system/TDistanceSphereBase.h"

class TDistanceSphere;

class TDistanceSphereGroup : public TDistanceSphereBase {
 public:
  using Children = std::map<std::string, TDistanceSphereBase*>;

  TDistanceSphereGroup() = default;
  ~TDistanceSphereGroup() override;

  // The base defaults, and no children.
  void UseDefaults() override;
  // Name, draw and editable; the children are read by the sphere list.
  bool ReadFromValueList(const TValueList* list, long n, long m) override;
  // The group entry m; with withChildren its children as spheres i, i + 1, ... (their number).
  long WriteToValueList(TValueList* list, long n, long i, long m, unsigned char withChildren) const override;
  // The base copy; from another group, the children take up the (new) name.
  void Copy(const TDistanceSphereBase* source) override;

  // Adopts the sphere unless a child of its name exists (then it stays with the caller);
  // true when adopted.
  bool AddChild(TDistanceSphere* sphere);
  // The child sphere named like the object (null for a group object or none).
  TDistanceSphere* GetChild(const TDistanceSphereBase& object) const;
  // Gives the child of the name `from` the name `to`; false (nothing changed) when there is
  // no such child or another child is named `to`.
  bool RenameChild(const std::string& from, const std::string& to);
  // Deletes the child of that name; true when there was one.
  bool DeleteChild(const std::string& name);
  void RemoveAllChildren();
  const Children* GetChildren() const { return fChildren.get(); }

 private:
  std::unique_ptr<Children> fChildren;
};
