#pragma once
// Under the address sanitizer, loads Mesa's EGL library and its software driver once more
// and for good. SDL unloads them when a test closes its last GL window; the blocks they keep
// in their globals then look leaked to the leak check at exit, which can neither scan the
// globals nor name the code that allocated the blocks. Kept loaded, the blocks stay
// reachable. Does nothing in other builds or where the libraries are not installed.
void KeepGLDriverLoaded();
