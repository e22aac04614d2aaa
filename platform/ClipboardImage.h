#pragma once
// Pictures on the system clipboard, as PNG files' bytes: the "image/png" form of the X
// window system's CLIPBOARD selection, asked for over a connection of its own (SDL's
// clipboard carries text only). Nothing where no X display is reachable.

#include <cstddef>
#include <vector>

struct RGBAImage;

// The clipboard's picture as PNG bytes; false (png emptied) when the display is not
// reachable, nobody owns the clipboard, its owner offers no PNG within a second, or what
// came is not a PNG of at most kMostClipboardPNGBytes.
bool GetClipboardPNG(std::vector<unsigned char>& png);

constexpr std::size_t kMostClipboardPNGBytes = std::size_t(64) << 20;

// Puts the PNG bytes on the clipboard for other programs: this process owns the CLIPBOARD
// selection and serves them as "image/png" from a thread of its own until another program
// (or SDL's text clipboard) takes the selection or ClearClipboardPNG is called. False when
// no display is reachable, the bytes are not a PNG file, or they exceed what one X request
// carries.
bool SetClipboardPNG(std::vector<unsigned char> png);
// The same for an image, encoded as PNG first.
bool SetClipboardImage(const RGBAImage& image);
void ClearClipboardPNG();
// Whether this process still owns the clipboard with the picture it put there: false once
// another program (or SDL's text clipboard) has taken it, or when nothing was put.
bool ClipboardPNGStillOwned();
