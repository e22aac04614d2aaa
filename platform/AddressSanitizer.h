#pragma once
// CORVANTIS_ADDRESS_SANITIZER is 1 in a build with AddressSanitizer (CORVANTIS_SANITIZE), else
// 0. GCC and newer clang say so with __SANITIZE_ADDRESS__; clang before 16 only answers
// __has_feature(address_sanitizer), so code that tested the first alone left its sanitizer
// work out of a clang 14 build without a word. A macro, not a constant: the code it guards
// includes the sanitizer's own header.

#if defined(__SANITIZE_ADDRESS__)
#define CORVANTIS_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANTIS_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef CORVANTIS_ADDRESS_SANITIZER
#define CORVANTIS_ADDRESS_SANITIZER 0
#endif
