# Outside bytes as a gateway's discovery answer: the location search and the URL checks.
scrivora_fuzz(NAME upnp_ssdp_answers SOURCE ${PROJECT_SOURCE_DIR}/fuzz/upnp_ssdp_answers.cpp LIBS scrivora_transport)
