#include "platform/app/LogFile.h"

#include "platform/core/Log.h"

LogFile::LogFile(const std::string& path) {
  // Unbuffered, one write per line: a line the disk has no room for is dropped, not kept to be
  // written again in front of the next one.
  out_.rdbuf()->pubsetbuf(nullptr, 0);
  out_.open(path, std::ios::trunc);
  if (!out_) {
    Log::Warning("The log of this run cannot be written to " + path + "; it goes to stderr only.");
    return;
  }
  sinkId_ = Log::AddSink([this](const LogLine& line) {
    std::string text = Log::Prefix(line.level) + line.text + "\n";
    // A write that failed (a full disk) must not silence the lines that come once there is room.
    out_.clear();
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  });
}

LogFile::~LogFile() {
  if (sinkId_ >= 0) Log::RemoveSink(sinkId_);
}
