# Transport round trip and throughput over loopback, side by side with ENet (Debian's
# libenet, used by this benchmark only).
pkg_check_modules(ENET IMPORTED_TARGET libenet)
if(ENET_FOUND)
  scrivora_bench(NAME transport SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/transport.cpp
    LIBS scrivora_transport PkgConfig::ENET)
endif()
