#pragma once
// Runs the built game binary and collects what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestPaths.h"

struct GameRun {
  int exitCode;
  std::string output;
};

// `env`: variables set for the game only ("TMPDIR=/x HOME=/y").
inline GameRun RunGame(const std::string& args, const std::string& env = "") {
  std::string cmd = (env.empty() ? "" : "env " + env + " ") + TestPaths::BinaryDir() + "/runaway " + args + " 2>&1";
  GameRun r{-1, ""};
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf;
  while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
  int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
