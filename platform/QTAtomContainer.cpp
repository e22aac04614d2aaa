/*
 * Keeps a tree of typed, numbered atoms in memory and writes it out as one block of big-endian
 * bytes. The nodes lie in a single vector and name each other by position, counted from 1; atoms
 * are only ever added, so a handle stays good until the container is disposed of. QTInsertChild
 * builds the tree, and QTAtomContainerBytes wraps the top atoms in one root and lets PutAtom write
 * them recursively.
 */
#include "platform/QTAtomContainer.h"

#include <new>

struct QTAtomContainerRecord {
  struct Node {
    QTAtomType type = 0;
    QTAtomID id = 0;
    QTAtom parent = kParentAtomIsContainer;
    bool leaf = false;
    std::vector<UInt8> data;
    std::vector<QTAtom> children;
  };
  // Atom n is nodes[n - 1]; the top atoms are the children of `top`.
  std::vector<Node> nodes;
  std::vector<QTAtom> top;

  // Null for an unknown atom or a leaf, as leaves take no children. The pointer may lead into
  // nodes and must not be used after a node is added.
  std::vector<QTAtom>* ChildrenOf(QTAtom parent) {
    if (parent == kParentAtomIsContainer) return &top;
    if (parent < 1 || std::size_t(parent) > nodes.size() || nodes[parent - 1].leaf) return nullptr;
    return &nodes[parent - 1].children;
  }
};

namespace {

constexpr std::size_t kQTAtomHeader = 20;

void PutU32(std::vector<UInt8>& out, UInt32 v) {
  for (int i = 3; i >= 0; --i) out.push_back(UInt8(v >> (8 * i)));
}

// The size is known only once the children are written, so zeros go first and are overwritten at
// the end. A leaf with 4 bytes of data has size 24, and a parent holding just that leaf 44.
void PutAtom(const QTAtomContainerRecord& c, QTAtomType type, QTAtomID id, const std::vector<QTAtom>& children,
             const std::vector<UInt8>* data, std::vector<UInt8>& out) {
  const std::size_t start = out.size();
  PutU32(out, 0);
  PutU32(out, type);
  PutU32(out, UInt32(id));
  out.push_back(0);
  out.push_back(0);
  out.push_back(UInt8(children.size() >> 8));
  out.push_back(UInt8(children.size()));
  PutU32(out, 0);
  if (data != nullptr) out.insert(out.end(), data->begin(), data->end());
  for (QTAtom child : children) {
    const auto& node = c.nodes[child - 1];
    PutAtom(c, node.type, node.id, node.children, node.leaf ? &node.data : nullptr, out);
  }
  const UInt32 size = UInt32(out.size() - start);
  for (int i = 0; i < 4; ++i) out[start + i] = UInt8(size >> (24 - 8 * i));
}

}  // namespace

OSErr QTNewAtomContainer(QTAtomContainer* container) {
  if (container == nullptr) return paramErr;
  *container = new (std::nothrow) QTAtomContainerRecord;
  return *container != nullptr ? noErr : memFullErr;
}

OSErr QTDisposeAtomContainer(QTAtomContainer container) {
  delete container;
  return noErr;
}

OSErr QTInsertChild(QTAtomContainer container, QTAtom parent, QTAtomType type, QTAtomID id, SInt16 /*index*/,
                    long dataSize, const void* data, QTAtom* newAtom) {
  if (newAtom != nullptr) *newAtom = 0;
  if (container == nullptr || dataSize < 0 || (dataSize > 0 && data == nullptr) || id < 0) return paramErr;
  std::vector<QTAtom>* siblings = container->ChildrenOf(parent);
  // The written form has two bytes for the number of children, hence the limit.
  if (siblings == nullptr || siblings->size() >= 0xFFFF) return paramErr;
  auto used = [&](QTAtomID candidate) {
    for (QTAtom s : *siblings) {
      const auto& node = container->nodes[s - 1];
      if (node.type == type && node.id == candidate) return true;
    }
    return false;
  };
  // Zero asks for the lowest free number: with 1 and 2 taken by siblings of this type it gives 3.
  // Siblings of another type do not count.
  if (id == 0) {
    id = 1;
    while (used(id)) ++id;
  } else if (used(id)) {
    return paramErr;
  }
  QTAtomContainerRecord::Node node;
  node.type = type;
  node.id = id;
  node.parent = parent;
  // An atom inserted without data is a branch and may be given children later.
  node.leaf = dataSize > 0;
  if (node.leaf) node.data.assign(static_cast<const UInt8*>(data), static_cast<const UInt8*>(data) + dataSize);
  container->nodes.push_back(std::move(node));
  const QTAtom atom = QTAtom(container->nodes.size());
  container->ChildrenOf(parent)->push_back(atom);  // the nodes may have moved: look again
  if (newAtom != nullptr) *newAtom = atom;
  return noErr;
}

// Searches direct children only. Zero can mean "not found" because handles start at 1.
QTAtom QTFindChildByID(QTAtomContainer container, QTAtom parent, QTAtomType type, QTAtomID id) {
  if (container == nullptr) return 0;
  const std::vector<QTAtom>* siblings = container->ChildrenOf(parent);
  if (siblings == nullptr) return 0;
  for (QTAtom s : *siblings) {
    const auto& node = container->nodes[s - 1];
    if (node.type == type && node.id == id) return s;
  }
  return 0;
}

QTAtomID QTGetAtomID(QTAtomContainer container, QTAtom atom) {
  if (container == nullptr || atom < 1 || std::size_t(atom) > container->nodes.size()) return 0;
  return container->nodes[atom - 1].id;
}

std::vector<UInt8> QTAtomContainerBytes(QTAtomContainer container) {
  // Twelve zero bytes lead the block and are all a null container yields. An empty container gives
  // 32 bytes, the root's 20 being added.
  std::vector<UInt8> out(12, 0);
  if (container == nullptr) return out;
  PutAtom(*container, FourCC("sean"), 1, container->top, nullptr, out);
  return out;
}
