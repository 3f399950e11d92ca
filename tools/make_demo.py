#!/usr/bin/python3
"""Writes the demo job and the description of its database from one set of
generated structures:

  make_demo.py DIR    writes DIR/demo.db.txt (for dorva-make-db), DIR/demo.tab,
                      DIR/demo.fgd and DIR/demo.fgn.txt (for dorva-make-fgn);
                      the chemistry entries' job DIR/chem.tab, DIR/chem.fgd,
                      DIR/chem.fgn.txt and the PDB file of the PDB-linked one
                      under DIR/pdb (demo_chemistry.py)

Two small molecules, butane (query test 1: C-C-C-C) and ethane-1,2-diol
(test 2: O-C-C-O), each in a real cell and space group, one or two molecules
in the asymmetric unit. Bond lengths and angles scatter around their means;
the torsions fall in their gauche and trans families. The table's values
are measured on the coordinates as the database stores them (5 decimals),
so that the viewer measures the same numbers entry by entry. After them
the database holds a few small structures a crystallographer knows, typed
from their diagrams (demo_chemistry.py); the demo job's rows do not point
at them, a job of their own does.
"""
import math
import os
import random
import sys

import demo_chemistry
from demo_geometry import (add, angle, distance, dot, orthogonalisation, place, random_rotation, sub,
                           to_cartesian, to_fractional, torsion)

SEED = 24

# Space groups: number, symbol, stored operators, centrosymmetric, system.
SPACE_GROUPS = [
    (14, "P21/c", ["x,y,z", "-x,1/2+y,1/2-z"], True, "monoclinic"),
    (2, "P-1", ["x,y,z"], True, "triclinic"),
    (15, "C2/c", ["x,y,z", "-x,y,1/2-z", "1/2+x,1/2+y,z", "1/2-x,1/2+y,1/2-z"], True, "monoclinic"),
    (19, "P212121", ["x,y,z", "1/2-x,-y,1/2+z", "-x,1/2+y,1/2-z", "1/2+x,1/2-y,-z"], False, "orthorhombic"),
    (61, "Pbca", ["x,y,z", "1/2-x,-y,1/2+z", "-x,1/2+y,1/2-z", "1/2+x,1/2-y,-z"], True, "orthorhombic"),
]


def torsion_family(rng, families):
    """A torsion drawn from (weight, mean, sd) families, in -180 .. 180."""
    u = rng.random() * sum(w for w, _, _ in families)
    for w, mean, sd in families:
        if u < w:
            t = rng.gauss(mean, sd)
            return (t + 180) % 360 - 180
        u -= w
    return 180.0


def butane(rng, first_c, first_h):
    """Butane's atoms (label, element, Cartesian) with the chain C1-C2-C3-C4 first."""
    r23 = rng.gauss(1.530, 0.012)
    r12, r34 = rng.gauss(1.524, 0.010), rng.gauss(1.524, 0.010)
    a123, a234 = rng.gauss(112.6, 1.6), rng.gauss(112.6, 1.6)
    tor = torsion_family(rng, [(0.62, 180.0, 7.0), (0.19, 66.0, 7.0), (0.19, -66.0, 7.0)])
    c1 = [0.0, 0.0, 0.0]
    c2 = [r12, 0.0, 0.0]
    c3 = place([0.0, 1.0, 0.0], c1, c2, r23, a123, 0.0)
    c4 = place(c1, c2, c3, r34, a234, tor)
    atoms = [("C%d" % (first_c + i), "C", p) for i, p in enumerate((c1, c2, c3, c4))]
    hs = []
    for t in (60.0, 180.0, 300.0):
        hs.append(place(c3, c2, c1, 0.98, 109.5, t))
    for t in (tor + 120.0, tor - 120.0):
        hs.append(place(c4, c3, c2, 0.98, 109.0, t))
    for t in (tor + 120.0, tor - 120.0):
        hs.append(place(c1, c2, c3, 0.98, 109.0, t))
    for t in (60.0, 180.0, 300.0):
        hs.append(place(c2, c3, c4, 0.98, 109.5, t))
    atoms += [("H%d" % (first_h + i), "H", p) for i, p in enumerate(hs)]
    n = len(atoms)
    base = 0
    bonds = [(0, 1), (1, 2), (2, 3)] + [(0, 4), (0, 5), (0, 6), (1, 7), (1, 8), (2, 9), (2, 10),
                                        (3, 11), (3, 12), (3, 13)]
    assert n == 14
    return atoms, [(base + a, base + b) for a, b in bonds]


def glycol(rng, first_c, first_o, first_h):
    """Ethane-1,2-diol's atoms with the chain O1-C1-C2-O2 first."""
    rco1, rco2 = rng.gauss(1.423, 0.011), rng.gauss(1.423, 0.011)
    rcc = rng.gauss(1.508, 0.012)
    a1, a2 = rng.gauss(110.4, 1.5), rng.gauss(110.4, 1.5)
    tor = torsion_family(rng, [(0.43, 62.0, 8.0), (0.43, -62.0, 8.0), (0.14, 180.0, 9.0)])
    o1 = [0.0, 0.0, 0.0]
    c1 = [rco1, 0.0, 0.0]
    c2 = place([0.0, 1.0, 0.0], o1, c1, rcc, a1, 0.0)
    o2 = place(o1, c1, c2, rco2, a2, tor)
    atoms = [("O%d" % first_o, "O", o1), ("C%d" % first_c, "C", c1), ("C%d" % (first_c + 1), "C", c2),
             ("O%d" % (first_o + 1), "O", o2)]
    hs = [place(o2, c2, c1, 0.98, 109.0, tor + 120.0), place(o2, c2, c1, 0.98, 109.0, tor - 120.0),
          place(o1, c1, c2, 0.98, 109.0, tor + 120.0), place(o1, c1, c2, 0.98, 109.0, tor - 120.0),
          place(c2, c1, o1, 0.84, 108.0, rng.choice((60.0, 180.0, -60.0))),
          place(c1, c2, o2, 0.84, 108.0, rng.choice((60.0, 180.0, -60.0)))]
    atoms += [("H%d" % (first_h + i), "H", p) for i, p in enumerate(hs)]
    bonds = [(0, 1), (1, 2), (2, 3), (2, 4), (2, 5), (1, 6), (1, 7), (0, 8), (3, 9)]
    return atoms, bonds


def make_cell(rng, system):
    a, b, c = (round(rng.uniform(6.0, 14.0), 3) for _ in range(3))
    if system == "monoclinic":
        return (a, b, c, 90.0, round(rng.uniform(93.0, 116.0), 2), 90.0)
    if system == "orthorhombic":
        return (a, b, c, 90.0, 90.0, 90.0)
    while True:
        al, be, ga = (round(rng.uniform(80.0, 105.0), 2) for _ in range(3))
        ca, cb, cg = (math.cos(math.radians(x)) for x in (al, be, ga))
        if 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg > 0.5:
            return (a, b, c, al, be, ga)


def refcodes(rng, n):
    codes = set()
    while len(codes) < n:
        codes.add("".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ") for _ in range(6)))
    codes = sorted(codes)
    # A few families of refcodes that share their first six characters.
    out = []
    for i, code in enumerate(codes):
        out.append(code)
        if i % 23 == 5 and len(out) < n:
            out.append(code + "01")
    return out[:n]


def fmt_cell(v):
    text = ("%.3f" % v).rstrip("0").rstrip(".")
    return text


def main(out):
    rng = random.Random(SEED)
    n_entries = 200
    codes = refcodes(rng, n_entries)
    entries, rows = [], {1: [], 2: []}
    hits = []
    for i, code in enumerate(codes):
        kind = 1 if i % 20 < 11 else 2
        number, symbol, ops, centro, system = SPACE_GROUPS[rng.randrange(len(SPACE_GROUPS))]
        cell = make_cell(rng, system)
        m = orthogonalisation(cell)
        zprime = 2 if rng.random() < 0.15 else 1
        atoms, bonds, chains = [], [], []
        for mol in range(zprime):
            if kind == 1:
                a, b = butane(rng, 1 + 4 * mol, 1 + 10 * mol)
            else:
                a, b = glycol(rng, 1 + 2 * mol, 1 + 2 * mol, 1 + 6 * mol)
            # Rotate, then centre the molecule on a point of the cell.
            rot = random_rotation(rng)
            centre = [sum(p[2][k] for p in a) / len(a) for k in range(3)]
            where = to_cartesian(m, [rng.uniform(0.15, 0.35) + 0.5 * mol, rng.uniform(0.15, 0.35),
                                     rng.uniform(0.15, 0.35) + 0.5 * mol])
            offset = len(atoms)
            for label, el, p in a:
                q = sub(p, centre)
                q = [dot(rot[k], q) for k in range(3)]
                f = to_fractional(m, add(q, where))
                atoms.append((label, el, [round(x, 5) for x in f]))
            bonds += [(offset + x, offset + y) for x, y in b]
            # The query's four atoms are the molecule's first four.
            chain = [offset + k for k in range(4)]
            chains.append(chain)
            xyz = [to_cartesian(m, atoms[k][2]) for k in chain]
            values = [distance(xyz[1], xyz[2]) if kind == 1 else distance(xyz[0], xyz[1]),
                      angle(xyz[0], xyz[1], xyz[2]), torsion(*xyz)]
            rows[kind].append((mol + 1, code, values))
            hits.append((kind, mol + 1, code, [k + 1 for k in chain]))
        nops = len(ops) * (2 if centro else 1)
        entries.append(dict(code=code, number=number, symbol=symbol, ops=ops, centro=centro, cell=cell,
                            z=zprime * nops, atoms=atoms, bonds=bonds, chains=chains, kind=kind,
                            year=rng.randrange(1968, 2006), journal=rng.randrange(1, 7),
                            volume=str(rng.randrange(10, 130)), page=str(rng.randrange(1, 3000)),
                            rfactor=round(rng.uniform(0.025, 0.09), 3)))
    chemistry = demo_chemistry.build_entries()
    write_description(os.path.join(out, "demo.db.txt"), entries, chemistry)
    write_table(os.path.join(out, "demo.tab"), rows)
    write_query(os.path.join(out, "demo.fgd"))
    write_hits(os.path.join(out, "demo.fgn.txt"), hits)
    demo_chemistry.write_job(out, chemistry)
    demo_chemistry.write_pdb(out, chemistry)


def write_description(name, entries, chemistry):
    with open(name, "w") as f:
        f.write("# Demo database: butane and ethane-1,2-diol structures, then a few small structures\n"
                "# typed from their diagrams (written by tools/make_demo.py)\n")
        for e in entries:
            f.write("entry %s\n" % e["code"])
            f.write("  cell %s\n" % " ".join(fmt_cell(v) for v in e["cell"]))
            f.write("  spacegroup %d %s\n" % (e["number"], e["symbol"]))
            for op in e["ops"]:
                f.write("  symop %s\n" % op)
            if e["centro"]:
                f.write("  centrosymmetric\n")
            f.write("  z %d\n  year %d\n  date %d0101\n  journal %d\n  volume %s\n  page %s\n  rfactor %s\n" %
                    (e["z"], e["year"], e["year"], e["journal"], e["volume"], e["page"], e["rfactor"]))
            if e["kind"] == 1:
                f.write("  text FORM C4 H10\n  text COMP Butane\n  text SYNO n-Butane\n")
            else:
                f.write("  text FORM C2 H6 O2\n  text COMP Ethane-1,2-diol\n  text SYNO Ethylene glycol\n")
            f.write("  text AUTH A.Demo,B.Sample\n  text REMA Generated structure for the DORVA demo\n")
            for label, el, frac in e["atoms"]:
                f.write("  atom %-4s %-2s %9.5f %9.5f %9.5f\n" % (label, el, frac[0], frac[1], frac[2]))
            for a, b in e["bonds"]:
                f.write("  bond %s %s 1\n" % (e["atoms"][a][0], e["atoms"][b][0]))
            # The 2D diagram: each molecule's chain as a zigzag, one molecule
            # under the other; the hydrogens go into their atoms' labels.
            for mol, chain in enumerate(e["chains"]):
                for k, a in enumerate(chain):
                    f.write("  place %s %d %d\n" % (e["atoms"][a][0], 300 + 130 * k, 600 - 300 * mol + 75 * (k % 2)))
            for label, el, frac in e["atoms"]:
                if el == "H":
                    f.write("  place %s 0 0\n" % label)
            f.write("end\n")
        demo_chemistry.write_descriptions(f, chemistry)


def write_table(name, rows):
    heads = {1: ["I NFRAG", "L REFCOD", "D D1", "A A1", "T TOR1"],
             2: ["I NFRAG", "L REFCOD", "D D2", "A A2", "T TOR2"]}
    with open(name, "w") as f:
        for t in (1, 2):
            f.write("# %6d\n" % t)
            for h in heads[t]:
                f.write(h + "\n")
        f.write("! end\n")
        for t in (1, 2):
            for nfrag, code, values in rows[t]:
                f.write("# %6d\n%d\n%s\n%.3f\n%.3f\n%.3f\n" % (t, nfrag, code, values[0], values[1], values[2]))


def write_query(name):
    with open(name, "w") as f:
        f.write(""">> T1 *CONN
AT1 C 4 :XY 100 300
AT2 C 4 :XY 300 420
AT3 C 4 :XY 500 300
AT4 C 4 :XY 700 420
BO 1 2
BO 2 3
BO 3 4
NFRAG
GEOM
DEFINE D1 2 3
DEFINE A1 1 2 3
DEFINE TOR1 1 2 3 4
END
>> T2 *CONN
AT1 O 2 :XY 100 420
AT2 C 4 :XY 300 300
AT3 C 4 :XY 500 420
AT4 O 2 :XY 700 300
BO 1 2
BO 2 3
BO 3 4
NFRAG
GEOM
DEFINE D2 1 2
DEFINE A2 1 2 3
DEFINE TOR2 1 2 3 4
END
""")


def write_hits(name, hits):
    with open(name, "w") as f:
        f.write("# Matched fragments of the demo job, one hit per line:\n")
        f.write("# test fragment refcode n1 n2 atoms (n1 x n2 model atom numbers)\n")
        for t in (1, 2):
            for test, frag, code, atoms in hits:
                if test == t:
                    f.write("%d %d %s 4 1  %s\n" % (test, frag, code, " ".join(str(a) for a in atoms)))


if __name__ == "__main__":
    main(sys.argv[1])
