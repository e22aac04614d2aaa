#!/usr/bin/env python3
"""cmake/unity_batches.py keeps apart two files that would not compile as one translation
unit, and only those: small files written to a scratch checkout, packed as a target.
    unity-batches-test.py <checkout>
"""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(sys.argv[1] if len(sys.argv) > 1 else ".", "cmake"))
import unity_batches  # noqa: E402

HEADER = """#pragma once
typedef struct CVRect { int top, left; } CVRect;
typedef struct CVObject { int id; } PObject;
extern double gClock;
int Shared(int value);
"""
FORWARD = """#pragma once
struct CVObject;
typedef struct CVObject PObject;
"""

# (what, first file, second file, whether they may share a batch)
CASES = [
    ("the same header's struct and typedef of one name",
     '#include "api.h"\nnamespace { int A() { return CVRect{}.top; } }\n',
     '#include "api.h"\nnamespace { int B() { return CVRect{}.left; } }\n', True),
    ("a tagged typedef and the forward typedef of the same struct",
     '#include "api.h"\nint A(PObject* o) { return o->id; }\n',
     '#include "forward.h"\nvoid B(PObject*) {}\n', True),
    ("a default argument, then a class derived from a header's class",
     '#include "base.h"\nnamespace {\nint Key(char c, int m = 0) { return c + m; }\n'
     'class ATest : public Base {};\n}\n',
     '#include "base.h"\nnamespace {\nclass BTest : public Base {};\n}\n', True),
    ("the definition of a header's extern variable",
     '#include "api.h"\ndouble gClock = 1000.0;\n',
     '#include "api.h"\nnamespace { double Now() { return gClock; } }\n', True),
    ("two file-local helpers of one name",
     'namespace { int Text(int a) { return a; } }\n',
     'namespace { int Text(int a) { return a + 1; } }\n', False),
    ("a file-local constant beside a header's of the same name",
     '#include "constants.h"\nint A() { return kWidth; }\n',
     'namespace { constexpr int kWidth = 200; }\n', False),
    ("a file-local variable whose initializer holds an assignment in brackets",
     'namespace { int gCount = (1); }\n',
     'namespace { int gCount = 2; }\n', False),
    ("an alias inside an anonymous namespace beside one at file scope",
     'namespace fs = std::filesystem;\n',
     'namespace { namespace fs = std::filesystem; }\n', False),
]


class Batching(unittest.TestCase):
    def test_pairs(self):
        with tempfile.TemporaryDirectory() as root:
            files = {"api.h": HEADER, "forward.h": FORWARD, "base.h": "#pragma once\nclass Base {};\n",
                     "constants.h": "#pragma once\nconstexpr int kWidth = 400;\n"}
            for name, text in files.items():
                with open(os.path.join(root, name), "w") as f:
                    f.write(text)
            project = unity_batches.Project(root)
            for k, (what, first, second, shared) in enumerate(CASES):
                infos = []
                for n, text in enumerate((first, second)):
                    path = os.path.join(root, f"case{k}_{n}.cpp")
                    with open(path, "w") as f:
                        f.write(text)
                    infos.append(project.file(path, [root]))
                with self.subTest(what):
                    self.assertEqual(unity_batches.fits([infos[0]], infos[1], 8), shared)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
