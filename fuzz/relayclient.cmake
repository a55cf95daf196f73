# The relay client's decoders of outside input: relay packets and the stored port history.
scrivora_fuzz(NAME relayclient SOURCE ${PROJECT_SOURCE_DIR}/fuzz/relayclient.cpp LIBS scrivora_net)

# The relay client's loopback tests start the local relay in-process; tools/ is added
# after net/, so the link is made here, once both targets exist.
if(TARGET net_integration_tests AND TARGET scrivora_relay)
  target_link_libraries(net_integration_tests PRIVATE scrivora_relay)
endif()
