/*
 * Turns a font name, size and style into a block of OpenGL display lists and draws byte strings
 * with them. A lookup tries the last font used, then a binary search of the sorted table, and
 * builds the lists only when both miss. Drawing looks the font up first, then prefers the cached
 * texture of the whole string and falls back to calling one list per byte. The table and last-font
 * copy are static and shared by all callers.
 */
#include "render/TOpenGLFontMachine.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "foundation/strings/LString.h"
#include "platform/GLContext.h"
#include "platform/QuickDraw.h"
#include "render/TOpenGLDrawer.h"

TOpenGLFontComparator* TOpenGLFontComparator::sFontTableComparator = nullptr;
std::vector<TOpenGLFontTableEntry> TOpenGLFontMachine::sFontTable;
// A copy rather than a pointer into the table, since inserting into the vector can move its
// entries.
TOpenGLFontTableEntry TOpenGLFontMachine::sCachedFont{};

namespace {

constexpr int kListCount = 256;

TOpenGLFontComparator& Comparator() {
  if (TOpenGLFontComparator::sFontTableComparator == nullptr) {
    TOpenGLFontComparator::sFontTableComparator = new TOpenGLFontComparator;
  }
  return *TOpenGLFontComparator::sFontTableComparator;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Comparator

TOpenGLFontComparator::~TOpenGLFontComparator() = default;

SInt32 TOpenGLFontComparator::Compare(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                                      UInt32 sizeTwo) const {
  if (sizeOne != sizeTwo) return 1;
  const auto* a = static_cast<const TOpenGLFontTableEntry*>(itemOne);
  const auto* b = static_cast<const TOpenGLFontTableEntry*>(itemTwo);
  // Size decides before style and style before name: size 9 sorts ahead of size 12 whatever the
  // names. The table's binary search relies on this order staying fixed.
  if (a->size != b->size) return a->size > b->size ? 1 : -1;
  if (a->style != b->style) return a->style > b->style ? 1 : -1;
  return LString::CompareBytes(a->name + 1, b->name + 1, a->name[0], b->name[0]);
}

bool TOpenGLFontComparator::IsEqualTo(const void* itemOne, const void* itemTwo, UInt32 sizeOne,
                                      UInt32 sizeTwo) const {
  return Compare(itemOne, itemTwo, sizeOne, sizeTwo) == 0;
}

SInt32 TOpenGLFontComparator::CompareToKey(const void* item, UInt32 size, const void* key) const {
  return Compare(item, key, size, sizeof(TOpenGLFontTableEntry));
}

LComparator* TOpenGLFontComparator::Clone() const { return new TOpenGLFontComparator; }

// ---------------------------------------------------------------------------------------
// Fonts

bool TOpenGLFontMachine::GetOpenGLFont(LStr255 const& name, long size, long style, unsigned int& listBase) {
  TOpenGLFontTableEntry key{};
  key.name[0] = name.Length();
  std::memcpy(key.name + 1, name.ConstTextPtr(), name.Length());
  key.style = SInt32(style);
  key.size = SInt32(size);
  key.listBase = 0;
  const TOpenGLFontComparator& comparator = Comparator();
  // Cleared before any early return, so a failed lookup leaves the caller with 0.
  listBase = 0;
  constexpr UInt32 kEntrySize = sizeof(TOpenGLFontTableEntry);

  if (!comparator.IsEqualTo(&key, &sCachedFont, kEntrySize, kEntrySize)) {
    auto less = [&](const TOpenGLFontTableEntry& a, const TOpenGLFontTableEntry& b) {
      return comparator.Compare(&a, &b, kEntrySize, kEntrySize) < 0;
    };
    auto at = std::lower_bound(sFontTable.begin(), sFontTable.end(), key, less);
    if (at != sFontTable.end() && comparator.IsEqualTo(&*at, &key, kEntrySize, kEntrySize)) {
      sCachedFont = *at;
    } else {
      SInt16 number = 0;  // a font that is not installed is the system font
      ::GetFNum(static_cast<ConstStringPtr>(name), &number);
      GLContext* root = TOpenGLDrawer::sContextList.empty() ? nullptr : TOpenGLDrawer::sContextList.front();
      const unsigned int base = BuildFontGL(root, number, static_cast<unsigned char>(style), int(size));
      // A failure is not stored, so the next request for this font tries to build it again.
      if (base == 0) return false;
      key.listBase = base;
      // The search's insertion point is still valid because building leaves the table alone;
      // inserting there keeps it sorted.
      sFontTable.insert(at, key);
      sCachedFont = key;
    }
  }
  listBase = sCachedFont.listBase;
  return true;
}

unsigned int TOpenGLFontMachine::BuildFontGL(GLContext* context, int fontNumber, unsigned char style, int size) {
  if (context == nullptr) return 0;
  GLContext* previous = GLContext::GetCurrent();
  // A context that is already current is kept and receives the lists; the one passed in is made
  // current only when there is none, and stays so afterwards.
  if (previous == nullptr && !context->MakeCurrent()) return 0;
  const GLuint base = glGenLists(kListCount);
  // Lists start at character code 0, so code 65 is drawn by list base + 65.
  bool ok = base != 0 && aglUseFont(context, fontNumber, style, size, 0, kListCount, SInt32(base));
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  // Gives back the reserved range when the glyphs could not be made.
  if (!ok && base != 0) glDeleteLists(base, kListCount);
  return ok ? base : 0;
}

bool TOpenGLFontMachine::DrawOpenGLString(LStr255 const& name, long size, long style, char const* text,
                                          long count) {
  unsigned int base = 0;
  if (!GetOpenGLFont(name, size, style, base)) return false;
  // Tested after the lookup, so a missing font is reported even for empty text.
  if (count <= 0 || text == nullptr) return true;
  // One textured quad a string where the glyphs can be had; the lists otherwise.
  if (GLContext::GetCurrent() != nullptr && DrawCachedString(name, size, style, text, count)) return true;
  // Saves the caller's list base; the raster position is outside this group, so its advance
  // survives the pop.
  glPushAttrib(GL_LIST_BIT);
  glListBase(base);
  // Character codes are Mac Roman bytes, one list a byte.
  glCallLists(GLsizei(count), GL_UNSIGNED_BYTE, text);
  glPopAttrib();
  return true;
}

bool TOpenGLFontMachine::DrawOpenGLString(LStr255 const& name, long size, long style, LStr255 const& text) {
  return DrawOpenGLString(name, size, style, reinterpret_cast<char const*>(text.ConstTextPtr()), text.Length());
}
