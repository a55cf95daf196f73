# The encrypted record layer: record protection in MB/s beside OpenSSL's GCM, and X25519
# agreements per second beside OpenSSL's.
scrivora_bench(NAME dtls SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/dtls.cpp
  LIBS scrivora_transport scrivora_platform_crypto)
