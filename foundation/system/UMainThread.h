#pragma once
// Work that only the main thread may do (making or deleting a situation, anything that
// touches the program's shared lists), asked for by a thread of its own that must wait for
// it. The work waits in a queue of its own and runs from the event loop's next pass, or while
// the main thread waits for that thread (WaitServing), so that neither waits for the other.

#include <functional>

namespace UMainThread {

// Whether the caller runs on the program's main thread (the one that ran the static
// initialisation, which is the event loop's).
bool IsMainThread();

// Runs the work on the main thread and returns when it has run: at once when called there.
// An exception the work throws is thrown again to the caller.
void Run(const std::function<void()>& work);

// Runs the work that waits now; the number run. Main thread only.
int ServeWaiting();

// Waits on the main thread until done() answers true, running meanwhile the work that other
// threads wait for (never the event loop's other messages).
void WaitServing(const std::function<bool()>& done);

}  // namespace UMainThread
