#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the include rules of the source tree and lists every offender:
#  (a) a project include spells its path from src/ ("core/...", "gui/...", "tool/..."); only the
#      tests', benchmarks' and fuzz targets' own support headers, beside the file that includes
#      them, the shared test support library ("support/..." from tests/support) and AUTOMOC's .moc
#      files are not;
#  (b) the core (src/core) includes neither Qt nor the GUI nor the tool;
#  (c) no two source folders include each other, directly or through a cycle of folders;
#  (d) the shared GUI pieces and the panes do not include the application: gui/common, gui/outline
#      and gui/text never include gui/app, and gui/common includes no pane folder either;
#  (e) every include from one folder of src/ into another is an edge listed in ALLOWED below;
#  (f) each core folder's library in src/core/CMakeLists.txt links exactly its listed edges, so
#      the build (where a folder sees only the headers of what it links) and this list agree.
# Usage: scripts/check-includes.sh [source root]; exits 1 when a rule is broken.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
exec python3 - "$root" <<'EOF'
import os
import re
import sys

root = sys.argv[1]
include_re = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
rooted = ('core/', 'gui/', 'tool/')
sources = ('.h', '.hpp', '.cpp', '.cc')
problems = []
edges = {}  # (from folder, to folder) -> the first include that makes the edge

# The folder graph of src/: which folders each folder may include, besides itself. 'core' is
# src/core itself (program_texts.h); 'core/*' is every core folder. Adding an edge means adding it
# here and, for a core folder, to its orlith_core_folder() line in src/core/CMakeLists.txt.
ALLOWED = {
    'core/util': [],
    'core/commands': ['core/util'],
    'core': ['core/util'],  # program_texts.h marks its texts for the catalogue
    'core/help': ['core/commands'],
    'core/settings': ['core/util'],
    'core/text': ['core/util'],
    'core/outline': ['core/text', 'core/util'],
    'core/format': ['core', 'core/outline', 'core/text', 'core/util'],
    'core/undo': ['core/outline'],
    'core/document': ['core', 'core/format', 'core/outline', 'core/search', 'core/settings', 'core/util'],
    'core/editor': ['core', 'core/commands', 'core/outline', 'core/text', 'core/undo', 'core/util'],
    'core/search': ['core/outline', 'core/settings', 'core/text', 'core/util'],
    'core/output': ['core', 'core/outline', 'core/text', 'core/util'],
    'core/print': ['core', 'core/outline', 'core/output', 'core/text', 'core/util'],
    'core/spelling': [],
    'core/app': ['core/document', 'core/editor', 'core/settings'],
    # The shared GUI pieces take from the core what any window needs, not the document or editor.
    'gui/common': ['core', 'core/app', 'core/commands', 'core/help', 'core/settings', 'core/util'],
    'gui/spelling': ['core/*', 'gui/common'],
    'gui/text': ['core/*', 'gui/common', 'gui/spelling'],
    'gui/outline': ['core/*', 'gui/common', 'gui/spelling', 'gui/text'],
    'gui/settings': ['core/*', 'gui/common'],
    'gui/search': ['core/*', 'gui/common', 'gui/outline', 'gui/text'],
    'gui/output': ['core/*', 'gui/common', 'gui/outline', 'gui/text'],
    'gui/print': ['core/*', 'gui/common', 'gui/outline'],
    'gui/app': ['core/*', 'gui/common', 'gui/outline', 'gui/output', 'gui/print', 'gui/search', 'gui/settings',
                'gui/text'],
    'gui': ['gui/app', 'gui/common', 'gui/print'],  # main.cpp
    'tool': ['core/*'],
}


def allowed(source, target):
    for edge in ALLOWED.get(source, []):
        if edge == target or (edge == 'core/*' and (target == 'core' or target.startswith('core/'))):
            return True
    return False


def folder_of(path):
    return os.path.dirname(path)


for top in ('src', 'tests', 'bench', 'fuzz'):
    for directory, _, files in os.walk(os.path.join(root, top)):
        for name in sorted(files):
            if not name.endswith(sources):
                continue
            full = os.path.join(directory, name)
            rel = os.path.relpath(full, root)
            with open(full, encoding='utf-8', errors='replace') as source:
                lines = source.readlines()
            for number, line in enumerate(lines, 1):
                match = include_re.match(line)
                if not match:
                    continue
                quote, target = match.groups()
                where = f'{rel}:{number}: {line.strip()}'
                in_core = rel.startswith('src/core/')
                if quote == '<':
                    if in_core and re.match(r'Q[A-Za-z]|Qt[A-Za-z]*/', target):
                        problems.append(f'(b) core includes Qt: {where}')
                    continue
                if target.endswith('.moc'):
                    continue
                if not target.startswith(rooted):
                    beside = os.path.join(directory, target)
                    shared = os.path.join(root, 'tests', target)
                    if rel.startswith(('bench/', 'fuzz/')) and os.path.isfile(beside):
                        continue
                    if rel.startswith('tests/') and (os.path.isfile(beside) or
                                                     (target.startswith('support/') and os.path.isfile(shared))):
                        continue
                    problems.append(f'(a) include not rooted at src/: {where}')
                    continue
                if not os.path.isfile(os.path.join(root, 'src', target)):
                    problems.append(f'(a) include of a file not under src/: {where}')
                    continue
                if in_core and target.startswith(('gui/', 'tool/')):
                    problems.append(f'(b) core includes {target.split("/")[0]}/: {where}')
                source_folder = folder_of(rel[len('src/'):]) if rel.startswith('src/') else folder_of(rel)
                target_folder = folder_of(target)
                if source_folder.startswith(('gui/common', 'gui/outline', 'gui/text')) and \
                        target_folder.startswith('gui/app'):
                    problems.append(f'(d) {source_folder} includes gui/app: {where}')
                if source_folder.startswith('gui/common') and \
                        target_folder.startswith(('gui/outline', 'gui/text')):
                    problems.append(f'(d) gui/common includes a pane folder: {where}')
                if source_folder != target_folder:
                    edges.setdefault((source_folder, target_folder), where)
                    if rel.startswith('src/') and not allowed(source_folder, target_folder):
                        problems.append(f'(e) {source_folder} -> {target_folder} is not a listed edge: {where}')

# (f) The core's libraries link what the list allows: orlith_core_folder(NAME DEPENDS ...) lines.
cmake_path = os.path.join(root, 'src', 'core', 'CMakeLists.txt')
with open(cmake_path, encoding='utf-8') as cmake:
    declared = {}
    for match in re.finditer(r'^orlith_core_folder\((\w+)(?:\s+DEPENDS\s+([\w\s]+))?\)', cmake.read(), re.M):
        names = (match.group(2) or '').split()
        declared['core/' + match.group(1)] = sorted('core' if n == 'program_texts' else 'core/' + n for n in names)
for folder in sorted(set(declared) | {f for f in ALLOWED if f.startswith('core/')}):
    if declared.get(folder) != sorted(ALLOWED.get(folder, [])):
        problems.append(f'(f) src/core/CMakeLists.txt links {folder} to {declared.get(folder)}, '
                        f'the list allows {sorted(ALLOWED.get(folder, []))}')
for directory in sorted(os.listdir(os.path.join(root, 'src', 'core'))):
    if os.path.isdir(os.path.join(root, 'src', 'core', directory)) and 'core/' + directory not in ALLOWED:
        problems.append(f'(e) src/core/{directory} has no line in the list of edges')

# (c) Folders that reach each other: the strongly connected components of the folder graph.
graph = {}
for a, b in edges:
    graph.setdefault(a, set()).add(b)
    graph.setdefault(b, set())
index, low, on_stack, stack, components = {}, {}, set(), [], []


def connect(node):
    index[node] = low[node] = len(index)
    stack.append(node)
    on_stack.add(node)
    for nxt in sorted(graph[node]):
        if nxt not in index:
            connect(nxt)
            low[node] = min(low[node], low[nxt])
        elif nxt in on_stack:
            low[node] = min(low[node], index[nxt])
    if low[node] == index[node]:
        component = []
        while True:
            member = stack.pop()
            on_stack.discard(member)
            component.append(member)
            if member == node:
                break
        if len(component) > 1:
            components.append(sorted(component))


sys.setrecursionlimit(10000)
for node in sorted(graph):
    if node not in index:
        connect(node)
for component in components:
    problems.append('(c) folders include each other: ' + ', '.join(component))
    members = set(component)
    for (a, b), where in sorted(edges.items()):
        if a in members and b in members:
            problems.append(f'      {a} -> {b}: {where}')

if problems:
    print('check-includes: the include rules are broken:')
    for problem in problems:
        print('  ' + problem)
    sys.exit(1)
print(f'check-includes: {len(edges)} folder dependencies, all one way')
EOF
