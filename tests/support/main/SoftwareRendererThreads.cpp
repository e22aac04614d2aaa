/*
 * Sets one environment variable, replacing any value the process inherited.
 */
#include "tests/support/main/SoftwareRendererThreads.h"

#include <stdlib.h>

void RasteriseOnTheDrawingThread() { setenv("LP_NUM_THREADS", "0", 1); }
