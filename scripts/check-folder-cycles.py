#!/usr/bin/env python3
"""Fails when the engine's folders include each other in a loop.

Each folder under src/engine may include only folders below it; a loop means two folders
can no longer be understood, tested or replaced one at a time.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent / "src" / "engine"
INCLUDE = re.compile(r'^\s*#\s*include\s+"engine/([^"]+)"', re.M)


def folder_of(relative):
    parts = pathlib.PurePosixPath(relative).parts
    return parts[0] if len(parts) > 1 else "(top)"


def edges():
    graph = {}
    for path in ROOT.rglob("*"):
        if path.suffix not in (".h", ".cpp"):
            continue
        source = folder_of(path.relative_to(ROOT).as_posix())
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = folder_of(target)
            if target != source:
                graph.setdefault(source, {}).setdefault(target, path.relative_to(ROOT))
    return graph


def loops(graph):
    """Strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in graph.get(node, {}):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main():
    graph = edges()
    bad = loops(graph)
    for group in bad:
        print("engine folders include each other: " + " <-> ".join(group), file=sys.stderr)
        for a in group:
            for b in group:
                if b in graph.get(a, {}):
                    print(f"  {a} -> {b} (e.g. {graph[a][b]})", file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
