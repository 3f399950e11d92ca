// A value that is no finite number (NaN, +Inf, -Inf), wherever it stands in
// the data, is the routine's bad-data fault, and every output keeps the
// value it is given before the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "stats/stats.hpp"
#include "tests/support/support.hpp"

namespace dorva {
namespace {

constexpr float kUntouched = -7.0f;  // an output the routine does not preset

// What one routine leaves: its fault and all its outputs in one list.
struct Result {
  int ifault = -1;
  std::vector<float> outputs;
};

struct Routine {
  const char* name;
  bool uses_y;  // a second sample (or the second half of the data) is read
  int fault;
  std::vector<float> presets;
  std::function<Result(const std::vector<float>& x, const std::vector<float>& y)> run;
};

std::vector<float> zeros(int n) { return std::vector<float>(n, 0.0f); }
std::vector<float> untouched(int n) { return std::vector<float>(n, kUntouched); }
std::vector<float> joined(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// 1 when AFTER holds exactly the bits of BEFORE (a NaN included), else 0:
// the output of a routine that must leave an array as it found it.
float same(const std::vector<float>& before, const std::vector<float>& after) {
  return before.size() == after.size() &&
                 std::memcmp(before.data(), after.data(), before.size() * sizeof(float)) == 0
             ? 1.0f
             : 0.0f;
}
constexpr int kPrintUnit = 47;  // the line-printer unit of the clustering rows

// The packed covariance (iopt 1) or correlation (iopt 0) matrix of the 6 x 2
// matrix of x and y: its means and its three elements.
std::function<Result(const std::vector<float>&, const std::vector<float>&)> covp(int iopt) {
  return [iopt](const std::vector<float>& x, const std::vector<float>& y) {
    Result o;
    const std::vector<float> m = joined(x, y);
    std::vector<float> mean = untouched(2), s = untouched(3);
    STCOVP(2, 6, m.data(), 6, iopt, mean.data(), s.data(), 3, o.ifault);
    o.outputs = joined(mean, s);
    return o;
  };
}

// A linkage routine on four objects whose six distances are x: the number
// of records it printed and whether it left the distances as they were.
using Linkage = void (*)(int, int, int, int, float[], int, int[], int[], int[], int[], int&);
std::function<Result(const std::vector<float>&, const std::vector<float>&)> linkage(Linkage run) {
  return [run](const std::vector<float>& x, const std::vector<float>&) {
    Result o;
    std::vector<float> d = x;
    int pairs[12], labels[4], table[4], line[7];
    const auto printed = test_support::capture_unit(kPrintUnit, [&] {
      run(kPrintUnit, 7, 3, 4, d.data(), 6, pairs, labels, table, line, o.ifault);
    });
    o.outputs = {static_cast<float>(printed.size()), same(x, d)};
    return o;
  };
}

const std::vector<Routine>& routines() {
  static const std::vector<Routine> r = {
      {"STMSD", false, 2, zeros(3),
       [](const std::vector<float>& x, const std::vector<float>&) {
         Result o;
         float m = kUntouched, s = kUntouched, e = kUntouched;
         STMSD(6, x.data(), m, s, e, o.ifault);
         o.outputs = {m, s, e};
         return o;
       }},
      {"STMOMS", false, 2, zeros(9),
       [](const std::vector<float>& x, const std::vector<float>&) {
         Result o;
         o.outputs.assign(9, kUntouched);
         STMOMS(6, x.data(), o.outputs.data(), o.ifault);
         return o;
       }},
      {"STQUAR", false, 2, joined(zeros(5), std::vector<float>(6, kUntouched)),
       [](const std::vector<float>& x, const std::vector<float>&) {
         Result o;
         float m = kUntouched, s = kUntouched, md = kUntouched, lq = kUntouched, uq = kUntouched;
         std::vector<float> work(6, kUntouched);
         STQUAR(6, x.data(), m, s, md, lq, uq, work.data(), o.ifault);
         o.outputs = joined({m, s, md, lq, uq}, work);
         return o;
       }},
      {"STCORT", true, 2, {0, 0, 999},
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         float r = kUntouched, t = kUntouched, p = kUntouched;
         STCORT(6, x.data(), y.data(), r, t, p, o.ifault);
         o.outputs = {r, t, p};
         return o;
       }},
      {"STCORR", true, 2, {0, kUntouched},
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         float r = kUntouched, cov = kUntouched;
         STCORR(6, x.data(), y.data(), r, cov, o.ifault);
         o.outputs = {r, cov};
         return o;
       }},
      {"STREGR", true, 2, zeros(11),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         o.outputs.assign(11, kUntouched);
         STREGR(6, x.data(), y.data(), o.outputs.data(), o.ifault);
         return o;
       }},
      {"STEIGN", false, 4, zeros(3 + 9),
       [](const std::vector<float>& x, const std::vector<float>&) {
         // x as the packed lower triangle of a 3 x 3 matrix.
         Result o;
         std::vector<float> e(3, kUntouched), v(9, kUntouched), w(6);
         STEIGN(3, x.data(), 6, e.data(), v.data(), 3, w.data(), 6, o.ifault);
         o.outputs = joined(e, v);
         return o;
       }},
      {"STPAIR", true, 2, {0, 0, 0, 999},
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         float d = kUntouched, se = kUntouched, t = kUntouched, p = kUntouched;
         STPAIR(6, x.data(), y.data(), d, se, t, p, o.ifault);
         o.outputs = {d, se, t, p};
         return o;
       }},
      {"STTTST", true, 2, {0, 0, 0, 0, 0, 0, 999},
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         int idf = -1;
         std::vector<float> res(6, kUntouched);
         STTTST(6, 6, x.data(), y.data(), 0, idf, res.data(), o.ifault);
         o.outputs = joined({static_cast<float>(idf)}, res);
         return o;
       }},
      {"STFVAR", true, 2, {0, 0, 0, 999},
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         float v1 = kUntouched, v2 = kUntouched, f = kUntouched, p = kUntouched;
         STFVAR(6, 6, x.data(), y.data(), v1, v2, f, p, o.ifault);
         o.outputs = {v1, v2, f, p};
         return o;
       }},
      {"STAOV1", true, 4, joined(zeros(4 + 4 + 9), {999}),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         // Four groups of three: x holds groups 1 and 2, y groups 3 and 4.
         Result o;
         const std::vector<float> all = joined(x, y);
         const int ni[] = {3, 3, 3, 3};
         std::vector<float> gm(4, kUntouched), gv(4, kUntouched), res(10, kUntouched);
         STAOV1(12, 4, ni, all.data(), gm.data(), gv.data(), res.data(), o.ifault);
         o.outputs = joined(joined(gm, gv), res);
         return o;
       }},
      {"STAOV2", true, 3, joined(zeros(4 + 3 + 11), {999, 999}),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         // A 4 x 3 table: x the first six cells (columns 1 and half of 2), y the rest.
         Result o;
         const std::vector<float> all = joined(x, y);
         std::vector<float> rm(4, kUntouched), cm(3, kUntouched), res(13, kUntouched);
         STAOV2(4, 3, all.data(), 4, rm.data(), cm.data(), res.data(), o.ifault);
         o.outputs = joined(joined(rm, cm), res);
         return o;
       }},
      {"STCLAS", false, 5, zeros(1 + 5),
       [](const std::vector<float>& x, const std::vector<float>&) {
         Result o;
         int ncls = -1;
         std::vector<float> res(5, kUntouched);
         STCLAS(6, x.data(), 10, 0, 0, 0, ncls, res.data(), o.ifault);
         o.outputs = joined({static_cast<float>(ncls)}, res);
         return o;
       }},
      // ---- sorting and order statistics ----
      {"STSORT", false, 3, {1},
       [](const std::vector<float>& x, const std::vector<float>&) {
         Result o;
         std::vector<float> a = x;
         STSORT(6, a.data(), 1, o.ifault);
         o.outputs = {same(x, a)};
         return o;
       }},
      {"STMEDN", false, 2, joined(zeros(3), untouched(6)),
       [](const std::vector<float>& x, const std::vector<float>&) {
         Result o;
         float med = kUntouched, lo = kUntouched, hi = kUntouched;
         std::vector<float> work = untouched(6);
         STMEDN(6, x.data(), med, lo, hi, work.data(), o.ifault);
         o.outputs = joined({med, lo, hi}, work);
         return o;
       }},
      {"STWMEA", true, 2, zeros(3),
       [](const std::vector<float>& x, const std::vector<float>& se) {
         Result o;
         float xbar = kUntouched, sebar = kUntouched;
         int nused = -1;
         STWMEA(6, x.data(), se.data(), xbar, sebar, nused, o.ifault);
         o.outputs = {xbar, sebar, static_cast<float>(nused)};
         return o;
       }},
      {"STSRT2", false, 3, {1, 1},
       [](const std::vector<float>& x, const std::vector<float>& y) {
         // y is only carried: its values are never compared.
         Result o;
         std::vector<float> a = x, b = y;
         STSRT2(6, a.data(), b.data(), -1, o.ifault);
         o.outputs = {same(x, a), same(y, b)};
         return o;
       }},
      {"STSRTR", false, 4, {1},
       [](const std::vector<float>& x, const std::vector<float>& y) {
         // Rows of a 6 x 2 matrix by column 1 (x); column 2 (y) is carried.
         Result o;
         const std::vector<float> before = joined(x, y);
         std::vector<float> a = before, w(2);
         STSRTR(6, 2, a.data(), 1, w.data(), o.ifault);
         o.outputs = {same(before, a)};
         return o;
       }},
      {"STSRTM", true, 4, {1},
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         const std::vector<float> before = joined(x, y);
         std::vector<float> a = before, w(2);
         int ig[6] = {};
         STSRTM(6, 2, a.data(), 1, ig, w.data(), o.ifault);
         o.outputs = {same(before, a)};
         return o;
       }},
      // ---- multivariate preparation: x and y are the columns of a 6 x 2 matrix ----
      {"STCMSD", true, 4, zeros(4),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         const std::vector<float> m = joined(x, y);
         std::vector<float> mean = untouched(2), sd = untouched(2);
         STCMSD(2, 6, m.data(), 6, mean.data(), sd.data(), o.ifault);
         o.outputs = joined(mean, sd);
         return o;
       }},
      {"STSTND", true, 4, joined(zeros(4), {1}),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         const std::vector<float> before = joined(x, y);
         std::vector<float> m = before, mean = untouched(2), sd = untouched(2);
         STSTND(2, 6, m.data(), 6, mean.data(), sd.data(), o.ifault);
         o.outputs = joined(joined(mean, sd), {same(before, m)});
         return o;
       }},
      {"STCOVM", true, 5, zeros(2 + 4),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         const std::vector<float> m = joined(x, y);
         std::vector<float> mean = untouched(2), c = untouched(4);
         STCOVM(2, 6, m.data(), 6, mean.data(), c.data(), 2, o.ifault);
         o.outputs = joined(mean, c);
         return o;
       }},
      {"STCOVP covariances", true, 5, zeros(2 + 3), covp(1)},
      {"STCOVP correlations", true, 5, zeros(2 + 3), covp(0)},
      {"STDIST", true, 7, zeros(15),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         const std::vector<float> m = joined(x, y);
         std::vector<float> d = untouched(15);
         STDIST(2, 6, m.data(), 6, 2, 0, d.data(), 15, o.ifault);
         o.outputs = d;
         return o;
       }},
      {"STPOOL", true, 5, zeros(2 + 2 + 3),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         // Two groups of three observations of two variables: x and y.
         Result o;
         std::vector<float> m1 = untouched(2), m2 = untouched(2), s = untouched(3);
         STPOOL(2, 3, 3, x.data(), 3, y.data(), 3, m1.data(), m2.data(), s.data(), 3, o.ifault);
         o.outputs = joined(joined(m1, m2), s);
         return o;
       }},
      {"STPCA", true, 6, joined(zeros(2 + 4 + 3), {1}),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         const std::vector<float> before = joined(x, y);
         std::vector<float> m = before, s = untouched(3), eval = untouched(2),
                            evec = untouched(4), wm(3), sc(12);
         STPCA(2, 6, m.data(), 6, 1, s.data(), 3, eval.data(), evec.data(), 2, wm.data(), 3,
               sc.data(), 6, o.ifault);
         o.outputs = joined(joined(joined(eval, evec), s), {same(before, m)});
         return o;
       }},
      // ---- matrices: x and y as the elements of the operands ----
      {"STMMUL", true, 3, untouched(4),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         // (2 x 3) times (3 x 2).
         Result o;
         std::vector<float> c = untouched(4);
         STMMUL(2, 3, 2, x.data(), 2, y.data(), 3, c.data(), 2, o.ifault);
         o.outputs = c;
         return o;
       }},
      {"STPMUL", true, 3, zeros(3),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         // x the packed 3 x 3 matrix; the vector takes y at the positions a bad value goes to.
         Result o;
         const float v[3] = {y[0], y[3], y[5]};
         std::vector<float> out = untouched(3);
         STPMUL(3, x.data(), 6, v, out.data(), o.ifault);
         o.outputs = out;
         return o;
       }},
      {"STLOAD", false, 5, zeros(3 + 9),
       [](const std::vector<float>& x, const std::vector<float>&) {
         // x packed with 10 added on the diagonal: positive definite when clean.
         Result o;
         std::vector<float> s = x;
         for (int k : {0, 2, 5}) s[k] += 10.0f;
         std::vector<float> eval = untouched(3), evec = untouched(9), w(6);
         STLOAD(3, s.data(), 6, eval.data(), evec.data(), 3, w.data(), 6, o.ifault);
         o.outputs = joined(eval, evec);
         return o;
       }},
      // ---- ranks and rank tests ----
      {"STRANK", false, 2, joined(zeros(2), untouched(6)),
       [](const std::vector<float>& x, const std::vector<float>&) {
         Result o;
         std::int64_t nt = -1, ntt = -1;
         std::vector<float> r = untouched(6);
         STRANK(6, x.data(), r.data(), nt, ntt, o.ifault);
         o.outputs = joined({static_cast<float>(nt), static_cast<float>(ntt)}, r);
         return o;
       }},
      {"STRNKS", false, 2, joined(zeros(2), joined(untouched(6), {1})),
       [](const std::vector<float>& x, const std::vector<float>&) {
         Result o;
         std::int64_t nt = -1, ntt = -1;
         std::vector<float> a = x, r = untouched(6);
         STRNKS(6, a.data(), r.data(), nt, ntt, o.ifault);
         o.outputs = joined({static_cast<float>(nt), static_cast<float>(ntt)}, joined(r, {same(x, a)}));
         return o;
       }},
      {"STKRUS", false, 5, joined({0, 999}, untouched(6)),
       [](const std::vector<float>& x, const std::vector<float>&) {
         Result o;
         const int ni[] = {2, 2, 2};
         float h = kUntouched, prob = kUntouched;
         std::vector<float> r = untouched(6);
         STKRUS(6, 3, ni, x.data(), h, prob, r.data(), o.ifault);
         o.outputs = joined({h, prob}, r);
         return o;
       }},
      {"STFRIE", true, 4, joined({0, 999}, untouched(6)),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         // Three treatments in four blocks.
         Result o;
         const std::vector<float> m = joined(x, y);
         float s = kUntouched, prob = kUntouched;
         std::vector<float> rk = untouched(3), rs = untouched(3);
         STFRIE(3, 4, m.data(), 3, s, prob, rk.data(), rs.data(), o.ifault);
         o.outputs = joined(joined({s, prob}, rk), rs);
         return o;
       }},
      {"STSPEA", true, 2, joined({0, 0, 999}, untouched(12)),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         float rs = kUntouched, t = kUntouched, prob = kUntouched;
         std::vector<float> rx = untouched(6), ry = untouched(6);
         STSPEA(6, x.data(), y.data(), rs, t, prob, rx.data(), ry.data(), o.ifault);
         o.outputs = joined(joined({rs, t, prob}, rx), ry);
         return o;
       }},
      {"STKEND", true, 4, joined({0, 0, 999}, untouched(8)),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         // Three rankings of four objects.
         Result o;
         const std::vector<float> m = joined(x, y);
         float w = kUntouched, s = kUntouched, prob = kUntouched;
         std::vector<float> rs = untouched(4), rk = untouched(4);
         STKEND(3, 4, m.data(), 4, w, s, prob, rs.data(), rk.data(), o.ifault);
         o.outputs = joined(joined({w, s, prob}, rs), rk);
         return o;
       }},
      {"STMANW", true, 3, joined({0, 999}, untouched(12)),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         const std::vector<float> both = joined(x, y);
         float u = kUntouched, prob = kUntouched;
         std::vector<float> r = untouched(12);
         STMANW(12, 6, both.data(), u, prob, r.data(), o.ifault);
         o.outputs = joined({u, prob}, r);
         return o;
       }},
      {"STWILC", true, 2, joined({0, 0, 999}, untouched(12)),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         int nnz = -1;
         float t = kUntouched, prob = kUntouched;
         std::vector<float> d = untouched(6), r = untouched(6);
         STWILC(6, x.data(), y.data(), nnz, t, prob, d.data(), r.data(), o.ifault);
         o.outputs = joined(joined({static_cast<float>(nnz), t, prob}, d), r);
         return o;
       }},
      // ---- goodness of fit against a normal of mean 3 and s.d. 1.5 ----
      {"STGOFC", true, 6, {0, 999},
       [](const std::vector<float>& x, const std::vector<float>& y) {
         Result o;
         const std::vector<float> both = joined(x, y);
         float a = 3.0f, b = 1.5f, chisq = kUntouched, prob = kUntouched;
         int idf = -1;
         STGOFC(12, both.data(), 2, a, b, chisq, idf, prob, o.ifault);
         o.outputs = {chisq, prob};
         return o;
       }},
      {"STKOLM", false, 7, joined({0, 999}, untouched(6)),
       [](const std::vector<float>& x, const std::vector<float>&) {
         Result o;
         float a = 3.0f, b = 1.5f, d = kUntouched, prob = kUntouched;
         std::vector<float> work = untouched(6);
         STKOLM(6, x.data(), 2, a, b, d, prob, work.data(), o.ifault);
         o.outputs = joined({d, prob}, work);
         return o;
       }},
      // ---- clustering of four objects: x holds their six distances ----
      {"STSLNK", false, 6, {0, 1}, linkage(STSLNK)},
      {"STCLNK", false, 6, {0, 1}, linkage(STCLNK)},
      {"STNMDS", true, 8, joined(zeros(4), {1, 1}),
       [](const std::vector<float>& x, const std::vector<float>& y) {
         // The starting configuration of the four objects in two dimensions holds y.
         Result o;
         std::vector<float> d = x, res = untouched(4), wd(6), work(8);
         const std::vector<float> start = joined(y, {0.5f, -1.0f});
         std::vector<float> conf = start;
         int pairs[12];
         STNMDS(4, d.data(), 6, 2, conf.data(), 4, 20, 1e-4f, res.data(), pairs, wd.data(),
                work.data(), o.ifault);
         o.outputs = joined(res, {same(x, d), same(start, conf)});
         return o;
       }},
  };
  return r;
}

const std::vector<float> kX = {1.5f, 2.5f, 4.0f, 3.0f, 6.0f, 5.0f};
const std::vector<float> kY = {2.0f, 3.1f, 4.4f, 3.9f, 7.0f, 5.2f};

TEST(NonFiniteData, IsTheBadDataFaultAndKeepsThePresets) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  for (const Routine& r : routines()) {
    SCOPED_TRACE(r.name);
    // The clean data give a result, so the fault below is the bad value's.
    EXPECT_EQ(r.run(kX, kY).ifault, 0);
    for (float b : bad) {
      for (int sample = 0; sample < (r.uses_y ? 2 : 1); ++sample) {
        for (int pos : {0, 3, 5}) {
          SCOPED_TRACE(std::to_string(b) + " in sample " + std::to_string(sample + 1) + " at " +
                       std::to_string(pos + 1));
          std::vector<float> x = kX, y = kY;
          (sample == 0 ? x : y)[pos] = b;
          const Result o = r.run(x, y);
          EXPECT_EQ(o.ifault, r.fault);
          EXPECT_EQ(o.outputs, r.presets);
        }
      }
    }
  }
}

// The printing routines pass the class fault on and write nothing (the plot
// file is not opened here: a write would fail the unit check first).
TEST(NonFiniteData, PrintingRoutinesReportTheClassFault) {
  std::vector<float> x = kX, work(6), e(6), wx(6), wy(6);
  x[2] = std::numeric_limits<float>::quiet_NaN();
  int ifault = -1;
  STHIST(45, 60, 6, x.data(), 10, 0, 0, 0, work.data(), ifault);
  EXPECT_EQ(ifault, 7);
  STSCAT(45, 60, 30, 6, kX.data(), x.data(), wx.data(), wy.data(), ifault);
  EXPECT_EQ(ifault, 5);
  STSCAT(45, 60, 30, 6, x.data(), kY.data(), wx.data(), wy.data(), ifault);
  EXPECT_EQ(ifault, 5);
  STPPLT(45, 60, 30, 6, x.data(), 1, e.data(), work.data(), wx.data(), wy.data(), ifault);
  EXPECT_EQ(ifault, 7);
}

// The distribution functions take an infinite argument as its limit and
// fault on NaN (p keeps 999); the normal distribution function, which has no
// fault word, gives NaN for NaN.
TEST(NonFiniteData, DistributionFunctionsFaultOnNanAndTakeInfinityAsTheLimit) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* call;
    std::function<float(int&)> run;
    int fault;
    float p;
  };
  const auto t = [](float x, int n) {
    return [x, n](int& f) { float p = -1; STTPRB(x, n, p, f); return p; };
  };
  const auto chi = [](float x, int n) {
    return [x, n](int& f) { float p = -1; STCHIP(x, n, p, f); return p; };
  };
  const auto fp = [](float x, int m, int n) {
    return [x, m, n](int& f) { float p = -1; STFPRB(x, m, n, p, f); return p; };
  };
  const Case cases[] = {
      {"STTPRB(NaN, 5)", t(nan, 5), 2, 999},
      {"STTPRB(+Inf, 5)", t(inf, 5), 0, 1},
      {"STTPRB(-Inf, 1)", t(-inf, 1), 0, 0},
      {"STCHIP(NaN, 3)", chi(nan, 3), 2, 999},
      {"STCHIP(NaN, 200)", chi(nan, 200), 2, 999},
      {"STCHIP(+Inf, 3)", chi(inf, 3), 0, 1},
      {"STCHIP(+Inf, 200)", chi(inf, 200), 0, 1},
      {"STCHIP(-Inf, 3)", chi(-inf, 3), 2, 999},
      {"STFPRB(NaN, 2, 2)", fp(nan, 2, 2), 2, 999},
      // Every method of the F function: exact with one degree below, the
      // normal approximation of t, Paulson's, the chi-square regime.
      {"STFPRB(+Inf, 3, 1)", fp(inf, 3, 1), 0, 1},
      {"STFPRB(+Inf, 1, 200)", fp(inf, 1, 200), 0, 1},
      {"STFPRB(+Inf, 60, 60)", fp(inf, 60, 60), 0, 1},
      {"STFPRB(+Inf, 12000, 5)", fp(inf, 12000, 5), 0, 1},
      {"STFPRB(-Inf, 2, 2)", fp(-inf, 2, 2), 2, 999},
  };
  for (const Case& k : cases) {
    int fault = -1;
    const float p = k.run(fault);
    EXPECT_EQ(fault, k.fault) << k.call;
    EXPECT_EQ(p, k.p) << k.call;
  }
  float p = 0;
  STNCDF(nan, p);
  EXPECT_TRUE(std::isnan(p));
  STNCDF(inf, p);
  EXPECT_EQ(p, 1.0f);
  STNCDF(-inf, p);
  EXPECT_EQ(p, 0.0f);
  // The binomial's probability and the normal quantile's argument.
  int fault = -1;
  STBINP(10, 3, nan, p, fault);
  EXPECT_EQ(fault, 3);
  EXPECT_EQ(p, 999.0f);
  float z = -1;
  STNINV(nan, z, fault);
  EXPECT_EQ(fault, 1);
  EXPECT_EQ(z, 0.0f);
}

// STPCTL has no fault word: a value that is no finite number gives NaN for
// both order statistics and leaves WORK unwritten (1 4 3 NaN 1 2 used to
// sort to 3 NaN 1 2 and give numbers from that order).
TEST(NonFiniteData, PercentilePairIsNanAndWorkStaysUnwritten) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    const float x[] = {1, 4, 3, bad, 1, 2};
    std::vector<float> work = untouched(6);
    float lo = 0, hi = 0;
    STPCTL(6, x, work.data(), lo, hi, 20);
    EXPECT_TRUE(std::isnan(lo) && std::isnan(hi)) << bad;
    EXPECT_EQ(work, untouched(6)) << bad;
  }
  const float x[] = {1, 4, 3, 5, 1, 2};
  std::vector<float> work(6);
  float lo = 0, hi = 0;
  STPCTL(6, x, work.data(), lo, hi, 20);  // k = 1
  EXPECT_EQ(lo, 1.0f);
  EXPECT_EQ(hi, 4.0f);
}

// A class limit in use that is no finite number is fault 5, as for such
// data; a limit that IOPT does not use is not looked at.
TEST(NonFiniteData, ClassLimitsInUseMustBeNumbers) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int iopt;
    float xlo, xhi;
    int fault;
  };
  const Case cases[] = {
      {1, nan, 0, 5},   {2, 0, nan, 5},    {3, nan, 10, 5},  {3, 0, nan, 5},
      {1, -inf, 0, 5},  {2, 0, inf, 5},    {3, -inf, inf, 5},
      {1, 0, nan, 0},   {2, nan, 10, 0},   {3, 0, 10, 0},    {0, nan, nan, 0},
  };
  for (const Case& k : cases) {
    int ncls = -1, fault = -1;
    std::vector<float> res = untouched(5);
    STCLAS(6, kX.data(), 10, k.iopt, k.xlo, k.xhi, ncls, res.data(), fault);
    SCOPED_TRACE("iopt " + std::to_string(k.iopt) + " xlo " + std::to_string(k.xlo) + " xhi " +
                 std::to_string(k.xhi));
    EXPECT_EQ(fault, k.fault);
    if (k.fault != 0) {
      EXPECT_EQ(ncls, 0);
      EXPECT_EQ(res, zeros(5));
    } else {
      EXPECT_GT(ncls, 1);
    }
  }
}

// The parameters that a goodness-of-fit test takes as given are data too.
TEST(NonFiniteData, GivenDistributionParametersMustBeNumbers) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  // 25 values between 1 and 5.8: enough classes for every distribution code.
  std::vector<float> x;
  for (int i = 0; i < 25; ++i) x.push_back(1.0f + static_cast<float>(i * 7 % 25) * 0.2f);
  struct Case {
    int idist;
    float a, b;
    int fault;  // of STGOFC; STKOLM's is one more
  };
  const Case cases[] = {
      {1, nan, 8, 6}, {1, 0, nan, 6}, {2, nan, 1.5f, 6}, {2, 3, nan, 6},
      {3, 3, nan, 6}, {4, nan, 1.5f, 6},
      // Estimated parameters are replaced, so what they held does not matter.
      {3, nan, 1.5f, 0}, {4, 3, nan, 0}, {5, nan, nan, 0}, {1, 0, 8, 0}, {2, 3, 1.5f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("idist " + std::to_string(k.idist));
    float a = k.a, b = k.b, chisq = 0, prob = 0, d = 0;
    int idf = 0, fault = -1;
    STGOFC(25, x.data(), k.idist, a, b, chisq, idf, prob, fault);
    EXPECT_EQ(fault, k.fault);
    a = k.a;
    b = k.b;
    std::vector<float> work(25);
    STKOLM(25, x.data(), k.idist, a, b, d, prob, work.data(), fault);
    EXPECT_EQ(fault, k.fault == 0 ? 0 : k.fault + 1);
  }
}

}  // namespace
}  // namespace dorva
