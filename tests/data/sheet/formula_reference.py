#!/usr/bin/python3
# Independent values of the formula table in tests/sheet/formula_test.cpp:
# single-precision operands and results (numpy float32), the engine's
# constants (57.29578 degrees per radian, PI 3.14159274), functions computed
# in double precision and stored as single. Each formula is written out by
# hand in the grouping the language gives it (^ from the left, unary minus
# between * and ^, a function call as one operand).
# Run: /usr/bin/python3 tests/data/sheet/formula_reference.py
import math
import numpy as np

f = np.float32
DEG = float(f(57.29578))
PI = f(3.14159274)

A, B, C, D1, D2, D3, T1 = f(3.5), f(-2.25), f(10), f(1.5), f(2.0), f(0.3), f(-60)

def add(a, b): return f(f(a) + f(b))
def sub(a, b): return f(f(a) - f(b))
def mul(a, b): return f(f(a) * f(b))
def div(a, b): return f(f(a) / f(b))
def pw(a, b):
    a, b = float(f(a)), float(f(b))
    return f(math.pow(a, b)) if a < 0 else f(math.pow(abs(a), b))
def sqrt(x): return f(math.sqrt(abs(float(x))))
def nint(x): return math.floor(abs(float(x)) + 0.5) * (1 if x >= 0 else -1)
def idiv(a, b): return f(math.trunc(nint(a) / nint(b)))
def imod(a, b): return f(math.fmod(nint(a), nint(b)))
def sign(a, b): return f(abs(nint(a)) * (-1 if nint(b) < 0 else 1))
def sin(x): return f(math.sin(float(f(x)) / DEG))
def cos(x): return f(math.cos(float(f(x)) / DEG))
def tan(x): return f(math.tan(float(f(x)) / DEG))
def asin(x): return f(math.asin(float(f(x))) * DEG)
def acos(x): return f(math.acos(float(f(x))) * DEG)
def atan(x): return f(math.atan(float(f(x))) * DEG)
def atan2(a, b): return f(math.atan2(float(f(a)), float(f(b))))
def rsin(a, b): return f(float(f(a)) * math.sin(float(f(b)) / DEG))
def rcos(a, b): return f(float(f(a)) * math.cos(float(f(b)) / DEG))
def exp(x): return f(math.exp(float(f(x))))
def log(x): return f(math.log(float(f(x))))
def log10(x): return f(math.log10(float(f(x))))
def postor(x): return f(f(x) + f(360)) if x < 0 else f(x)
def neg(x): return f(-f(x))

table = [
    ("(A+B)/2", div(add(A, B), 2)),
    ("A-B-C", sub(sub(A, B), C)),
    ("2^3^2", pw(pw(2, 3), 2)),
    ("-A^2", neg(pw(A, 2))),
    ("A * (B+C) * D1", mul(mul(A, add(B, C)), D1)),
    ("2^-3", pw(2, neg(3))),
    ("A^SQRT(C)", pw(A, sqrt(C))),
    ("--D1", neg(neg(D1))),
    ("A * DIV(C,3)", mul(A, idiv(C, 3))),
    ("DIV(7,2)^2", pw(idiv(7, 2), 2)),
    ("2^DIV(7,2)", pw(2, idiv(7, 2))),
    ("MAX(D1,D2,D3,A)", max(max(max(D1, D2), D3), A)),
    ("MIN(A,B,C)", min(min(A, B), C)),
    ("MAX(A,B)^2", pw(max(A, B), 2)),
    ("MAX D1 D2", max(D1, D2)),
    ("SQRT D2", sqrt(D2)),
    ("SQRT(D1^2+D2^2)/2", div(sqrt(add(pw(D1, 2), pw(D2, 2))), 2)),
    ("sqrt(d1)*2", mul(sqrt(D1), 2)),
    ("SIN(30)", sin(30)),
    ("COS(60)", cos(60)),
    ("TAN(45)", tan(45)),
    ("ASIN(0.5)", asin(f(0.5))),
    ("ASIN(1)", asin(1)),
    ("ACOS(0.5)", acos(f(0.5))),
    ("ATAN(1)", atan(1)),
    ("ATAN2(1,1)", atan2(1, 1)),
    ("ATAN2(-1,-1)", atan2(-1, -1)),
    ("ATAN2(0,0)", atan2(0, 0)),
    ("ATAN2(RSIN(1,150),RCOS(1,150))*57.29578",
     mul(atan2(rsin(1, 150), rcos(1, 150)), f(57.29578))),
    ("RSIN(2,30)", rsin(2, 30)),
    ("RCOS(2,60)", rcos(2, 60)),
    ("DIV(7,2)", idiv(7, 2)),
    ("DIV(-7,2)", idiv(-7, 2)),
    ("MOD(-7,2)", imod(-7, 2)),
    ("MOD(7.6,3)", imod(f(7.6), 3)),
    ("SIGN(-3.4,0)", sign(f(-3.4), 0)),
    ("SIGN(2.6,-1)", sign(f(2.6), -1)),
    ("INT(-2.7)", f(math.trunc(float(f(-2.7))))),
    ("NINT(-2.5)", f(nint(-2.5))),
    ("NINT(2.5)", f(nint(2.5))),
    ("POSTOR(-60)", postor(-60)),
    ("POSTOR(-400)", postor(-400)),
    ("POSTOR(60)", postor(60)),
    ("POSTORX(T1)", postor(T1)),
    ("T1^2", pw(T1, 2)),
    ("(T1-60)^2", pw(sub(T1, 60), 2)),
    ("(-2)^3", pw(-2, 3)),
    ("B^2", pw(B, 2)),
    ("0^2", pw(0, 2)),
    ("0^0", pw(0, 0)),
    ("-(A+B)^2", neg(pw(add(A, B), 2))),
    ("A - -B", sub(A, neg(B))),
    ("2*SQRT(C)^2", mul(2, pw(sqrt(C), 2))),
    ("EXP(1.5)", exp(f(1.5))),
    ("EXP(LOG(A))", exp(log(A))),
    ("LOG(C)", log(C)),
    ("LOG10(C)", log10(C)),
    ("ABS(B)", abs(B)),
    ("PI*D2^2", mul(PI, pw(D2, 2))),
    ("C/3", div(C, 3)),
    ("1.5*A-0.1", sub(mul(f(1.5), A), f(0.1))),
    ("D3*3", mul(D3, 3)),
    ("D1/D3+C*D2-A^2/B", sub(add(div(D1, D3), mul(C, D2)), div(pw(A, 2), B))),
]

for expr, value in table:
    text = '%.9g' % float(value)
    if '.' not in text and 'e' not in text:
        text += '.0'
    print('      {"%s", %sF},' % (expr, text))
