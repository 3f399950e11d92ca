"""Vector and cell geometry shared by the demo generators (Cartesian
vectors as lists of three floats, angles in degrees)."""
import math


def sub(a, b):
    return [a[i] - b[i] for i in range(3)]


def add(a, b):
    return [a[i] + b[i] for i in range(3)]


def scale(a, s):
    return [x * s for x in a]


def dot(a, b):
    return sum(a[i] * b[i] for i in range(3))


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def norm(a):
    return math.sqrt(dot(a, a))


def unit(a):
    return scale(a, 1 / norm(a))


def place(a, b, c, r, angle, torsion):
    """Atom d bonded to c with |cd| = r, angle b-c-d and torsion a-b-c-d (degrees)."""
    t, p = math.radians(angle), math.radians(torsion)
    bc = unit(sub(c, b))
    n = unit(cross(sub(b, a), bc))
    m = cross(n, bc)
    d2 = [-r * math.cos(t), r * math.sin(t) * math.cos(p), r * math.sin(t) * math.sin(p)]
    return add(c, add(scale(bc, d2[0]), add(scale(m, d2[1]), scale(n, d2[2]))))


def distance(p, q):
    return norm(sub(p, q))


def angle(p, q, r):
    u, v = sub(p, q), sub(r, q)
    return math.degrees(math.acos(max(-1.0, min(1.0, dot(u, v) / (norm(u) * norm(v))))))


def torsion(p, q, r, s):
    b1, b2, b3 = sub(q, p), sub(r, q), sub(s, r)
    n1, n2 = cross(b1, b2), cross(b2, b3)
    x = dot(n1, n2)
    y = dot(cross(n1, n2), unit(b2))
    return math.degrees(math.atan2(y, x))


def orthogonalisation(cell):
    """Fractional to Cartesian with c along z and b in the y-z plane."""
    a, b, c, al, be, ga = cell
    ca, cb, cg = (math.cos(math.radians(x)) for x in (al, be, ga))
    sa, sb = math.sin(math.radians(al)), math.sin(math.radians(be))
    cs = (ca * cb - cg) / (sa * sb)
    sn = math.sqrt(1 - cs * cs)
    return (a * sb * sn, -a * sb * cs, b * sa, a * cb, b * ca, c)


def to_cartesian(m, f):
    a11, a21, a22, a31, a32, a33 = m
    return [a11 * f[0], a21 * f[0] + a22 * f[1], a31 * f[0] + a32 * f[1] + a33 * f[2]]


def to_fractional(m, x):
    a11, a21, a22, a31, a32, a33 = m
    fx = x[0] / a11
    fy = (x[1] - a21 * fx) / a22
    fz = (x[2] - a31 * fx - a32 * fy) / a33
    return [fx, fy, fz]


def random_rotation(rng):
    """A rotation matrix uniformly distributed over rotations (from a random unit quaternion)."""
    q = [rng.gauss(0, 1) for _ in range(4)]
    s = math.sqrt(sum(v * v for v in q))
    w, x, y, z = (v / s for v in q)
    return [[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
            [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
            [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]]
