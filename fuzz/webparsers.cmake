# HTTP answer header lines and IP address/endpoint texts (platform/web, platform/netio).
# The two parser sources are compiled in directly: the target needs nothing else of those
# libraries (no curl, asio or runtime), which keeps the fuzz build small.
scrivora_fuzz(NAME webparsers SOURCE ${PROJECT_SOURCE_DIR}/fuzz/webparsers.cpp LIBS)
target_sources(fuzz_webparsers PRIVATE
  ${PROJECT_SOURCE_DIR}/platform/web/HttpHeaderParsing.cpp
  ${PROJECT_SOURCE_DIR}/platform/netio/IpAddress.cpp)
target_include_directories(fuzz_webparsers PRIVATE ${PROJECT_SOURCE_DIR})
