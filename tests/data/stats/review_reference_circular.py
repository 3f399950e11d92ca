# Reference values for the circular statistics of torsion columns, computed
# with scipy on the single-precision values the tests use. Run once with
# `/usr/bin/python3 review_reference_circular.py`; the printed values are
# kept as a table in tests/tables/column_stats_test.cpp.
#
# Mean direction and mean resultant length R-bar as scipy gives them; the
# standard error of the mean direction is sqrt(delta / n) with the circular
# dispersion delta = (1 - rho2) / (2 R-bar^2), rho2 the mean of
# cos 2(x - mean), and the stored "standard deviation" is sqrt(n) times it,
# sqrt(delta), both in degrees. scipy's circstd is printed beside it: for
# concentrated samples the two agree closely.
import numpy as np
from scipy import stats


def f32(v):
    return np.asarray(v, dtype=np.float32).astype(np.float64)


def circular(name, deg):
    x = np.deg2rad(f32(deg))
    mean = stats.circmean(x, high=np.pi, low=-np.pi)
    rbar = np.hypot(np.sin(x).sum(), np.cos(x).sum()) / len(x)
    rho2 = np.mean(np.cos(2 * (x - mean)))
    delta = (1 - rho2) / (2 * rbar ** 2)
    se = np.rad2deg(np.sqrt(delta / len(x)))
    sd = np.rad2deg(np.sqrt(delta))
    print(f"{name}: n {len(x)} mean {np.rad2deg(mean):.9g} rbar {rbar:.9g} "
          f"se {se:.9g} sd {sd:.9g} (circstd {np.rad2deg(stats.circstd(x)):.6g})")


circular("six torsions across 180", [178.2, -175.6, -179.4, 172.9, -168.3, 179.9])
circular("five equal torsions", [179.9] * 5)
circular("30 and 60", [30, 60])
circular("-10, 0, 10", [-10, 0, 10])
circular("170, -170, 180", [170, -170, 180])
circular("sentinels 1000, 1010, 1020", [1000, 1010, 1020])

rng = np.random.default_rng(17)
vm = np.round(np.rad2deg(rng.vonmises(0.0, 20.0, 100)), 2)
print("von Mises sample, kappa 20:", ", ".join(f"{v:g}" for v in vm))
circular("von Mises sample", vm)

# 10000 rows: the angles -30..30 in turn.
circular("10000 rows", [-30 + (i % 61) for i in range(10000)])
