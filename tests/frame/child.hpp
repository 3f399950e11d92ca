// Runs a piece of code, or a program, in a child process with a given
// standard input, and collects its standard output, standard error and
// exit status.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace dorva::testing {

struct ChildResult {
  int status = -1;       // exit status, or -1 when killed by a signal
  int signal = 0;        // the signal that ended it
  std::string out, err;
};

inline std::string read_all(int fd) {
  std::string s;
  char buf[4096];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) s.append(buf, static_cast<std::size_t>(n));
  return s;
}

inline ChildResult finish(pid_t pid, int out_fd, int err_fd) {
  ChildResult r;
  // Read both pipes to the end (small outputs: one after the other is enough).
  r.out = read_all(out_fd);
  r.err = read_all(err_fd);
  ::close(out_fd);
  ::close(err_fd);
  int st = 0;
  ::waitpid(pid, &st, 0);
  if (WIFEXITED(st)) r.status = WEXITSTATUS(st);
  if (WIFSIGNALED(st)) r.signal = WTERMSIG(st);
  return r;
}

// Starts `body` in a child; `on_start` gets the pid (for sending signals)
// before the outputs are read.
inline ChildResult run_child(const std::function<void()>& body, const std::string& input = {},
                             const std::function<void(pid_t)>& on_start = {}) {
  int in[2], out[2], err[2];
  if (::pipe(in) || ::pipe(out) || ::pipe(err)) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    body();
    ::_exit(99);  // the body was expected to end the process
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (!input.empty()) {
    ssize_t w = ::write(in[1], input.data(), input.size());
    (void)w;
  }
  ::close(in[1]);
  if (on_start) on_start(pid);
  return finish(pid, out[0], err[0]);
}

// Runs a program with arguments in a directory, with extra environment settings.
inline ChildResult run_program(const std::string& program, const std::vector<std::string>& args,
                               const std::string& cwd, const std::string& input = {},
                               const std::vector<std::string>& env = {}) {
  return run_child(
      [&] {
        if (!cwd.empty() && ::chdir(cwd.c_str()) != 0) ::_exit(98);
        for (const std::string& e : env) ::putenv(const_cast<char*>(e.c_str()));
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(97);
      },
      input);
}

}  // namespace dorva::testing
