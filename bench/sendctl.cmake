# Send controllers through the local relay: one host state broadcast to 15 clients.
scrivora_bench(NAME sendctl SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sendctl_broadcast.cpp
               LIBS scrivora_relay scrivora_net)

# The send-controller loopback tests under net/sync/tests/integration start the local relay
# in-process, so net's integration tests link it (tools/relay is added after net/).
if(TARGET net_integration_tests AND TARGET scrivora_relay)
  target_link_libraries(net_integration_tests PRIVATE scrivora_relay)
endif()
