#!/usr/bin/env python3
"""Packs each target's .cpp files into batches that compile as one translation unit.

Two files may share a batch only when neither defines a name that the other sees with another
meaning: a constant, helper, class or enumerator of its own (an anonymous namespace, `static`
or `const` at namespace scope), or one of a header it includes. The scan reads declarations
at namespace scope with a small tokenizer, and errs toward keeping files apart. A file whose
`using namespace` or `#define` would reach the files after it goes after the others.

Input (argv[1]): lines "target<TAB>batch size<TAB>include folder;...<TAB>file;file;...".
Output (argv[2]): lines "target<TAB>index<TAB>file;file;...", one line a batch.
Argv[3] is the project root.
"""
import os
import re
import sys

KEYWORDS = {
    "alignas", "alignof", "asm", "auto", "bool", "break", "case", "catch", "char", "char8_t",
    "char16_t", "char32_t", "class", "concept", "const", "consteval", "constexpr", "constinit",
    "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default",
    "delete", "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern",
    "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable",
    "namespace", "new", "noexcept", "nullptr", "operator", "private", "protected", "public",
    "register", "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
    "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
    "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "override", "final",
}
EXTERN = "<extern>"  # a function or object of external linkage: one entity wherever declared

TOKEN = re.compile(r"""
    (?P<ws>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
  | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
  | (?P<pp>^[ \t]*\#(?:\\\n|[^\n])*)
  | (?P<ident>[A-Za-z_]\w*)
  | (?P<number>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<punct>::|->|\.\.\.|[{}()\[\];,=<>:*&~.!%^|+\-/?\#@$\\])
""", re.S | re.M | re.X)

DEFINE = re.compile(r"^\s*#\s*define\s+(\w+)")
UNDEF = re.compile(r"^\s*#\s*undef\s+(\w+)")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def tokenize(text):
    tokens, defines, undefs, includes = [], [], set(), []
    for m in TOKEN.finditer(text):
        kind = m.lastgroup
        if kind in ("ident", "punct", "number"):
            tokens.append(m.group(kind))
        elif kind in ("string", "raw", "char"):
            tokens.append('""')
        elif kind == "pp":
            line = m.group("pp")
            if d := DEFINE.match(line):
                defines.append(d.group(1))
            elif u := UNDEF.match(line):
                undefs.add(u.group(1))
            elif i := INCLUDE.match(line):
                includes.append(i.group(1))
    return tokens, [d for d in defines if d not in undefs], includes


def skip_group(tokens, i, open_, close):
    """Index just past the group that opens at tokens[i]."""
    depth = 0
    while i < len(tokens):
        if tokens[i] == open_:
            depth += 1
        elif tokens[i] == close:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def top_level_assignment(stmt):
    """Whether an "=" stands outside brackets: a variable's initializer, not a parameter's
    default argument."""
    depth = 0
    for t in stmt:
        if t in ("(", "["):
            depth += 1
        elif t in (")", "]"):
            depth -= 1
        elif t == "=" and depth == 0:
            return True
    return False


def strip_template(stmt):
    while stmt and stmt[0] == "template" and len(stmt) > 1 and stmt[1] == "<":
        depth, j = 0, 1
        while j < len(stmt):
            depth += {"<": 1, ">": -1}.get(stmt[j], 0)
            j += 1
            if depth == 0:
                break
        stmt = stmt[j:]
    return stmt


def declared_name(stmt):
    """The unqualified name a declaration statement declares, and whether it is a function."""
    depth = 0
    last_ident = None
    for k, t in enumerate(stmt):
        if t in ("(", "["):
            if depth == 0:
                if t == "(" and k >= 1 and re.match(r"[A-Za-z_]", stmt[k - 1]):
                    # the declarator's parameters (not "(*Name)", a pointer declarator): a
                    # qualified name defines what a header declared
                    return (last_ident if stmt[k - 1] == last_ident else None), True
                if t == "[" and last_ident:
                    return last_ident, False
            depth += 1
        elif t in (")", "]"):
            depth -= 1
        elif depth == 0 and t in ("=", "{", ";"):
            break
        elif depth == 0 and re.match(r"[A-Za-z_]", t) and t not in KEYWORDS:
            last_ident = t
            if k >= 1 and stmt[k - 1] in ("::", "~"):
                last_ident = None  # qualified: the definition of something declared elsewhere
        elif depth == 0 and t == "operator":
            return None, True
    return last_ident, False


class Scanner:
    """Names a file declares at namespace scope: name -> origins."""

    def __init__(self, is_header, origin):
        self.is_header = is_header
        self.origin = origin
        self.names = {}
        self.directives = set()
        self.external = set()
        self.path = []  # the named namespaces around the statement (unnamed ones add nothing)

    def add(self, name, origin):
        if name and name not in KEYWORDS:
            key = "::".join(self.path + [name])
            self.names.setdefault(key, set()).add(origin)

    def scan(self, tokens):
        scopes = []  # "anon", or a named namespace's name; bodies are skipped whole
        stmt = []
        i = 0
        n = len(tokens)
        while i < n:
            t = tokens[i]
            if t == "}":
                if scopes:
                    scopes.pop()
                self.path = [x for x in scopes if x not in ("anon", "")]
                stmt = []
                i += 1
                continue
            if t == ";":
                self.statement(strip_template(stmt), "anon" in scopes)
                stmt = []
                i += 1
                continue
            if t == "(" or t == "[":
                end = skip_group(tokens, i, t, ")" if t == "(" else "]")
                stmt.extend(tokens[i:end])
                i = end
                continue
            if t == "{" and len(stmt) >= 2 and ":" in stmt and ")" in stmt \
                    and stmt.index(":") > stmt.index(")") \
                    and (re.match(r"[A-Za-z_]", stmt[-1]) or stmt[-1] == ">"):
                # a member's braced initializer in a constructor's initializer list
                end = skip_group(tokens, i, "{", "}")
                stmt.extend(["{", "}"])
                i = end
                continue
            if t == "{":
                s = strip_template(stmt)
                if s and s[0] == "namespace":
                    scopes.append("".join(s[1:]) if len(s) > 1 else "anon")
                    self.path = [x for x in scopes if x not in ("anon", "")]
                    stmt = []
                    i += 1
                    continue
                if s and s[0] == "extern" and len(s) == 2 and s[1] == '""':
                    scopes.append("")
                    stmt = []
                    i += 1
                    continue
                end = skip_group(tokens, i, "{", "}")
                self.block(s, tokens[i + 1:end - 1], "anon" in scopes)
                i = end
                # the rest of the statement after a body: "};", "} kName;", or nothing
                stmt = ["<body>"] if s and (s[0] in ("class", "struct", "union", "enum", "typedef")
                                            or top_level_assignment(s) and "operator" not in s) else []
                if len(s) == 3 and s[0] == "typedef" and s[1] in ("class", "struct", "union", "enum") \
                        and re.match(r"[A-Za-z_]", s[2]) and s[2] not in KEYWORDS:
                    # "typedef struct CVRect { ... } PRect;" names the same type as
                    # "typedef struct CVRect PRect;" does
                    stmt = ["<body>", "<tag>", s[1], s[2]]
                if not stmt:
                    continue
                if i < n and tokens[i] == ";":
                    stmt = []
                    i += 1
                continue
            stmt.append(t)
            i += 1

    def linkage_origin(self, stmt, in_anon, is_function):
        """Who a declared name belongs to: a function of external linkage may be declared
        anywhere and overloaded, a variable's definition belongs to its file."""
        if in_anon or "static" in stmt:
            return self.origin
        if is_function or "extern" in stmt:
            return EXTERN
        return self.origin

    def statement(self, stmt, in_anon):
        if stmt[:2] == ["<body>", "<tag>"]:
            ident = [t for t in stmt[4:] if re.match(r"[A-Za-z_]", t) and t not in KEYWORDS]
            if ident:
                self.add(ident[-1], "alias " + " ".join(stmt[2:4]))
            return
        if stmt and stmt[0] == "<body>":
            # "typedef struct { ... } Name;" or "struct { ... } kName;"
            ident = [t for t in stmt[1:] if re.match(r"[A-Za-z_]", t) and t not in KEYWORDS]
            if ident:
                self.add(ident[-1], self.origin)
            return
        if not stmt or stmt[0] in ("static_assert", "friend", "template"):
            return
        if stmt[0] == "namespace" and len(stmt) > 2 and stmt[2] == "=":
            # a namespace alias may be declared again for the same namespace
            self.add(stmt[1], "namespace " + "".join(stmt[3:]) + (" anon" if in_anon else ""))
            return
        if stmt[0] == "using":
            if len(stmt) > 1 and stmt[1] == "namespace":
                self.directives.add("".join(stmt[2:]).lstrip(":"))
            elif len(stmt) > 2 and stmt[2] == "=":
                # the same alias in two headers is no clash: named by what it stands for
                self.add(stmt[1], "alias " + " ".join(stmt[3:]))
            elif stmt[-1] != "::":
                self.add(stmt[-1], "using " + "".join(stmt[1:]))
            return
        if stmt[0] == "typedef":
            depth = 0
            for k, t in enumerate(stmt):
                if t == "(" and k + 1 < len(stmt) and stmt[k + 1] == "*":
                    self.add(stmt[k + 2] if k + 2 < len(stmt) else None, self.origin)
                    return
            ident = [t for t in stmt if re.match(r"[A-Za-z_]", t) and t not in KEYWORDS]
            if ident:
                rest = list(stmt[1:])
                rest.reverse()
                rest.remove(ident[-1])
                rest.reverse()
                self.add(ident[-1], "alias " + " ".join(rest))
            return
        if stmt[0] in ("class", "struct", "union", "enum") and "=" not in stmt and "(" not in stmt:
            # a forward declaration: of a class that some header defines
            k = 2 if len(stmt) > 2 and stmt[1] in ("class", "struct") else 1
            if k < len(stmt):
                self.add(stmt[k], self.origin if in_anon else EXTERN)
            return
        name, is_function = declared_name(stmt)
        if name is None or "extern" in stmt and not is_function and self.is_header is False:
            return
        if is_function and name.isupper():
            return  # a macro's statement (INSTANTIATE_TEST_SUITE_P)
        origin = self.linkage_origin(stmt, in_anon, is_function)
        self.add(name, origin)
        if not is_function and not in_anon and not self.is_header \
                and not {"static", "const", "constexpr", "extern"} & set(stmt):
            # a variable of external linkage: one entity with a header's "extern" declaration
            self.external.add("::".join(self.path + [name]))
        if not is_function:
            # "constexpr SInt16 kA = 1, kB = 2;": every declarator after the first
            depth = 0
            for k, t in enumerate(stmt):
                if t in ("(", "[", "{"):
                    depth += 1
                elif t in (")", "]", "}"):
                    depth -= 1
                elif t == "," and depth == 0 and k + 2 < len(stmt) \
                        and re.match(r"[A-Za-z_]", stmt[k + 1]) and stmt[k + 2] in ("=", ",", "[", "{"):
                    self.add(stmt[k + 1], origin)
                elif t == "," and depth == 0 and k + 2 == len(stmt) and re.match(r"[A-Za-z_]", stmt[k + 1]):
                    self.add(stmt[k + 1], origin)

    def block(self, stmt, body, in_anon):
        if not stmt:
            return
        head = stmt[0]
        if head in ("class", "struct", "union", "enum", "typedef"):
            k = 1
            if head == "typedef" and len(stmt) > 1:
                k = 2
            is_enum = stmt[k - 1] == "enum" or (head == "typedef" and stmt[1] == "enum")
            scoped = is_enum and k < len(stmt) and stmt[k] in ("class", "struct")
            if scoped:
                k += 1
            while k < len(stmt) and (stmt[k] in ("alignas",) or stmt[k].startswith("[")):
                k += 1
            if k < len(stmt) and re.match(r"[A-Za-z_]", stmt[k]) and stmt[k] not in KEYWORDS:
                # a header's class is the one its forward declarations name
                self.add(stmt[k], EXTERN if self.is_header and not in_anon else self.origin)
            if is_enum and not scoped:
                expect = True
                depth = 0
                for t in body:
                    if t in ("(", "{", "["):
                        depth += 1
                    elif t in (")", "}", "]"):
                        depth -= 1
                    elif depth == 0 and t == ",":
                        expect = True
                    elif expect and depth == 0 and re.match(r"[A-Za-z_]", t):
                        self.add(t, self.origin)
                        expect = False
            return
        if "operator" in stmt:
            return  # overloads: a clash would already be one without batching
        if top_level_assignment(stmt):  # a variable with a braced or lambda initializer
            name, _ = declared_name(stmt[:stmt.index("=")] + [";"])
            self.add(name, self.linkage_origin(stmt, in_anon, False))
            return
        name, is_function = declared_name(stmt + ["{"])
        if name is None:
            return
        if is_function and name.isupper():
            return  # TEST(...) { }, TEST_F(...) { }
        self.add(name, self.linkage_origin(stmt, in_anon, is_function))


class Project:
    def __init__(self, root):
        self.root = root
        self.headers = {}

    def read(self, path):
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def resolve(self, name, including, folders):
        for base in [os.path.dirname(including), self.root] + folders:
            path = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(path):
                return path
        return None

    def header(self, path, folders):
        """(names, includes) of one header, scanned once."""
        if path not in self.headers:
            tokens, _, includes = tokenize(self.read(path))
            s = Scanner(True, path)
            s.scan(tokens)
            resolved = [r for r in (self.resolve(i, path, folders) for i in includes) if r]
            self.headers[path] = (s.names, resolved, s.directives)
        return self.headers[path]

    def file(self, path, folders):
        """What one .cpp file brings to a batch."""
        tokens, defines, includes = tokenize(self.read(path))
        s = Scanner(False, path)
        s.scan(tokens)
        names = {k: set(v) for k, v in s.names.items()}
        for d in defines:
            names.setdefault(d, set()).add(path)
        seen = set()
        directives = set(s.directives)
        stack = [r for r in (self.resolve(i, path, folders) for i in includes) if r]
        while stack:
            h = stack.pop()
            if h in seen or not h.startswith(self.root):
                continue
            seen.add(h)
            hnames, hincludes, hdirectives = self.header(h, folders)
            for k, v in hnames.items():
                names.setdefault(k, set()).update(v)
            directives |= hdirectives
            stack.extend(hincludes)
        for k in s.external:
            if EXTERN in names.get(k, ()):
                names[k].discard(path)
        # what a using-directive brings into view is seen by its bare name as well
        for d in directives:
            prefix = d + "::"
            for k in [k for k in names if k.startswith(prefix)]:
                names.setdefault(k[len(prefix):], set()).update(names[k])
        return {"path": path, "names": names, "directives": frozenset(s.directives),
                "macros": bool(defines)}


def conflict(a, b):
    small, large = (a, b) if len(a["names"]) < len(b["names"]) else (b, a)
    for name, origins in small["names"].items():
        other = large["names"].get(name)
        if other is None:
            continue
        for x in origins:
            for y in other:
                # a pair that each file already sees on its own (the same headers) is no
                # new clash
                if x != y and not (x == EXTERN and y == EXTERN) and not (x in other and y in origins):
                    return True
    return False


def fits(batch, f, size):
    if len(batch) >= size:
        return False
    if f["macros"] and any(g["macros"] for g in batch):
        return False
    directives = {g["directives"] for g in batch if g["directives"]}
    if f["directives"] and directives and f["directives"] not in directives:
        return False
    return not any(conflict(f, g) for g in batch)


def order(batch):
    # files that bring no using-directive first, then those that do, and a file that leaves
    # macros defined last
    return sorted(batch, key=lambda g: (g["macros"], bool(g["directives"])))


def main():
    targets_file, out, root = sys.argv[1], sys.argv[2], os.path.normpath(sys.argv[3])
    project = Project(root)
    lines = []
    with open(targets_file) as f:
        for line in f:
            target, size, folders, files = line.rstrip("\n").split("\t")
            size = int(size)
            folders = [x for x in folders.split(";") if x]
            batches = []
            for path in [x for x in files.split(";") if x]:
                info = project.file(path, folders)
                for batch in batches:
                    if fits(batch, info, size):
                        batch.append(info)
                        break
                else:
                    batches.append([info])
            for index, batch in enumerate(batches):
                lines.append(f"{target}\t{index}\t" + ";".join(g["path"] for g in order(batch)))
    text = "\n".join(lines) + "\n"
    if not os.path.exists(out) or project.read(out) != text:
        with open(out, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
