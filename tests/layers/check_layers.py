#!/usr/bin/env python3
"""Fails on an include that points up the layer graph.

The tree under ROOT holds src/ and tools/. src/LAYERS lists the layers, lowest
first: a file of one layer may include its own layer and those listed before it.
A layer folder may hold its own LAYERS file listing its sub-folders, lowest
first: a file in one sub-folder may include its own sub-folder and those listed
before it; files directly in the layer folder sit above every sub-folder. Files
under tools/ may include all of src/; nothing under src/ includes tools/.

Prints every offending include as file:line -> header, with the rule it breaks,
and exits 1 when there is one (2 when the tree itself cannot be read).
"""
import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def read_order(path):
    """The names of a LAYERS file, one a line; '#' starts a comment."""
    names = []
    for line in path.read_text(encoding="utf-8").splitlines():
        name = line.split("#", 1)[0].strip()
        if name:
            names.append(name)
    return names


class Tree:
    def __init__(self, root):
        self.root = root
        self.src = root / "src"
        self.tools = root / "tools"
        order_file = self.src / "LAYERS"
        if not order_file.is_file():
            raise FileNotFoundError(f"{order_file} is missing")
        self.layers = read_order(order_file)
        self.layer_rank = {name: i for i, name in enumerate(self.layers)}
        self.sub_ranks = {}
        for layer in self.layers:
            sub_file = self.src / layer / "LAYERS"
            if sub_file.is_file():
                self.sub_ranks[layer] = {name: i for i, name in enumerate(read_order(sub_file))}

    def place(self, path):
        """(layer, sub-folder or None) of a file under src/, or None outside src/."""
        try:
            parts = path.relative_to(self.src).parts
        except ValueError:
            return None
        if len(parts) < 2:
            return None
        return parts[0], (parts[1] if len(parts) > 2 else None)

    def resolve(self, including, header):
        """The file an include names: beside the including file first, then from
        src/, then from tools/."""
        for base in (including.parent, self.src, self.tools):
            candidate = (base / header).resolve()
            if candidate.is_file():
                return candidate
        return None

    def is_tool(self, path):
        return self.tools in path.parents

    def sources(self):
        for top in (self.src, self.tools):
            if top.is_dir():
                for path in sorted(top.rglob("*")):
                    if path.suffix in SOURCE_SUFFIXES and path.is_file():
                        yield path

    def check_file(self, path):
        problems = []
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            target = self.resolve(path, header)
            if target is None:
                continue
            rule = self.broken_rule(path, target)
            if rule:
                problems.append(f"{self.shown(path)}:{number} -> {header}: {rule}")
        return problems

    def broken_rule(self, path, target):
        if self.is_tool(path):
            return None
        if self.is_tool(target):
            return "src/ never includes tools/"
        here, there = self.place(path), self.place(target)
        if here is None or there is None:
            return None
        (layer, sub), (target_layer, target_sub) = here, there
        for name in (layer, target_layer):
            if name not in self.layer_rank:
                return f"layer '{name}' is not listed in src/LAYERS"
        if self.layer_rank[target_layer] > self.layer_rank[layer]:
            return f"layer '{layer}' may not include layer '{target_layer}', listed above it in src/LAYERS"
        if layer != target_layer or layer not in self.sub_ranks:
            return None
        ranks = self.sub_ranks[layer]
        for name in (sub, target_sub):
            if name is not None and name not in ranks:
                return f"sub-folder '{layer}/{name}' is not listed in src/{layer}/LAYERS"
        if sub == target_sub:
            return None
        if sub is not None and target_sub is None:
            return f"'{layer}/{sub}' may not include a file of the layer folder itself, which sits above its sub-folders"
        if sub is not None and ranks[target_sub] > ranks[sub]:
            return f"'{layer}/{sub}' may not include '{layer}/{target_sub}', listed above it in src/{layer}/LAYERS"
        return None

    def shown(self, path):
        return path.relative_to(self.root).as_posix()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("root", type=pathlib.Path, help="the folder holding src/ and tools/")
    args = parser.parse_args()
    try:
        tree = Tree(args.root.resolve())
    except (OSError, UnicodeError) as e:
        print(f"check_layers: {e}", file=sys.stderr)
        return 2
    problems = [p for path in tree.sources() for p in tree.check_file(path)]
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) point up the layer graph", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
