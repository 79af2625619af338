#!/usr/bin/env python3
"""Runs clang-tidy (the checks of .clang-tidy) over every source of the project that the given build
folders compile, in parallel, and fails when it reports anything.

Each source is checked with the command of the first build folder that compiles it; a unit of CMake's unity
build (the test programs' sources, eight to a unit) is checked as one source, the sources it includes with it.
A source that was found clean is remembered in a cache folder under a key of everything its result depends on:
the clang-tidy version, every .clang-tidy of the checkout, the compile command, and the contents of the source
and of each header it includes (the list the build folder's last build recorded). A source whose key is there
again is not checked again; the key names no path of the checkout, so a fresh clone reuses what another one
found clean. Findings are never remembered.

With --load, clang-tidy loads that module (scripts/tidy/SkipSystemHeaders.cpp, built by scripts/tidy.sh) and
turns on its check, so that the checks walk only the declarations outside system headers.

A source that is not remembered may have been checked by its build already: the sanitize tree compiles every
source with the plugin of scripts/tidy/TidyInBuild.cpp (scripts/tidy/compile.sh), which runs the same checks,
with the module, on the compile's own syntax tree and leaves the findings beside the object (OBJECT.tidy). Such a
result stands for a run of clang-tidy when it was made under this configuration (the key that --write-key
writes for the build to hand the plugin) and is newer than the source and every header the build recorded for
it; else clang-tidy checks the source.

Usage: tidy.py [--jobs N] [--cache DIR] [--load MODULE] BUILD_DIR [BUILD_DIR ...]
       tidy.py --write-key FILE
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
TIDY = "clang-tidy-16"
# The source of the module that --load names, and the check of it that tidy.py turns on.
MODULE_SOURCE = os.path.join(ROOT, "scripts", "tidy", "SkipSystemHeaders.cpp")
MODULE_CHECK = "pomvale-skip-system-headers"
# The source of the compiler plugin that checks each source of the sanitize tree in its compile.
PLUGIN_SOURCE = os.path.join(ROOT, "scripts", "tidy", "TidyInBuild.cpp")
RESULT_HEADER = "pomvale-tidy-result 1"
# The unit files of CMake's unity builds, which include the sources of the unit.
UNIT = re.compile(r"/Unity/unity_[^/]*\.cxx$")
# A diagnostic's first line: path:line:column: severity: text [check].
DIAGNOSTIC = re.compile(r"^(/[^:]+):\d+:\d+: (warning|error): ")


def unit_sources(path):
    """The sources a unity build's unit (a file CMake writes into the build folder) includes, or None when the
    file is no such unit."""
    if not UNIT.search(path):
        return None
    with open(path, encoding="utf-8") as unit:
        return [os.path.realpath(found) for found in re.findall(r'^#include "([^"]+)"$', unit.read(), re.M)]


def load_commands(build_dirs):
    """The source files each build folder compiles, with the folder and the command, first folder first. A unit
    of a unity build stands for the sources it includes, unless an earlier folder compiles them all already."""
    chosen = {}
    covered = set()
    # What a build folder generates itself (the precompiled headers' sources) is not ours to check.
    generated = tuple(os.path.realpath(d) + os.sep for d in build_dirs)
    for build_dir in build_dirs:
        with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as db:
            entries = json.load(db)
        taken = []
        for entry in entries:
            source = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
            if not source.startswith(ROOT + os.sep) or source in chosen:
                continue
            inside = [source]
            if source.startswith(generated):
                inside = unit_sources(source)
                if not inside or all(found in covered for found in inside):
                    continue
            elif source in covered:
                continue
            chosen[source] = (build_dir, entry)
            taken += inside
        covered.update(taken)
    return chosen


def recorded_includes(build_dir):
    """Per object file of the folder's last build, every file its compile read (ninja's record)."""
    listing = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], capture_output=True, text=True, check=True)
    includes = {}
    current = None
    for line in listing.stdout.splitlines():
        if not line.startswith(" "):
            current = None
            if line.endswith("(VALID)"):
                current = []
                includes[line.split(": #deps", 1)[0]] = current
        elif current is not None and line.strip():
            current.append(os.path.realpath(os.path.join(build_dir, line.strip())))
    return includes


def object_of(entry):
    arguments = shlex.split(entry["command"])
    return arguments[arguments.index("-o") + 1] if "-o" in arguments else None


class Hashes:
    """Content hashes of files, each file read once. The checkout's own path in a file (the whole paths of the
    sources a unity build's unit includes) counts as any checkout's, so that a fresh clone reuses the results."""

    def __init__(self):
        self.known = {}

    def of(self, path):
        if path not in self.known:
            try:
                with open(path, "rb") as file:
                    content = file.read().replace(ROOT.encode(), b"<checkout>")
                    self.known[path] = hashlib.sha256(content).hexdigest()
            except OSError:
                self.known[path] = "missing"
        return self.known[path]


def without_checkout(text):
    return text.replace(ROOT, "<checkout>")


def configuration_key(hashes, module):
    version = subprocess.run([TIDY, "--version"], capture_output=True, text=True, check=True).stdout
    parts = [version]
    if module:
        parts.append("module " + hashes.of(MODULE_SOURCE))
    for folder, subfolders, files in os.walk(ROOT):
        subfolders[:] = sorted(d for d in subfolders if d != ".git" and not d.startswith("build"))
        if ".clang-tidy" in files:
            path = os.path.join(folder, ".clang-tidy")
            parts.append(without_checkout(path) + " " + hashes.of(path))
    return "\n".join(parts)


def build_key(hashes, base):
    """The key of the configuration a result of the build must have been made under: the plugin's and the
    checks' own (base, with the module, which the plugin holds)."""
    return hashlib.sha256((base + "\nplugin " + hashes.of(PLUGIN_SOURCE)).encode()).hexdigest()


def analyzer_settings():
    """The analyzer's settings among the ExtraArgs of the checkout's .clang-tidy (-Xclang -analyzer-config -Xclang
    KEY=VALUE), which a compile with the plugin must pass as clang-tidy passes them."""
    with open(os.path.join(ROOT, ".clang-tidy"), encoding="utf-8") as config:
        found = re.search(r"^ExtraArgs:\s*\[(.*)\]", config.read(), re.M)
    words = [w.strip().strip("'\"") for w in found.group(1).split(",")] if found else []
    words = [w for w in words if w != "-Xclang"]
    return [words[i + 1] for i, w in enumerate(words[:-1]) if w == "-analyzer-config"]


def write_key(path):
    """Writes the key of the build's results and, on a second line, the analyzer's settings, for compile.sh."""
    hashes = Hashes()
    key = build_key(hashes, configuration_key(hashes, MODULE_SOURCE))
    text = key + "\n" + " ".join(analyzer_settings()) + "\n"
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    except OSError:
        pass
    with open(path + ".partial", "w", encoding="utf-8") as new:
        new.write(text)
    os.replace(path + ".partial", path)


def build_result(build_dir, entry, read, key):
    """The report of the build's check of the source, as (clean, report), or None when there is none that
    stands for a run of clang-tidy now."""
    obj = object_of(entry)
    if obj is None or read is None:
        return None
    path = os.path.join(entry["directory"], obj + ".tidy")
    try:
        made = os.stat(path).st_mtime_ns
        with open(path, encoding="utf-8") as result:
            lines = result.read().splitlines()
        if any(os.stat(dep).st_mtime_ns > made for dep in set(read)):
            return None
    except OSError:
        return None
    if lines[:2] != [RESULT_HEADER, "key " + key] or len(lines) < 3 or not re.fullmatch(r"usable \d+", lines[2]):
        return None
    return lines[2] == "usable 0", "\n".join(lines[3:]).strip()


def source_key(base, build_dir, entry, includes, hashes):
    """The cache key of one source, or None when the build recorded no includes for it."""
    obj = object_of(entry)
    read = includes.get(obj) if obj else None
    if read is None:
        return None
    lines = [base, without_checkout(os.path.relpath(build_dir, ROOT)), without_checkout(entry["command"])]
    lines += sorted(without_checkout(path) + " " + hashes.of(path) for path in set(read))
    return hashlib.sha256("\n".join(lines).encode()).hexdigest()


def check(source, build_dir, extra):
    command = [TIDY, "--quiet", f"--header-filter=^{re.escape(ROOT)}/", "-p", build_dir] + extra + [source]
    result = subprocess.run(command, capture_output=True, text=True, cwd=ROOT)
    report = "\n".join(line for line in (result.stdout + result.stderr).splitlines()
                       if not re.match(r"^\d+ warnings? (and \d+ errors? )?generated\.$", line)
                       and not line.startswith("Suppressed ") and not line.startswith("Use -header-filter"))
    clean = result.returncode == 0 and not any(DIAGNOSTIC.match(line) for line in report.splitlines())
    return clean, report.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--cache", default=os.environ.get("POMVALE_TIDY_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "pomvale-tidy"))
    parser.add_argument("--load", help="the built module of " + os.path.relpath(MODULE_SOURCE, ROOT))
    parser.add_argument("--write-key", metavar="FILE", help="write the key of the build's results and stop")
    parser.add_argument("build_dirs", nargs="*")
    args = parser.parse_args()
    if args.write_key:
        write_key(args.write_key)
        return 0
    if not args.build_dirs:
        parser.error("no build folder")
    build_dirs = [os.path.realpath(d) for d in args.build_dirs]
    os.makedirs(args.cache, exist_ok=True)

    hashes = Hashes()
    base = configuration_key(hashes, args.load)
    module = [f"--load={os.path.realpath(args.load)}", f"--checks={MODULE_CHECK}"] if args.load else []
    commands = load_commands(build_dirs)
    includes = {d: recorded_includes(d) for d in build_dirs}
    results_key = build_key(hashes, base) if args.load else None
    work = []
    remembered = 0
    built = []
    for source, (build_dir, entry) in sorted(commands.items()):
        key = source_key(base, build_dir, entry, includes[build_dir], hashes)
        if key is not None and os.path.exists(os.path.join(args.cache, key)):
            remembered += 1
            continue
        obj = object_of(entry)
        result = build_result(build_dir, entry, includes[build_dir].get(obj), results_key) if results_key else None
        if result is not None:
            built.append((source, key, *result))
            continue
        # GCC's command lines may carry warning options Clang does not know.
        extra = list(module)
        if "clang" not in shlex.split(entry["command"])[0]:
            extra.append("--extra-arg=-Wno-unknown-warning-option")
        work.append((source, build_dir, extra, key))

    print(f"tidy: {len(commands)} sources, {remembered} found clean before, {len(built)} checked by their build, "
          f"checking {len(work)}", flush=True)
    findings = {}
    failed = []

    def take(source, key, clean, report):
        if clean:
            if key is not None:
                open(os.path.join(args.cache, key), "w", encoding="utf-8").close()
            return
        failed.append(os.path.relpath(source, ROOT))
        # A finding in a header is reported by every source that includes it: show it once.
        blocks = []
        for line in report.splitlines():
            if DIAGNOSTIC.match(line) or not blocks:
                blocks.append([line])
            else:
                blocks[-1].append(line)
        for block in blocks or [[f"{source}: clang-tidy failed without a diagnostic"]]:
            findings.setdefault(block[0], "\n".join(block))

    for source, key, clean, report in built:
        take(source, key, clean, report)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        running = {pool.submit(check, source, build_dir, extra): (source, key)
                   for source, build_dir, extra, key in work}
        for done in concurrent.futures.as_completed(running):
            source, key = running[done]
            take(source, key, *done.result())

    for text in findings.values():
        print(text)
    if failed:
        named = sorted(failed)
        more = f" and {len(named) - 10} more" if len(named) > 10 else ""
        print(f"tidy: {len(findings)} findings, from {' '.join(named[:10])}{more}")
        return 1
    print("tidy: no findings")
    return 0


if __name__ == "__main__":
    sys.exit(main())
