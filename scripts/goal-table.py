#!/usr/bin/env python3
"""Prints the goal table of a bench run and exits 1 unless every named row is there and passed.

  goal-table.py RESULTS EXPECTED PROBLEMS

RESULTS: one figure a line, tab-separated: figure, measured, goal, pass or FAIL.
EXPECTED: the rows the run must give: the start of a figure's name, a tab, what makes it.
PROBLEMS: one line for each failure seen on the way (a program that errored, a missing run).
"""
import sys
rows = [l.rstrip("\n").split("\t") for l in open(sys.argv[1]) if l.strip()]
expected = [l.rstrip("\n").split("\t") for l in open(sys.argv[2]) if l.strip()]
problems = [l.rstrip("\n") for l in open(sys.argv[3]) if l.strip()]
table, used = [], set()
for prefix, source in expected:
    found = [i for i, r in enumerate(rows) if r[0].startswith(prefix) and i not in used]
    if found:
        used.add(found[0])
        table.append(rows[found[0]])
    else:
        table.append([prefix, "(no row)", "", "MISSING"])
        problems.append("%s: no row from %s" % (prefix, source))
for i, r in enumerate(rows):
    if i not in used:
        table.append(r)
        problems.append("%s: a row the run does not name" % r[0])
head = ("figure", "measured", "goal", "result")
widths = [max(len(r[i]) for r in table + [head]) for i in range(4)]
line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths))
print(line(head))
print("  ".join("-" * w for w in widths))
for r in table:
    print(line(r))
met = sum(r[3] == "pass" for r in table)
print("\n%d of %d goals met" % (met, len(table)))
for p in problems:
    print("  " + p)
sys.exit(1 if met != len(table) or problems else 0)
