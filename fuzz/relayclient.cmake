# The relay client's decoders of outside input: relay packets and the stored port history.
scrivora_fuzz(NAME relayclient SOURCE ${PROJECT_SOURCE_DIR}/fuzz/relayclient.cpp LIBS scrivora_net)

