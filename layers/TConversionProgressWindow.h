#pragma once
// A progress window open for one conversion: the progress the converter reports to while it
// runs, and the window closed when this goes. The toolkit makes it (the conversion progress
// dialog, which the application installs as UConverter's); the converters know only this.

class TConversionProgress;

class TConversionProgressWindow {
 public:
  virtual ~TConversionProgressWindow() = default;
  // What the conversion reports to (not owned; null where the window shows nothing).
  virtual TConversionProgress* GetProgress() = 0;
};
