#pragma once
// Reads favourite documents in idle time: the rows queued when they were first drawn are read
// one a tick (every 0.2 seconds), the most recently queued first, so that the rows the user
// scrolled to last fill in first. It idles only while rows wait.

#include <vector>

#include "foundation/system/LPeriodical.h"

class TDataBrowser;
class TGoFileItem;

class TCVFDataReader : public LPeriodical {
 public:
  static constexpr double kTickSeconds = 0.2;

  // The reader, made on the first call.
  static TCVFDataReader* GetInstance();
  ~TCVFDataReader() override;

  // Reads one row: the last queued. While the application quits, the row leaves the queue
  // unread.
  void SpendTime(const EventRecord& event) override;
  // Queues the row and starts idling.
  virtual void AddItemForReading(TGoFileItem* row);
  // Takes the browser's rows off the queue (a panel that closes).
  virtual void RemoveItemsForDataBrowser(TDataBrowser* browser);
  // A row that goes leaves the queue (nothing when the reader was never made).
  static void ForgetRow(const TGoFileItem* row);

  const std::vector<TGoFileItem*>& GetQueue() const { return fQueue; }
  // Files read since the start, for the benchmark and the tests.
  static long GetFilesRead() { return sFilesRead; }

  static TCVFDataReader* sSingleInstance;

 private:
  TCVFDataReader();

  std::vector<TGoFileItem*> fQueue;  // rows not owned, in the order queued
  static long sFilesRead;
};
