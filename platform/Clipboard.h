#pragma once
// The system clipboard's text, in UTF-8. It goes through SDL while SDL's video subsystem is up
// (the window code starts it); before that, and where the system keeps no clipboard, a text
// held by this process stands in for it.

#include <string>
#include <string_view>

// Replaces the clipboard's content by the text; false when the system refused it.
// SDL passes C strings, so the text ends at its first NUL.
bool SetClipboardUTF8(std::string_view text);
// The clipboard's text; false (text emptied) when it holds none.
bool GetClipboardUTF8(std::string& text);
bool ClipboardHasText();
// Empties the clipboard's text.
void ClearClipboardText();
