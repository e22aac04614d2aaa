#pragma once
// gEnvironment: what the application found out about the machine at start
// (TXApplication::GetEnvironment); all zero until then.
//
// fOSAttributes non-zero (4) tells the catalogue memory code to take chunk storage from
// temporary memory and the off-screen builder to pass it on as its flag; fCPUType goes into
// plug-in URLs as a decimal number.

#include "platform/MacTypes.h"

struct TEnvironment {
  UInt8 fOSAttributes = 0;   // 0 or 4
  UInt32 fCPUType = 0;       // the processor family's code
  UInt8 fDragAndDrop = 0;    // drag and drop present
};

extern TEnvironment gEnvironment;
