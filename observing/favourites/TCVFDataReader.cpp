/*
 * Works through a queue of rows, reading one row's file at each tick and then updating the row.
 * AddItemForReading starts the idling, and SpendTime stops it at the first tick that finds the
 * queue empty. The queue holds plain pointers, so a row must be taken out before it is destroyed.
 */
#include "observing/favourites/TCVFDataReader.h"

#include <algorithm>

#include "framework/LCarbonApp.h"
#include "observing/favourites/TGoFileItem.h"
#include "render/LCommander.h"

TCVFDataReader* TCVFDataReader::sSingleInstance = nullptr;
long TCVFDataReader::sFilesRead = 0;

namespace {

bool ApplicationIsQuitting() {
  auto* application = dynamic_cast<LCarbonApp*>(LCommander::sTopCommander);
  return application != nullptr && application->IsQuitting();
}

}  // namespace

TCVFDataReader::TCVFDataReader() : LPeriodical(false) {}

TCVFDataReader::~TCVFDataReader() {
  if (sSingleInstance == this) sSingleInstance = nullptr;
}

TCVFDataReader* TCVFDataReader::GetInstance() {
  if (sSingleInstance == nullptr) sSingleInstance = new TCVFDataReader;
  return sSingleInstance;
}

void TCVFDataReader::AddItemForReading(TGoFileItem* row) {
  if (row == nullptr) return;
  fQueue.push_back(row);
  if (!IsIdling()) StartIdling(kTickSeconds);
}

void TCVFDataReader::RemoveItemsForDataBrowser(TDataBrowser* browser) {
  if (browser == nullptr || fQueue.empty()) return;
  std::erase_if(fQueue, [browser](const TGoFileItem* row) { return row->GetDataBrowser() == browser; });
}

// Erases each entry of the row, since AddItemForReading queues a row again without looking for it.
void TCVFDataReader::ForgetRow(const TGoFileItem* row) {
  if (sSingleInstance != nullptr) std::erase(sSingleInstance->fQueue, row);
}

void TCVFDataReader::SpendTime(const EventRecord&) {
  if (fQueue.empty()) {
    StopIdling();
    return;
  }
  TGoFileItem* row = fQueue.back();
  // Popped before the reading, so that a row queued meanwhile is not the one removed.
  fQueue.pop_back();
  if (ApplicationIsQuitting()) return;
  ++sFilesRead;
  row->ReadInValuesFromCVF(row->GetFile());
  row->UpdateItem(0);
}
