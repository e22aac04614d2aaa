#!/usr/bin/env python3
"""Constants defined once.

Usage: check_constants.py <source root> [<build>/floors.txt]
       check_constants.py --count <source root> [NAME ...]
       check_constants.py --list <source root>

Finds the constants the sources define at namespace or file scope (const and constexpr
variables with an initializer, and #defines of numbers) and fails when a constant that a
header of foundation/ defines is defined again in another file under the same name with the
same value: that file should include the foundation header instead. A constant of the same
name and another value (a layout margin called kMargin in two dialogs) is a different
concept and passes.

Values are compared after evaluation where they are arithmetic over numbers, character
constants ('abcd') and other constants (180.0 / M_PI is 57.29577951308232), and as text
otherwise; a float constant is compared at float precision.

With floors.txt (written by cmake/Floors.cmake) the files of targets that do not link
corvantis_foundation (the platform, the plug-in header, the updater) are left out: they
cannot include it.

--count prints how many names are defined identically (same name, same value) in two or
more files and how many definitions they have beyond the first, and for each NAME given the
number of files that define it; --list prints the groups behind that count.
"""

import ast
import math
import os
import re
import struct
import sys
from collections import defaultdict

SOURCE_SUFFIXES = (".cpp", ".cc", ".c", ".mm")
HEADER_SUFFIXES = (".h", ".hpp")
FOUNDATION = "foundation"
FOUNDATION_TARGET = "corvantis_foundation"

# Names of the system and standard library that values are written with.
KNOWN = {
    "M_PI": math.pi, "M_PI_2": math.pi / 2, "M_PI_4": math.pi / 4, "M_1_PI": 1 / math.pi,
    "M_2_PI": 2 / math.pi, "M_E": math.e, "M_SQRT2": math.sqrt(2), "M_LN2": math.log(2),
    "M_LN10": math.log(10), "std::numbers::pi": math.pi, "numbers::pi": math.pi,
    "std::numbers::pi_v<double>": math.pi, "std::numbers::pi_v<float>": math.pi,
    "std::numbers::e": math.e, "std::numbers::sqrt2": math.sqrt(2),
    "std::numbers::ln10": math.log(10), "std::numbers::ln2": math.log(2),
    "std::numbers::inv_pi": 1 / math.pi,
}


def project_files(root):
    for folder, subfolders, files in os.walk(root):
        # Build folders (anything holding a CMake cache) and version control are not sources.
        subfolders[:] = sorted(d for d in subfolders if not d.startswith(".")
                               and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt")))
        for f in sorted(files):
            if f.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, f), root)


def strip_comments(text):
    """The text with comments turned into spaces (newlines kept, so lines still count);
    string and character literals stand as they are."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == "/" and text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif c == "/" and text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join("\n" if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c == "R" and re.match(r'R"([^(\s]*)\(', text[i:i + 20]) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            delimiter = re.match(r'R"([^(\s]*)\(', text[i:i + 20]).group(1)
            j = text.find(")" + delimiter + '"', i)
            j = n if j < 0 else j + len(delimiter) + 2
            out.append(text[i:j])
            i = j
        elif c in "\"'":
            # A digit separator (1'000'000) is no character literal.
            if c == "'" and i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum() \
                    and re.match(r"[0-9a-fA-FxX']", text[i - 1]) and _in_number(text, i):
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(text[i:j])
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def _in_number(text, i):
    j = i - 1
    while j >= 0 and (text[j].isalnum() or text[j] in "'._"):
        j -= 1
    return text[j + 1].isdigit()


def logical_lines(text):
    """(first line number, text) of each line, backslash continuations joined."""
    lines = text.split("\n")
    i = 0
    while i < len(lines):
        start, line = i + 1, lines[i]
        while line.endswith("\\") and i + 1 < len(lines):
            i += 1
            line = line[:-1] + " " + lines[i]
        yield start, line
        i += 1


DEFINE = re.compile(r"^\s*#\s*define\s+([A-Za-z_]\w*)\s+(.+?)\s*$")
NUMBER_LIKE = re.compile(r"^[\s()+\-*/0-9.eExXa-fA-FuUlL<>|&~']+$")
NAMESPACE_OPEN = re.compile(r'(?:^|[;}\s])(?:inline\s+)?namespace(?:\s+[\w:]+)?\s*$|extern\s+"C(?:\+\+)?"\s*$')
DECL = re.compile(
    r"^(?P<specifiers>(?:[\w:<>,*&\s]|\(\s*\*?\s*\))*?)(?<![\w:])(?P<name>[A-Za-z_]\w*)\s*(?P<array>(?:\[[^\]]*\]\s*)*)"
    r"(?:=\s*(?P<value>.+)|\{(?P<braced>.*)\})\s*$", re.S)
NOT_A_CONSTANT = re.compile(r"\b(using|typedef|template|enum|struct|class|union|operator|return|friend|extern)\b")


class Definition:
    def __init__(self, path, line, name, value, kind):
        self.path, self.line, self.name, self.value, self.kind = path, line, name, value, kind
        self.key = None

    def __repr__(self):
        return f"{self.path}:{self.line} {self.name} = {self.value}"


def namespace_statements(code):
    """(offset, statement) of each statement at namespace or file scope: the text between
    two semicolons or braces, preprocessor lines taken out, with an initializer's braces
    kept inside its statement."""
    n = len(code)
    i, start = 0, 0
    while i < n:
        c = code[i]
        if c in "\"'":
            i = _after_literal(code, i)
            continue
        if c == "R" and code.startswith('R"', i) and (i == 0 or not (code[i - 1].isalnum() or code[i - 1] == "_")):
            m = re.match(r'R"([^(\s]*)\(', code[i:i + 20])
            if m:
                j = code.find(")" + m.group(1) + '"', i)
                i = n if j < 0 else j + len(m.group(1)) + 2
                continue
        if c == "{":
            before = code[start:i]
            if NAMESPACE_OPEN.search(before.strip() and " " + before.strip() or ""):
                start = i + 1
            elif re.search(r"(\b(const|constexpr)\b.*(=\s*|[\w\]]\s*)$)", before.strip(), re.S) \
                    and "(" not in before.split("=")[0] and not NOT_A_CONSTANT.search(before.split("=")[0]):
                # An initializer: its braces belong to the statement.
                i = _matching(code, i) + 1
                continue
            else:
                end = _matching(code, i)
                i = end + 1
                start = i
                continue
            i += 1
            continue
        if c == "}":
            start = i + 1
            i += 1
            continue
        if c == ";":
            yield start, code[start:i]
            start = i + 1
        i += 1


def _after_literal(code, i):
    """The offset just past the string or character literal that opens at i (a literal left
    open ends with its line)."""
    n, quote = len(code), code[i]
    j = i + 1
    while j < n and code[j] != quote and code[j] != "\n":
        j += 2 if code[j] == "\\" else 1
    return j + 1


def _matching(code, i):
    depth, n = 0, len(code)
    while i < n:
        c = code[i]
        if c in "\"'":
            i = _after_literal(code, i)
            continue
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    return n


def split_declarators(statement):
    """The declarators of `const double a = 1, b = 2`, each with the shared specifiers."""
    parts, depth, current = [], 0, []
    for c in statement:
        if c in "([{<":
            depth += 1
        elif c in ")]}>":
            depth -= 1
        if c == "," and depth == 0:
            parts.append("".join(current))
            current = []
        else:
            current.append(c)
    parts.append("".join(current))
    if len(parts) == 1:
        return parts
    m = DECL.match(parts[0].strip())
    if not m:
        return [statement]
    specifiers = m.group("specifiers")
    result = [parts[0]]
    for p in parts[1:]:
        if not re.match(r"^\s*\**\s*[A-Za-z_]\w*\s*(\[[^\]]*\]\s*)*=", p):
            return [statement]
        result.append(specifiers + " " + p.strip())
    return result


def definitions_in(path, text):
    code = strip_comments(text)
    found = []
    # #define NAME <number>: read line by line, then blanked so statements do not see them.
    lines = code.split("\n")
    blanked = []
    for number, line in logical_lines(code):
        m = DEFINE.match(line)
        if m and NUMBER_LIKE.match(m.group(2)) and re.search(r"\d", m.group(2)):
            found.append(Definition(path, number, m.group(1), m.group(2).strip(), ""))
    in_directive = False
    for line in lines:
        if in_directive or line.lstrip().startswith("#"):
            in_directive = line.rstrip().endswith("\\")
            blanked.append(" " * len(line))
        else:
            blanked.append(line)
    code = "\n".join(blanked)
    line_starts = [0]
    for m in re.finditer("\n", code):
        line_starts.append(m.end())
    for offset, statement in namespace_statements(code):
        body = statement.strip()
        if not body or not re.search(r"\b(const|constexpr)\b", body):
            continue
        lead = len(statement) - len(statement.lstrip())
        line = _line_of(line_starts, offset + lead)
        for declarator in split_declarators(body):
            m = DECL.match(declarator.strip())
            if not m:
                continue
            specifiers = m.group("specifiers")
            if not re.search(r"\b(const|constexpr)\b", specifiers) or NOT_A_CONSTANT.search(specifiers):
                continue
            if not re.search(r"\w", specifiers.replace("const", "").replace("constexpr", "").replace("static", "").replace("inline", "")):
                continue
            value = m.group("value") if m.group("value") is not None else m.group("braced")
            value = " ".join(value.split())
            if m.group("array"):
                kind = ""
            elif re.search(r"\b(float|Float32)\b", specifiers):
                kind = "float"
            elif re.search(r"\b(double|Float64)\b", specifiers):
                kind = "double"
            elif re.search(r"\b(auto|char\s*\*|string|string_view)\b", specifiers):
                kind = ""
            else:
                kind = "integer"
            found.append(Definition(path, line, m.group("name"), value, kind))
    return found


def _line_of(starts, offset):
    lo, hi = 0, len(starts)
    while lo + 1 < hi:
        mid = (lo + hi) // 2
        if starts[mid] <= offset:
            lo = mid
        else:
            hi = mid
    return lo + 1


# ---- Values ----

class _Unknown(Exception):
    pass


def _char_constant(m):
    body = m.group(1).encode("latin-1", "replace")
    if b"\\" in body:
        raise _Unknown()
    value = 0
    for b in body:
        value = value * 256 + b
    return str(value)


def evaluate(value, names, kind=""):
    """The number a constant's initializer comes to, or None where it is not arithmetic."""
    text = value.strip()
    text = re.sub(r"\bstatic_cast\s*<[^<>]*>\s*", "", text)
    text = re.sub(r"\b(?:std::)?numbers::(\w+)(?:_v<\w+>)?", lambda m: "std::numbers::" + m.group(1), text)
    try:
        text = re.sub(r"'((?:[^'\\]|\\.){1,4})'", _char_constant, text)
    except _Unknown:
        return None
    # Digit separators, then number suffixes.
    text = re.sub(r"(?<=[0-9a-fA-F])'(?=[0-9a-fA-F])", "", text)
    text = re.sub(r"\b(0[xX][0-9a-fA-F]+)[uUlL]*\b", lambda m: str(int(m.group(1), 16)), text)
    text = re.sub(r"(\d+\.?\d*(?:[eE][+-]?\d+)?|\.\d+(?:[eE][+-]?\d+)?)[fFlLuU]+\b", r"\1", text)
    floats = bool(re.search(r"\d\.|\.\d|\d[eE]", text))

    def name(m):
        n = m.group(0)
        if n in KNOWN:
            return repr(KNOWN[n])
        short = n.split("::")[-1]
        if short in names and names[short] is not None:
            return repr(names[short])
        raise _Unknown()
    try:
        text = re.sub(r"(?<![\w.])(?:[A-Za-z_]\w*::)*[A-Za-z_]\w*(?:<\w+>)?", name, text)
    except _Unknown:
        return None
    try:
        tree = ast.parse(text, mode="eval")
    except SyntaxError:
        return None
    allowed = (ast.Expression, ast.BinOp, ast.UnaryOp, ast.Constant, ast.Add, ast.Sub, ast.Mult,
               ast.Div, ast.USub, ast.UAdd, ast.LShift, ast.RShift, ast.BitOr, ast.BitAnd,
               ast.Invert, ast.Pow, ast.Mod)
    if not all(isinstance(node, allowed) for node in ast.walk(tree)):
        return None
    if any(isinstance(node, ast.Pow) for node in ast.walk(tree)):
        return None  # ^ is no power in C
    try:
        if not floats and all(not isinstance(n, ast.Constant) or isinstance(n.value, int) for n in ast.walk(tree)):
            result = _int_eval(tree.body)
        else:
            result = float(eval(compile(tree, "<constant>", "eval"), {"__builtins__": {}}))
    except (ArithmeticError, ValueError, TypeError, _Unknown):
        return None
    if kind == "float" and isinstance(result, float):
        result = struct.unpack("f", struct.pack("f", result))[0]
    return result


def _int_eval(node):
    """Integer arithmetic as C does it: division truncates."""
    if isinstance(node, ast.Constant):
        return node.value
    if isinstance(node, ast.UnaryOp):
        v = _int_eval(node.operand)
        return {ast.USub: lambda: -v, ast.UAdd: lambda: v, ast.Invert: lambda: ~v}[type(node.op)]()
    a, b = _int_eval(node.left), _int_eval(node.right)
    if isinstance(node.op, ast.Div):
        if isinstance(a, float) or isinstance(b, float):
            return a / b
        q = abs(a) // abs(b)
        return q if (a >= 0) == (b >= 0) else -q
    ops = {ast.Add: lambda: a + b, ast.Sub: lambda: a - b, ast.Mult: lambda: a * b,
           ast.LShift: lambda: a << b, ast.RShift: lambda: a >> b, ast.BitOr: lambda: a | b,
           ast.BitAnd: lambda: a & b, ast.Mod: lambda: a % b}
    if type(node.op) not in ops:
        raise _Unknown()
    return ops[type(node.op)]()


def keyed(definitions, foundation_names):
    """Each definition's key: the value it evaluates to, or its text. Names in a value are
    looked up among the constants of its own file first, then foundation's."""
    by_file = defaultdict(list)
    for d in definitions:
        by_file[d.path].append(d)
    for path, ds in by_file.items():
        local = {}
        for d in ds:
            v = evaluate(d.value, {**foundation_names, **local}, d.kind)
            if v is not None and not (isinstance(v, float) and math.isnan(v)):
                # A whole number held as an integer and as a floating value are not one
                # constant: they divide apart.
                floating = d.kind in ("float", "double") or (d.kind == "" and isinstance(v, float))
                d.key = ("number", float(v), "floating" if floating else "integer")
                local[d.name] = float(v) if floating else v
            else:
                d.key = ("text", d.value)
                local.setdefault(d.name, None)
    return definitions


def scan(root, files=None):
    definitions = []
    for path in files if files is not None else project_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            definitions.extend(definitions_in(path, f.read()))
    # Foundation's headers first, so that other files' values can use their names.
    home = [d for d in definitions if is_foundation_header(d.path)]
    keyed(home, {})
    names = {d.name: (d.key[1] if d.key[0] == "number" else None) for d in home}
    keyed([d for d in definitions if not is_foundation_header(d.path)], names)
    return definitions


def is_foundation_header(path):
    return path.startswith(FOUNDATION + os.sep) and path.endswith(HEADER_SUFFIXES)


def groups(definitions):
    """Names defined identically in two or more files: {(name, value key): [definitions]}."""
    by_key = defaultdict(list)
    for d in definitions:
        by_key[(d.name, d.key)].append(d)
    return {k: v for k, v in by_key.items() if len({d.path for d in v}) > 1}


def offences(definitions, excluded=lambda path: False):
    """(definition, the foundation header that has it) for each constant of a foundation
    header defined again, with its value, in another file."""
    homes = {}
    for d in definitions:
        if is_foundation_header(d.path):
            homes.setdefault((d.name, d.key), d)
    found = []
    for d in definitions:
        home = homes.get((d.name, d.key))
        if home is not None and home.path != d.path and not excluded(d.path):
            found.append((d, home.path))
    return found


def files_without_foundation(floors_file, root):
    """A test for files of targets that do not link foundation, from floors.txt (one line a
    target: name, type, folder, sources and links, the lists joined with '|')."""
    targets = {}
    with open(floors_file, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 5:
                continue
            name, _, folder, sources, links = fields[:5]
            sources = [os.path.relpath(s, root) for s in sources.split("|") if s]
            targets[name] = (sources, set(re.findall(r"[A-Za-z0-9_.+-]+(?:::[A-Za-z0-9_.+-]+)*", links)),
                             os.path.relpath(folder, root))

    def reaches_foundation(name):
        seen, stack = {name}, [name]
        while stack:
            current = stack.pop()
            if current == FOUNDATION_TARGET:
                return True
            for link in targets[current][1]:
                if link in targets and link not in seen:
                    seen.add(link)
                    stack.append(link)
        return False
    linked = {name: reaches_foundation(name) for name in targets}
    builders, folders, header_only = defaultdict(set), defaultdict(set), {}
    for name, (sources, _, folder) in targets.items():
        for source in sources:
            builders[source].add(name)
            if source.endswith(SOURCE_SUFFIXES):
                folders[os.path.dirname(source)].add(name)
        if not any(source.endswith(SOURCE_SUFFIXES) for source in sources):
            header_only.setdefault(folder, {name})

    def excluded(path):
        # A source by the targets that build it; a header by the library of headers only
        # whose folder holds it, or the targets whose sources lie in its folder or the
        # nearest folder above.
        folder = os.path.dirname(path)
        names = builders.get(path) or header_only.get(folder)
        while not names and folder:
            names = folders.get(folder)
            folder = os.path.dirname(folder)
        return bool(names) and not any(linked[n] for n in names)
    return excluded


def main(argv):
    if len(argv) >= 2 and argv[0] in ("--count", "--list"):
        definitions = scan(argv[1])
        found = groups(definitions)
        if argv[0] == "--list":
            for (name, key), ds in sorted(found.items(), key=lambda kv: (-len({d.path for d in kv[1]}), kv[0][0])):
                files = sorted({d.path for d in ds})
                print(f"{name} = {ds[0].value}  ({len(files)} files)")
                for f in files:
                    print(f"    {f}")
        print(f"names defined identically in two or more files: {len({k for k in found})}")
        copies = sum(len({d.path for d in ds}) - 1 for ds in found.values())
        print(f"their definitions beyond the first: {copies}")
        for name in argv[2:]:
            files = {d.path for d in definitions if d.name == name}
            print(f"{name}: defined in {len(files)} file{'s' if len(files) != 1 else ''}")
        return 0
    if len(argv) not in (1, 2):
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[0]
    excluded = files_without_foundation(argv[1], root) if len(argv) == 2 else (lambda path: False)
    found = offences(scan(root), excluded)
    for d, home in found:
        print(f"{d.path}:{d.line}: {d.name} = {d.value} is defined in {home}; include it instead")
    if found:
        print(f"{len(found)} constant{'s' if len(found) != 1 else ''} of foundation defined again")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
