# The world's frame benchmarks. Kept apart so that scripts/frame_budgets.sh can build the same
# benchmarks on an earlier revision, whose targets carry the same names.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(mergewave_frame_bench EXCLUDE_FROM_ALL
    ${PROJECT_SOURCE_DIR}/bench/frame_benchmark.cpp ${PROJECT_SOURCE_DIR}/bench/busy_match.cpp)
  target_link_libraries(mergewave_frame_bench PRIVATE mergewave_flags mergewave_engine
    mergewave_headless mergewave_headless_frontend mergewave_frontend mergewave_services
    mergewave_game_api mergewave_cards mergewave_script mergewave_sqlite mergewave_game benchmark::benchmark)
endif()

# The sizes of replays, beside the same session as a script.
add_executable(mergewave_replay_sizes EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/bench/replay_sizes.cpp)
target_link_libraries(mergewave_replay_sizes PRIVATE mergewave_flags mergewave_engine
  mergewave_render mergewave_strings mergewave_session mergewave_replay mergewave_headless mergewave_headless_frontend mergewave_frontend mergewave_services
    mergewave_game_api mergewave_cards mergewave_script
  mergewave_sqlite mergewave_game mergewave_simulate)
