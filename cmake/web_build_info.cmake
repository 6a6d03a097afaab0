# cmake -DPAGE=FOLDER -DFILES=a|b|... -DWORKER=sw.js -P web_build_info.cmake
# Writes PAGE/build-info.js, the list of the page's files (FILES, relative to PAGE) and a
# version made of their contents, and PAGE/sw.js, the service worker with that list in front
# of it.
string(REPLACE "|" ";" files "${FILES}")
list(REMOVE_DUPLICATES files)
list(SORT files)
set(hashes "")
set(listed "    \"./\",\n    \"build-info.js\",\n")
file(SHA256 ${PAGE}/index.html index_hash)
# What each file's bytes hash to, so the worker keeps no stale copy.
set(digests "    \"./\": \"${index_hash}\",\n")
foreach(file ${files})
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND listed "    \"${file}\",\n")
  string(APPEND digests "    \"${file}\": \"${hash}\",\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
set(info "// Written by the build: what this page is made of.\nself.MERGEWAVE_BUILD = {\n")
string(APPEND info "  version: \"${version}\",\n  files: [\n${listed}  ],\n")
string(APPEND info "  digests: {\n${digests}  },\n};\n")
file(WRITE ${PAGE}/build-info.js "${info}")
file(READ ${WORKER} worker)
file(WRITE ${PAGE}/sw.js "${info}${worker}")
message(STATUS "web: page ${PAGE} (version ${version})")
