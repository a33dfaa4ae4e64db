#!/usr/bin/env python3
"""Keeps the source folders in their layers.

Reads the include ladder from docs/ARCHITECTURE.md (the ```ladder block: top rung first, one
rung a line, several folders on a line are peers) and fails, naming file and line, when
- a file in src/ includes a folder above its own, or a peer folder (either would allow a circle);
- an include in src/ names no file of src/ (so the include path cannot hide a dependency);
- a folder of src/ is not on the ladder;
- a library's link list (qm_library DEPS in its CMakeLists.txt) differs from the game
  libraries its files include;
- a test or benchmark includes anything but src/, tests/ or a file next to it.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository holding this script)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
GENERATED = {"source_dirs.h"}  # written into the build tree by CMake
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp"}
# The include check's own fixture breaks the ladder on purpose.
SKIPPED_TEST_DIRS = {"layers"}


def read_ladder(root, errors):
    doc = root / "docs" / "ARCHITECTURE.md"
    text = doc.read_text(encoding="utf-8") if doc.exists() else ""
    block = re.search(r"^```ladder\n(.*?)^```", text, re.S | re.M)
    if not block:
        errors.append(f"{doc}: no ```ladder block: the include ladder is missing")
        return {}
    rank = {}
    for height, line in enumerate(reversed(block.group(1).splitlines())):
        for folder in line.split("#")[0].split():
            rank[folder] = height
    return rank


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1)


def sources(folder):
    return sorted(p for p in folder.rglob("*") if p.suffix in SOURCE_SUFFIXES and p.is_file())


def check_src(root, rank, errors):
    src = root / "src"
    for folder in sorted(p.name for p in src.iterdir() if p.is_dir()):
        if folder not in rank:
            errors.append(f"src/{folder}: folder is not on the ladder in docs/ARCHITECTURE.md")
    for path in sources(src):
        rel = path.relative_to(root).as_posix()
        own = path.relative_to(src).parts[0]
        for number, target in includes(path):
            if target in GENERATED:
                continue
            if not (src / target).is_file():
                errors.append(f"{rel}:{number}: include of {target} names no file under src/")
                continue
            other = target.split("/")[0]
            if own not in rank or other == own:
                continue
            if rank[other] > rank[own]:
                errors.append(f"{rel}:{number}: include of {target} goes up the ladder "
                              f"({own} may not include {other})")
            elif rank[other] == rank[own]:
                errors.append(f"{rel}:{number}: include of {target} crosses the ladder "
                              f"({own} and {other} are peers: neither may include the other)")


def parse_libraries(root, errors):
    """qm_library calls: name -> (dir, excluded subfolders, excluded files, deps, CMakeLists)."""
    libraries = {}
    for cmake in sorted((root / "src").rglob("CMakeLists.txt")):
        text = re.sub(r"#.*", "", cmake.read_text(encoding="utf-8"))
        for call in re.finditer(r"qm_library\((.*?)\)", text, re.S):
            args, key = {}, None
            for word in call.group(1).split():
                if word in ("NAME", "DIR", "EXCLUDE", "EXCLUDE_FILES", "DEPS"):
                    key = word
                    args.setdefault(key, [])
                elif key:
                    args[key].append(word)
            rel = cmake.relative_to(root).as_posix()
            if len(args.get("NAME", [])) != 1 or len(args.get("DIR", [])) != 1 or "$" in call.group(1):
                errors.append(f"{rel}: write qm_library with a literal NAME, DIR and DEPS list")
                continue
            libraries[args["NAME"][0]] = (args["DIR"][0], args.get("EXCLUDE", []),
                                          args.get("EXCLUDE_FILES", []), args.get("DEPS", []), rel)
    return libraries


def owner(libraries, src_rel):
    """The library whose folder holds the file (the deepest folder wins)."""
    best, depth = None, -1
    for name, (folder, excluded, excluded_files, _, _) in libraries.items():
        prefix = folder + "/"
        if not src_rel.startswith(prefix) or src_rel[len(prefix):] in excluded_files:
            continue
        if any(src_rel.startswith(prefix + ex + "/") for ex in excluded):
            continue
        if folder.count("/") > depth:
            best, depth = name, folder.count("/")
    return best


def check_links(root, errors):
    src = root / "src"
    libraries = parse_libraries(root, errors)
    used = {name: {} for name in libraries}  # library -> included library -> first include
    for path in sources(src):
        me = owner(libraries, path.relative_to(src).as_posix())
        if me is None:
            continue
        for number, target in includes(path):
            other = owner(libraries, target) if (src / target).is_file() else None
            if other and other != me:
                used[me].setdefault(other, f"{path.relative_to(root).as_posix()}:{number}")
    for name, (_, _, _, deps, cmake) in sorted(libraries.items()):
        linked = {d for d in deps if d.startswith("qm_")}
        for other in sorted(set(used[name]) - linked):
            errors.append(f"{cmake}: {name} does not link {other}, "
                          f"but {used[name][other]} includes it")
        for other in sorted(linked - set(used[name])):
            errors.append(f"{cmake}: {name} links {other}, but none of its files includes it")


def check_tests(root, errors):
    for top in ("tests", "bench"):
        base = root / top
        if not base.is_dir():
            continue
        for path in sources(base):
            if top == "tests" and path.relative_to(base).parts[0] in SKIPPED_TEST_DIRS:
                continue
            rel = path.relative_to(root).as_posix()
            for number, target in includes(path):
                if target in GENERATED:
                    continue
                if not any(p.is_file() for p in (root / "src" / target, root / "tests" / target,
                                                 path.parent / target)):
                    errors.append(f"{rel}:{number}: include of {target} is not under src/ or tests/")


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    errors = []
    rank = read_ladder(root, errors)
    if rank:
        check_src(root, rank, errors)
        check_links(root, errors)
        check_tests(root, errors)
    for error in errors:
        print(error)
    if errors:
        print(f"{len(errors)} layer problem(s); the ladder is in docs/ARCHITECTURE.md")
        return 1
    print("includes follow the ladder")
    return 0


if __name__ == "__main__":
    sys.exit(main())
