#include "render/TTextureGarbageCollector.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "render/TOpenGLTexture.h"

static_assert(std::is_trivially_destructible_v<TTextureGarbageCollector>,
              "textures in static storage leave the collector during the program's end");

namespace {

constexpr double kBytesPerMB = 1048576.0;

double SizeMB(TOpenGLTexture const* texture) { return texture->fGPUBytes / kBytesPerMB; }

}  // namespace

double TTextureGarbageCollector::BudgetForPhysicalMemory(UInt32 physicalBytes) {
  const double megabytes = double(physicalBytes) / kBytesPerMB;
  const double above = std::max(megabytes - 128.0, 0.0);
  return std::max(0.5 * std::min(above, 1.5e9), 42.0);
}

SInt32 TTextureGarbageCollector::Slot(TOpenGLTexture const* texture) const {
  // Fibonacci hashing of the address; the low bits of an allocation carry no information.
  const std::uint64_t bits = std::uint64_t(reinterpret_cast<std::uintptr_t>(texture)) >> 4;
  constexpr SInt32 kMask = kIndexSlots - 1;
  SInt32 slot = SInt32((bits * 0x9E3779B97F4A7C15ull) >> 51) & kMask;
  while (fIndex[slot].texture != nullptr && fIndex[slot].texture != texture) slot = (slot + 1) & kMask;
  return slot;
}

void TTextureGarbageCollector::Unindex(TOpenGLTexture const* texture) {
  constexpr SInt32 kMask = kIndexSlots - 1;
  const SInt32 slot = Slot(texture);
  if (fIndex[slot].texture == nullptr) return;
  fIndex[slot] = IndexSlot{nullptr, 0.0};
  // The rest of the run is placed again, so that no lookup stops at the freed slot short
  // of its texture.
  for (SInt32 next = (slot + 1) & kMask; fIndex[next].texture != nullptr; next = (next + 1) & kMask) {
    const IndexSlot moved = fIndex[next];
    fIndex[next] = IndexSlot{nullptr, 0.0};
    fIndex[Slot(moved.texture)] = moved;
  }
}

bool TTextureGarbageCollector::IsListed(TOpenGLTexture const* texture) const {
  return texture != nullptr && fIndex[Slot(texture)].texture != nullptr;
}

void TTextureGarbageCollector::Reset() {
  std::fill(fTextures, fTextures + kMaxTextures, nullptr);
  std::fill(fIndex, fIndex + kIndexSlots, IndexSlot{nullptr, 0.0});
  fCount = 0;
  fTotalMB = 0.0;
  fPermanentMB = 0.0;
  fBudgetMB = kDefaultBudgetMB;
}

void TTextureGarbageCollector::RemoveAt(SInt32 index) {
  if (index < 0 || index >= fCount) return;
  Unindex(fTextures[index]);
  std::copy(fTextures + index + 1, fTextures + fCount, fTextures + index);
  --fCount;
  fTextures[fCount] = nullptr;
}

void TTextureGarbageCollector::StopGarbageCollecting(TOpenGLTexture* texture) {
  if (!IsListed(texture)) return;
  TOpenGLTexture** found = std::find(fTextures, fTextures + fCount, texture);
  RemoveAt(SInt32(found - fTextures));
}

void TTextureGarbageCollector::TextureWasUnloaded(TOpenGLTexture* texture) {
  if (!IsListed(texture)) return;
  fTotalMB -= fIndex[Slot(texture)].sizeMB;
  StopGarbageCollecting(texture);
}

void TTextureGarbageCollector::PermanentTextureFreed(TOpenGLTexture const* texture) {
  if (texture == nullptr || IsListed(texture)) return;
  const double size = SizeMB(texture);
  fPermanentMB = std::max(fPermanentMB - size, 0.0);
  fTotalMB = std::max(fTotalMB - size, 0.0);
}

void TTextureGarbageCollector::SortByAge() {
  // Knuth's gap sequence 1, 4, 13, 40 ...: start from the member below the first that
  // exceeds the count. An entry moves forward only past strictly older ones.
  SInt32 gap = 1;
  while (gap <= fCount) gap = 3 * gap + 1;
  for (gap /= 3; gap > 0; gap /= 3) {
    for (SInt32 i = gap; i < fCount; ++i) {
      TOpenGLTexture* entry = fTextures[i];
      SInt32 j = i;
      while (j >= gap && entry->fLastUsed > fTextures[j - gap]->fLastUsed) {
        fTextures[j] = fTextures[j - gap];
        j -= gap;
      }
      fTextures[j] = entry;
    }
  }
}

void TTextureGarbageCollector::StartGarbageCollecting(TOpenGLTexture* texture) {
  if (texture == nullptr) return;
  // A texture uploaded again is listed once, at the end, counted once (its earlier size
  // leaves the total), and is not a candidate for its own collection.
  if (const SInt32 slot = Slot(texture); fIndex[slot].texture != nullptr) {
    fTotalMB -= fIndex[slot].sizeMB;
    StopGarbageCollecting(texture);
  }
  if (fCount >= kMaxTextures) return;
  const double size = SizeMB(texture);
  if ((texture->fFlags & TTexture::kTextureCollectable) == 0) {
    fTotalMB += size;
    fPermanentMB += size;
    return;
  }
  fTotalMB += size;
  if (fTotalMB <= fBudgetMB) {
    Append(texture, size);
    return;
  }

  SortByAge();
  double excess = fTotalMB + kReserveMB - fBudgetMB;
  double kept = 0.0;
  for (SInt32 i = fCount - 1; i >= 0; --i) {
    TOpenGLTexture* entry = fTextures[i];
    if (excess > 0.0) {
      const double entrySize = SizeMB(entry);
      entry->UnLoad();
      // UnLoad leaves the list; a subclass that does not is taken out here.
      if (i < fCount && fTextures[i] == entry) RemoveAt(i);
      excess -= entrySize;
    } else {
      const double entrySize = SizeMB(entry);
      fIndex[Slot(entry)].sizeMB = entrySize;  // counted anew below
      kept += entrySize;
    }
  }
  fTotalMB = fPermanentMB + kept + size;
  if (fCount < kMaxTextures) Append(texture, size);
}

void TTextureGarbageCollector::Append(TOpenGLTexture* texture, double sizeMB) {
  fTextures[fCount++] = texture;
  fIndex[Slot(texture)] = IndexSlot{texture, sizeMB};
}
