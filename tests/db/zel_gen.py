#!/usr/bin/python3
"""Test databases written and read from the byte layouts of the part files
alone, independently of the library.

  zel_gen.py write DIR        writes the parts and corrupt variants into DIR
  zel_gen.py seeds DIR SEEDS  writes them and packs each into a fuzzer seed
  zel_gen.py check BASE N ORDER
                              reads the part BASE (.ind/.msk/.tcd) written by
                              the library and checks its N generated entries
                              (ORDER: big, little or a code such as 2143)

Entry i (0-based) of a generated part has the contents of gen_entry(i); the
C++ tests build the same entries (tests/db/zel_entries.hpp).
"""
import os
import struct
import sys

MAGIC = 1999999999
MSK_EMPTY_END = 20
TCD_EMPTY_END = 2108


def gen_entry(i):
    T = (i * 7) % 61
    if i % 5 == 1:
        T = 0
    C = (i * 3) % 9
    if i % 5 == 1:
        C = 0
    D = (i * 5) % 11
    if i % 7 == 3:
        D = 0
    refcode = b"R%07d" % (i * 3)
    text = bytes(65 + (i + j) % 26 for j in range(T))
    conn = [i * 1000 + j - 500 for j in range(C)]
    data = [-(i * 100000 + j * 7) for j in range(D)]
    mask = [i * 1000 + k for k in range(1, 109)]
    mask[0] = 19990101
    mask[1] = 10203 + i
    mask[51], mask[52], mask[53] = T, C, D
    tdir = [min(T, w * 3) for w in range(1, 12)] + [min(C, w - 11) for w in range(12, 25)]
    if T == 0 and C == 0:
        tdir = [0] * 24
    ddir = [min(D, w) for w in range(1, 9)] if D > 0 else [0] * 8
    return dict(refcode=refcode, mask=mask, tdir=tdir, text=text, conn=conn, ddir=ddir, data=data)


def packer(order):
    """Word bytes as stored in the file for a byte order."""
    if order == "big":
        return lambda v: struct.pack(">i", v)
    if order == "little":
        return lambda v: struct.pack("<i", v)
    digits = [int(c) for c in str(order)]

    # Code d1..d4: byte j of the word (1 the least significant) is stored as
    # byte d_j of the stored word, which a little-endian machine holds at
    # file offset d_j - 1.
    def pack(v):
        u = v & 0xFFFFFFFF
        out = bytearray(4)
        for j, d in enumerate(digits):
            out[d - 1] = (u >> (8 * j)) & 0xFF
        return bytes(out)
    return pack


def unpacker(order):
    if order == "big":
        return lambda b: struct.unpack(">i", b)[0]
    if order == "little":
        return lambda b: struct.unpack("<i", b)[0]
    digits = [int(c) for c in str(order)]

    def unpack(b):
        u = 0
        for j, d in enumerate(digits):
            u |= b[d - 1] << (8 * j)
        return struct.unpack("<i", struct.pack("<I", u))[0]
    return unpack


def words(pack, values):
    return b"".join(pack(v) for v in values)


def write_part(base, entries, order):
    pack = packer(order)
    msk = bytearray(MSK_EMPTY_END)
    tcd = bytearray(TCD_EMPTY_END)
    index = []
    for e in entries:
        k = (len(msk) - 16) // 4
        block_word = (len(tcd) - 16) // 4
        mask = list(e["mask"])
        mask[45] = block_word
        msk += words(pack, mask)
        T, C, D = mask[51], mask[52], mask[53]
        if T > 0 or C > 0:
            tcd += words(pack, e["tdir"]) + e["text"] + words(pack, e["conn"])
        if D > 0:
            tcd += words(pack, e["ddir"]) + words(pack, e["data"])
        tcd += b"\0" * (-len(tcd) % 4)
        index.append((e["refcode"], k))
    msk[0:4] = pack(MAGIC)
    msk[8:12] = pack((len(msk) - 16) // 4)
    tcd[0:4] = pack(MAGIC)
    tcd[8:12] = pack((len(tcd) - 16) // 4)
    index.sort()
    ind = bytearray(32)
    ind[0:4] = pack(MAGIC)
    ind[8:12] = pack(3 * len(index) + 4)
    ind[20:24] = pack(3)
    ind[24:28] = pack(len(index))
    for refcode, k in index:
        ind += pack(k) + refcode
    for ext, content in ((".msk", msk), (".tcd", tcd), (".ind", ind)):
        with open(base + ext, "wb") as f:
            f.write(content)


def patch(src, dst, ext, offset, new_bytes=None, truncate=None):
    """Copies part SRC to DST with one file patched at OFFSET or cut."""
    for e in (".ind", ".msk", ".tcd"):
        with open(src + e, "rb") as f:
            content = bytearray(f.read())
        if e == ext:
            if new_bytes is not None:
                content[offset:offset + len(new_bytes)] = new_bytes
            if truncate is not None:
                content = content[:truncate]
        with open(dst + e, "wb") as f:
            f.write(content)


def mask_offset(base, entry_number):
    """Byte offset in .msk of the mask of index entry ENTRY_NUMBER (1-based)."""
    with open(base + ".ind", "rb") as f:
        ind = f.read()
    k = struct.unpack(">i", ind[32 + 12 * (entry_number - 1):36 + 12 * (entry_number - 1)])[0]
    return 16 + 4 * k


def block_offset(base, entry_number):
    with open(base + ".msk", "rb") as f:
        msk = f.read()
    at = mask_offset(base, entry_number)
    return 16 + 4 * struct.unpack(">i", msk[at + 4 * 45:at + 4 * 46])[0]


def write_all(out):
    entries = [gen_entry(i) for i in range(12)]
    os.makedirs(out, exist_ok=True)
    write_part(os.path.join(out, "be"), entries, "big")
    write_part(os.path.join(out, "le"), entries, "little")
    write_part(os.path.join(out, "perm2143"), entries, 2143)
    write_part(os.path.join(out, "perm3412"), entries, 3412)
    write_part(os.path.join(out, "second"), [gen_entry(i) for i in range(12, 17)], "big")
    be = os.path.join(out, "be")
    big = packer("big")
    # Entry 3 (0-based 2) of the index, patched in its mask or block.
    m = mask_offset(be, 3)
    b = block_offset(be, 3)
    e2 = gen_entry(2)  # T=14, C=6, D=10 in the index's third place (R0000006)
    variants = [
        # (name, file, offset, bytes, truncate)
        ("msk_count_past_end", ".msk", 8, big(10 ** 6), None),
        ("tcd_count_past_end", ".tcd", 8, big(10 ** 6), None),
        ("tcd_count_negative", ".tcd", 8, big(-5), None),
        ("tcd_count_in_header", ".tcd", 8, big(10), None),
        ("bad_magic", ".tcd", 0, big(12345), None),
        ("ind_count_past_end", ".ind", 24, big(1000), None),
        ("ind_count_negative", ".ind", 24, big(-1), None),
        ("ind_short", ".ind", 0, None, 20),
        ("mask_index_past_end", ".ind", 32 + 24, big(10 ** 6), None),
        ("mask_index_negative", ".ind", 32 + 24, big(-3), None),
        ("mask_index_misaligned", ".ind", 32 + 24, big(1 + 108 * 2 + 50), None),
        ("text_too_long", ".msk", m + 4 * 51, big(5000), None),
        ("conn_too_long", ".msk", m + 4 * 52, big(2000), None),
        ("data_too_long", ".msk", m + 4 * 53, big(10000), None),
        ("text_negative", ".msk", m + 4 * 51, big(-1), None),
        ("block_past_end", ".msk", m + 4 * 45, big(10 ** 7), None),
        ("block_negative", ".msk", m + 4 * 45, big(-600), None),
        ("block_in_header", ".msk", m + 4 * 45, big(10), None),
        ("text_dir_past_text", ".tcd", b + 4 * 3, big(e2["mask"][51] + 1), None),
        ("conn_dir_past_conn", ".tcd", b + 4 * 14, big(100), None),
        ("data_dir_past_data", ".tcd",
         b + 96 + e2["mask"][51] + 4 * e2["mask"][52] + 4 * 2, big(10 ** 5), None),
        ("tcd_truncated", ".tcd", 0, None, b + 40),
        ("msk_truncated", ".msk", 0, None, m + 100),
        ("msk_empty", ".msk", 0, None, 0),
    ]
    for name, ext, offset, new_bytes, cut in variants:
        patch(be, os.path.join(out, name), ext, offset, new_bytes, cut)
    # An empty .tcd with masks beside it.
    patch(be, os.path.join(out, "tcd_empty"), ".tcd", 0, None, 0)
    with open(os.path.join(out, "variants.txt"), "w") as f:
        for name, *_ in variants:
            f.write(name + "\n")
        f.write("tcd_empty\n")


def check(base, n, order):
    unpack = unpacker(order)
    with open(base + ".ind", "rb") as f:
        ind = f.read()
    with open(base + ".msk", "rb") as f:
        msk = f.read()
    with open(base + ".tcd", "rb") as f:
        tcd = f.read()

    def w(buf, at):
        return unpack(buf[at:at + 4])

    def ws(buf, at, count):
        return [w(buf, at + 4 * j) for j in range(count)]

    problems = []
    for name, buf in (("ind", ind), ("msk", msk), ("tcd", tcd)):
        if w(buf, 0) != MAGIC:
            problems.append("%s magic %d" % (name, w(buf, 0)))
    if 16 + 4 * w(msk, 8) != len(msk):
        problems.append("msk count %d for %d bytes" % (w(msk, 8), len(msk)))
    if 16 + 4 * w(tcd, 8) != len(tcd) or len(tcd) % 4:
        problems.append("tcd count %d for %d bytes" % (w(tcd, 8), len(tcd)))
    count = w(ind, 24)
    if count != n or w(ind, 20) != 3 or w(ind, 8) != 3 * n + 4:
        problems.append("ind header n=%d" % count)
    expected = sorted((gen_entry(i) for i in range(n)), key=lambda e: e["refcode"])
    for pos, e in enumerate(expected):
        at = 32 + 12 * pos
        k = w(ind, at)
        if ind[at + 4:at + 12] != e["refcode"]:
            problems.append("refcode %d: %r" % (pos + 1, ind[at + 4:at + 12]))
            continue
        mask = ws(msk, 16 + 4 * k, 108)
        T, C, D = mask[51], mask[52], mask[53]
        exp = list(e["mask"])
        exp[45] = mask[45]
        if mask != exp:
            problems.append("mask of %r" % e["refcode"])
        blk = 16 + 4 * mask[45]
        if blk % 4:
            problems.append("block of %r not on a word" % e["refcode"])
        if T > 0 or C > 0:
            if ws(tcd, blk, 24) != e["tdir"] or tcd[blk + 96:blk + 96 + T] != e["text"] \
                    or ws(tcd, blk + 96 + T, C) != e["conn"]:
                problems.append("text part of %r" % e["refcode"])
            blk += 96 + T + 4 * C
        if D > 0:
            if ws(tcd, blk, 8) != e["ddir"] or ws(tcd, blk + 32, D) != e["data"]:
                problems.append("data part of %r" % e["refcode"])
    for p in problems:
        print(p)
    return 0 if not problems else 1


def write_seeds(parts_dir, out):
    """Fuzzer seeds: each part as one input, the .ind and .msk lengths first."""
    os.makedirs(out, exist_ok=True)
    for name in sorted(os.listdir(parts_dir)):
        if not name.endswith(".ind"):
            continue
        base = os.path.join(parts_dir, name[:-4])
        with open(base + ".ind", "rb") as f:
            ind = f.read()
        with open(base + ".msk", "rb") as f:
            msk = f.read()
        with open(base + ".tcd", "rb") as f:
            tcd = f.read()
        with open(os.path.join(out, name[:-4]), "wb") as f:
            f.write(struct.pack("<II", len(ind), len(msk)) + ind + msk + tcd)


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write_all(sys.argv[2])
    elif sys.argv[1] == "seeds":
        write_all(sys.argv[2])
        write_seeds(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "check":
        order = sys.argv[4]
        sys.exit(check(sys.argv[2], int(sys.argv[3]), order if order in ("big", "little") else int(order)))
