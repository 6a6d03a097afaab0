# The libraries the native drivers stand on, found once for every folder of the build.
find_package(SQLite3 REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf)
find_package(PNG REQUIRED)
# Every command reads its words through one option parser (header-only).
find_package(CLI11 REQUIRED)
# The balance simulator plays matches on every core.
find_package(Threads REQUIRED)
