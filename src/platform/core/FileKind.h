#pragma once
// What a path names, for the files the game reads or writes as plain files: a FIFO would block
// a read or a write for ever, a device would be read from or replaced, a folder cannot be one,
// and a symbolic link would have the game write into whatever it points at.
#include <string>

class FileKind {
 public:
  /// Why `path` cannot be a file to write (anything but a regular file: a FIFO, a device, a
  /// folder, a socket, a symbolic link), or the empty text when it is one or does not exist.
  static std::string NotAnOutput(const std::string& path);
  /// Why the file open as `fd` cannot be read as a plain file, or the empty text.
  static std::string NotARegularFile(int fd);
};
