#!/usr/bin/env python3
"""Fails when an include points up the layers or files include each other.

The folders are layers, lowest first. A file may include its own folder and the
folders below it. The windows may also use the shell's window framework, which
sits below them; the rest of the shell composes everything and sits on top.
No header may include itself through a ring of other headers.
"""
import re
import sys
from pathlib import Path

LAYERS = ["platform", "store", "cards", "engine", "games", "shell-framework",
          "playwindow", "windows", "finder", "shell"]
FRAMEWORK = {"AppWindow", "MainMenuBar", "WindowMenuItem", "EdgeLockLayout", "DefaultFrames"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/([A-Za-z0-9_]+)\.h"', re.MULTILINE)


def layer(folder, unit):
    if folder == "shell" and unit in FRAMEWORK:
        return "shell-framework"
    return folder


def main(root):
    root = Path(root)
    edges = {}
    problems = []
    for folder in ("platform", "store", "cards", "engine", "games", "playwindow", "windows",
                   "finder", "shell"):
        for path in sorted((root / folder).glob("*.[ch]*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            unit = (folder, path.name)
            source_layer = layer(folder, path.stem)
            for target_folder, target_stem in INCLUDE.findall(path.read_text(encoding="utf-8")):
                target = (target_folder, target_stem + ".h")
                if target_folder not in LAYERS:
                    continue
                target_layer = layer(target_folder, target_stem)
                if LAYERS.index(target_layer) > LAYERS.index(source_layer):
                    problems.append(f"{path.relative_to(root)} includes {target_folder}/{target_stem}.h, "
                                    f"which lies above it ({target_layer} over {source_layer})")
                if target != unit:
                    edges.setdefault(unit, set()).add(target)

    # Rings of headers, found by depth-first search (no file includes a source).
    state = {}
    stack = []

    def visit(unit):
        state[unit] = "open"
        stack.append(unit)
        for target in sorted(edges.get(unit, ())):
            if state.get(target) == "open":
                ring = stack[stack.index(target):] + [target]
                problems.append("include ring: " + " -> ".join(f"{f}/{n}" for f, n in ring))
            elif target not in state:
                visit(target)
        stack.pop()
        state[unit] = "done"

    for unit in sorted(edges):
        if unit not in state:
            visit(unit)

    for problem in problems:
        print(problem)
    print(f"{len(problems)} layering problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]))
