#!/usr/bin/env python3
"""Prints one line per folder and file under a folder (files with a hash of
their bytes), sorted, so that two states of a game folder compare as text."""
import hashlib
import os
import sys

root = sys.argv[1]
lines = []
for folder, dirs, files in os.walk(root):
    relative = os.path.relpath(folder, root)
    if relative != ".":
        lines.append("dir  " + relative)
    for name in files:
        path = os.path.join(folder, name)
        with open(path, "rb") as handle:
            digest = hashlib.sha256(handle.read()).hexdigest()[:16]
        lines.append("file " + os.path.relpath(path, root) + " " + digest)
print("\n".join(sorted(lines)))
