# Party-message payloads from peers through the dispatcher (header table, body decoders).
scrivora_fuzz(NAME party_dispatch SOURCE ${PROJECT_SOURCE_DIR}/fuzz/party_dispatch.cpp LIBS scrivora_net)
