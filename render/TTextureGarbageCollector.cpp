#include "render/TTextureGarbageCollector.h"

#include <algorithm>

#include "render/TOpenGLTexture.h"

namespace {

constexpr double kBytesPerMB = 1048576.0;

double SizeMB(TOpenGLTexture const* texture) { return texture->fGPUBytes / kBytesPerMB; }

}  // namespace

double TTextureGarbageCollector::BudgetForPhysicalMemory(UInt32 physicalBytes) {
  const double megabytes = double(physicalBytes) / kBytesPerMB;
  const double above = std::max(megabytes - 128.0, 0.0);
  return std::max(0.5 * std::min(above, 1.5e9), 42.0);
}

bool TTextureGarbageCollector::IsListed(TOpenGLTexture const* texture) const {
  return texture != nullptr && std::find(fTextures, fTextures + fCount, texture) != fTextures + fCount;
}

void TTextureGarbageCollector::Reset() {
  std::fill(fTextures, fTextures + kMaxTextures, nullptr);
  fCount = 0;
  fTotalMB = 0.0;
  fPermanentMB = 0.0;
  fBudgetMB = kDefaultBudgetMB;
}

void TTextureGarbageCollector::RemoveAt(SInt32 index) {
  if (index < 0 || index >= fCount) return;
  std::copy(fTextures + index + 1, fTextures + fCount, fTextures + index);
  --fCount;
  fTextures[fCount] = nullptr;
}

void TTextureGarbageCollector::StopGarbageCollecting(TOpenGLTexture* texture) {
  if (texture == nullptr) return;
  TOpenGLTexture** found = std::find(fTextures, fTextures + fCount, texture);
  if (found != fTextures + fCount) RemoveAt(SInt32(found - fTextures));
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
  // A texture uploaded again is listed once, at the end, and is not a candidate for its
  // own collection.
  StopGarbageCollecting(texture);
  if (fCount >= kMaxTextures) return;
  const double size = SizeMB(texture);
  if ((texture->fFlags & TTexture::kTextureCollectable) == 0) {
    fTotalMB += size;
    fPermanentMB += size;
    return;
  }
  fTotalMB += size;
  if (fTotalMB <= fBudgetMB) {
    fTextures[fCount++] = texture;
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
      kept += SizeMB(entry);
    }
  }
  fTotalMB = fPermanentMB + kept + size;
  if (fCount < kMaxTextures) fTextures[fCount++] = texture;
}
