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
# Neural-network inference (platform/inference): Debian's split OpenCV packages ship the dnn
# and core libraries without a CMake package, so they are found by hand. The headers are
# system headers so that their warnings stay out of our builds.
find_path(SCRIVORA_OPENCV_INCLUDE opencv2/dnn.hpp PATH_SUFFIXES opencv4 REQUIRED)
find_library(SCRIVORA_OPENCV_DNN opencv_dnn REQUIRED)
find_library(SCRIVORA_OPENCV_CORE opencv_core REQUIRED)
add_library(scrivora_dep_opencv_dnn INTERFACE)
target_include_directories(scrivora_dep_opencv_dnn SYSTEM INTERFACE ${SCRIVORA_OPENCV_INCLUDE})
target_link_libraries(scrivora_dep_opencv_dnn INTERFACE ${SCRIVORA_OPENCV_DNN} ${SCRIVORA_OPENCV_CORE})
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
# websocketpp (the chat client's WebSocket) on standalone Asio, with the deprecated Asio
# names it still uses; its headers build as C++17 only, so only the sources that include it
# (platform/chat/WebSocket*.cpp) use this target, with their own renamed copy of Asio
# (see platform/CMakeLists.txt).
find_path(SCRIVORA_WEBSOCKETPP_INCLUDE websocketpp/version.hpp)
if(NOT SCRIVORA_WEBSOCKETPP_INCLUDE)
  message(FATAL_ERROR "websocketpp not found: run scripts/setup.sh (package libwebsocketpp-dev)")
endif()
add_library(scrivora_dep_websocketpp INTERFACE)
target_include_directories(scrivora_dep_websocketpp SYSTEM INTERFACE ${SCRIVORA_WEBSOCKETPP_INCLUDE})
target_link_libraries(scrivora_dep_websocketpp INTERFACE Threads::Threads OpenSSL::SSL OpenSSL::Crypto)
add_library(scrivora_dep_protozero INTERFACE)
# Debian ships cpp-httplib as a compiled library; its pkg-config file also carries the
# feature macros the header must see to match that library.
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(scrivora_dep_httplib INTERFACE)
target_link_libraries(scrivora_dep_httplib INTERFACE Threads::Threads PkgConfig::CPPHTTPLIB)
