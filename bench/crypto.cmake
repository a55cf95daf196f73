# The record layer's primitives beside OpenSSL's: AES-128-GCM sealing in MB/s and X25519
# operations per second.
scrivora_bench(NAME crypto SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/crypto.cpp
  LIBS scrivora_transport scrivora_platform_crypto)
