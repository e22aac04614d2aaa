#pragma once
// TTextureGarbageCollector: keeps video memory within a budget. It lists the collectable
// OpenGL textures that are uploaded and, when an upload pushes the estimated total over
// the budget, unloads the least recently used of them. Textures register themselves at the
// end of every upload; the collector never loads anything and owns no texture.
//
// Sizes are megabytes (2^20 bytes) of a texture's fGPUBytes; ages are its fLastUsed
// (stopwatch seconds, stamped whenever its name is handed out).
//
// One static object, TOpenGLTexture::sGarbageCollector. Main thread only.

#include "platform/MacTypes.h"

class TOpenGLTexture;

class TTextureGarbageCollector {
 public:
  static constexpr SInt32 kMaxTextures = 4000;
  static constexpr SInt32 kIndexSlots = 8192;  // a power of two, over twice kMaxTextures
  static constexpr double kDefaultBudgetMB = 30.0;
  static constexpr double kReserveMB = 2.0;  // kept free below the budget after a collection

  // Constant-initialised and trivially destroyed, so that textures in static storage may
  // register and leave at any time of the program's start and end.
  constexpr TTextureGarbageCollector()
      : fTextures{}, fCount(0), fTotalMB(0.0), fPermanentMB(0.0), fBudgetMB(kDefaultBudgetMB), fIndex{} {}
  TTextureGarbageCollector(const TTextureGarbageCollector&) = delete;
  TTextureGarbageCollector& operator=(const TTextureGarbageCollector&) = delete;

  // Registers an uploaded texture: non-collectable ones are only counted; collectable ones
  // are listed, and when the total exceeds the budget the least recently used listed
  // textures are unloaded until the total plus the reserve is within it. A texture that is
  // listed already moves to the end of the list, its earlier size taken out of the total
  // so that it is counted once, and is never evicted by its own registration. A null
  // texture, or a new one arriving with the list full, is ignored.
  void StartGarbageCollecting(TOpenGLTexture* texture);
  // Takes the texture out of the list (the first entry equal to it); the others keep their
  // order. The totals do not change.
  void StopGarbageCollecting(TOpenGLTexture* texture);
  // The texture's GL memory was freed (unloaded or destroyed): a listed texture leaves the
  // list and the megabytes it was counted with leave the total, so that loading it again
  // counts it once. A texture not listed changes nothing; a permanent one stays counted.
  void TextureWasUnloaded(TOpenGLTexture* texture);
  // A non-collectable texture's GL memory was freed (a pixel buffer released): the megabytes
  // it was counted with (its present size) leave the permanent part and the total, so that
  // pixel buffers made and released again do not crowd the collectable textures out.
  void PermanentTextureFreed(TOpenGLTexture const* texture);

  // The budget for a machine of physicalBytes of RAM: half of the RAM above 128 MB, at
  // least 42 MB.
  static double BudgetForPhysicalMemory(UInt32 physicalBytes);
  void SetBudgetMB(double budget) { fBudgetMB = budget; }

  SInt32 GetCount() const { return fCount; }
  TOpenGLTexture* GetTexture(SInt32 index) const { return index >= 0 && index < fCount ? fTextures[index] : nullptr; }
  bool IsListed(TOpenGLTexture const* texture) const;
  double GetTotalMB() const { return fTotalMB; }
  double GetPermanentMB() const { return fPermanentMB; }
  double GetBudgetMB() const { return fBudgetMB; }
  // Back to the state at program start (no textures, no totals, the default budget).
  void Reset();

 private:
  void RemoveAt(SInt32 index);
  // The listed textures by key, for lookups in constant time: open addressing with linear
  // probing over kIndexSlots slots, each holding a listed texture and the megabytes it was
  // counted with. Slot returns the slot of the texture, or the empty slot that ends its
  // probe sequence.
  SInt32 Slot(TOpenGLTexture const* texture) const;
  void Unindex(TOpenGLTexture const* texture);
  void Append(TOpenGLTexture* texture, double sizeMB);  // behind the others, indexed
  // Orders the list by age, most recently used first (Shell sort, gaps 1, 4, 13, 40 ...).
  void SortByAge();

  TOpenGLTexture* fTextures[kMaxTextures];
  SInt32 fCount;
  double fTotalMB;
  double fPermanentMB;
  double fBudgetMB;
  struct IndexSlot {
    TOpenGLTexture const* texture;
    double sizeMB;
  };
  IndexSlot fIndex[kIndexSlots];
};
