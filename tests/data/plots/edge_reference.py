#!/usr/bin/env python3
"""Reference values for the plots' numbers at the edges, worked apart from
the program: the nice-increment rule in numpy float32, bin counts by
numpy.histogram, conical-correction weights by numpy in double.
Run with Debian's python3 (numpy): /usr/bin/python3 edge_reference.py"""
import numpy as np

f32 = np.float32


def axincr(low, high, mode, base=10, tol_ulps=4):
    """The nice-increment rule: limits rounded outward to multiples of the
    increment; a limit within tol_ulps ulps of the quotient limit/increment
    of a whole number counts as a multiple."""
    low, high, b = f32(low), f32(high), f32(base)
    r = f32(abs(high - low))
    if mode == 1 and int(r) == 1:
        return low, high, f32(1), None
    g = f32(0.1) if mode == 1 else f32(1)
    n, a = 0, b
    f = f32(r / a)
    while f < g:
        a, n = f32(a / b), n - 1
        f = f32(r / a)
    while f > 10:
        a, n = f32(a * b), n + 1
        f = f32(r / a)
    dec = 1 if n >= 0 else -n
    nice = next(k for k, top in ((1, 1), (2, 2), (3, 3), (4, 4), (5, 5), (10, 1e30)) if f <= top)
    p = f32(1)
    for _ in range(abs(n)):
        p = f32(p * b)
    inc = f32(f32(nice) / p) if n < 0 else f32(f32(nice) * p)

    def multiple(v):
        q = float(f32(v / inc))
        return abs(q - round(q)) <= tol_ulps * np.finfo(np.float32).eps * max(1.0, abs(q))

    if not multiple(low):
        low = f32(np.trunc(f32(low / inc - f32(1)) if low < 0 else f32(low / inc)) * inc)
    if not multiple(high):
        high = f32(np.trunc(f32(high / inc) if high < 0 else f32(high / inc + f32(1))) * inc)
    return low, high, inc, dec


print("AXINCR, mode 2 (low, high, increment, decimals):")
for lo, hi in [(109.4609, 109.6283), (2345.61, 2348.9), (-2345.61, -2342.3),
               (10000.02, 10000.32), (109.46, 109.64), (1.4, 1.6)]:
    L, H, inc, dec = axincr(lo, hi, 2)
    print(f"  {lo}..{hi}: {float(L)!r} {float(H)!r} {float(inc)!r} {dec}")

print("numpy.histogram of 201 three-decimal distances 1.400..1.600, 40 bins:")
x = np.array([f32(round(1.4 + i * 0.001, 3)) for i in range(201)], dtype=np.float32)
for lo, hi in [(f32(1.4), f32(1.6)), (f32(1.38), f32(1.62))]:
    counts, _ = np.histogram(x, bins=40, range=(lo, hi))
    print(f"  {lo}..{hi}:", list(counts))

print("Conical correction, exact sine weights (centres in degrees):")
c = (np.arange(1, 41) - 0.5) * 4.5
s = np.sin(np.radians(c))
pct = 100 * (100 / s) / np.sum(100 / s)
print("  40 equal bins over 0..180, percent: first", pct[0], "middle", pct[19], "last", pct[39])
cnt = np.array([(i * 37) % 23 + 5 for i in range(40)], dtype=float)
v = cnt.sum() / np.sum(cnt / s) * (cnt / s)
print("  counts", list(cnt.astype(int)), "become", list(np.trunc(v + 0.5).astype(int)))
c = -180 + (np.arange(1, 37) - 0.5) * 10
s = np.sin(np.radians(np.abs(c)))
pct = 100 * (10 / s) / np.sum(10 / s)
print("  36 equal bins over -180..180, percent: first", pct[0], "middle", pct[17])
