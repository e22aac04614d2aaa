#pragma once
// What happens when the last window goes. Here the menu bar lives in the windows, so a
// program left without one could be reached by nobody: a desktop edition then quits as its
// Quit command does (each document has already asked about its changes as it closed, and
// running downloads are asked about), and a render machine, which its control machine reaches
// only through a sky window, opens a new one. A window that stays reachable is one shown that
// carries the menu strip (a sky window), or one such the application hid to show again: a
// find or settings window left on its own has no menus, so it does not keep the program
// running. The watch acts only once the start has made a document, and never while a quit
// is under way.

#include "foundation/system/LPeriodical.h"

class TXApplication;

class TLastWindowWatch : public LPeriodical {
 public:
  // Looks every quarter of a second.
  explicit TLastWindowWatch(TXApplication& application);
  ~TLastWindowWatch() override;

  void SpendTime(const EventRecord& event) override;

 private:
  TXApplication& fApplication;
  SInt32 fDocumentsBefore;  // the documents made in the process before the watch began
};
