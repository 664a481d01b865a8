#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <system_error>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string g_program_folder;

std::string executable_folder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

// The new file of a whole-file write is named after its target: the target's name, this mark and a
// name part no other file beside the target is likely to have, the process number and 16
// lower-case hexadecimal digits of a random number.
constexpr std::string_view new_file_mark = ".tmp-";
std::string fresh_suffix() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  char text[40];
  std::snprintf(text, sizeof text, "%ld-%016llx", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(generator()));
  return text;
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && to_lower(a) == to_lower(b);
}

// The name in `folder` that is `name` regardless of case, the first in byte order if several are;
// empty if none is. A path's lookup reads whole folders of sounds and pictures this way: names
// read as they are, without a path made for each.
std::string name_in_folder(const char* folder, std::string_view name) {
  std::string found;
  DIR* d = ::opendir(folder);
  if (d == nullptr) return found;
  while (const dirent* entry = ::readdir(d)) {
    const std::string_view candidate(entry->d_name);
    if (!same_name(candidate, name)) continue;
    if (found.empty() || candidate < found) found = candidate;
  }
  ::closedir(d);
  return found;
}

}  // namespace

std::string program_folder() {
  if (g_program_folder.empty()) g_program_folder = executable_folder();
  return g_program_folder;
}

void set_program_folder(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  g_program_folder = std::move(folder);
}

std::string host_path(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  // Split into components, dropping empty ones (doubled separators).
  bool absolute = !p.empty() && p[0] == '/';
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= p.size()) {
    size_t slash = p.find('/', start);
    if (slash == std::string::npos) slash = p.size();
    if (slash > start) parts.push_back(p.substr(start, slash - start));
    start = slash + 1;
  }
  fs::path current = absolute ? fs::path("/") : fs::path();
  bool resolving = true;
  for (const auto& part : parts) {
    if (resolving && part != "." && part != "..") {
      fs::path dir = current.empty() ? fs::path(".") : current;
      std::error_code ec;
      fs::path exact = current / part;
      if (!fs::exists(exact, ec)) {
        const std::string found = name_in_folder(dir.c_str(), part);
        if (!found.empty()) {
          current /= found;
          continue;
        }
        resolving = false;
      }
    }
    current /= part;
  }
  return current.string();
}

bool file_exists(std::string_view path) {
  std::error_code ec;
  return fs::is_regular_file(host_path(path), ec);
}

bool folder_exists(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(host_path(path), ec);
}

FileKind file_kind(std::string_view path, bool through_link) {
  struct stat info {};
  const std::string host = host_path(path);
  if ((through_link ? ::stat(host.c_str(), &info) : ::lstat(host.c_str(), &info)) != 0)
    return FileKind::none;
  if (S_ISREG(info.st_mode)) return FileKind::regular;
  if (S_ISDIR(info.st_mode)) return FileKind::folder;
  if (S_ISFIFO(info.st_mode)) return FileKind::pipe;
  if (S_ISSOCK(info.st_mode)) return FileKind::socket;
  if (S_ISLNK(info.st_mode)) return FileKind::link;
  return FileKind::device;
}

bool name_matches(std::string_view name, std::string_view pattern) {
  std::string n = to_lower(name), p = to_lower(pattern);
  // Iterative wildcard match with backtracking on the last '*'.
  size_t ni = 0, pi = 0, star = std::string::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) { ++ni; ++pi; }
    else if (pi < p.size() && p[pi] == '*') { star = pi++; mark = ni; }
    else if (star != std::string::npos) { pi = star + 1; ni = ++mark; }
    else return false;
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

std::vector<std::string> list_files(std::string_view folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(host_path(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    std::string name = it->path().filename().string();
    if (name_matches(name, pattern)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool read_file(std::string_view path, std::string& bytes, size_t largest) {
  bytes.clear();
  largest = std::min(largest, largest_whole_file);
  // Only a regular file is opened: opening a named pipe would let a writer waiting on it go on, and
  // opening a device can act on it. Non-blocking all the same, and the type checked again on the
  // open file itself, in case something else took the name in between.
  const std::string host = host_path(path);
  struct stat found {};
  if (::stat(host.c_str(), &found) != 0 || !S_ISREG(found.st_mode)) return false;
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<uint64_t>(info.st_size) > largest) {
    ::close(fd);
    return false;
  }
  // The size is a hint (one byte more shows the end at once): a file that grows while it is read is
  // still held to the cap.
  std::string data;
  data.resize(static_cast<size_t>(info.st_size) + 1);
  size_t filled = 0;
  bool ok = true;
  for (;;) {
    if (filled == data.size()) {
      if (data.size() > largest) {
        ok = false;
        break;
      }
      data.resize(std::min(largest + 1, data.size() + 65536));
    }
    ssize_t n = ::read(fd, data.data() + filled, data.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  ::close(fd);
  if (!ok) return false;
  data.resize(filled);
  bytes = std::move(data);
  return true;
}

bool write_file_atomic(std::string_view path, std::string_view bytes) {
  return write_host_file_atomic(host_path(path), bytes);
}

bool replaceable_host_file(const std::string& host_file) {
  struct stat info {};
  return ::lstat(host_file.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

bool write_host_file_atomic(const std::string& target, std::string_view bytes) {
  // Only a regular file is replaced. A link in the target's place would be lost, or a save meant
  // for the program folder written where it points; a folder, a named pipe, a socket or a device
  // someone put there is not the program's file to take away.
  if (!replaceable_host_file(target)) return false;
  // The new file under a name of its own, made here and now: never an old file, a link or another
  // writer's file found in its place.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    temp = target + std::string(new_file_mark) + fresh_suffix();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename replaces the directory entry itself, whatever it has become meanwhile: it never
  // writes through a link.
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool append_file(std::string_view path, std::string_view bytes) {
  // Never through a link in the file's place (O_NOFOLLOW refuses one, dangling or not), never into
  // anything but a regular file, and never waiting on a pipe.
  const int fd = ::open(host_path(path).c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  size_t written = 0;
  while (ok && written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
    } else {
      written += static_cast<size_t>(n);
    }
  }
  return ::close(fd) == 0 && ok;
}

void remove_unfinished_writes(const std::vector<std::string>& paths) {
  // The targets' names by folder, each folder read once: the folder found as the lookup finds it,
  // the name compared regardless of case below.
  std::map<std::string, std::vector<std::string>> targets;
  for (const std::string& path : paths) {
    const size_t cut = path.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? "." : host_path(std::string_view(path).substr(0, cut + 1));
    targets[folder].push_back(path.substr(cut == std::string::npos ? 0 : cut + 1));
  }
  // A name fresh_suffix gives a new file of a target (the target's name in any case).
  const auto unfinished = [](std::string_view candidate, const std::string& name) {
    const std::string_view mark = new_file_mark;
    if (candidate.size() <= name.size() + mark.size() || !same_name(candidate.substr(0, name.size()), name) ||
        candidate.compare(name.size(), mark.size(), mark) != 0)
      return false;
    const std::string_view rest = candidate.substr(name.size() + mark.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string_view::npos || rest.size() - dash - 1 != 16) return false;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return std::all_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(dash), digit) &&
           std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(dash) + 1, rest.end(),
                       [&](char c) { return digit(c) || (c >= 'a' && c <= 'f'); });
  };
  for (const auto& [folder, names] : targets) {
    DIR* d = ::opendir(folder.c_str());
    if (d == nullptr) continue;
    while (const dirent* entry = ::readdir(d)) {
      const std::string_view candidate(entry->d_name);
      if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return unfinished(candidate, n); }))
        continue;
      // Only what such a write makes: a regular file. Removing a name never follows a link.
      const std::string file = folder + "/" + std::string(candidate);
      struct stat info {};
      if (::lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(file.c_str());
    }
    ::closedir(d);
  }
}

bool make_folder(std::string_view path) {
  std::error_code ec;
  std::string host = host_path(path);
  fs::create_directories(host, ec);
  return fs::is_directory(host, ec);
}

bool remove_file(std::string_view path) {
  std::error_code ec;
  std::string host = host_path(path);
  fs::remove(host, ec);
  return !fs::exists(host, ec);
}

std::string program_path(std::string_view system_path) {
  return program_folder() + std::string(system_path);
}

}  // namespace platform
