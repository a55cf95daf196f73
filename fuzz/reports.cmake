# The report client's decoders of outside input: the tracker's answer to a new issue and
# the translation service's reply.
scrivora_fuzz(NAME reports SOURCE ${PROJECT_SOURCE_DIR}/fuzz/reports.cpp LIBS scrivora_app)
