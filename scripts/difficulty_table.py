#!/usr/bin/env python3
"""Turns the JSON of `quillmoor --difficulty-json FILE` into the README's difficulty table.

difficulty_table.py JSON            prints the table (Markdown)
difficulty_table.py JSON README.md  puts it between README's two difficulty-table markers
"""
import json
import sys

BEGIN = "<!-- difficulty-table -->"
END = "<!-- /difficulty-table -->"


def dash(v):
    return "-" if v is None else str(v)


def table(data):
    lines = [
        "| pool | levels | stages | boxes (median) | bot's launches median/max | limit (median) "
        "| margin min/median | game-ending boxes a stage | obstacles a stage "
        "| tries failed at the limit / -1 / -2 |",
        "|---|---|---|---|---|---|---|---|---|---|",
    ]
    for p in data["pools"]:
        to = p["toLevel"]
        levels = f"{p['fromLevel']}-{to}" if to is not None else f"{p['fromLevel']}+"
        if p["name"] == "bonus":
            levels = "bonus levels"
        fails = " / ".join(f"{share * 100:.0f} %" for share in p["failShare"])
        lines.append(
            f"| {p['name']} | {levels} | {p['stages']} | {p['boxesMedian']} "
            f"| {p['launchesMedian']}/{p['launchesMax']} | {p['limitMedian']} "
            f"| {dash(p['marginMin'])}/{dash(p['marginMedian'])} "
            f"| {p['endingBoxesPerStage']:.1f} | {p['obstaclesPerStage']:.1f} | {fails} |")
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(argv[1]) as f:
        text = table(json.load(f))
    if len(argv) == 2:
        sys.stdout.write(text)
        return 0
    with open(argv[2]) as f:
        readme = f.read()
    start, end = readme.find(BEGIN), readme.find(END)
    if start < 0 or end < start:
        print(f"{argv[2]}: no {BEGIN} ... {END} markers", file=sys.stderr)
        return 1
    readme = readme[: start + len(BEGIN)] + "\n" + text + readme[end:]
    with open(argv[2], "w") as f:
        f.write(readme)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
