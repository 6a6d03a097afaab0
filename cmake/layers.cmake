# mergewave_layer(TARGET FOLDER [SOURCES file...] [USES target...])
#
# A static library of the .cpp files directly in src/FOLDER (or the SOURCES given), whose
# headers are included as "FOLDER/name.h". Its include root is a folder of the build that holds
# only a link to src/FOLDER, so that linking the library makes exactly its own headers
# reachable. USES are linked PRIVATE: a layer that needs another's headers must say so itself.
function(mergewave_layer target folder)
  cmake_parse_arguments(PARSE_ARGV 2 layer "" "" "SOURCES;USES")
  set(source_dir ${PROJECT_SOURCE_DIR}/src/${folder})
  if(NOT layer_SOURCES)
    file(GLOB layer_SOURCES CONFIGURE_DEPENDS ${source_dir}/*.cpp)
  endif()
  add_library(${target} STATIC ${layer_SOURCES})

  set(root ${PROJECT_BINARY_DIR}/include/${target})
  get_filename_component(link_parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  file(CREATE_LINK ${source_dir} ${root}/${folder} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PRIVATE mergewave_flags ${layer_USES})
endfunction()
