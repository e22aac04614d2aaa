/*
 * Keeps the spheres of a named group in a map that is created with the first child and deletes
 * them when they are removed or the group goes. The map key has to equal the child's own name,
 * which is why renaming goes through the group. Reading restores the group's own fields, while
 * writing can also number and write the children.
 */
#include "layers/solar_system/TDistanceSphereGroup.h"

#include "foundation/valuelists/TValueList.h"
#include "layers/solar_system/DistanceSphereFields.h"
#include "layers/solar_system/TDistanceSphere.h"

using namespace distancesphere;

TDistanceSphereGroup::~TDistanceSphereGroup() { RemoveAllChildren(); }

void TDistanceSphereGroup::UseDefaults() {
  TDistanceSphereBase::UseDefaults();
  RemoveAllChildren();
}

// The fields are checked before UseDefaults, so a missing or short entry leaves the group and its
// children untouched. A successful read deletes the children and clears the ownership flag.
bool TDistanceSphereGroup::ReadFromValueList(const TValueList* list, long n, long m) {
  std::string text;
  if (!GetEntry(list, EntryName(kSphereGroupField, n, m), text)) return false;
  const std::vector<std::string> fields = SplitFields(text);
  if (fields.size() < 2) return false;
  UseDefaults();
  SetName(fields[0]);
  fDraw = TFadingBoolean(ReadFlag(fields[1]));
  fEditable = fields.size() > 2 ? ReadFlag(fields[2]) : true;
  return true;
}

long TDistanceSphereGroup::WriteToValueList(TValueList* list, long n, long i, long m,
                                            unsigned char withChildren) const {
  if (list == nullptr) return 0;
  const std::string text = fName + ", " + FlagText(GetDraw()) + ", " + FlagText(fEditable);
  list->Set(EntryName(kSphereGroupField, n, m), text, 0);
  if (!withChildren || !fChildren) return 0;
  // The next number is used up only when a child reports that it was written, which keeps the
  // numbering free of gaps: from i = 3, two written children become 3 and 4 and the result is 2.
  long k = i;
  for (auto const& [name, child] : *fChildren) k += child->WriteToValueList(list, n, k, m, 1) > 0 ? 1 : 0;
  return k - i;
}

void TDistanceSphereGroup::Copy(const TDistanceSphereBase* source) {
  TDistanceSphereBase::Copy(source);
  if (dynamic_cast<const TDistanceSphereGroup*>(source) == nullptr || !fChildren) return;
  for (auto const& [name, child] : *fChildren) child->SetGroup(this);
}

bool TDistanceSphereGroup::AddChild(TDistanceSphere* sphere) {
  if (sphere == nullptr) return false;
  if (!fChildren) fChildren = std::make_unique<Children>();
  // Tested before SetGroup, so a refused sphere keeps the group it had.
  if (fChildren->count(sphere->GetName()) != 0) return false;
  sphere->SetGroup(this);
  fChildren->emplace(sphere->GetName(), sphere);
  return true;
}

TDistanceSphere* TDistanceSphereGroup::GetChild(const TDistanceSphereBase& object) const {
  if (dynamic_cast<const TDistanceSphere*>(&object) == nullptr || !fChildren) return nullptr;
  auto found = fChildren->find(object.GetName());
  return found == fChildren->end() ? nullptr : dynamic_cast<TDistanceSphere*>(found->second);
}

bool TDistanceSphereGroup::RenameChild(const std::string& from, const std::string& to) {
  if (!fChildren) return false;
  auto found = fChildren->find(from);
  if (found == fChildren->end()) return false;
  if (from == to) return true;
  if (fChildren->count(to) != 0) return false;
  TDistanceSphereBase* child = found->second;
  fChildren->erase(found);
  child->SetName(to);
  // The key is read back from the child because SetName cuts at 255 bytes.
  fChildren->emplace(child->GetName(), child);
  return true;
}

bool TDistanceSphereGroup::DeleteChild(const std::string& name) {
  if (!fChildren) return false;
  auto found = fChildren->find(name);
  if (found == fChildren->end()) return false;
  delete found->second;
  fChildren->erase(found);
  return true;
}

void TDistanceSphereGroup::RemoveAllChildren() {
  if (!fChildren) return;
  for (auto const& [name, child] : *fChildren) delete child;
  fChildren.reset();
}
