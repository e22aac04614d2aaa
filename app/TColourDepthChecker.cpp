/*
 * Shows a stop alert with a single button, its texts taken from string list 10030, and then ends
 * the process.
 */
#include "app/TColourDepthChecker.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/files/UAskUser.h"
#include "foundation/strings/LString.h"
#include "foundation/system/TProduct.h"
#include "ui/alerts/UModalDialogs.h"

namespace {

constexpr SInt16 kAlertStrings = 10030;
constexpr SInt16 kTitleItem = 65;
constexpr SInt16 kMessageItem = 66;
constexpr SInt16 kQuitButtonItem = 25;
using UAskUser::kStopAlert;

}  // namespace

void TColourDepthChecker::ChangeSettingsDialog() {
  LStr255 message(kAlertStrings, kMessageItem);
  // Without a product object the message is shown as loaded, its arguments not replaced.
  if (const TProduct* product = TProduct::GetProduct(false); product != nullptr) product->ReplaceStandardArguments(message);
  UModalDialogs::AskUser(kStopAlert, kAlertStrings, LStr255(kAlertStrings, kTitleItem), message, kQuitButtonItem,
                         UModalDialogs::kNoButton, UModalDialogs::kNoButton, nullptr);
  // _Exit runs no destructors or exit handlers and need not flush streams, so buffered output is
  // written out first.
  std::fflush(nullptr);
  std::_Exit(1);
}
