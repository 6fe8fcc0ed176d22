#pragma once
// A copy of the log in a file, for bug reports: every line the log prints also goes to the file,
// written through at once so a crash keeps what led to it. A line that cannot be written (a full
// disk) is lost, and the next ones are tried again. The file holds one run: it is emptied when
// opened.
#include <fstream>
#include <string>

class LogFile {
 public:
  /// Starts copying into `path`; a file that cannot be written is reported and the run goes on.
  explicit LogFile(const std::string& path);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

 private:
  std::ofstream out_;
  int sinkId_ = -1;
};
