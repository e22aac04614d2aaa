#pragma once
// TPrintPreferences: the application's print preferences as the document reads and sets
// them. The application keeps and saves them with its preferences and installs itself here;
// without it the document prints with the values below.

#include <vector>

#include "foundation/strings/LString.h"
#include "platform/MacTypes.h"

class TPrintPreferences {
 public:
  struct Values {
    bool onePane = true;      // one pane (portrait), else three (landscape)
    bool fullSky = true;      // one pane: the whole sky
    bool withPreset = false;  // switch to the chart preset before printing
    bool legend = false;      // the legend band
    LStr255 equipment[3];     // panes 1 to 3: naked eye, eyepiece, finder
    double fieldOfView[3] = {1.5707963267948966, 0.017453292519943295, 0.08726646259971647};  // radians
  };

  virtual ~TPrintPreferences() = default;
  virtual Values GetPrintValues() const = 0;
  // Takes the values and saves the preferences.
  virtual void SetPrintValues(const Values& values) = 0;
  // The program's page format (LPrintSettings::FlattenPageFormat), kept with the preferences;
  // empty when there is none.
  virtual std::vector<UInt8> GetPageFormat() const = 0;
  virtual void SetPageFormat(const std::vector<UInt8>& bytes) = 0;

  // Not owned; null for none.
  static void Install(TPrintPreferences* preferences) { sInstalled = preferences; }
  static Values Get() { return sInstalled != nullptr ? sInstalled->GetPrintValues() : Values(); }
  static void Set(const Values& values) {
    if (sInstalled != nullptr) sInstalled->SetPrintValues(values);
  }
  static std::vector<UInt8> GetFormat() { return sInstalled != nullptr ? sInstalled->GetPageFormat() : std::vector<UInt8>(); }
  static void SetFormat(const std::vector<UInt8>& bytes) {
    if (sInstalled != nullptr) sInstalled->SetPageFormat(bytes);
  }

 private:
  static inline TPrintPreferences* sInstalled = nullptr;
};
