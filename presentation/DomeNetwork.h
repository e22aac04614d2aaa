#pragma once
// The dome network's threads as the application holds them: made at start-up on dome
// editions, started by the first document controller, stopped when a render machine quits.

#include <string>

#include "platform/MacTypes.h"

class TDomeMessageHandOff;
class TTCPReceiveMasterThread;
class TTCPReceiveQueueReaderThread;

extern TTCPReceiveMasterThread* gTCPReceiveThread;
extern TTCPReceiveQueueReaderThread* gTCPQueueReaderThread;

namespace dome_network {

// Makes, in this order, the receive master (with a pool of connections), the queue reader,
// the reply master and the logger; none runs yet. False when a pool cannot be made.
bool MakeThreads(SInt32 connections, const std::string& logFilePath, bool loggingOn);
// The first controller sets the listening port and starts every thread; a later one only
// becomes the controller the threads report to.
void Start(SInt32 listeningPort, TDomeMessageHandOff* controller);
// A controller that goes: the threads that report to it report to nobody.
void ForgetController(TDomeMessageHandOff* controller);
// The port the receive master listens on (0 before it does).
SInt32 ListeningPort();
// Waits, at most so many seconds, until every message posted for sending has been sent or
// given up (a program that quits lets its last message go); true when none is left.
bool WaitForOutgoingMessages(double seconds);
// A render machine that quits: the queue reader, the logger and the reply master stop.
void StopOnQuit();
// Stops and deletes every thread (the end of the program, and tests).
void DeleteThreads();

}  // namespace dome_network
