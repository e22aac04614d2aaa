#!/usr/bin/env python3
"""The floors check on trees of libraries and programs it writes itself."""

import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_floors  # noqa: E402


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


class FloorsCheck(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = self.scratch.name
        write(self.root, "low/Low.h", "#pragma once\nclass TLow {\n public:\n  int f;\n};\n")
        write(self.root, "low/Low.cpp", '#include "low/Low.h"\n')
        write(self.root, "side/Side.h", "#pragma once\nnamespace {\nclass TLow {};\n}\n")
        write(self.root, "side/Side.cpp", '#include "side/Side.h"\n')
        write(self.root, "mid/Mid.h", '#pragma once\n#include "low/Low.h"\n')
        write(self.root, "mid/Mid.cpp", '#include "mid/Mid.h"\n')
        write(self.root, "app/Main.cpp", '#include "mid/Mid.h"\n')
        r = self.root
        self.floors = os.path.join(r, "floors.txt")
        with open(self.floors, "w", encoding="utf-8") as f:
            f.write(f"low\tSTATIC_LIBRARY\t{r}/low\t{r}/low/Low.cpp\t\n")
            f.write(f"side\tSTATIC_LIBRARY\t{r}/side\t{r}/side/Side.cpp\t\n")
            f.write(f"mid\tSTATIC_LIBRARY\t{r}/mid\t{r}/mid/Mid.cpp\t$<LINK_ONLY:low>|GTest::gtest\n")
            f.write(f"app\tEXECUTABLE\t{r}/app\t{r}/app/Main.cpp\tmid|side\n")

    def tearDown(self):
        self.scratch.cleanup()

    def faults(self):
        targets = check_floors.read_targets(self.floors, self.root)
        closure = check_floors.closures(targets)
        owners, _ = check_floors.folder_owners(targets)
        files = sorted(check_floors.project_files(self.root))
        strays = check_floors.check_includes(targets, closure, owners, files, self.root)
        classes = check_floors.check_classes(targets, closure, owners, files, self.root)
        return [(f, n, t, o) for f, n, _, t, o in strays], sorted(classes)

    def test_includes_within_the_links_and_a_class_in_an_anonymous_namespace_pass(self):
        self.assertEqual(self.faults(), ([], []))

    def test_an_include_upward_from_a_source_or_a_header_is_found(self):
        write(self.root, "low/Low.cpp", '#include "low/Low.h"\n// a comment\n#include "mid/Mid.h"\n')
        write(self.root, "low/Low.h", '#pragma once\n#include "side/Side.h"\n')
        strays, _ = self.faults()
        self.assertEqual(strays, [("low/Low.cpp", 3, "low", "mid"), ("low/Low.h", 2, "low", "side")])

    def test_an_include_sideways_past_the_links_is_found(self):
        write(self.root, "mid/Mid.cpp", '#include "mid/Mid.h"\n#include "side/Side.h"\n')
        strays, _ = self.faults()
        self.assertEqual(strays, [("mid/Mid.cpp", 2, "mid", "side")])

    def kept_out(self, mid_keeps_out):
        r = self.root
        with open(self.floors, "w", encoding="utf-8") as f:
            f.write(f"low\tSTATIC_LIBRARY\t{r}/low\t{r}/low/Low.cpp\t\t\n")
            f.write(f"mid\tSTATIC_LIBRARY\t{r}/mid\t{r}/mid/Mid.cpp\tlow\t{mid_keeps_out}\n")
        targets = check_floors.read_targets(self.floors, self.root)
        owners, _ = check_floors.folder_owners(targets)
        files = sorted(check_floors.project_files(self.root))
        return [(f, n, t, folder) for f, n, _, t, folder in
                check_floors.check_kept_out(targets, owners, files, self.root)]

    def test_a_folder_kept_out_is_found_even_where_the_links_reach_it(self):
        write(self.root, "mid/Mid.cpp", '#include "mid/Mid.h"\n#include "low/Low.h"\n')
        self.assertEqual(self.kept_out("low"), [("mid/Mid.cpp", 2, "mid", "low"), ("mid/Mid.h", 2, "mid", "low")])
        # A folder whose name only begins like the kept one is not kept out.
        self.assertEqual(self.kept_out("lo|side"), [])

    def test_a_class_of_one_name_in_two_libraries_of_one_program_is_found(self):
        write(self.root, "side/Side.h", "#pragma once\nclass TLow final : public Base {\n};\n")
        _, classes = self.faults()
        self.assertEqual(classes, ["TLow"])

    def test_classes_in_other_namespaces_or_only_declared_are_not_definitions(self):
        write(self.root, "side/Side.h", "#pragma once\nnamespace other {\nclass TLow {};\n}\n"
              "class TMid;\nenum class TLow2 { a };\nstruct TLow3 {\n  class TLow {};\n};\n")
        self.assertEqual(self.faults(), ([], []))


class TiersCyclesAndTable(unittest.TestCase):
    """A tree of five libraries on four tiers and the program above them, checked as CTest
    runs the script: platform <- time <- render <- scene <- app, plus a header-only api
    beside the platform and a support library of no tier that only the tests link."""

    TIERS = "platform|foundation|model|drawing|features|application"

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = self.scratch.name
        for folder in ("platform", "time", "render", "scene", "app", "support"):
            write(self.root, f"{folder}/{folder.title()}.cpp", "")
        write(self.root, "plugins/api/Api.h", "#pragma once\n")
        self.links = {"platform": "PkgConfig::SDL2|$<LINK_ONLY:dl>", "api": "", "time": "platform",
                      "render": "time|platform|api", "scene": "render|time",
                      "app": "scene|render", "support": "time"}
        self.tiers = {"platform": "platform", "api": "foundation", "time": "model",
                      "render": "drawing", "scene": "features", "app": "application", "support": ""}
        self.readme = os.path.join(self.root, "README.md")
        self.write_floors()

    def tearDown(self):
        self.scratch.cleanup()

    def write_floors(self):
        r = self.root
        folders = {"api": "plugins/api"}
        with open(os.path.join(r, "floors.txt"), "w", encoding="utf-8") as f:
            f.write(f"#tiers\t{self.TIERS}\n")
            for name, links in self.links.items():
                folder = folders.get(name, name)
                kind = "INTERFACE_LIBRARY" if name == "api" else "STATIC_LIBRARY"
                sources = "" if name == "api" else f"{r}/{folder}/{folder.title()}.cpp"
                kept_out = "ui" if name == "scene" else ""
                f.write(f"{name}\t{kind}\t{r}/{folder}\t{sources}\t{links}\t{kept_out}\t"
                        f"{self.tiers[name]}\t{'what ' + name + ' holds' if self.tiers[name] else ''}\n")
            f.write(f"program\tEXECUTABLE\t{r}/app\t{r}/app/App.cpp\tapp\n")

    def run_check(self, *flags):
        out = io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
            code = check_floors.main(["check_floors.py", *flags, os.path.join(self.root, "floors.txt"), self.root])
        return code, out.getvalue()

    def write_readme(self, table):
        with open(self.readme, "w", encoding="utf-8") as f:
            f.write("# Project\n\n## Floors\n\nWhat the tiers are.\n\n" + "\n".join(table)
                    + "\n\nAfter the table.\n\n## Next\n\n| other | table |\n| --- | --- |\n")

    def read_readme(self):
        with open(self.readme, encoding="utf-8") as f:
            return f.read()

    EXPECTED = [
        "| tier | level | library | folder | what it holds | may include (and what those link) |",
        "| --- | --- | --- | --- | --- | --- |",
        "| platform | 0 | `platform` | `platform/` | what platform holds | system libraries |",
        "| foundation | 0 | `api` | `plugins/api/` | what api holds | nothing |",
        "| model | 1 | `time` | `time/` | what time holds | platform |",
        # render links the platform and time, but time reaches the platform already.
        "| drawing | 2 | `render` | `render/` | what render holds | plugins/api, time |",
        "| features | 3 | `scene` | `scene/` | what scene holds | render; none of `ui/` (checked) |",
        "| application | 4 | `app` | `app/` | what app holds | scene |",
    ]

    def test_the_table_runs_lowest_first_with_levels_and_the_links_not_reached_otherwise(self):
        self.write_readme(self.EXPECTED)
        self.assertEqual(self.run_check(), (0, "8 targets, 7 files: no faults\n"))

    def test_a_stale_table_fails_shows_the_right_one_and_is_rewritten_in_place(self):
        stale = self.EXPECTED[:4] + self.EXPECTED[5:] + ["| model | 1 | `gone` | `gone/` | a library no more | time |"]
        self.write_readme(stale)
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("README.md's Floors table differs from the links", out)
        self.assertIn("+" + self.EXPECTED[4], out)
        self.assertIn("-| model | 1 | `gone` |", out)
        self.assertIn("\n".join(self.EXPECTED), out)
        self.assertIn("--write-readme floors.txt .", out)

        self.assertEqual(self.run_check("--write-readme")[0], 0)
        text = self.read_readme()
        self.assertIn("What the tiers are.\n\n" + "\n".join(self.EXPECTED) + "\n\nAfter the table.", text)
        self.assertTrue(text.endswith("## Next\n\n| other | table |\n| --- | --- |\n"))
        self.assertEqual(self.run_check()[0], 0)

    def test_a_readme_without_a_floors_table_fails(self):
        with open(self.readme, "w", encoding="utf-8") as f:
            f.write("# Project\n\n## Floors\n\nNo table here.\n\n## Next\n\n| a |\n| --- |\n")
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("README.md has no table under its heading \"## Floors\"", out)
        self.assertEqual(self.run_check("--write-readme")[0], 1)

    def test_links_to_a_higher_tier_or_to_no_tier_fail(self):
        cases = [  # (links changed, tiers changed, faults)
            ({"render": "platform|api", "time": "platform|render"}, {},
             ["time (model) links render (drawing), a higher tier"]),
            ({"render": "time|support"}, {}, ["render (drawing) links support (no tier): the tiers are "
                                              "platform, foundation, model, drawing, features, application"]),
            # A library may link its own tier and any below.
            ({"scene": "render|platform"}, {"time": "drawing"}, []),
        ]
        links, tiers = dict(self.links), dict(self.tiers)
        for changed_links, changed_tiers, expected in cases:
            with self.subTest(links=changed_links, tiers=changed_tiers):
                self.links, self.tiers = dict(links, **changed_links), dict(tiers, **changed_tiers)
                self.write_floors()
                targets = check_floors.read_targets(os.path.join(self.root, "floors.txt"), self.root)
                self.write_readme(check_floors.floors_table(targets, self.TIERS.split("|")))
                code, out = self.run_check()
                self.assertEqual(code, 1 if expected else 0, out)
                for line in expected:
                    self.assertIn(line, out)
                self.assertEqual(len(check_floors.check_tiers(targets, self.TIERS.split("|"))), len(expected))

    def test_time_linked_to_the_scene_is_a_cycle_shown_link_by_link(self):
        self.write_readme(self.EXPECTED)
        self.links["time"] = "platform|scene"
        self.write_floors()
        code, out = self.run_check()
        self.assertEqual(code, 1)
        self.assertIn("a cycle of links: render -> time -> scene -> render\n", out)
        self.assertIn("time (model) links scene (features), a higher tier", out)
        # Without levels there is no table to write.
        self.assertEqual(self.run_check("--write-readme")[0], 1)
        self.assertEqual(self.read_readme().count("| model | 1 | `time`"), 1)

    def test_each_group_of_targets_in_a_cycle_shows_its_shortest_cycle(self):
        self.links.update({"time": "platform|render", "scene": "render|time|app", "app": "scene"})
        self.write_floors()
        targets = check_floors.read_targets(os.path.join(self.root, "floors.txt"), self.root)
        self.assertEqual(check_floors.find_cycles(targets),
                         [["app", "scene", "app"], ["render", "time", "render"]])


if __name__ == "__main__":
    unittest.main()
