#!/usr/bin/python3
"""Writes db/space_groups.cpp, the table of space-group symbols in the
database's settings, from the space-group table of gemmi (its header
gemmi/symmetry.hpp, Debian package gemmi-dev). Run by hand when the table
is to be made again; the written source is kept in the repository.

  /usr/bin/python3 tools/make_space_groups.py [/usr/include/gemmi/symmetry.hpp] > db/space_groups.cpp

Settings of one space group, from its standard symbol:
  3-15 (monoclinic): b unique, b unique with a and c exchanged (short
       symbols), c unique from each of these (full symbols);
  16-74 (orthorhombic): the settings abc, cab, bca, a-cb, ba-c, -cba;
  75-142 (tetragonal): the standard cell and the cell turned by 45 degrees
       about c (P becomes C, I becomes F);
  others: the standard symbol (hexagonal axes for R), a cubic bar dropped.
A setting whose symbol an earlier setting already has is "---"; empty
slots are "...".
"""
import re
import sys

EXCEPTIONS = {
    # The database's own row: Pcab stands third.
    61: ["Pbca", "---", "Pcab", "---", "---", "---"],
}


def read_standard(path):
    rows = {}
    pat = re.compile(r'\{\s*(\d+),\s*\d+,\s*"([^"]*)"\s*,\s*([^,]+),\s*"([^"]*)"')
    for line in open(path):
        m = pat.search(line)
        if not m:
            continue
        num, hm, ext, qual = int(m.group(1)), m.group(2).strip(), m.group(3).strip(), m.group(4)
        if num in rows or not (1 <= num <= 230):
            continue
        rows[num] = hm
    return rows


def relabel(symbol, perm):
    """SYMBOL (lattice and three axis entries) in new axes: new axis k is old
    axis perm[k]."""
    parts = symbol.split()
    lattice, entries = parts[0], parts[1:]
    old_to_new = {"abc"[perm[k]]: "abc"[k] for k in range(3)}
    face = {"A": "a", "B": "b", "C": "c"}
    if lattice in face:
        lattice = old_to_new[face[lattice]].upper()
    out = []
    for k in range(3):
        e = entries[perm[k]]
        out.append("".join(old_to_new.get(ch, ch) for ch in e))
    return " ".join([lattice] + out)


def compact(symbol):
    return symbol.replace(" ", "")


def short_monoclinic(symbol):
    parts = symbol.split()
    keep = [p for p in parts[1:] if p != "1"]
    return parts[0] + "".join(keep)


def tetragonal_turned(symbol):
    parts = symbol.split()
    lattice = {"P": "C", "I": "F"}[parts[0]]
    first = parts[1]
    if "/" in first:
        axis, glide = first.split("/")
        glide = {"a": "d", "b": "d", "n": "a"}.get(glide, glide)
        first = axis + "/" + glide
    rest = parts[2:]
    if len(rest) == 2:
        rest = [rest[1], rest[0]]
    return lattice + first + "".join(rest)


def settings(num, hm):
    if num in EXCEPTIONS:
        return EXCEPTIONS[num]
    if num <= 2:
        return [compact(hm)]
    if num <= 15:
        b1 = hm
        b2 = relabel(hm, [2, 1, 0])          # a and c exchanged
        c1 = relabel(b1, [0, 2, 1])          # b and c exchanged
        c2 = relabel(b2, [0, 2, 1])
        return [short_monoclinic(b1), short_monoclinic(b2), compact(c1), compact(c2)]
    if num <= 74:
        # abc, cab, bca, a-cb, ba-c, -cba as permutations of the old axes
        perms = [[0, 1, 2], [2, 0, 1], [1, 2, 0], [0, 2, 1], [1, 0, 2], [2, 1, 0]]
        return [compact(relabel(hm, p)) for p in perms]
    if num <= 142:
        return [compact(hm), tetragonal_turned(hm)]
    s = compact(hm)
    if num >= 195:
        s = s.replace("-3", "3")
    return [s]


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "/usr/include/gemmi/symmetry.hpp"
    rows = read_standard(path)
    if sorted(rows) != list(range(1, 231)):
        sys.exit("make_space_groups: the table does not hold all 230 space groups")
    print("// Space-group symbols in the database's settings, written by")
    print("// tools/make_space_groups.py from gemmi's space-group table; do not edit.")
    print('#include "db/space_groups.hpp"')
    print()
    print("namespace dorva {")
    print()
    print("const std::array<SpaceGroupSettings, NSPGRP> SGSETT = {{")
    for num in range(1, 231):
        s = settings(num, rows[num])
        count = len(s)
        seen = []
        out = []
        for sym in s:
            if sym != "---" and sym in seen:
                out.append("---")
            else:
                out.append(sym)
                seen.append(sym)
        for sym in out:
            if len(sym) > 8:
                sys.exit("make_space_groups: symbol longer than 8 characters: " + sym)
        out += ["..."] * (6 - len(out))
        cells = ", ".join('"%s"' % x for x in out)
        print("    {%d, {%s}},  // %d" % (count, cells, num))
    print("}};")
    print()
    print("}  // namespace dorva")


main()
