# Logging throughput: lines per second from one and from 8 threads, and the cost of one
# log call on the main thread while other threads log.
scrivora_bench(NAME core_log SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/core_log.cpp LIBS scrivora_core)
