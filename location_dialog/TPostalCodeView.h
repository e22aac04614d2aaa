#pragma once
// The postal-code page of the location dialog ('PCde'): the user picks a country (one item per
// postal-code file of the data folder's "Locations/Postal Codes" folder) and types a code; as
// soon as the code has the country's length it is looked up in the file by bisection and the
// dialog's location moves there. A button then keeps the place as a new city of the body.
//
// Postal-code files are outside input: a run of 26-byte records sorted by code in unsigned
// byte order (25 characters: a six-character code field, the latitude, north positive, and
// the longitude, west positive, separated by single spaces; then a line end). Only whole
// records are read; a code or angle that does not parse reads as an empty code or 0.

#include <memory>
#include <utility>
#include <vector>

#include "foundation/files/LFile.h"
#include "foundation/strings/LString.h"
#include "foundation/system/LListener.h"
#include "location/TViewWithLocation.h"
#include "render/LView.h"

class LEditText;
class LFileStream;
class LPopupButton;
class LPushButton;
class LStaticText;
class TPolar;

class TPostalCodeView : public LView, public TViewWithLocation, public LListener {
 public:
  static constexpr OSType class_ID = 'PCde';
  static constexpr ResIDT kLinksID = 2043;
  static constexpr ResIDT kAddCityLayout = 2026;
  static constexpr PaneIDT kCountryPopup = 'Ctry', kCodeField = 'ZipC', kPlaceText = 'Loca', kPositionText = 'LaLo',
                           kAddButton = 'AddL';
  static constexpr MessageT msg_AddCancelled = 'AdCa', msg_AddConfirmed = 'AdIt';
  static constexpr SInt32 kRecordLength = 26;
  static constexpr SInt32 kRecordText = 25;
  enum eCountries : SInt16 { kCanada = 0, kUnitedStates = 1, kOtherCountry = 2 };

  explicit TPostalCodeView(LStream* stream);
  ~TPostalCodeView() override;

  void FinishCreateSelf() override;
  void SetLocation(TLocation* location) override;
  void ListenToMessage(const TMessage* message) override;
  // Shown, the code field becomes the keyboard target.
  void ShowSelf() override;

  // Fills the country popup from the files of a folder (the data folder's by default); true
  // when a file was found.
  bool FillCountriesPopup();
  bool FillCountriesPopup(const LFile& folder);
  bool OpenPostalCodesFile(SInt32 index);
  // Record n (from 0) of the open file; false when it cannot be read (code then empty and
  // the angles 0).
  bool GetRecord(SInt32 n, LStr255& code, double& latitude, double& longitude);
  // Bisection over the open file's whole records; position = (east longitude, latitude).
  bool SearchPostalCode(const LStr255& code, TPolar& position);
  SInt32 CountRecords() const;

  // The country kind a file name gives, and its code length.
  static std::pair<eCountries, SInt16> Classify(const LStr255& fileName);
  // Parses one record's 25 characters: the code (the field's last codeLength characters),
  // latitude and east longitude in radians.
  static void ParseRecord(const unsigned char* text, SInt16 codeLength, LStr255& code, double& latitude,
                          double& eastLongitude);

  SInt32 GetCountryCount() const { return SInt32(fCountries.size()); }

 private:
  SInt16 ChosenCodeLength() const;
  void CodeChanged();
  void ShowNothingFound();
  void OpenAddCityWindow();
  void AddCity(const TMessage* message);

  LEditText* fPostalCodeField = nullptr;
  LPopupButton* fCountryPopup = nullptr;
  LStaticText* fLocationNameText = nullptr;
  LStaticText* fLatLongText = nullptr;
  LPushButton* fAddLocationButton = nullptr;
  SInt16 fCanadaCodeLength = 6;
  SInt16 fUSACodeLength = 5;
  SInt16 fOtherCodeLength = 6;
  std::unique_ptr<LFileStream> fPostalCodeStream;
  std::vector<LFile> fPostalCodeFiles;
  std::vector<std::pair<eCountries, SInt16>> fCountries;
};
