"""numpy's corrcoef on the matrix the correlation benchmark correlates.

Usage: corrcoef.py VALUES NVARS NOBS REPS
VALUES holds NVARS columns of NOBS float32 values, one column after another.
Prints seconds=<median seconds of one corrcoef over REPS calls>."""
import statistics
import sys
import time

import numpy as np

path, nvars, nobs, reps = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
x = np.fromfile(path, dtype=np.float32).reshape(nvars, nobs)
times = []
for _ in range(reps):
    t = time.perf_counter()
    r = np.corrcoef(x)
    times.append(time.perf_counter() - t)
assert r.shape == (nvars, nvars)
print(f"seconds={statistics.median(times)!r}")
