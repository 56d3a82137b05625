// A bounded run for tests of reads that once waited for good (a named pipe, a
// device): the work runs in a child process, which is killed when it has not
// finished in time, so that such a test fails instead of hanging.
#pragma once

#ifndef _WIN32

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace rotab::testing {

// The text `work` returns in a child process, or std::nullopt when the child
// did not finish within `seconds`.
inline std::optional<std::string> RunInChildWithin(int seconds,
                                                   const std::function<std::string()>& work) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  std::fflush(nullptr);  // or the child would write the parent's output again
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    const std::string text = work();
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t put = write(pipe_ends[1], text.data() + done, text.size() - done);
      if (put <= 0) _exit(1);
      done += static_cast<std::size_t>(put);
    }
    _exit(0);
  }
  close(pipe_ends[1]);
  std::string text;
  bool finished = false;
  for (;;) {
    pollfd ready{pipe_ends[0], POLLIN, 0};
    if (poll(&ready, 1, seconds * 1000) <= 0) break;
    char buffer[4096];
    const ssize_t got = read(pipe_ends[0], buffer, sizeof buffer);
    if (got <= 0) {
      finished = got == 0;
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipe_ends[0]);
  if (!finished) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return text;
}

}  // namespace rotab::testing

#endif
