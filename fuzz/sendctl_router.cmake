# Common match messages from peers through the match controller's dispatcher and the common
# match router (decoders, host and owner checks, bounds).
scrivora_fuzz(NAME sendctl_router SOURCE ${PROJECT_SOURCE_DIR}/fuzz/sendctl_router.cpp LIBS scrivora_net)
