# 5,000 lobbies from the lobby service's JSON text to the region-filtered, sorted list,
# side by side with simdjson (Debian's libsimdjson-dev, a dependency of this benchmark only).
if(SCRIVORA_BENCH)
  find_library(SIMDJSON_LIBRARY simdjson REQUIRED)
  scrivora_bench(NAME lobby_list SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/lobby_list_sort.cpp
                 LIBS scrivora_lobby ${SIMDJSON_LIBRARY})
endif()
