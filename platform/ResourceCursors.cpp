/*
 * Draws mouse cursors from small character pictures and hands them to SDL by number. A request
 * finds its picture, turns it into an SDL cursor at the current scale the first time that pair is
 * needed, makes it the active cursor, and only then records the number and drops the theme cursor
 * choice. The recorded number counts only while no theme cursor is chosen, so the two kinds of
 * cursor share one current choice.
 */
#include "platform/ResourceCursors.h"

#include <SDL.h>

#include <array>
#include <cstring>
#include <map>
#include <vector>

#include "platform/WindowSystem.h"

namespace {

// '#' black, '.' white, anything else transparent; 16 rows of 16.
struct Picture {
  SInt16 id;
  int hotX, hotY;
  std::array<const char*, 16> rows;
};

// Each picture needs all 16 rows, because an omitted one would be a null pointer that Make passes
// to strlen. Hot spots are in unscaled picture pixels, counted from 0 at the top left: (1, 1) in
// 302 is the black pixel at its tip.
constexpr Picture kPictures[] = {
    {300, 6, 6, {"   ....         ", "  .####.        ", " .#....#.       ", ".#..##..#.      ",
                 ".#..##..#.      ", ".#.####.#.      ", ".#.####.#.      ", ".#..##..#.      ",
                 " .#.##.#.       ", "  .####.##.     ", "   ....###.     ", "        .###.   ",
                 "         .###.  ", "          .###. ", "           .#.  ", "            .   "}},
    {301, 6, 6, {"   ....         ", "  .####.        ", " .#....#.       ", ".#......#.      ",
                 ".#......#.      ", ".#.####.#.      ", ".#.####.#.      ", ".#......#.      ",
                 " .#....#.       ", "  .####.##.     ", "   ....###.     ", "        .###.   ",
                 "         .###.  ", "          .###. ", "           .#.  ", "            .   "}},
    {307, 6, 6, {"   ....         ", "  .####.        ", " .#....#.       ", ".#......#.      ",
                 ".#......#.      ", ".#......#.      ", ".#......#.      ", ".#......#.      ",
                 " .#....#.       ", "  .####.##.     ", "   ....###.     ", "        .###.   ",
                 "         .###.  ", "          .###. ", "           .#.  ", "            .   "}},
    {302, 1, 1, {".               ", ".#.             ", ".##.            ", ".###.           ",
                 ".####.          ", ".#####.         ", ".######.        ", ".#######.       ",
                 ".####....       ", ".#..#.  ...... ", ". .#. .######. ", "   .#..#....#. ",
                 "   .#..#....#. ", "    . .#....#. ", "       .######.", "        ...... "}},
    {310, 7, 7, {"      ....      ", "    ..####..    ", "   .#..#...#.   ", "  .#...#....#.  ",
                 " .#....#.....#. ", " .#....#.....#. ", ".##############.", " .#....#.....#. ",
                 " .#....#.....#. ", "  .#...#....#.  ", "   .#..#...#.   ", "    ..####..    ",
                 "      ....      ", "                ", "                ", "                "}},
    {311, 1, 1, {".               ", ".#.             ", ".##.            ", ".###.           ",
                 ".####.          ", ".#####.         ", ".######.        ", ".#######.       ",
                 ".####....       ", ".#..#.          ", ". .#.  .#.  .#. ", "   .#.  .#..#.  ",
                 "   .#.   .##.   ", "    .   .#..#.  ", "       .#.  .#. ", "                "}},
    {1146, 7, 7, {"       ..       ", "      .##.      ", "     .####.     ", "    ...##...    ",
                  "  .. .#..#. ..  ", " .#. .#..#. .#. ", ".####......####.", ".####......####.",
                  " .#. .#..#. .#. ", "  .. .#..#. ..  ", "    ...##...    ", "     .####.     ",
                  "      .##.      ", "       ..       ", "                ", "                "}},
};

// Stays set when a theme cursor takes over; GetResourceCursor hides it then.
SInt16 sCurrent = 0;
int sScale = 1;

const Picture* Find(SInt16 id) {
  for (const Picture& p : kPictures)
    if (p.id == id) return &p;
  return nullptr;
}

SDL_Cursor* Make(const Picture& picture, int scale) {
  const int side = 16 * scale;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface == nullptr) return nullptr;
  auto* pixels = static_cast<Uint32*>(surface->pixels);
  // The pitch is in bytes and may include padding, so rows are stepped by it in 4-byte pixels and
  // not by the side.
  const int stride = surface->pitch / 4;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Integer division repeats picture pixels: at scale 2, y = 12 and y = 13 both read row 6.
      const char* row = picture.rows[size_t(y / scale)];
      const size_t column = size_t(x / scale);
      // Some rows are shorter than 16 characters; the missing tail counts as transparent.
      const char c = column < std::strlen(row) ? row[column] : ' ';
      Uint32 colour = 0x00000000;
      if (c == '#') colour = 0xFF000000;
      if (c == '.') colour = 0xFFFFFFFF;
      pixels[y * stride + x] = colour;
    }
  // The hot spot grows with the picture: (6, 6) becomes (12, 12) at scale 2.
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, picture.hotX * scale, picture.hotY * scale);
  SDL_FreeSurface(surface);
  return cursor;
}

}  // namespace

bool HasResourceCursor(SInt16 id) { return Find(id) != nullptr; }

bool SetResourceCursor(SInt16 id) {
  const Picture* picture = Find(id);
  if (picture == nullptr) return false;
  // Before SDL video starts, the choice is recorded and reported as a success, but no cursor is
  // made.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    // One cursor a number and scale, kept for the run (SDL keeps the one in use alive).
    static std::map<std::pair<SInt16, int>, SDL_Cursor*> made;
    // A new key starts as null, and a failed creation leaves it null, so the next call tries
    // again.
    SDL_Cursor*& cursor = made[{id, sScale}];
    if (cursor == nullptr) cursor = Make(*picture, sScale);
    // A display that shows cursors but could not make this one keeps the cursor it has; one
    // without cursors (the off-screen driver) only records the choice, as for theme cursors.
    if (cursor == nullptr && SDL_GetDefaultCursor() != nullptr) return false;
    if (cursor != nullptr) SDL_SetCursor(cursor);
  }
  sCurrent = id;
  ForgetThemeCursor();
  return true;
}

// No picture is numbered 0, so 0 means that no resource cursor is current.
SInt16 GetResourceCursor() { return GetThemeCursor() == ThemeCursor(-1) ? sCurrent : 0; }

// Clamps to 1 or 2: 0 gives 1, 5 gives 2. The cursor on display keeps its size until the next
// SetResourceCursor.
void SetResourceCursorScale(int scale) { sScale = scale >= 2 ? 2 : 1; }
