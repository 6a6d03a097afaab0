#pragma once

#include <cstdint>

// How progress lies in a store file: one table of typed values, marked as ours.
namespace mw::store_layout {

// "MWv1". Marks the file as ours, so that another program's database is not taken for one.
inline constexpr std::int64_t kApplicationId = 0x4D577631;
inline constexpr std::int64_t kSchemaVersion = 1;

// Pragmas take no bound parameters, so the values above are spelled out here.
inline constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS progress(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
    " value NOT NULL);"
    "PRAGMA application_id = 1297577521;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
// How SQLite records the table created above.
inline constexpr const char* kExpectedTable =
    "CREATE TABLE progress(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)";

// The value column's kinds.
inline constexpr int kIntKind = 1;
inline constexpr int kFloatKind = 2;

// A row the store could have written: an integer that fits 32 bits, or a finite float. The
// largest float, as a double, bounds the floats.
inline constexpr const char* kRowIsSound =
    "(kind = 1 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR "
    "(kind = 2 AND typeof(value) = 'real' AND abs(value) <= 3.4028234663852886e38)";

} // namespace mw::store_layout
