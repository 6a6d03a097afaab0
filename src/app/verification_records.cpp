/*
 * Keeps the verdicts of one shard in a text file and joins the files of all shards into one list.
 * Writing escapes both texts of a record, so that a record stays on one line and its fields can be
 * told apart by the first two tabs. Reading undoes this and gives up at the first line that does
 * not fit. The numbers in the headings show whether the folders make up one full set, and no
 * records are returned unless they do.
 */
#include "app/verification_records.h"

#include "files/named_file.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace mw {
namespace {

constexpr std::string_view kFileName = "verification.tsv";
constexpr std::string_view kHeading = "mergewave verification: shard ";

// Ranks a status, as the numbers themselves do not rise with how bad they are: 0 ranks 0, 3 ranks
// 1, 1 ranks 2 and 2 ranks 3. A status outside 0 to 3 ranks with the worst.
int severity(const int status) {
  constexpr std::array<int, 4> kBy = {0, 2, 3, 1};
  return status >= 0 && status < static_cast<int>(kBy.size())
             ? kBy[static_cast<std::size_t>(status)]
             : 3;
}

// The backslash must be escaped as well, or a name that holds a backslash followed by the letter t
// would come back with a tab in it.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    out += c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : std::string(1, c);
  }
  return out;
}

// Gives nullopt for a backslash at the very end or before a character that escaped() never puts
// there.
std::optional<std::string> unescaped(const std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) {
      return std::nullopt;
    }
    const char c = text[i];
    if (c != '\\' && c != 't' && c != 'n') {
      return std::nullopt;
    }
    out += c == 't' ? '\t' : c == 'n' ? '\n' : '\\';
  }
  return out;
}

std::optional<VerificationRecord> recordOf(const std::string& line) {
  const std::size_t first = line.find('\t');
  // Without a first tab, npos is carried over: npos + 1 wraps to 0 and would start the search
  // again from the front.
  const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
  // A first tab at index 1 means the status is a single character. In "0", tab, "name", tab,
  // "said" the tabs are at 1 and 6, so the name is the 4 characters from 2 and the rest starts at
  // 7.
  if (second == std::string::npos || first != 1 || line[0] < '0' || line[0] > '3') {
    return std::nullopt;
  }
  const std::optional<std::string> name = unescaped(line.substr(2, second - 2));
  const std::optional<std::string> said = unescaped(line.substr(second + 1));
  if (!name || !said) {
    return std::nullopt;
  }
  return VerificationRecord{*name, *said, line[0] - '0'};
}

// "mergewave verification: shard 2 of 4", or a count of 0.
Shard shardOfHeading(const std::string& line) {
  if (line.rfind(kHeading, 0) != 0) {
    return {0, 0};
  }
  const std::string rest = line.substr(kHeading.size());
  const std::size_t of = rest.find(" of ");
  // For "2 of 4" the separator is found at 1, and shardOf gets "2/4".
  const std::optional<Shard> shard =
      of == std::string::npos ? std::nullopt
                              : shardOf(rest.substr(0, of) + "/" + rest.substr(of + 4), 1000000);
  // The line is built again from the numbers and compared, so only the writer's own spelling
  // passes: "02 of 4" is refused even if shardOf takes it.
  return shard && line == std::string(kHeading) + std::to_string(shard->index) + " of " +
                              std::to_string(shard->count)
             ? *shard
             : Shard{0, 0};
}

} // namespace

int worseVerifyStatus(const int a, const int b) {
  return severity(b) > severity(a) ? b : a;
}

std::string writeVerificationFolder(const std::string& folder, const Shard shard,
                                    const std::vector<VerificationRecord>& records) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    return "--out " + folder + ": cannot make the folder (" + ec.message() + ")";
  }
  const std::filesystem::path path = std::filesystem::path(folder) / kFileName;
  std::ofstream file(path, std::ios::binary);
  file << kHeading << shard.index << " of " << shard.count << '\n';
  for (const VerificationRecord& r : records) {
    file << r.status << '\t' << escaped(r.name) << '\t' << escaped(r.line) << '\n';
  }
  // Closing writes out what is still buffered, which can fail, so the state is tested only
  // afterwards. A file that never opened is caught by the same test.
  file.close();
  return file ? "" : "cannot write " + path.string();
}

std::optional<std::vector<VerificationRecord>>
readVerificationFolders(const std::vector<std::string>& folders, std::string& problem) {
  std::vector<VerificationRecord> records;
  std::set<std::int32_t> shards;
  std::int32_t count = 0;
  for (const std::string& folder : folders) {
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    const NamedFile file = readNamedFile(path);
    if (!file.problem.empty()) {
      problem = "cannot read " + path + ": " + file.problem;
      return std::nullopt;
    }
    std::istringstream in(std::string(file.bytes.begin(), file.bytes.end()));
    std::string line;
    Shard shard;
    // A count of 0 is how shardOfHeading says no, so an empty file and a wrong first line end
    // alike.
    if (!std::getline(in, line) || !(shard = shardOfHeading(line)).count) {
      problem = path + ": line 1 does not say which shard it is";
      return std::nullopt;
    }
    // Until the first folder has been read `count` is 0, and there is nothing to compare with.
    if (count != 0 && shard.count != count) {
      problem = path + " is shard " + std::to_string(shard.index) + " of " +
                std::to_string(shard.count) + ", not of " + std::to_string(count);
      return std::nullopt;
    }
    count = shard.count;
    if (!shards.insert(shard.index).second) {
      problem = path + ": shard " + std::to_string(shard.index) + " is given twice";
      return std::nullopt;
    }
    for (std::size_t number = 2; std::getline(in, line); ++number) {
      std::optional<VerificationRecord> record = recordOf(line);
      if (!record) {
        problem = path + ": line " + std::to_string(number) + " does not read";
        return std::nullopt;
      }
      records.push_back(std::move(*record));
    }
  }
  // Duplicates are already refused, so what is left to find is a gap. With folders 1 and 3 of 3,
  // the loop stops at 2.
  for (std::int32_t i = 1; i <= count; ++i) {
    if (!shards.count(i)) {
      problem = "shard " + std::to_string(i) + " of " + std::to_string(count) +
                " is missing: its task kept nothing, or its folder was not given";
      return std::nullopt;
    }
  }
  // Stable, so that records with equal names keep the order of the folders and of the lines in
  // them.
  std::stable_sort(
      records.begin(), records.end(),
      [](const VerificationRecord& a, const VerificationRecord& b) { return a.name < b.name; });
  return records;
}

} // namespace mw
