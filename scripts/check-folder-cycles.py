#!/usr/bin/env python3
"""Fails when folders include each other the wrong way.

Each folder under src/engine may include only folders below it; a loop means two folders
can no longer be understood, tested or replaced one at a time.

The game's folders stand in the order below, lowest first: a folder includes only its own
and those before it. What a lower folder needs from a higher one it gets through a signal
or an interface it owns. The files directly under src/game are the set-up, on top.
"""
import pathlib
import re
import sys

GAME_ORDER = [
    "events",
    "util",
    "data",
    "audio",
    "gameplay",
    "flow",
    "analytics",
    "ads",
    "engagement",
    "ui",
    "journal",
    "autoplay",
    "(top)",
]

SRC = pathlib.Path(__file__).resolve().parent.parent / "src"


def folder_of(relative):
    parts = pathlib.PurePosixPath(relative).parts
    return parts[0] if len(parts) > 1 else "(top)"


def edges(room):
    """{folder: {included folder: first file that includes it}} within src/<room>."""
    root = SRC / room
    include = re.compile(r'^\s*#\s*include\s+"' + room + r'/([^"]+)"', re.M)
    graph = {}
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        source = folder_of(path.relative_to(root).as_posix())
        for target in include.findall(path.read_text(encoding="utf-8")):
            target = folder_of(target)
            if target != source:
                graph.setdefault(source, {}).setdefault(target, path.relative_to(root))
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


def engine_faults():
    graph = edges("engine")
    faults = []
    for group in loops(graph):
        faults.append("engine folders include each other: " + " <-> ".join(group))
        for a in group:
            for b in group:
                if b in graph.get(a, {}):
                    faults.append(f"  {a} -> {b} (e.g. {graph[a][b]})")
    return faults


def game_faults():
    graph = edges("game")
    rank = {name: i for i, name in enumerate(GAME_ORDER)}
    faults = []
    for source in sorted(graph):
        if source not in rank:
            faults.append(f"game folder {source} has no place in GAME_ORDER")
            continue
        for target, example in sorted(graph[source].items()):
            if target not in rank:
                faults.append(f"game folder {target} has no place in GAME_ORDER")
            elif rank[target] > rank[source]:
                faults.append(f"game folder {source} includes {target}, above it (e.g. {example})")
    return faults


def main():
    faults = engine_faults() + game_faults()
    for line in faults:
        print(line, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
