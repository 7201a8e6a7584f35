#!/usr/bin/env python3
"""Checks how the source folders include each other: a folder includes only
from its own layer and the ones below, and no two folders include each other,
even through others. Prints each fault with the includes behind it."""
import os
import re
import sys

# From the bottom; every folder not named is a subsystem.
LAYERS = {'common': 0, 'store': 1, 'mainwindow': 3, 'app': 4, 'cli': 4}
SUBSYSTEM = 2
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder(path):
    return path.split('/')[0]


def main(root):
    edges = {}
    for directory, _, files in os.walk(root):
        for name in files:
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(directory, name)
            source = os.path.relpath(path, root)
            with open(path, encoding='utf-8', errors='replace') as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m or not os.path.exists(os.path.join(root, m.group(1))):
                        continue
                    a, b = folder(source), folder(m.group(1))
                    if a != b:
                        edges.setdefault(a, {}).setdefault(b, []).append(f'{source} -> {m.group(1)}')
    faults = []
    for a, targets in sorted(edges.items()):
        for b, why in sorted(targets.items()):
            if LAYERS.get(b, SUBSYSTEM) > LAYERS.get(a, SUBSYSTEM):
                faults.append(f'{a} includes {b}, a layer above it:\n    ' + '\n    '.join(why))

    # Folders that reach each other: the strongly connected components.
    index, low, stack, on, counter = {}, {}, [], set(), [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                why = [w for a in group for b in group for w in edges.get(a, {}).get(b, [])]
                faults.append('these folders include each other: ' + ' '.join(sorted(group)) +
                              '\n    ' + '\n    '.join(why))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
