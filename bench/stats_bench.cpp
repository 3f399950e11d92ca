// Speed of the statistics routines on the sizes the screens use: column
// summaries of 10000 values and the eigen-analysis of a 200 x 200
// correlation matrix (the largest principal-components job).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "stats/stats.hpp"

namespace {

// Inputs are built once, ahead of each timing loop, so only the library call is timed. The
// generators use fixed seeds, so every iteration works on the same numbers. sample supplies the
// columns for the summary, quartile and correlation runs; correlation_matrix builds its own
// columns and packs their pairwise correlations for the eigen-analysis.
std::vector<float> sample(int n, unsigned seed) {
  std::mt19937 gen(seed);
  std::normal_distribution<float> z(50.0f, 10.0f);
  std::vector<float> x(n);
  for (float& v : x) v = z(gen);
  return x;
}

void BM_STMOMS(benchmark::State& state) {
  const std::vector<float> x = sample(10000, 1);
  float s[9];
  int ifault = 0;
  for (auto _ : state) {
    dorva::STMOMS(10000, x.data(), s, ifault);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_STMOMS);

void BM_STQUAR(benchmark::State& state) {
  const std::vector<float> x = sample(10000, 2);
  // Scratch space is allocated once here, which keeps allocation out of the timed loop.
  std::vector<float> work(10000);
  float mean, sd, med, lq, uq;
  int ifault = 0;
  for (auto _ : state) {
    dorva::STQUAR(10000, x.data(), mean, sd, med, lq, uq, work.data(), ifault);
    benchmark::DoNotOptimize(med);
  }
}
BENCHMARK(BM_STQUAR);

void BM_STCORR(benchmark::State& state) {
  const std::vector<float> x = sample(10000, 3);
  std::vector<float> y = sample(10000, 4);
  // Mixing in half of x gives the pair a real correlation: covariance 50 over deviations 10 and
  // about 11.2, so r comes out near 0.45.
  for (int i = 0; i < 10000; ++i) y[i] += 0.5f * x[i];
  float r, cov;
  int ifault = 0;
  for (auto _ : state) {
    dorva::STCORR(10000, x.data(), y.data(), r, cov, ifault);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_STCORR);

// Packed correlation matrix of 200 variables from 400 observations that
// share a few common factors, so that the spectrum is spread out.
std::vector<float> correlation_matrix(int n, int obs) {
  std::mt19937 gen(5);
  std::normal_distribution<float> z(0.0f, 1.0f);
  std::vector<std::vector<float>> cols(n, std::vector<float>(obs));
  for (int i = 0; i < obs; ++i) {
    const float f1 = z(gen), f2 = z(gen), f3 = z(gen);
    // The factor weights repeat every 105 variables (5 x 3 x 7), so columns 0 and 105 share
    // theirs; the separate noise term keeps such columns from being identical.
    for (int k = 0; k < n; ++k) cols[k][i] = f1 * (k % 5) + f2 * (k % 3) - f3 * (k % 7) + z(gen);
  }
  std::vector<float> a(dorva::packed_size(n));
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= i; ++j) {
      float r = 1.0f, cov = 0.0f;
      int f = 0;
      // The diagonal keeps r = 1 without a call. For n = 200 the loops fill 20100 entries, with i
      // and j counted from 1 and the columns from 0.
      if (i != j) dorva::STCORR(obs, cols[i - 1].data(), cols[j - 1].data(), r, cov, f);
      a[dorva::packed_index(i, j)] = r;
    }
  }
  return a;
}

void BM_STEIGN_200(benchmark::State& state) {
  const int n = 200;
  const std::vector<float> a = correlation_matrix(n, 400);
  std::vector<float> e(n), v(static_cast<size_t>(n) * n), w(a.size());
  int ifault = 0;
  for (auto _ : state) {
    // The matrix is const, so each iteration starts from the same input.
    dorva::STEIGN(n, a.data(), static_cast<int>(a.size()), e.data(), v.data(), n, w.data(),
                  static_cast<int>(w.size()), ifault);
    benchmark::DoNotOptimize(e.data());
  }
}
BENCHMARK(BM_STEIGN_200)->Unit(benchmark::kMillisecond);

}  // namespace
