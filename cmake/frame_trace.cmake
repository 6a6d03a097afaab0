# A hash of the whole world after every frame of a script. Kept apart so that
# scripts/frame_trace.sh can build the same tool on an earlier revision.
add_executable(mergewave_frame_trace EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/frame_trace.cpp)
target_link_libraries(mergewave_frame_trace PRIVATE mergewave_flags mergewave_engine
  mergewave_render mergewave_strings mergewave_headless mergewave_headless_frontend
  mergewave_frontend mergewave_services mergewave_game_api mergewave_cards mergewave_script
  mergewave_sqlite mergewave_game)
