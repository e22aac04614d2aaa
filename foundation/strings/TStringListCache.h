#pragma once
// The lookup of numbered string lists behind LStr255(list, index) and
// LString::Assign(list, index). Records could cache lists; nothing adds any, so every
// lookup goes to the string-list resources.

#include <vector>

#include "foundation/containers/LComparator.h"
#include "platform/MacTypes.h"

// One cached string list.
class TStringListCache {
 public:
  explicit TStringListCache(SInt32 listNumber = 0) : fListNumber(listNumber) {}
  virtual ~TStringListCache();

  SInt32 GetListNumber() const { return fListNumber; }

 private:
  SInt32 fListNumber;
};

// Orders records by list number, ascending. Array items are pointers to records.
class TStringListCacheComparator : public LComparator {
 public:
  ~TStringListCacheComparator() override;
  // 1 when a's list number is greater, -1 when smaller, 0 when equal.
  SInt32 Compare(const void* a, const void* b, UInt32 sizeA, UInt32 sizeB) const override;
  // key points to a signed 32-bit list number.
  SInt32 CompareToKey(const void* item, UInt32 size, const void* key) const override;
  LComparator* Clone() const override;

  static TStringListCacheComparator sStringListComparator;
};

class TStringListCacheArray {
 public:
  TStringListCacheArray() = default;
  TStringListCacheArray(const TStringListCacheArray&) = delete;
  TStringListCacheArray& operator=(const TStringListCacheArray&) = delete;
  virtual ~TStringListCacheArray();

  // Item index of list number into out (256 bytes); empty when list or item is missing.
  // Both numbers are narrowed to signed 16 bits.
  void GetIndString(unsigned char* out, long list, long index);

 private:
  std::vector<TStringListCache*> fLists;  // owned, sorted by list number
};

extern TStringListCacheArray sStrxCache;
