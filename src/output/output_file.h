// Output files of a run, written where the shell's ">" would write and never
// left half-written.
//
// - A regular file, new or existing, is written whole to a fresh temporary
//   file in its folder (a short unique name), which then replaces it in one
//   rename. An existing file keeps its permission bits and owner; a file the
//   user may not write is refused, as ">" refuses it. A file with several
//   hard links, or whose owner the temporary file cannot be given, is
//   rewritten in place instead (as ">" does), so that it stays the same file.
// - A symbolic link is followed: the file it leads to is written as above (a
//   link to nothing creates that file) and the link stays a link.
// - A character or block device, a FIFO or a socket is written straight
//   through, never replaced; "-" is the standard output.
//
// Everything that can be checked is checked when the outputs are opened,
// before the run; the content is only written at the end, all outputs of a run
// together: either all are put in place or none replaces what was there.
// Temporary files are registered with the signal handlers (termination.h).
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace output {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // removes the temporary file unless committed

  // Follows `path` to the file it names and checks what can be checked
  // without creating anything: a name at all, no folder, an existing folder to
  // hold a new file, no loop of links. Error: "cannot write PATH: reason".
  bool Resolve(const std::string& path, std::string& error);
  // Whether both name the same file (existing, or the same new name), or
  // this one names the existing file with that device and inode.
  bool SameFile(const OutputFile& other) const;
  bool SameFile(dev_t device, ino_t inode) const;
  // Opens what will be written: the temporary file beside a regular target,
  // the device, FIFO or socket itself (a FIFO waits for a reader, as with
  // ">"). A file the user may not write is refused here.
  bool Open(std::string& error);

  const std::string& Path() const { return path_; }  // as given

 private:
  friend bool CommitOutputs(const std::vector<OutputFile*>&,
                            const std::vector<std::string_view>&, std::string&);
  enum class Kind { None, Replace, InPlace, Stream };

  void Discard();

  std::string path_;    // as given
  std::string target_;  // the file itself, links followed
  bool exists_ = false;
  dev_t device_ = 0;     // of the file, or of its folder when new
  ino_t inode_ = 0;
  std::string newName_;  // the file name when new
  Kind kind_ = Kind::None;
  int fd_ = -1;          // temporary file, target or stream
  bool ownsFd_ = false;
  std::string temporary_;
  int slot_ = -1;        // registration with the signal handlers
};

// Writes contents[i] to *files[i] (each Open) and puts them in place together:
// the temporary files are written first, then the streams, then (with the
// termination signals held) the renames. On failure the error names the path
// and the reason, and no regular file was replaced.
bool CommitOutputs(const std::vector<OutputFile*>& files,
                   const std::vector<std::string_view>& contents, std::string& error);

// One output: Resolve, Open and CommitOutputs.
bool WriteOutput(const std::string& path, std::string_view content, std::string& error);

}  // namespace output
