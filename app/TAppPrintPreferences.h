#pragma once
// The application's print preferences as the documents see them: read from and written to
// the preferences, which are saved at once when a document changes them.

#include "document/TPrintPreferences.h"

class TXApplication;

class TAppPrintPreferences : public TPrintPreferences {
 public:
  explicit TAppPrintPreferences(TXApplication* application) : fApplication(application) {}
  Values GetPrintValues() const override;
  void SetPrintValues(const Values& values) override;
  std::vector<UInt8> GetPageFormat() const override;
  void SetPageFormat(const std::vector<UInt8>& bytes) override;

 private:
  TXApplication* fApplication;
};
