#pragma once
// A floating-point number between a minimum and a maximum, checked while the user types:
// once the user has typed, the field checks its text every 0.2 s, so that an out-of-range or
// unreadable text is answered by the alert sound and the last good value within a fraction
// of a second, while a good text is left as typed. Leaving the field shows the value in its
// final format.

#include <memory>

#include "foundation/system/LPeriodical.h"
#include "ui/fields/TFloatField.h"

class TFloatRangeField : public TFloatField {
 public:
  static constexpr OSType class_ID = 'FlRa';
  static constexpr double kCheckInterval = 0.2;  // seconds between checks once the user has typed

  // The saved value starts at the minimum.
  TFloatRangeField(const SPaneInfo& info, LCommander* superCommander, SInt16 maxChars, MessageT valueMessage,
                   SInt16 digits, SInt32 minValue, SInt32 maxValue);
  // The edit field's record, then the value message (32 bits), the decimals (16 bits), the
  // minimum and the maximum (whole numbers, 32 bits each).
  explicit TFloatRangeField(LStream* stream);
  ~TFloatRangeField() override;

  void UserChangedText() override;
  // One tick of the field's periodical: constrains the text.
  virtual void SpendTime(const EventRecord& event);
  // Ignored unless within the range.
  void SetDoubleValue(double value) override;
  // The text's number when it is within the range ("." reads as the minimum); otherwise the
  // alert sound and the saved value.
  double GetDoubleValue() override;
  // Stop the field's periodical, then show the text in its final format.
  virtual void StopIdling();
  virtual void StopRepeating();
  // Reformats the text's number with the decimals when the text differs from that.
  virtual void ValidateDescriptor();

  bool IsRepeating() const;
  double GetMinValue() const { return fMinValue; }
  double GetMaxValue() const { return fMaxValue; }

 protected:
  void DontBeTarget() override;

 private:
  // The field's periodical part: its ticks come back to SpendTime.
  class Ticker : public LPeriodical {
   public:
    explicit Ticker(TFloatRangeField* field) : fField(field) {}
    void SpendTime(const EventRecord& event) override { fField->SpendTime(event); }

   private:
    TFloatRangeField* fField;
  };

  // The text's number, "." and unreadable text reading as the minimum.
  double ReadOrMinimum() const;

  double fMinValue = 0.0;
  double fMaxValue = 0.0;
  std::unique_ptr<Ticker> fTicker;
};
