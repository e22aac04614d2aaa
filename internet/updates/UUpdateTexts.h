#pragma once
// The update checks' texts and addresses: string-list items as byte strings, alert texts with
// their "@1".."@3" filled, and the signed descriptions fetched from their servers.

#include <string>

#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"

class UNetscape;

namespace update_texts {

// Lists of the update checks: alert texts, description keys, addresses.
constexpr SInt16 kAlertStrings = 10177, kKeyStrings = 10062, kAddressStrings = 10031, kDataAddressStrings = 10067;
constexpr SInt16 kApplicationDescriptionItem = 28, kDataDescriptionItem = 7;
// Alert kinds of UModalDialogs::AskUser.
using UAskUser::kStopAlert;
using UAskUser::kNoteAlert;
using UAskUser::kCautionAlert;

std::string Item(SInt16 list, SInt16 item);
// Item of the alert list with "@1".."@3" replaced by the arguments (the first of each).
LStr255 Alert(SInt16 item, const std::string& a1 = std::string(), const std::string& a2 = std::string(),
              const std::string& a3 = std::string());
// The edition's "@CV" and "@V" filled in.
std::string WithStandardArguments(const std::string& text);

// The description address: the override when set, else the string-list item with the
// edition's arguments filled and made safe for an address. CORVANTIS_UPDATE_SERVER, when
// set, takes the place of the scheme and host ("http://127.0.0.1:8080").
std::string DescriptionAddress(const std::string& override, SInt16 list, SInt16 item);
// The address with CORVANTIS_UPDATE_SERVER, when set, in place of its scheme and host; the
// address unchanged otherwise (or when it has no scheme).
std::string OnUpdateServer(const std::string& address);
// The description and its signature envelope (the address plus ".sig"); false when either
// could not be fetched whole with a 2xx answer; why, when given, then says which and why
// ("the description: the server answered 404").
bool FetchSignedDescription(UNetscape& internet, const std::string& address, std::string& body,
                            std::string& envelope, std::string* why = nullptr);

}  // namespace update_texts
