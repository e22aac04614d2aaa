/*
 * Works through a queue of rows on a timer, loading one row a tick so that a long list doesn't
 * hold up the interface in one go. Adding a row starts the timer, and a tick that finds the queue
 * empty stops it. The queue holds plain pointers, so a row must leave it before it is destroyed.
 */
#include "observing/favourites/TGoMediaFileDataReader.h"

#include "framework/LCarbonApp.h"
#include "observing/favourites/TGoMediaItem.h"
#include "render/LCommander.h"

TGoMediaFileDataReader* TGoMediaFileDataReader::sSingleInstance = nullptr;

TGoMediaFileDataReader::TGoMediaFileDataReader() : LPeriodical(false) {}

TGoMediaFileDataReader::~TGoMediaFileDataReader() {
  if (sSingleInstance == this) sSingleInstance = nullptr;
}

TGoMediaFileDataReader* TGoMediaFileDataReader::GetInstance() {
  if (sSingleInstance == nullptr) sSingleInstance = new TGoMediaFileDataReader;
  return sSingleInstance;
}

void TGoMediaFileDataReader::AddItemForReading(TGoMediaItem* row) {
  if (row == nullptr) return;
  fPending.insert(row);
  if (!IsIdling()) StartIdling(kTickSeconds);
}

void TGoMediaFileDataReader::RemoveItemsForDataBrowser(TDataBrowser* browser) {
  if (browser == nullptr) return;
  std::erase_if(fPending, [browser](const TGoMediaItem* row) { return row->GetDataBrowser() == browser; });
}

void TGoMediaFileDataReader::ForgetRow(const TGoMediaItem* row) {
  if (sSingleInstance != nullptr) sSingleInstance->fPending.erase(const_cast<TGoMediaItem*>(row));
}

void TGoMediaFileDataReader::SpendTime(const EventRecord&) {
  if (fPending.empty()) {
    StopIdling();
    return;
  }
  auto* application = dynamic_cast<LCarbonApp*>(LCommander::sTopCommander);
  // While the application quits, rows stay queued and nothing is loaded.
  if (application != nullptr && application->IsQuitting()) return;
  TGoMediaItem* row = *fPending.begin();
  // Taken out before loading, so a row whose load fails isn't tried again unless it is added anew.
  // The set orders rows by address, not by arrival.
  fPending.erase(fPending.begin());
  row->LoadMediaToQuickTime();
  row->UpdateItem(0);
}
