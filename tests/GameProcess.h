#pragma once
// The game binary run as a child process whose output is read as it comes, and which can be
// killed without notice (SIGKILL), as a phone kills a background app.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

class GameProcess {
 public:
  /// The outer limit of a wait on the game: it only catches a hang. What a test waits for is a
  /// line of the game's output or the game's end, however long a busy machine takes to get there.
  static constexpr std::chrono::minutes kHangLimit{10};

  /// Starts `args` (the binary first) with stdout and stderr both going to output().
  explicit GameProcess(std::vector<std::string> args) {
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::dup2(out[1], STDERR_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
  }
  ~GameProcess() { Kill(); }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  /// Reads the output until it shows `marker` (empty: none) at or after `from`, the output ends,
  /// or `limit` has passed; true when the marker shows.
  bool ReadUntil(const std::string& marker, std::chrono::milliseconds limit, size_t from = 0) {
    const auto end = std::chrono::steady_clock::now() + limit;
    char buf[4096];
    while (out_ >= 0 && std::chrono::steady_clock::now() < end && (marker.empty() || output_.find(marker, from) == std::string::npos)) {
      pollfd ready{out_, POLLIN, 0};
      if (::poll(&ready, 1, 10) <= 0) continue;
      const ssize_t n = ::read(out_, buf, sizeof buf);
      if (n <= 0) break;
      output_.append(buf, static_cast<size_t>(n));
    }
    return !marker.empty() && output_.find(marker, from) != std::string::npos;
  }
  /// Stops the process (SIGSTOP) and reads all it wrote before it stopped: what happens next
  /// (a store made usable again) comes after everything in output(). False when it has ended.
  bool Pause() {
    if (pid_ <= 0 || ::kill(pid_, SIGSTOP) != 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WUNTRACED) != pid_ || !WIFSTOPPED(status)) return false;
    ReadWritten();
    return true;
  }
  /// Lets a paused process go on.
  void Resume() {
    if (pid_ > 0) ::kill(pid_, SIGCONT);
  }
  /// Kills the process with SIGKILL (once) and returns its wait status.
  /// What it had written before it died is read to the end: the lines a test looked for may not
  /// be the last it printed.
  int Kill() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status_, 0);
      pid_ = -1;
      ReadWritten();
    }
    if (out_ >= 0) ::close(out_), out_ = -1;
    return status_;
  }
  /// Asks the process to quit (SIGTERM), as a desktop session ending does, and reads its output
  /// to the end; kills it when it is still running after `limit`. Returns its wait status.
  int Quit(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return status_;
    const auto end = std::chrono::steady_clock::now() + limit;
    ::kill(pid_, SIGTERM);
    ReadUntil("", limit);
    while (::waitpid(pid_, &status_, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() >= end) return Kill();
      ::usleep(10000);
    }
    pid_ = -1;
    return Kill();
  }
  const std::string& output() const { return output_; }

 private:
  // Reads what the process has written so far, without waiting for more.
  void ReadWritten() {
    char buf[4096];
    pollfd ready{out_, POLLIN, 0};
    while (out_ >= 0 && ::poll(&ready, 1, 0) > 0) {
      const ssize_t n = ::read(out_, buf, sizeof buf);
      if (n <= 0) break;
      output_.append(buf, static_cast<size_t>(n));
    }
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int status_ = 0;
  std::string output_;
};
