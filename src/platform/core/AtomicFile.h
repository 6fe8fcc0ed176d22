#pragma once
// Replaces a small file so that a crash, a kill or a full disk at any moment leaves either the
// old file or the new one whole, never a mix: the text goes to a temporary file in the same
// folder, is flushed to the disk, takes the old file's name in one rename, and the folder's new
// entry is flushed too.
#include <string>
#include <system_error>

class AtomicFile {
 public:
  /// Writes `text` as `path`, making its folder (0700) when missing. False with `error` naming
  /// the file and the step that failed; the old file is then untouched.
  static bool Write(const std::string& path, const std::string& text, std::string& error);
  /// The same in a folder that must already be there: a file the player named, whose folder
  /// the game does not make. A link at `path` is replaced, never written through.
  static bool Replace(const std::string& path, const std::string& text, std::string& error);
  /// Makes `folder` and every missing folder on its way, each private to the player (0700), as
  /// the base directory rules ask; folders already there are left as they are. False with `ec`
  /// set when one cannot be made.
  static bool MakeFolders(const std::string& folder, std::error_code& ec);
};
