#include "drivers/sqlite/store_inspection.h"

#include "drivers/sqlite/store_layout.h"

#include <algorithm>
#include <filesystem>
#include <sqlite3.h>
#include <utility>

namespace mw {
namespace {

namespace fs = std::filesystem;

StoreInspection verdict(const StoreVerdict v, std::string reason) {
  StoreInspection inspection;
  inspection.verdict = v;
  inspection.reason = std::move(reason);
  return inspection;
}

// The rollback code has to be tested first and in full: 776 & 0xff is 8, plain SQLITE_READONLY,
// which `isDamageCode` does not count, so the file would end as Unusable instead of Damaged. The
// caller's reason is dropped in that case.
StoreInspection failure(const int rc, std::string reason) {
  StoreInspection inspection;
  if (rc == SQLITE_READONLY_ROLLBACK) {
    // The store runs with a write-ahead log; a rollback journal beside it is another's.
    inspection =
        verdict(StoreVerdict::Damaged, "an unfinished journal of another database lies beside it");
  } else {
    inspection = verdict(isDamageCode(rc) ? StoreVerdict::Damaged : StoreVerdict::Unusable,
                         std::move(reason));
  }
  inspection.code = rc;
  return inspection;
}

StoreInspection failure(sqlite3* database, const int rc) {
  return failure(rc, sqlite3_errmsg(database));
}

StoreInspection checkContents(sqlite3* database) {
  std::int64_t applicationId = 0;
  std::int64_t schemaVersion = 0;
  std::int64_t tableCount = 0;
  for (const auto& [sql, value] : {std::pair{"PRAGMA application_id", &applicationId},
                                   std::pair{"PRAGMA user_version", &schemaVersion},
                                   std::pair{"SELECT count(*) FROM sqlite_master", &tableCount}}) {
    if (const int rc = queryInteger(database, sql, *value); rc != SQLITE_OK) {
      return failure(database, rc);
    }
  }
  if (applicationId == 0 && schemaVersion == 0 && tableCount == 0) {
    return verdict(StoreVerdict::Fresh, {});
  }
  // The store sets its mark in the transaction that makes its table, so a database without
  // the mark was never one of ours.
  if (applicationId != store_layout::kApplicationId) {
    return verdict(StoreVerdict::Foreign, "it is a database of another program");
  }
  if (schemaVersion != store_layout::kSchemaVersion) {
    return verdict(StoreVerdict::Unknown,
                   "it has unknown layout version " + std::to_string(schemaVersion));
  }
  std::string text;
  if (const int rc = queryText(
          database, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'progress'",
          text);
      rc != SQLITE_OK) {
    return failure(database, rc);
  }
  if (text != store_layout::kExpectedTable) {
    return verdict(StoreVerdict::Unknown, "its progress table is missing or has another layout");
  }
  // The full check, not the quick one: it also finds a key index that has lost rows of its
  // table, which would make their values read as 0 at every look-up.
  if (const int rc = queryText(database, "PRAGMA integrity_check(1)", text); rc != SQLITE_OK) {
    return failure(database, rc);
  }
  if (text != "ok") {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return verdict(StoreVerdict::Damaged, "integrity check failed: " + text);
  }
  std::int64_t unsound = 0;
  const std::string countUnsound =
      std::string("SELECT count(*) FROM progress WHERE NOT (") + store_layout::kRowIsSound + ")";
  if (const int rc = queryInteger(database, countUnsound.c_str(), unsound); rc != SQLITE_OK) {
    return failure(database, rc);
  }
  if (unsound > 0) {
    return verdict(StoreVerdict::Damaged, std::to_string(unsound) +
                                              (unsound == 1 ? " value is" : " values are") +
                                              " of a type or size the game never writes");
  }
  return verdict(StoreVerdict::Valid, {});
}

StoreInspection inspectWith(const std::string& path, const OpenMode mode,
                            const std::chrono::milliseconds busyTimeout) {
  int rc = SQLITE_OK;
  std::string error;
  Database database = openDatabase(path, mode, busyTimeout, rc, error);
  if (!database) {
    return failure(rc, error);
  }
  StoreInspection inspection = checkContents(database.get());
  if (inspection.verdict == StoreVerdict::Valid || inspection.verdict == StoreVerdict::Fresh) {
    inspection.reader = std::move(database);
  }
  return inspection;
}

// A missing log makes `file_size` fail, which counts as holding nothing. A log with content may
// have commits that the main file lacks, so the main file must not be read alone then.
bool logHoldsNothing(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path + "-wal", error);
  return error || size == 0;
}

bool hasCompanion(const std::string& path) {
  std::error_code error;
  // The -shm file is not asked about: it is only an index into the log and holds no values.
  return fs::exists(path + "-wal", error) || fs::exists(path + "-journal", error);
}

// The failures that a connection of its own, with no journal or shared index, can get past.
bool isEnvironmentCode(const int rc) {
  // The low byte of an extended code is its primary code: a failed read, 266, gives 10,
  // SQLITE_IOERR.
  const int primary = rc & 0xff;
  return primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN ||
         primary == SQLITE_READONLY || primary == SQLITE_PERM;
}

} // namespace

bool isDamageCode(const int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

StoreInspection inspectStoreFile(const std::string& path,
                                 const std::chrono::milliseconds busyTimeout) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) {
    return verdict(StoreVerdict::Missing, {});
  }
  if (fs::is_directory(status)) {
    return verdict(StoreVerdict::Unusable, "it is a folder");
  }
  if (!fs::is_regular_file(status)) {
    return verdict(StoreVerdict::Unusable, "it is not a regular file");
  }
  // An empty file reads as a database with nothing in it: what a first start killed before
  // its first commit leaves, which never held any progress to lose.
  StoreInspection inspection = inspectWith(path, OpenMode::ReadOnly, busyTimeout);
  if (inspection.verdict == StoreVerdict::Unusable && isEnvironmentCode(inspection.code) &&
      logHoldsNothing(path)) {
    StoreInspection mainFileAlone = inspectWith(path, OpenMode::Immutable, busyTimeout);
    if (mainFileAlone.verdict == StoreVerdict::Valid) {
      return mainFileAlone;
    }
  }
  const bool broken = inspection.verdict == StoreVerdict::Damaged ||
                      inspection.verdict == StoreVerdict::Unknown ||
                      inspection.verdict == StoreVerdict::Foreign;
  if (broken && hasCompanion(path) &&
      inspectWith(path, OpenMode::Immutable, busyTimeout).verdict == StoreVerdict::Valid) {
    // Sound on its own: what spoils it lies beside it. Its values are still to be kept.
    inspection.verdict = StoreVerdict::Damaged;
    if (inspection.code != SQLITE_READONLY_ROLLBACK) {
      inspection.reason = "a write-ahead log or journal beside it does not belong to it (" +
                          inspection.reason + ")";
    }
  }
  return inspection;
}

} // namespace mw
