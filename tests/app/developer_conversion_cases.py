#!/usr/bin/python3
# The expected numbers of DeveloperFloatersTest's conversion table: ERFA's tf2a and af2a
# (Debian's python3-erfa 2.0.0.1), which take the sign of a sexagesimal angle apart from its
# parts, as the floater reads a minus sign on any part.
import warnings

import erfa

warnings.simplefilter("ignore")  # tf2a warns about 24 h, which it converts all the same
for sign, h, m, s in [("+", 6, 0, 0), ("+", 24, 0, 0), ("+", 12, 34, 56.7), ("+", 0, 0, 0)]:
    print("ra", sign, h, m, s, repr(erfa.tf2a(sign, h, m, s)))
for sign, d, m, s in [("+", 45, 30, 0), ("-", 10, 30, 0), ("-", 0, 30, 0), ("+", 90, 0, 0), ("-", 0, 0, 30),
                      ("-", 89, 59, 59.9), ("+", 0, 0, 0)]:
    print("dec", sign, d, m, s, repr(erfa.af2a(sign, d, m, s)))
