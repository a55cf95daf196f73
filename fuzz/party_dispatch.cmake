# Party-message payloads from peers through the dispatcher (header table, body decoders),
# with the match framework's, the Chain mode's, the Sync mode's and the ML mode's records.
scrivora_fuzz(NAME party_dispatch SOURCE ${PROJECT_SOURCE_DIR}/fuzz/party_dispatch.cpp LIBS scrivora_chain scrivora_sync scrivora_ai)
