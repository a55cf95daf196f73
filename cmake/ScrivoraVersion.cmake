# The client version has one source: project(VERSION) in the top-level CMakeLists.txt.
# It is written into a generated header that the code reads (VersionData, the start
# scene's label, the executable's banner), so a release bumps one number.
include_guard(GLOBAL)
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildVersion.h.in
               ${PROJECT_BINARY_DIR}/generated/scrivora/BuildVersion.h @ONLY)
add_library(scrivora_version INTERFACE)
target_include_directories(scrivora_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
