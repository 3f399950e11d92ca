// A value that is no finite number (NaN, +Inf, -Inf), wherever it stands in
// the data, is the routine's bad-data fault, and every output keeps the
// value it is given before the checks.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "stats/stats.hpp"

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
std::vector<float> joined(std::vector<float> a, const std::vector<float>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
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

}  // namespace
}  // namespace dorva
