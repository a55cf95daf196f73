# The encrypted record layer: record protection in MB/s beside OpenSSL's GCM, X25519
# agreements per second beside OpenSSL's, and full handshakes per second on loopback.
scrivora_bench(NAME dtls SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dtls.cpp ${CMAKE_CURRENT_SOURCE_DIR}/dtls_handshakes.cpp
  LIBS scrivora_transport scrivora_platform_crypto)
