// Benchmarks that set our time beside a peer's: the same work done by the
// program a crystallographer would reach for instead, or by another part of
// ours, measured in the same run. Each round times both; the figures are
// the medians of the rounds, and the ratio the median of the rounds' own
// ratios (ours / peer), so that a burst of load on the machine falls on
// both sides of one pair. Peers in Python run as a child process that times
// its own work and prints "seconds=<median seconds per operation>".
#pragma once

#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace dorva::bench {

inline double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  const std::size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : (v[h - 1] + v[h]) / 2;
}

// Seconds per call of WORK: the median of REPS timed calls.
inline double seconds_per_call(const std::function<void()>& work, int reps) {
  std::vector<double> t;
  for (int k = 0; k < reps; ++k) {
    const auto a = std::chrono::steady_clock::now();
    work();
    const auto b = std::chrono::steady_clock::now();
    t.push_back(std::chrono::duration<double>(b - a).count());
  }
  return median(t);
}

// The output of a shell command ("" when it cannot run), and its status.
inline std::string command_output(const std::string& command, int* status = nullptr) {
  std::string out;
  std::FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, got);
  const int rc = pclose(p);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The first Python interpreter that imports MODULE (Debian's own python3
// first: its python3-numpy serves it), or "" with a line on standard error
// saying which peer is skipped and why.
inline std::string python_with(const std::string& module, const std::string& peer) {
  for (const char* py : {"/usr/bin/python3", "python3"}) {
    int status = -1;
    command_output(std::string(py) + " -c " + quoted("import " + module) + " 2>/dev/null", &status);
    if (status == 0) return py;
  }
  std::fprintf(stderr,
               "peer %s skipped: no python3 here imports %s (Debian: apt-get install "
               "python3-%s)\n",
               peer.c_str(), module.c_str(), module.c_str());
  return "";
}

// Seconds per operation that the peer script reports, or a negative value
// (with the script's output on standard error) when it gives none.
inline double run_peer(const std::string& python, const std::string& script,
                       const std::vector<std::string>& args) {
  std::string command = python + " " + quoted(std::string(DORVA_BENCH_PEERS) + "/" + script);
  for (const std::string& a : args) command += " " + quoted(a);
  int status = -1;
  const std::string out = command_output(command + " 2>&1", &status);
  const std::size_t at = out.rfind("seconds=");
  if (status != 0 || at == std::string::npos) {
    std::fprintf(stderr, "peer %s gave no figure:\n%s\n", script.c_str(), out.c_str());
    return -1.0;
  }
  return std::stod(out.substr(at + 8));
}

// ROUNDS pairs of (ours, peer) seconds per operation, reported as the
// counters ours_us, peer_us and ratio (ours / peer; at most GOAL is the
// goal, shown as the counter goal). PEER < 0 marks a peer that cannot run:
// only ours is reported then.
inline void report_pairs(benchmark::State& state, int rounds, const std::function<double()>& ours,
                         const std::function<double()>& peer, double goal) {
  std::vector<double> a, b, ratio;
  for (int k = 0; k < rounds; ++k) {
    const double x = ours();
    const double y = peer();
    a.push_back(x);
    if (y > 0) {
      b.push_back(y);
      ratio.push_back(x / y);
    }
  }
  state.counters["ours_us"] = median(a) * 1e6;
  if (!ratio.empty()) {
    state.counters["peer_us"] = median(b) * 1e6;
    state.counters["ratio"] = median(ratio);
    state.counters["goal"] = goal;
  }
}

}  // namespace dorva::bench
