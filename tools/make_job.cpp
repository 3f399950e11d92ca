// dorva-make-job ROOT TESTS ROWS PARS: writes ROOT.tab, a generated job.
#include <cstdio>
#include <cstdlib>

#include "frame/system.hpp"
#include "tools/job_writer.hpp"

int main(int argc, char** argv) {
  dorva::runtime_signals();
  if (argc != 5) {
    std::fprintf(stderr, "usage: dorva-make-job ROOT TESTS ROWS PARS\n");
    return 2;
  }
  if (!dorva::write_generated_job(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]))) {
    std::fprintf(stderr, "dorva-make-job: cannot write %s.tab\n", argv[1]);
    return 1;
  }
  return 0;
}
