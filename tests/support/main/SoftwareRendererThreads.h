#pragma once
// A test process draws with Mesa's software renderer (llvmpipe) on the thread that draws, with
// no rasterising threads of the driver's own: LP_NUM_THREADS is set to 0 before any drawing
// context is made, whatever the caller had set, and the programs a test starts inherit it.
// With rasterising threads, Mesa 22.3's llvmpipe lets a thread that waits for its drawing
// (glFinish, a read back) see the drawing's fence signalled and free it while the rasteriser
// that signals it has not yet woken its waiters: the rasteriser then writes into the freed
// block. Once in a long while on a loaded machine that broke the heap of a drawing suite
// ("free(): corrupted unsorted chunks", "free(): invalid pointer", a segmentation fault), and
// it can leave the rasteriser waiting on a lock that is no more and the drawing for ever.
// What is drawn is the same pixel for pixel with or without the threads.
void RasteriseOnTheDrawingThread();
