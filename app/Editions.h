#pragma once
// Which edition runs: fixed at start by the environment variable CORVANTIS_EDITION, which holds
// the edition's letter (y Amberline, p Cobalt, l Cobaltine, k Tessary, i Harborview,
// a Beaconry, s Lumenvault, m Lumendais, d Driftmark, g Driftlet, o Driftdais). Without the
// variable the advanced desktop edition, Cobalt, runs.

#include <memory>

class TProduct;

constexpr char kDefaultEditionLetter = 'p';
constexpr const char* kEditionVariable = "CORVANTIS_EDITION";

// The edition letters, in the order of the editions above.
constexpr char kEditionLetters[] = {'y', 'p', 'l', 'k', 'i', 'a', 's', 'm', 'd', 'g', 'o'};

// A new profile of the edition with that letter; null for a letter that names no edition.
std::unique_ptr<TProduct> MakeEditionProfile(char letter);

// The letter of the setting: the variable's value when it is one edition letter, else the
// default. recognised (when given) says whether the variable was absent or named an edition.
char GetConfiguredEditionLetter(bool* recognised = nullptr);

// Makes the configured edition's profile and installs it as the program's one profile
// (TProduct::SetProduct); returns it.
TProduct* InstallConfiguredEdition();
