# Send controllers through the local relay: one host state broadcast to 15 clients, beside
# one Sync drawer's stroke stream to 15 watchers.
scrivora_bench(NAME sendctl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sendctl_broadcast.cpp
               LIBS scrivora_relay scrivora_testsupport_net)

