/*
 * Starts an external program for each link that passes two checks: the list of permitted links,
 * when one is set, then the general link policy. A refusal or a failed start ends in one flushed
 * report line. After a successful spawn a detached thread waits for the child, so the caller does
 * not.
 */
#include "drivers/sdl/desktop_link_opener.h"

#include "engine/link_policy.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace mw {

namespace {

// Enough of a refused link to recognise it in a report.
constexpr std::size_t kReportedLength = 120;

// The link as one printable line: anything outside printable ASCII as \xNN.
std::string printable(const std::string_view url) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  std::string out;
  // The limit counts input bytes, so the result can be longer: a newline alone becomes the four
  // characters \x0a.
  for (const char c : url.substr(0, kReportedLength)) {
    // Where char is signed, a byte such as 0xe9 would otherwise be negative and index outside
    // kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xfu];
    }
  }
  return url.size() > kReportedLength ? out + "..." : out;
}

// The opener reads nothing from the game's terminal and starts with no signals blocked.
class SpawnSetup {
public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    actionsOk_ =
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0;
    sigset_t none;
    sigemptyset(&none);
    // The empty mask counts only with the flag set; without it the child inherits the calling
    // thread's mask.
    attributesOk_ = posix_spawnattr_setsigmask(&attributes_, &none) == 0 &&
                    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK) == 0;
  }
  ~SpawnSetup() {
    posix_spawnattr_destroy(&attributes_);
    posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Null makes posix_spawnp use its defaults, so a failed setup does not stop the link from
  // opening.
  const posix_spawn_file_actions_t* actions() const { return actionsOk_ ? &actions_ : nullptr; }
  const posix_spawnattr_t* attributes() const { return attributesOk_ ? &attributes_ : nullptr; }

private:
  posix_spawn_file_actions_t actions_{};
  posix_spawnattr_t attributes_{};
  bool actionsOk_ = false;
  bool attributesOk_ = false;
};

void reapWhenDone(const pid_t child) {
  int status = 0;
  // A signal may interrupt the wait, which is then repeated; any other error ends it.
  while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
  }
}

} // namespace

DesktopLinkOpener::DesktopLinkOpener() : DesktopLinkOpener(std::cerr, "xdg-open") {}

DesktopLinkOpener::DesktopLinkOpener(std::ostream& reports, std::string program)
    : reports_(reports), program_(std::move(program)) {}

void DesktopLinkOpener::open(const std::string& url) {
  // Links must match a listed one exactly; an empty list refuses every link, while an unset one
  // skips this check.
  if (allowed_ && std::find(allowed_->begin(), allowed_->end(), url) == allowed_->end()) {
    reports_ << "links: refused \"" << printable(url) << "\": not one of the game's links\n";
    reports_.flush();
    return;
  }
  if (!isOpenableLink(url)) {
    reports_
        << "links: refused \"" << printable(url)
        << "\": only mailto: and https:// links without blanks or control characters are opened\n";
    reports_.flush();
    return;
  }
  // argv needs pointers to writable characters, so both strings are copied into locals that
  // outlast the spawn call.
  std::string program = program_;
  std::string argument = url;
  const std::array<char*, 3> argv = {program.data(), argument.data(), nullptr};
  const SpawnSetup setup;
  pid_t child = 0;
  const int error = posix_spawnp(&child, program.c_str(), setup.actions(), setup.attributes(),
                                 argv.data(), environ);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (error != 0) {
    reports_ << "links: cannot start " << program_ << ": " << std::generic_category().message(error)
             << '\n';
    reports_.flush();
    return;
  }
  ++openersStarted_;
  try {
    // The thread holds only a copy of the process id, so it may outlive this object.
    std::thread(reapWhenDone, child).detach();
  } catch (const std::system_error& e) {
    // The link is open all the same; only the finished opener stays behind until exit.
    reports_ << "links: cannot watch " << program_ << ": " << e.what() << '\n';
    reports_.flush();
  }
}

} // namespace mw
