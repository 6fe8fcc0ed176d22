#include "platform/app/LogFile.h"

#include "platform/core/Log.h"

LogFile::LogFile(const std::string& path) : out_(path, std::ios::trunc) {
  if (!out_) {
    Log::Warning("The log of this run cannot be written to " + path + "; it goes to stderr only.");
    return;
  }
  sinkId_ = Log::AddSink([this](const LogLine& line) { out_ << Log::Prefix(line.level) << line.text << std::endl; });
}

LogFile::~LogFile() {
  if (sinkId_ >= 0) Log::RemoveSink(sinkId_);
}
