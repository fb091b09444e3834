// Output files of a run, written where the shell's ">" would write, refused
// where ">" is refused, and never left half-written.
//
// - The kernel follows the links: the named path is opened as given and the
//   file it leads to is found from the open file (/proc/self/fd), so the
//   system's protections in sticky world-writable folders (fs.protected_symlinks,
//   fs.protected_regular, fs.protected_fifos) refuse what they refuse to ">".
// - A regular file, new or existing, is written whole to a fresh temporary
//   file in its folder (a short unique name), which then replaces it in one
//   rename. An existing file keeps its permission bits, owner, ACL and
//   extended attributes; a file the user may not write is refused, as ">"
//   refuses it. A file with several hard links, or whose owner or attributes
//   the temporary file cannot be given, is rewritten in place instead (as ">"
//   does), so that it stays the same file and no permission is widened; when
//   the new content cannot be written whole (a full disk) it keeps its old
//   content, or the reason says that it could not.
// - A link to nothing creates the file it names through the kernel, when the
//   outputs are opened (empty until the end; removed if the run fails); the
//   link stays a link.
// - A character or block device, a FIFO or a socket is written straight
//   through, never replaced; "-" is the standard output. A character device
//   may be named by several outputs (/dev/null twice).
//
// Everything that can be checked is checked when the outputs are opened,
// before the run; the content is only written at the end, all outputs of a run
// together: either all are put in place or none replaces what was there.
// Temporary files are registered with the signal handlers (termination.h).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace output {

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();  // removes the temporary file unless committed

  // Which files an output may be.
  enum class Accept {
    Any,          // as ">": devices, FIFOs and sockets written through
    RegularOnly,  // a regular file or a new name; anything else refused
                  // without waiting (a FIFO is opened without blocking)
  };

  // Opens `path` as given (the kernel follows its links, without opening the
  // file for writing) and checks what can be checked without creating
  // anything: a name at all, no folder, an existing folder to hold a new
  // file, no loop of links. Fails with "cannot write PATH: reason".
  base::Status Resolve(const std::string& path);
  // Whether both name the same file (existing, or the same new name; a
  // character device is never the same), or this one names the existing file
  // with that device and inode. A link to nothing is known only once Open
  // has created its file: ask again after Open.
  bool SameFile(const OutputFile& other) const;
  bool SameFile(dev_t device, ino_t inode) const;
  // Opens what will be written: the temporary file beside a regular target,
  // the device, FIFO or socket itself (a FIFO waits for a reader, as with
  // ">"). A file the user may not write, or one the system's protections
  // keep from ">", is refused here.
  base::Status Open(Accept accept = Accept::Any);

  const std::string& Path() const { return path_; }  // as given

 private:
  friend base::Status CommitOutputs(const std::vector<OutputFile*>&,
                                    const std::vector<std::string_view>&);
  enum class Kind { None, Replace, InPlace, Stream };

  void Discard();
  // Keeps `fd`, opened on the target, and reads its type and identity into
  // `info`; on failure the file is let go.
  base::Status Adopt(int fd, struct stat& info);

  std::string path_;    // as given
  std::string target_;  // the file itself, links followed (by the kernel)
  bool exists_ = false;
  bool danglingLink_ = false;  // a link to nothing: its file made by Open
  mode_t type_ = 0;      // S_IFMT of an existing file
  dev_t device_ = 0;     // of the file, or of its folder when new
  ino_t inode_ = 0;
  std::string newName_;  // the file name when new
  std::string created_;  // a link's new file, removed unless committed
  int createdSlot_ = -1;
  Kind kind_ = Kind::None;
  int fd_ = -1;          // temporary file, target or stream
  bool ownsFd_ = false;
  std::string temporary_;
  int slot_ = -1;        // registration with the signal handlers
};

// Writes contents[i] to *files[i] (each Open) and puts them in place together:
// the temporary files are written first, then the streams, then (with the
// termination signals held) the renames. On failure the reason names the path,
// and no regular file was replaced.
base::Status CommitOutputs(const std::vector<OutputFile*>& files,
                           const std::vector<std::string_view>& contents);

// One output: Resolve, Open and CommitOutputs.
base::Status WriteOutput(const std::string& path, std::string_view content,
                         OutputFile::Accept accept = OutputFile::Accept::Any);

// The reason a write to the standard output failed ("cannot write WHAT to
// the standard output: " and errno's text, EIO when errno is not set).
base::Error StandardOutputFailure(std::string_view what);

// A folder exists and takes new files (the folder of --render-dir): else the
// reason, naming `option` and the quoted path.
base::Status CheckWritableFolder(const std::string& option, const std::string& path);

}  // namespace output
