#!/usr/bin/env python3
"""The floors of the build, checked against the sources.

Usage: check_floors.py [--write-readme] <build>/floors.txt <source root>

floors.txt is written by cmake/Floors.cmake at the end of configuration: each project target
with its type, its folder, its sources and the links CMake holds for it. From it this script
takes each target's whole link closure, and gives every project header to the target whose
sources lie in the header's folder (the deepest such folder). It then fails on:

  - a source or header that includes a project header of a target outside the link closure
    of the target it belongs to (an include upward, or sideways past the links);
  - a file of a target that keeps folders out (CORVANTIS_KEEPS_OUT, the sixth field) that
    includes a header of one of those folders, even where the target's links reach it;
  - a class (or struct) defined at namespace scope, outside an anonymous namespace, under
    the same name by two different files of libraries that end up in one program, or by a
    program's own sources and a library it links;
  - a library that links a library of a higher tier (the seventh field; the tiers, lowest
    first, on the line "#tiers"), or a library of no tier;
  - a cycle of links among the project's targets, shown link by link;
  - a Floors table in the README that differs from the one the links give (tier, level,
    library, folder, what it holds from the eighth field, what it may include). With
    --write-readme the script writes that table into the README instead of checking.
"""

import difflib
import os
import re
import sys
from collections import defaultdict

LIBRARY_TYPES = {"STATIC_LIBRARY", "SHARED_LIBRARY", "OBJECT_LIBRARY", "INTERFACE_LIBRARY"}
SOURCE_SUFFIXES = (".cpp", ".cc", ".c")
HEADER_SUFFIXES = (".h", ".hpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


class Target:
    def __init__(self, name, kind, folder, sources, links, kept_out=(), tier="", holds=""):
        self.name, self.kind, self.folder = name, kind, folder
        self.sources, self.links = sources, links
        self.kept_out = tuple(kept_out)
        self.tier, self.holds = tier, holds
        self.system_links = False  # links a library from outside the project

    @property
    def is_library(self):
        return self.kind in LIBRARY_TYPES


def read_targets(floors_file, root):
    targets = {}
    with open(floors_file, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if line.startswith("#") or not 5 <= len(fields) <= 8:
                continue
            fields += [""] * (8 - len(fields))
            name, kind, folder, sources, links, kept_out, tier, holds = fields
            sources = [os.path.relpath(s, root) for s in sources.split("|") if s]
            kept_out = [os.path.normpath(k) for k in kept_out.split("|") if k]
            targets[name] = Target(name, kind, os.path.relpath(folder, root), sources, links, kept_out,
                                   tier, holds)
    # A link is a target's name, possibly inside a generator expression ($<LINK_ONLY:...>);
    # names of imported targets (GTest::gtest) and system libraries are not project targets.
    for t in targets.values():
        names = re.findall(r"[A-Za-z0-9_.+-]+(?:::[A-Za-z0-9_.+-]+)*", t.links)
        entries = [re.sub(r"^\$<LINK_ONLY:(.*)>$", r"\1", e) for e in t.links.split("|") if e]
        t.system_links = any(e not in targets for e in entries)
        t.links = {n for n in names if n in targets and n != t.name}
    return targets


def read_tiers(floors_file):
    """The tiers, lowest first, from the line "#tiers<TAB>platform|foundation|..."."""
    with open(floors_file, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if fields[0] == "#tiers" and len(fields) == 2:
                return [t for t in fields[1].split("|") if t]
    return []


def closures(targets):
    result = {}
    for name in targets:
        seen, stack = {name}, [name]
        while stack:
            for link in targets[stack.pop()].links:
                if link not in seen:
                    seen.add(link)
                    stack.append(link)
        result[name] = seen
    return result


def folder_owners(targets):
    """Each folder holding a target's sources, with the target that owns its headers and
    whether that target is a library. A folder without sources belongs to the target of the
    nearest folder above it, except for the folder of a library of headers only, which holds
    just the headers beside its CMakeLists."""
    claims = defaultdict(set)
    header_only = {}
    for t in targets.values():
        folders = {os.path.dirname(s) for s in t.sources if s.endswith(SOURCE_SUFFIXES)}
        if not folders and t.is_library:
            header_only.setdefault(t.folder, t.name)
        for folder in folders:
            claims[folder].add(t.name)
    owners, clashes = {}, []
    for folder, names in claims.items():
        libraries = sorted(n for n in names if targets[n].is_library)
        chosen = libraries or sorted(names)
        if len(libraries) > 1:
            clashes.append(f"{folder}/: sources of several libraries ({', '.join(libraries)})")
        owners[folder] = (chosen[0], bool(libraries), False)
    for folder, name in header_only.items():
        owners.setdefault(folder, (name, True, True))
    return owners, clashes


def owner_of(path, owners):
    """The target that owns a file, and whether it is a library; (None, False) for none."""
    folder = os.path.dirname(path)
    exact = True
    while True:
        if folder in owners:
            name, library, exact_only = owners[folder]
            if exact or not exact_only:
                return name, library
        if not folder:
            return None, False
        folder = os.path.dirname(folder)
        exact = False


def project_files(root):
    for folder, subfolders, files in os.walk(root):
        # Build folders (anything holding a CMake cache) and version control are not sources.
        subfolders[:] = [d for d in subfolders if not d.startswith(".")
                         and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt"))]
        for f in files:
            if f.endswith(SOURCE_SUFFIXES + HEADER_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, f), root)


def resolve(include, including, root):
    """The project file an #include "..." names, as the compiler finds it, or None."""
    for base in (os.path.dirname(including), ""):
        candidate = os.path.normpath(os.path.join(base, include))
        if os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def checked_files(targets, owners, files):
    """Each file with the targets whose rules it keeps: each source with each target that
    builds it, and each header of the libraries with the library whose folder holds it. A
    header of a program's own folder (a test fixture) belongs to no library."""
    checked = defaultdict(set)
    for t in targets.values():
        for s in t.sources:
            if s.endswith(SOURCE_SUFFIXES):
                checked[s].add(t.name)
    for f in files:
        # A helper header of the tests is compiled only into the test programs that include
        # it, whose own sources are checked against their links.
        if f.endswith(HEADER_SUFFIXES) and f not in checked and not f.startswith("tests" + os.sep):
            owner, library = owner_of(f, owners)
            if library:
                checked[f].add(owner)
    return checked


def included_headers(f, root):
    """(line, include as written, project file it names or None) of each #include "..."."""
    path = os.path.join(root, f)
    if not os.path.isfile(path):
        return
    with open(path, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1), resolve(m.group(1), f, root)


def check_includes(targets, closure, owners, files, root):
    """(including file, line, included header, target, owner of the header) for each stray:
    an include of a library's header outside the link closure of a target the file is
    checked against. Neither a header of a program's own folder nor an include of it is
    checked."""
    checked = checked_files(targets, owners, files)
    strays = []
    for f in sorted(checked):
        for number, written, header in included_headers(f, root):
            owner, library = owner_of(header, owners) if header else (None, False)
            if not library:
                continue
            for t in sorted(checked[f]):
                if owner not in closure[t]:
                    strays.append((f, number, written, t, owner))
    return strays


def check_kept_out(targets, owners, files, root):
    """(including file, line, included header, target, kept-out folder) for each include of
    a header that lies in a folder the file's target keeps out."""
    checked = checked_files(targets, owners, files)
    found = []
    for f in sorted(checked):
        keepers = sorted(t for t in checked[f] if targets[t].kept_out)
        if not keepers:
            continue
        for number, written, header in included_headers(f, root):
            if header is None:
                continue
            for t in keepers:
                for folder in targets[t].kept_out:
                    if header.startswith(folder + os.sep):
                        found.append((f, number, written, t, folder))
    return found


# Class definitions at namespace scope ------------------------------------------------------

TOKEN = re.compile(r"[A-Za-z_]\w*|::|\[\[|\]\]|\S")


STRIPPED = re.compile(
    r'(?m)^[ \t]*#(?:\\\n|[^\n])*'              # a directive, with its continuation lines
    r'|//[^\n]*'                                      # a line comment
    r'|/\*.*?\*/'                                     # a block comment
    r'|(?:u8|u|U|L)?R"([^(\s]*)\(.*?\)\1"'          # a raw string
    r'|"(?:\\.|[^"\\\n])*"'                          # a string
    r"|(?<![\w])'(?:\\.|[^'\\\n])*'",                 # a character (not a digit separator)
    re.S)


def strip(text):
    """The text without comments, literals and preprocessor lines, line breaks kept."""
    return STRIPPED.sub(lambda m: " " + "\n" * m.group(0).count("\n"), text)


def class_definitions(text):
    """(qualified name, line) of each class or struct defined at namespace scope, outside an
    anonymous namespace."""
    tokens = []
    for number, line in enumerate(strip(text).split("\n"), 1):
        tokens.extend((m.group(0), number) for m in TOKEN.finditer(line))
    found, scopes, i = [], [], 0  # scopes: the name of each open namespace, or None
    while i < len(tokens):
        tok, number = tokens[i]
        visible = all(s is not None for s in scopes)
        if tok == "namespace" and (i == 0 or tokens[i - 1][0] != "using"):
            j = i + 1
            while j < len(tokens) and tokens[j][0] not in ("{", ";", "="):
                j += 1
            if j < len(tokens) and tokens[j][0] == "{":
                name = "".join(t for t, _ in tokens[i + 1:j] if t != "inline")
                scopes.append(name if name else None)
            i = j + 1
            continue
        if tok == "extern" and i + 1 < len(tokens) and tokens[i + 1][0] == "{":
            scopes.append("")  # extern "C" { ... } adds no scope of its own
            i += 2
            continue
        if tok in ("class", "struct") and visible and (i == 0 or tokens[i - 1][0] not in ("enum", "<", ",", "friend")):
            j = i + 1
            while j < len(tokens) and tokens[j][0] in ("[[", "alignas"):  # attributes
                depth = 0
                while j < len(tokens):
                    t = tokens[j][0]
                    depth += t in ("[[", "(")
                    depth -= t in ("]]", ")")
                    j += 1
                    if depth == 0:
                        break
            if j < len(tokens) and re.match(r"[A-Za-z_]\w*$", tokens[j][0]):
                name, line = tokens[j]
                k = j + 1
                if k < len(tokens) and tokens[k][0] == "final":
                    k += 1
                if k < len(tokens) and tokens[k][0] in ("{", ":"):
                    while k < len(tokens) and tokens[k][0] not in ("{", ";"):
                        k += 1
                    if k < len(tokens) and tokens[k][0] == "{":
                        found.append(("::".join([s for s in scopes if s] + [name]), line))
        if tok == "{":
            scopes.append(None)
        elif tok == "}" and scopes:
            scopes.pop()
        i += 1
    return found


def check_classes(targets, closure, owners, files, root):
    """Names defined twice in one program: (name, [(file, line, target), ...]) each."""
    by_target = defaultdict(lambda: defaultdict(list))  # target -> name -> [(file, line)]
    sources_of = defaultdict(set)
    for t in targets.values():
        for s in t.sources:
            if s.endswith(SOURCE_SUFFIXES):
                sources_of[s].add(t.name)
    for f in files:
        owners_of_f = set(sources_of.get(f, ()))
        if not owners_of_f and f.endswith(HEADER_SUFFIXES):
            owners_of_f = {owner_of(f, owners)[0]} - {None}
        if not owners_of_f:
            continue
        with open(os.path.join(root, f), encoding="utf-8", errors="replace") as text:
            definitions = class_definitions(text.read())
        for name, line in definitions:
            for t in owners_of_f:
                by_target[t][name].append((f, line))
    clashes = {}
    for program in (t for t in targets.values() if not t.is_library):
        seen = defaultdict(set)
        for t in closure[program.name]:
            for name, places in by_target[t].items():
                for f, line in places:
                    seen[name].add((f, line, t))
        for name, places in seen.items():
            if len({f for f, _, _ in places}) > 1:
                clashes[name] = sorted(places | clashes.get(name, set()))
                clashes[name] = set(clashes[name])
    return {name: sorted(places) for name, places in sorted(clashes.items())}


# Tiers, cycles and the Floors table ----------------------------------------------------------

def check_tiers(targets, tiers):
    """(library, its tier, linked library, that one's tier or "") for each link of a library
    with a tier to a library of a higher tier, of no tier or of a tier not among the tiers."""
    rank = {tier: i for i, tier in enumerate(tiers)}
    found = []
    for t in sorted(targets.values(), key=lambda t: t.name):
        if not t.is_library or not t.tier:
            continue
        for link in sorted(t.links):
            other = targets[link]
            if not other.is_library:
                continue
            if (other.tier not in rank or t.tier not in rank
                    or rank[other.tier] > rank[t.tier]):
                found.append((t.name, t.tier, link, other.tier))
    return found


def find_cycles(targets):
    """One cycle of links for each group of targets that reach each other through their
    links: the names along it, the first again at the end, each group's first name first."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(v):  # Tarjan's strongly connected components
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(targets[v].links):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = set()
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.add(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(group)

    limit = sys.getrecursionlimit()
    sys.setrecursionlimit(max(limit, 4 * len(targets) + 100))
    try:
        for name in sorted(targets):
            if name not in index:
                visit(name)
    finally:
        sys.setrecursionlimit(limit)

    cycles = []
    for group in groups:
        # The shortest way from the group's first name back to itself, breadth first.
        start = min(group)
        came_from, queue, end = {}, [start], None
        while queue and end is None:
            v = queue.pop(0)
            for w in sorted(targets[v].links & group):
                if w == start:
                    end = v
                    break
                if w not in came_from:
                    came_from[w] = v
                    queue.append(w)
        path = [start]
        v = end
        while v != start:
            path.append(v)
            v = came_from[v]
        cycles.append([start] + path[:0:-1] + [start])
    return sorted(cycles)


def levels(targets):
    """Each library's level, the longest chain of links from it down to a library that links
    no library of the project (level 0). Without cycles only."""
    level = {}

    def of(name):
        if name not in level:
            below = [of(l) for l in targets[name].links if targets[l].is_library]
            level[name] = 1 + max(below) if below else 0
        return level[name]

    for t in targets.values():
        if t.is_library:
            of(t.name)
    return level


TABLE_HEAD = ["| tier | level | library | folder | what it holds | may include (and what those link) |",
              "| --- | --- | --- | --- | --- | --- |"]


def floors_table(targets, tiers):
    """The Floors table's lines: each library with a tier, lowest first (tier, level, name).
    What it may include is each library it links that none of its other links reaches,
    by folder. Without cycles only."""
    rank = {tier: i for i, tier in enumerate(tiers)}
    level = levels(targets)
    closure = closures(targets)
    rows = list(TABLE_HEAD)
    libraries = [t for t in targets.values() if t.is_library and t.tier]
    for t in sorted(libraries, key=lambda t: (rank.get(t.tier, len(tiers)), level[t.name], t.name)):
        direct = [l for l in t.links if targets[l].is_library]
        shown = sorted(targets[l].folder for l in direct
                       if not any(l in closure[m] for m in direct if m != l))
        if t.system_links:
            shown.append("system libraries")
        may_include = ", ".join(shown) or "nothing"
        if t.kept_out:
            may_include += "; none of " + ", ".join(f"`{k}/`" for k in t.kept_out) + " (checked)"
        holds = t.holds.replace("|", "\\|")
        rows.append(f"| {t.tier} | {level[t.name]} | `{t.name}` | `{t.folder}/` | {holds} | {may_include} |")
    return rows


def readme_table_span(lines):
    """(first line, line after the last) of the first table under the heading "## Floors" of
    the README's lines, or None."""
    if "## Floors" not in lines:
        return None
    for i in range(lines.index("## Floors") + 1, len(lines)):
        if lines[i].startswith("#"):
            return None
        if lines[i].startswith("|"):
            end = i
            while end < len(lines) and lines[end].startswith("|"):
                end += 1
            return i, end
    return None


def check_readme(root, table):
    """The differences between the README's Floors table and the table the links give, as
    unified diff lines; a line saying what is wrong when the README holds no such table."""
    path = os.path.join(root, "README.md")
    if not os.path.isfile(path):
        return ["README.md is missing"]
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    span = readme_table_span(lines)
    if span is None:
        return ["README.md has no table under its heading \"## Floors\""]
    written = lines[span[0]:span[1]]
    if written == table:
        return []
    return list(difflib.unified_diff(written, table, "README.md", "the links", lineterm="", n=0))


def write_readme(root, table):
    """Writes the table into the README in place of its Floors table; False without one."""
    path = os.path.join(root, "README.md")
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    span = readme_table_span(lines)
    if span is None:
        return False
    lines[span[0]:span[1]] = table
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    return True


def main(argv):
    args = argv[1:]
    rewrite = "--write-readme" in args
    args = [a for a in args if a != "--write-readme"]
    if len(args) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    floors_file, root = args[0], os.path.abspath(args[1])
    if not os.path.isfile(floors_file):
        print(f"{floors_file} is missing: configure the build again", file=sys.stderr)
        return 2
    targets = read_targets(floors_file, root)
    if not targets:
        print(f"{floors_file} names no targets", file=sys.stderr)
        return 2
    tiers = read_tiers(floors_file)
    if not tiers:
        print(f"{floors_file} names no tiers: configure the build again", file=sys.stderr)
        return 2
    cycles = find_cycles(targets)
    rewrite_command = (f"python3 tests/floors/check_floors.py --write-readme "
                       f"{os.path.relpath(floors_file, root)} .")

    if rewrite:
        if cycles:
            print("the links hold a cycle, so the libraries have no levels: mend it first "
                  "(run the check without --write-readme to see it)", file=sys.stderr)
            return 1
        if not write_readme(root, floors_table(targets, tiers)):
            print("README.md has no table under its heading \"## Floors\"", file=sys.stderr)
            return 1
        print(f"README.md: Floors table written from {floors_file}")
        return 0

    closure = closures(targets)
    owners, folder_clashes = folder_owners(targets)
    files = sorted(project_files(root))
    failures = []

    for f, number, header, t, owner in check_includes(targets, closure, owners, files, root):
        failures.append(f"{f}:{number}: #include \"{header}\" reaches {owner}, outside the links of {t}")
    for f, number, header, t, folder in check_kept_out(targets, owners, files, root):
        failures.append(f"{f}:{number}: #include \"{header}\" reaches {folder}/, which {t} keeps out")
    for name, places in check_classes(targets, closure, owners, files, root).items():
        where = "; ".join(f"{f}:{line} ({t})" for f, line, t in places)
        failures.append(f"class {name} is defined more than once in one program: {where}")
    failures.extend(folder_clashes)
    for library, tier, link, link_tier in check_tiers(targets, tiers):
        if link_tier in tiers and tier in tiers:
            failures.append(f"{library} ({tier}) links {link} ({link_tier}), a higher tier")
        else:
            failures.append(f"{library} ({tier}) links {link} ({link_tier or 'no tier'}): "
                            f"the tiers are {', '.join(tiers)}")
    for cycle in cycles:
        failures.append("a cycle of links: " + " -> ".join(cycle))
    if not cycles:
        table = floors_table(targets, tiers)
        differences = check_readme(root, table)
        if differences:
            failures.append("README.md's Floors table differs from the links:\n"
                            + "\n".join(differences)
                            + "\nThe table the links give:\n" + "\n".join(table)
                            + f"\nTo write it into the README: {rewrite_command}")

    for message in failures:
        print(message)
    print(f"{len(targets)} targets, {len(files)} files: "
          f"{'no faults' if not failures else str(len(failures)) + ' faults'}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
