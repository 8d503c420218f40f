#!/usr/bin/env python3
"""Structure measures of the source tree: long functions and mutable globals.

    tools/structure_measures.py [--root src] [--limit 100] [--hard-limit 150]

Prints
  (a) every function longer than --limit lines (its length, file:line and
      qualified name) and how many are longer than --limit and --hard-limit;
  (b) every mutable variable at file, namespace or static-member scope, and
      how many there are.

A function's length runs from the line of its name to its closing brace. The
tags come from Universal Ctags; its end lines are checked by matching the
function's braces in the source (strings, characters and comments skipped),
and a tag whose braces do not match (a lambda or an operator the parser took
for a function) is measured by its braces or dropped.

A variable is mutable unless it is constexpr or const at its top level
(`const char* p` is mutable, `const char* const p` is not). References are
left out. Synchronisation objects are set aside: std::mutex and its kin,
std::condition_variable, std::once_flag and QMutex (they guard state and hold
none of their own). Atomics, thread_locals and smart pointers count.

This is a developer tool; the build and the tests do not run it.
"""

import argparse
import json
import os
import re
import subprocess
import sys

SYNC_TYPES = re.compile(
    r"\b(std::)?(mutex|recursive_mutex|timed_mutex|recursive_timed_mutex|"
    r"shared_mutex|shared_timed_mutex|condition_variable|condition_variable_any|"
    r"once_flag)\b|\bQ(Recursive)?Mutex\b|\bQReadWriteLock\b")


def ctags(root):
    command = ["ctags", "-R", "--languages=C++", "--langmap=C++:+.h",
               "--kinds-C++=fvm", "--output-format=json",
               "--fields=+neKsZt", "--fields-C++=+{properties}", "-f", "-", root]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        tag = json.loads(line)
        if tag.get("_type") == "tag":
            yield tag


def code_only(text):
    """The text with comments, strings and character literals blanked
    (newlines kept, so line numbers stay)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        nxt = text[i + 1] if i + 1 < n else ""
        if c == "/" and nxt == "/":
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif c == "/" and nxt == "*":
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == "R" and nxt == '"':
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            close = ")" + m.group(1) + '"'
            j = text.find(close, i + m.end())
            j = n if j < 0 else j + len(close)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c in "\"'":
            # a digit separator (1'000, 0xFF'FF) is not a character literal
            if c == "'" and nxt.isalnum():
                k = i
                while k > 0 and (text[k - 1].isalnum() or text[k - 1] in "'_"):
                    k -= 1
                if k < i and text[k].isdigit():
                    out.append(" ")
                    i += 1
                    continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


class Source:
    def __init__(self, path):
        with open(path, encoding="utf-8", errors="replace") as f:
            self.lines = code_only(f.read()).split("\n")

    def closes(self, start, end):
        """Whether lines start..end hold whole brace groups, the last closing
        on line `end`: what a function's tag claims."""
        if end is None or end < start or end > len(self.lines):
            return False
        depth = 0
        opened = False
        for number in range(start, end + 1):
            for ch in self.lines[number - 1]:
                if ch == "{":
                    depth += 1
                    opened = True
                elif ch == "}":
                    depth -= 1
                    if depth < 0:
                        return False
        return opened and depth == 0 and "}" in self.lines[end - 1]

    def body_end(self, start):
        """Line of the brace closing the first brace group opened at or after
        line `start` outside parentheses, or None when a ';' ends the
        declaration first or the braces never close."""
        depth = 0
        parens = 0
        for number in range(start, len(self.lines) + 1):
            for ch in self.lines[number - 1]:
                if depth == 0 and ch == "(":
                    parens += 1
                elif depth == 0 and ch == ")":
                    parens -= 1
                elif parens > 0:
                    continue
                elif ch == ";" and depth == 0:
                    return None
                elif ch == "{":
                    depth += 1
                elif ch == "}":
                    depth -= 1
                    if depth == 0:
                        return number
        return None


def is_const(tag):
    declaration = tag.get("pattern", "")[2:-2]
    if re.search(r"\bconstexpr\b|\bconstinit\b", declaration):
        return "constexpr" in declaration
    typeref = tag.get("typeref", "")
    typeref = typeref.split(":", 1)[1] if ":" in typeref else typeref
    typeref = re.sub(r"\[[^\]]*\]", "", typeref).strip()
    depth = 0
    top = ""
    for ch in typeref:  # drop template arguments: const inside them is not ours
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif depth == 0:
            top += ch
    if "*" in top:
        return re.search(r"\bconst\b", top.rsplit("*", 1)[1]) is not None
    return re.search(r"\bconst\b", top) is not None


def is_reference(tag):
    typeref = tag.get("typeref", "")
    return typeref.rstrip().endswith("&")


def measure(root, limit, hard_limit):
    tags = list(ctags(root))
    sources = {}

    def source(path):
        if path not in sources:
            sources[path] = Source(path)
        return sources[path]

    functions = []  # (length, path, line, name)
    bodies = {}     # path -> [(first, last)] of function bodies
    dropped = []
    for tag in tags:
        if tag["kind"] != "function":
            continue
        if tag["name"].startswith("__anon"):
            continue  # a lambda: part of the function around it
        path, line = tag["path"], tag["line"]
        end = tag.get("end")
        if not source(path).closes(line, end):
            end = source(path).body_end(line)
        if end is None:
            dropped.append(tag)
            continue
        bodies.setdefault(path, []).append((line, end))
        scope = tag.get("scope", "")
        scope = re.sub(r"__anon[0-9a-f]+", "(anonymous)", scope)
        name = f"{scope}::{tag['name']}" if scope else tag["name"]
        functions.append((end - line + 1, path, line, name, tag.get("end")))

    def inside_function(path, line):
        return any(first < line <= last for first, last in bodies.get(path, ()))

    variables = []
    for tag in tags:
        kind = tag["kind"]
        properties = tag.get("properties", "")
        if kind == "member" and "static" not in properties:
            continue
        if kind not in ("variable", "member"):
            continue
        if inside_function(tag["path"], tag["line"]):
            continue  # a local the parser took for a global
        if is_const(tag) or is_reference(tag):
            continue
        declaration = tag.get("pattern", "")[2:-2].strip()
        if SYNC_TYPES.search(tag.get("typeref", "")):
            continue
        scope = re.sub(r"__anon[0-9a-f]+", "(anonymous)", tag.get("scope", ""))
        name = f"{scope}::{tag['name']}" if scope else tag["name"]
        variables.append((tag["path"], tag["line"], name, declaration))
    return functions, variables, dropped


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", default="src")
    parser.add_argument("--limit", type=int, default=100)
    parser.add_argument("--hard-limit", type=int, default=150)
    parser.add_argument("--quiet", action="store_true", help="counts only")
    args = parser.parse_args()
    if not os.path.isdir(args.root):
        sys.exit(f"no folder {args.root}")

    functions, variables, _ = measure(args.root, args.limit, args.hard_limit)
    long_ones = sorted((f for f in functions if f[0] > args.limit), reverse=True)
    if not args.quiet:
        print(f"Functions over {args.limit} lines:")
        for length, path, line, name, _ in long_ones:
            print(f"  {length:4d}  {path}:{line}  {name}")
    over_hard = sum(1 for f in long_ones if f[0] > args.hard_limit)
    print(f"functions over {args.limit} lines: {len(long_ones)}")
    print(f"functions over {args.hard_limit} lines: {over_hard}")
    if not args.quiet:
        print()
        print("Mutable file-scope, namespace-scope and static-member variables "
              "(synchronisation objects aside):")
        for path, line, name, declaration in sorted(variables):
            print(f"  {path}:{line}  {name}  | {declaration}")
    print(f"mutable file-scope variables: {len(variables)}")


if __name__ == "__main__":
    main()
