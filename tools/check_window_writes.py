#!/usr/bin/env python3
"""Window files write no field of the project record themselves.

A window (any file under src/<subsystem>/ui/) hands the record to a rule or
an apply function of soundmask_base and shows what it returns. This check
lists every assignment in a window file whose left side is a field of the
record: reached through store::Wk() / store::Prj(), through a local
accessor returning the record (`wk()`, `prj()`), or through a name bound to
it in that file (`store::ProjectRecord& wk = ...`, `auto& w = wk();`).

Exit status 0 when there is none, 1 with the list otherwise.
Usage: check_window_writes.py [source root]  (default: the repository's src/)
       check_window_writes.py --self-test   (the patterns on samples of both kinds)
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"

ACCESSOR = r"(?:store::)?(?:Wk|Prj|wk|prj)\(\)"
# A name bound to the record, writable (a const binding cannot be written).
BINDING = re.compile(
    r"(?<!const )(?:store::)?(?:ProjectRecord|auto)\s*&\s*(\w+)\s*=\s*" + ACCESSOR + r"\s*;"
    r"|(?<!const )(?:store::)?ProjectRecord\s*&\s*(\w+)\s*[,)]")
FIELD = r"\s*(?:\.|->)\s*[A-Z]\w*(?:\s*\[[^\]]*\])*(?:\s*\.\s*\w+(?:\s*\[[^\]]*\])*)*"
ASSIGN = r"\s*(?:=(?!=)|\+=|-=|\*=|/=|\|=|&=|\+\+|--)"


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r"//[^\n]*", "", text)
    return re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)


def writes(path):
    yield from writes_in(path.read_text(encoding="utf-8"))


def writes_in(text):
    text = strip_comments(text)
    names = {n for m in BINDING.finditer(text) for n in m.groups() if n}
    targets = [ACCESSOR] + [r"\b" + re.escape(n) + r"\b" for n in sorted(names)]
    pattern = re.compile(r"(?:" + "|".join(targets) + r")" + FIELD + ASSIGN)
    for m in pattern.finditer(text):
        line = text.count("\n", 0, m.start()) + 1
        yield line, m.group(0).strip()


# Window code that writes the record, and window code that only reads it or
# writes something else.
WRITES = [
    "wk().RoomShape[z] = shape;",
    "store::Wk().ChanFunction[k] = static_cast<int16_t>(i);",
    "store::Prj().TotalSpkrs = w.ZoneArraySpkrs[z];",
    "auto& w = wk();\n w.ZonePlenumDepth[z] = w.ZoneCeilMaterial[z] = 0;",
    "store::ProjectRecord& wk = store::Wk();\n if (!wk.SmallAmps) wk.AmpRow = 2;",
    "wk().ZoneSpkrCount[z] += 1;",
    "wk().ClientData[i]\n    = item;",
    "void f(store::ProjectRecord& rec) { rec.TotalSpkrs++; }",
]
READS = [
    "if (wk().ZoneSpkrLocation[z] <= 0) activateNewZone();",
    "const auto& w = wk();\n const int n = w.ZoneCount;",
    "const bool same = store::Wk().SystemType == store::Prj().SystemType;",
    "S.module->PrevPlenumDepth = 0; data_.tolerance = t;",
    "// wk().RoomShape[z] = shape;",
    'LabNote->setText("wk().ZoneCount = 3");',
    "arrays::SetRoomShape(wk(), Zone(), shape);",
    "ListPlenum->Click = [this] { plenumClick(); };",
]


def self_test():
    wrong = [f"not found: {t!r}" for t in WRITES if not list(writes_in(t))]
    wrong += [f"found: {t!r}" for t in READS if list(writes_in(t))]
    print("\n".join(wrong) if wrong else f"{len(WRITES)} writes found, {len(READS)} reads passed")
    return 1 if wrong else 0


def main():
    if ROOT.name == "--self-test":
        return self_test()
    found = []
    for path in sorted(ROOT.glob("*/ui/*.cpp")) + sorted(ROOT.glob("*/*/ui/*.cpp")):
        for line, what in writes(path):
            found.append(f"{path.relative_to(ROOT.parent)}:{line}: {what}")
    if found:
        print("Window files writing record fields (move the write into a rule of soundmask_base):")
        print("\n".join(found))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
