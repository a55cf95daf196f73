# Outside bytes through the encrypted record layer's record and handshake-message parsers,
# record opening and the client key exchange.
scrivora_fuzz(NAME dtls_messages SOURCE ${PROJECT_SOURCE_DIR}/fuzz/dtls_messages.cpp LIBS scrivora_transport)
