#!/usr/bin/env python3
"""The constants check on a small tree it writes itself: a foundation header with two angles,
and libraries that define them again, or define names of their own."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_constants  # noqa: E402

FOUNDATION_HEADER = """#pragma once
// Angles in radians.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 57.29577951308232;
namespace UAskUser {
constexpr short kNoButton = 32767;
}
"""


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


class ConstantsCheck(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = self.scratch.name
        write(self.root, "foundation/geometry/MathUtilities.h", FOUNDATION_HEADER)

    def tearDown(self):
        self.scratch.cleanup()

    def offences(self):
        found = check_constants.offences(check_constants.scan(self.root))
        return [(d.path, d.line, d.name, home) for d, home in found]

    def test_a_foundation_constant_defined_again_is_found_whatever_its_spelling(self):
        write(self.root, "bodies/Orbit.cpp",
              '#include <cmath>\n'
              'namespace {\n'
              '// kPi = 3 in a comment is no definition\n'
              'constexpr double kDegreesPerRadian = 180.0 / M_PI;\n'
              '}\n'
              'static const double kPi{3.141592653589793};\n')
        write(self.root, "ui/Alerts.h",
              "#pragma once\nnamespace UModalDialogs {\nconstexpr short kDefaultText = 32766, kNoButton = 0x7fff;\n}\n")
        write(self.root, "tools/Build.cpp", "#define kPi 3.14159265358979323846\n")
        home = "foundation/geometry/MathUtilities.h"
        self.assertEqual(sorted(self.offences()), [
            ("bodies/Orbit.cpp", 4, "kDegreesPerRadian", home),
            ("bodies/Orbit.cpp", 6, "kPi", home),
            ("tools/Build.cpp", 1, "kPi", home),
            ("ui/Alerts.h", 3, "kNoButton", home),
        ])

    def test_files_of_targets_below_foundation_are_left_out(self):
        # The platform cannot include foundation's headers; a header-only library beside it
        # neither; the bodies, which link foundation through time, can.
        r = self.root
        for path in ("platform/Clock.cpp", "plugins/api/Plugin.h", "bodies/Orbit.cpp"):
            write(r, path, "constexpr double kPi = 3.14159265358979323846;\n")
        write(r, "foundation/Strings.cpp", "")
        write(r, "time/Time.cpp", "")
        floors = os.path.join(r, "floors.txt")
        with open(floors, "w", encoding="utf-8") as f:
            f.write(f"platform\tSTATIC_LIBRARY\t{r}/platform\t{r}/platform/Clock.cpp\t\t\n")
            f.write(f"plugin_api\tINTERFACE_LIBRARY\t{r}/plugins/api\t\t\t\n")
            f.write(f"corvantis_foundation\tSTATIC_LIBRARY\t{r}/foundation\t{r}/foundation/Strings.cpp\tplatform\t\n")
            f.write(f"time\tSTATIC_LIBRARY\t{r}/time\t{r}/time/Time.cpp\t$<LINK_ONLY:corvantis_foundation>\t\n")
            f.write(f"bodies\tSTATIC_LIBRARY\t{r}/bodies\t{r}/bodies/Orbit.cpp\ttime\t\n")
        excluded = check_constants.files_without_foundation(floors, r)
        found = check_constants.offences(check_constants.scan(r), excluded)
        self.assertEqual([d.path for d, _ in found], ["bodies/Orbit.cpp"])

    def test_same_names_of_other_values_or_inside_functions_and_classes_pass(self):
        write(self.root, "render/Drawer.cpp",
              "constexpr float kPi = 3.14159265358979323846;\n"          # a float is another value
              "constexpr double kDegreesPerRadian = 57.3;\n"
              "const char* const kNoButton = \"none\";\n"
              "struct TLayout {\n  static constexpr double kPi = 3.14159265358979323846;\n};\n"
              "double Half() {\n  const double kPi = 3.14159265358979323846;\n  return kPi / 2;\n}\n"
              "double Twice(double kPi = 3.14159265358979323846);\n")
        self.assertEqual(self.offences(), [])

    def test_the_count_takes_names_of_one_value_in_two_files(self):
        write(self.root, "time/A.cpp", "constexpr double kJ2000 = 2451545.0;\nconstexpr int kMargin = 4;\n")
        write(self.root, "time/B.cpp", "namespace {\nconst double kJ2000 = 2451545;\n}\nconstexpr int kMargin = 6;\n"
              "constexpr double kSecondsPerDay = 86400.0;\n")
        # Whole seconds divide apart from a floating day: another constant.
        write(self.root, "time/C.cpp", "constexpr long long kSecondsPerDay = 86400;\n")
        groups = check_constants.groups(check_constants.scan(self.root))
        self.assertEqual(sorted(name for name, _ in groups), ["kJ2000"])

    def test_values_are_evaluated(self):
        cases = [("180.0 / M_PI", "", 57.29577951308232), ("'TEXT'", "", 0x54455854),
                 ("1 << 4 | 1", "", 17), ("7 / 2", "", 3), ("0x7fffUL", "", 32767),
                 ("1'000", "", 1000), ("2.908882086657216e-04", "", 0.0002908882086657216), ("kPi / 2.0", "", 1.5707963267948966),
                 ("0.1", "float", 0.10000000149011612), ("std::numbers::pi", "", 3.141592653589793),
                 ("Width() / 2", "", None), ("\"text\"", "", None)]
        for value, kind, expected in cases:
            with self.subTest(value=value):
                self.assertEqual(check_constants.evaluate(value, {"kPi": 3.141592653589793}, kind), expected)


if __name__ == "__main__":
    unittest.main()
