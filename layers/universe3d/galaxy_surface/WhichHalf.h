#pragma once
// The half of a galaxy's closed surface: the upper half has positive z in the galaxy's own
// frame.

enum WhichHalf : int { kLowerHalf = 0, kUpperHalf = 1 };
