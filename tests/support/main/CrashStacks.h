#pragma once
// A test process killed by a fatal signal (a segmentation fault, an abort from the C library's
// heap checks, a bus error) first writes the stack of the thread that took it to standard
// error, so that a crash seen once in a loaded run says where it happened. A frame of the test
// executable reads "test_app(+0x1a2b3c)": `addr2line -f -C -i -e <executable> 0x1a2b3c` names
// its function and line. The signal then ends the process as it would have, so CTest and death
// tests see the same end. Does nothing under the address and thread sanitizers, which write
// their own reports.
void PrintStackOnFatalSignals();
