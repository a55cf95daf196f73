# Outside datagrams through the DTLS server listener's datagram step and the DTLS client
# connection's receive path.
scrivora_fuzz(NAME dtls_endpoints SOURCE ${PROJECT_SOURCE_DIR}/fuzz/dtls_endpoints.cpp LIBS scrivora_transport)
