# Drawings the old desktop version saved ("*.zo" files) through the legacy import's
# decoder, and hostile patterns and arguments through the smart formatter, the smart-text
# lookup and the text-table decoder.
scrivora_fuzz(NAME app_legacy_drawings SOURCE ${PROJECT_SOURCE_DIR}/fuzz/app_legacy_drawings.cpp LIBS scrivora_app)
scrivora_fuzz(NAME app_smart_format SOURCE ${PROJECT_SOURCE_DIR}/fuzz/app_smart_format.cpp LIBS scrivora_app)
