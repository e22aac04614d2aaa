#pragma once
// Loads the media of favourites rows in idle time: the rows queued when their buttons were
// first drawn are loaded one a tick (every 0.2 seconds), each once. It idles only while rows
// wait; a row that goes leaves the queue.

#include <set>

#include "foundation/system/LPeriodical.h"

class TDataBrowser;
class TGoMediaItem;

class TGoMediaFileDataReader : public LPeriodical {
 public:
  static constexpr double kTickSeconds = 0.2;

  // The reader, made on the first call.
  static TGoMediaFileDataReader* GetInstance();
  ~TGoMediaFileDataReader() override;

  void SpendTime(const EventRecord& event) override;
  virtual void AddItemForReading(TGoMediaItem* row);
  virtual void RemoveItemsForDataBrowser(TDataBrowser* browser);
  // A row that goes leaves the queue (nothing when the reader was never made).
  static void ForgetRow(const TGoMediaItem* row);

  const std::set<TGoMediaItem*>& GetPending() const { return fPending; }

  static TGoMediaFileDataReader* sSingleInstance;

 private:
  TGoMediaFileDataReader();

  std::set<TGoMediaItem*> fPending;  // rows not owned
};
