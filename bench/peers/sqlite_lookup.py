"""Python's sqlite3 looking up the refcodes the database benchmark looks up.

Usage: sqlite_lookup.py DATABASE N KEYS REPS
DATABASE is made first when it does not exist: N entries with the refcodes
and section sizes of the benchmark's parts (a 432-byte mask, a 96-byte text
directory and 60 text bytes, 12 connectivity words, an 8-word data
directory and 40 data words), keyed by refcode. Each look-up fetches all
sections of one refcode of the file KEYS (one per line).
Prints seconds=<median seconds per look-up over REPS passes>."""
import os
import sqlite3
import statistics
import struct
import sys
import time

path, n, keys_path, reps = sys.argv[1], int(sys.argv[2]), sys.argv[3], int(sys.argv[4])


def build(path, n):
    tmp = path + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    db = sqlite3.connect(tmp)
    db.execute("CREATE TABLE entries (refcode TEXT PRIMARY KEY, mask BLOB, text BLOB, conn BLOB, data BLOB)")
    tdir = struct.pack("<24i", *([40 + 2 * w for w in range(11)] + [12] * 13))
    text = tdir + b"T" * 60
    conn = struct.pack("<12i", *([5] * 12))
    data = struct.pack("<8i", *[5 * (w + 1) for w in range(8)]) + struct.pack("<40i", *([7] * 40))

    def rows():
        for i in range(n):
            mask = [0] * 108
            mask[2] = i
            mask[51], mask[52], mask[53] = 60, 12, 40
            yield ("B%07d" % (i * 7), struct.pack("<108i", *mask), text, conn, data)

    db.executemany("INSERT INTO entries VALUES (?, ?, ?, ?, ?)", rows())
    db.commit()
    db.close()
    os.replace(tmp, path)


if not os.path.exists(path):
    build(path, n)
keys = open(keys_path).read().split()
db = sqlite3.connect(path)
cur = db.cursor()
query = "SELECT mask, text, conn, data FROM entries WHERE refcode = ?"
times = []
for _ in range(reps):
    found = 0
    t = time.perf_counter()
    for k in keys:
        row = cur.execute(query, (k,)).fetchone()
        found += row is not None
    times.append((time.perf_counter() - t) / len(keys))
    assert found == len(keys), found
print(f"seconds={statistics.median(times)!r}")
