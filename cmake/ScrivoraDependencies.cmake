# Every library comes from Debian's packages (scripts/debian-packages.txt).
include_guard(GLOBAL)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(GIF REQUIRED)
find_package(JPEG REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)
find_package(nlohmann_json REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(Freetype REQUIRED)
# UPnP device descriptions and SOAP answers (transport/upnp).
find_package(LibXml2 REQUIRED)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
# 2D physics of the falling strokes (Debian ships its CMake package).
find_package(box2d REQUIRED)
if(SCRIVORA_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SCRIVORA_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Header-only libraries.
add_library(scrivora_dep_asio INTERFACE)
target_compile_definitions(scrivora_dep_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(scrivora_dep_asio INTERFACE Threads::Threads)
add_library(scrivora_dep_protozero INTERFACE)
# Debian ships cpp-httplib as a compiled library; its pkg-config file also carries the
# feature macros the header must see to match that library.
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(scrivora_dep_httplib INTERFACE)
target_link_libraries(scrivora_dep_httplib INTERFACE Threads::Threads PkgConfig::CPPHTTPLIB)
