// Files as the system names them: "\folder\name" paths under the program folder, resolved without
// regard to case as on the system's original platform; whole-file reads and safe whole-file writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The program folder without a trailing separator: the executable's folder unless set.
std::string program_folder();
void set_program_folder(std::string folder);

// Maps a path as the system writes it (backslashes or slashes, any case) to the host path. Each
// component that exists in some case is taken as it exists; the rest are kept as written, so that a
// new file or folder can be made with the name the system gives it.
std::string host_path(std::string_view path);

// Exists and is a regular file (hidden, system and read-only files count).
bool file_exists(std::string_view path);
bool folder_exists(std::string_view path);

// What stands at a path: nothing (or nothing that can be looked at), a regular file, a folder, a
// named pipe, a socket, a device, or a link.
enum class FileKind { none, regular, folder, pipe, socket, device, link };
// What stands at `path`: a link as it stands, or `through_link` what it leads to (none for a link
// that leads nowhere). Nothing is opened.
FileKind file_kind(std::string_view path, bool through_link = false);

// Names of the regular files in a folder whose names match a pattern of '*' and '?', compared
// without regard to case; sorted by name. A missing folder gives none.
std::vector<std::string> list_files(std::string_view folder, std::string_view pattern);

// Name matching with '*' and '?', regardless of case.
bool name_matches(std::string_view name, std::string_view pattern);

// The largest file read whole: 64 MiB. The largest file the system reads is the track points of a
// line at its longest, 2,007,000 points of 16 bytes (32 MB; the demo line's are 0.3 MB); pictures,
// sounds and tables stay far below.
constexpr size_t largest_whole_file = size_t{64} << 20;

// The whole file as bytes; false (and bytes empty) when it cannot be read: missing, not a regular
// file (a folder, a named pipe, a device), larger than `largest` (at most largest_whole_file), or a
// read error. Nothing but a regular file is opened, and opening never waits.
bool read_file(std::string_view path, std::string& bytes, size_t largest = largest_whole_file);

// Writes a whole file without ever leaving it half written: the bytes go to a new file beside it,
// made under a fresh name (never through a link or over a file already there), which is flushed
// and then renamed over the old one. Only a regular file is replaced: a target that is a link, a
// folder, a named pipe, a socket or a device is left as it is, and nothing is opened in its place.
// On failure the old file is left as it was and false is returned.
bool write_file_atomic(std::string_view path, std::string_view bytes);
// The same for a file named as the host names it, taken as it stands.
bool write_host_file_atomic(const std::string& host_file, std::string_view bytes);
// Whether a whole write may take the name `host_file` (as the host names it): nothing stands there,
// or a regular file does; not a link, a folder, a named pipe, a socket or a device.
bool replaceable_host_file(const std::string& host_file);

// Appends bytes at the end of a file, creating it when missing. A link in the file's place is not
// written through, nor is anything but a regular file written: false then, as on any failure.
bool append_file(std::string_view path, std::string_view bytes);

// Removes what writes of each of `paths` by write_file_atomic that never ended (a process killed
// while it wrote) left beside it: the regular files under the names such a write gives its new
// file. A link or a folder of such a name is left as it is; nothing else beside the files is
// touched. Each folder of the paths is read once.
void remove_unfinished_writes(const std::vector<std::string>& paths);

// Makes a folder (and its parents); true when it exists afterwards.
bool make_folder(std::string_view path);

// Removes a file; true when it no longer exists.
bool remove_file(std::string_view path);

// Joins the program folder and a system path ("\scenari\x" -> "<folder>\scenari\x").
std::string program_path(std::string_view system_path);

}  // namespace platform
