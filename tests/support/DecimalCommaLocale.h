#pragma once
// Numbers as a locale with a decimal comma writes them, for the C library (a German locale
// when the system has one) and for the C++ streams, for the life of the object; the
// locales before come back after. For tests of numbers read and written whatever the locale.

#include <clocale>
#include <locale>
#include <string>

namespace testsupport {

class DecimalCommaLocale {
 public:
  DecimalCommaLocale() {
    fOldC = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "nl_NL.UTF-8"}) {
      if (std::setlocale(LC_NUMERIC, name) != nullptr) {
        fCommaInC = true;
        break;
      }
    }
    fOldCpp = std::locale::global(std::locale(std::locale::classic(), new Comma));
  }
  ~DecimalCommaLocale() {
    std::locale::global(fOldCpp);
    std::setlocale(LC_NUMERIC, fOldC.c_str());
  }
  DecimalCommaLocale(const DecimalCommaLocale&) = delete;
  DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;
  // Whether the C library writes a comma now (false when the system has no such locale).
  bool CommaInC() const { return fCommaInC; }

 private:
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  std::string fOldC;
  std::locale fOldCpp;
  bool fCommaInC = false;
};

}  // namespace testsupport
