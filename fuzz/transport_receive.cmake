scrivora_fuzz(NAME transport_receive SOURCE ${PROJECT_SOURCE_DIR}/fuzz/transport_receive.cpp LIBS scrivora_transport)
