#pragma once
// Atom containers: trees of typed, numbered atoms, each a leaf holding data or a parent of
// atoms, as QuickTime VR's world, node and sample descriptions are made of. In a file a
// container is a 12-byte header (ten reserved bytes, a lock count) and the root atom 'sean'
// (ID 1) holding the top atoms; every atom has a 20-byte header: size, type, ID, two
// reserved bytes, the count of its children and four reserved bytes. Numbers are big-endian.

#include <cstddef>
#include <span>
#include <vector>

#include "platform/MacTypes.h"

using QTAtom = SInt32;
using QTAtomID = SInt32;
using QTAtomType = OSType;
struct QTAtomContainerRecord;
using QTAtomContainer = QTAtomContainerRecord*;

constexpr QTAtom kParentAtomIsContainer = 0;  // the container's top level

OSErr QTNewAtomContainer(QTAtomContainer* container);
OSErr QTDisposeAtomContainer(QTAtomContainer container);
// Inserts an atom of the type under parent, after its other children. An ID of 0 takes the
// lowest ID from 1 not used by a sibling of the same type; an ID already used among them is
// refused (paramErr). With data it is a leaf holding a copy of dataSize bytes; without
// (dataSize 0), a parent. The new atom goes to newAtom when given.
OSErr QTInsertChild(QTAtomContainer container, QTAtom parent, QTAtomType type, QTAtomID id, SInt16 index,
                    long dataSize, const void* data, QTAtom* newAtom);
// The child of the type and ID under parent; 0 when there is none.
QTAtom QTFindChildByID(QTAtomContainer container, QTAtom parent, QTAtomType type, QTAtomID id);
// The atom's ID (0 for an atom the container does not hold).
QTAtomID QTGetAtomID(QTAtomContainer container, QTAtom atom);
// The container as it is stored: header, 'sean' and every atom.
std::vector<UInt8> QTAtomContainerBytes(QTAtomContainer container);
